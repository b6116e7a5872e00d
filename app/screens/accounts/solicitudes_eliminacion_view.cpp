/*
 * Loads the pending deletion requests, turns each row into card texts and sends the decision taken
 * on one. Loads and decisions run as coroutines that publish their progress through the loading,
 * error and procesando properties. A decision does not edit the rows itself: once it is answered,
 * the list is loaded again. The text helpers are static and work from the row passed in, so they
 * need no loaded state.
 */
#include "solicitudes_eliminacion_view.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/deletion_request_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/spanish_time.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

namespace {

using LenientFields::trimmedText;

// The server writes the moment as "yyyy-MM-dd HH:mm:ss" in the club's time.
QString cuando(const QString& fecha) {
    // Tries the server's format, then ISO, and returns the text unchanged when neither parses, so
    // an odd date still shows. For example, "2024-03-05 14:30:00" gives "5 de marzo de 2024, "
    // followed by the time as SpanishTime writes it.
    QDateTime moment = QDateTime::fromString(fecha, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(fecha, Qt::ISODate);
    if (!moment.isValid())
        return fecha;
    // The locale is fixed so that month names come out in Spanish whatever the device's language;
    // being static, it is built once, on first use.
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    return spanish.toString(moment.date(), QStringLiteral("d 'de' MMMM 'de' yyyy")) +
           QStringLiteral(", ") + SpanishTime::format(moment.time());
}

} // namespace

SolicitudesEliminacionViewState::SolicitudesEliminacionViewState(QObject* parent)
    : QObject(parent) {}

void SolicitudesEliminacionViewState::componentComplete() {
    // Runs once QML has assigned the initial properties, so a loadOnOpen set to false there is
    // already in effect and no request goes out.
    if (m_loadOnOpen)
        cargar();
}

QString SolicitudesEliminacionViewState::nombre(const QVariantMap& solicitud) {
    const QString name = trimmedText(solicitud, QStringLiteral("nomUsu"));
    return name.isEmpty() ? QStringLiteral("Sin nombre") : name;
}

QString SolicitudesEliminacionViewState::etiquetaRol(const QVariantMap& solicitud) {
    const QString role = trimmedText(solicitud, QStringLiteral("nomRol"));
    return role.isEmpty() ? QStringLiteral("Sin rol") : role;
}

QString SolicitudesEliminacionViewState::documento(const QVariantMap& solicitud) {
    // Rows that went through the view come back with JavaScript numbers.
    const QString document =
        LenientFields::trimmedText(Json::fromScript(solicitud.value(QStringLiteral("docUsu"))));
    return QStringLiteral("Doc: ") + (document.isEmpty() ? QStringLiteral("—") : document);
}

QString SolicitudesEliminacionViewState::detalle(const QVariantMap& solicitud) {
    // Each line is added only when its field has text, so a row with just a club gives one line
    // and a row with none of the three gives an empty string, without blank lines between.
    QStringList lines;
    if (const QString mail = trimmedText(solicitud, QStringLiteral("emaUsu")); !mail.isEmpty())
        lines << mail;
    if (const QString club = trimmedText(solicitud, QStringLiteral("nomEqu")); !club.isEmpty())
        lines << QStringLiteral("Club: ") + club;
    if (const QString fecha = trimmedText(solicitud, QStringLiteral("fecha")); !fecha.isEmpty())
        lines << QStringLiteral("Solicitada el ") + cuando(fecha);
    return lines.join(QLatin1Char('\n'));
}

QString SolicitudesEliminacionViewState::fotoUrl(const QVariantMap& solicitud) {
    const QString photo = trimmedText(solicitud, QStringLiteral("fotUsu"));
    return photo.isEmpty() ? QString() : Constants::fotoUrl(photo);
}

QString SolicitudesEliminacionViewState::textoConfirmacion(const QVariantMap& solicitud,
                                                           const QString& accion) {
    const QString who = nombre(solicitud);
    // Only "aprobar" selects the deactivation text; every other action reads as a rejection, the
    // same split the closing message of _procesarSolicitud makes.
    if (accion == QLatin1String("aprobar"))
        return QStringLiteral("La cuenta de %1 se desactiva ahora mismo: ya no podrá entrar y "
                              "sale de las plantillas. Sus datos personales se borran pasados "
                              "30 días.")
            .arg(who);
    return QStringLiteral("La solicitud de %1 se descarta y su cuenta sigue activa.").arg(who);
}

QString SolicitudesEliminacionViewState::resumen(int pendientes) {
    // Only 1 takes the singular; 0 gives "0 solicitudes por revisar".
    return pendientes == 1 ? QStringLiteral("1 solicitud por revisar")
                           : QStringLiteral("%1 solicitudes por revisar").arg(pendientes);
}

void SolicitudesEliminacionViewState::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void SolicitudesEliminacionViewState::setError(const QString& error) {
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void SolicitudesEliminacionViewState::setProcesando(bool procesando) {
    if (procesando == m_procesando)
        return;
    m_procesando = procesando;
    emit procesandoChanged();
}

void SolicitudesEliminacionViewState::mostrarSolicitudes(const QVariantList& solicitudes) {
    // Given rows pass through the script conversion first, since they may come from QML; then the
    // steps follow the order of a successful load: rows, cleared error, loading off last.
    m_solicitudes = Json::fromScript(solicitudes).toList();
    emit solicitudesChanged();
    setError({});
    setLoading(false);
}

void SolicitudesEliminacionViewState::mostrarError(const QString& error) {
    setError(error);
    setLoading(false);
}

void SolicitudesEliminacionViewState::cargar() {
    // The coroutine starts running at the call, up to its first wait; the empty callback means
    // nothing further hangs on its end.
    QCoro::connect(_cargarSolicitudes(), this, [] {});
}

QCoro::Task<> SolicitudesEliminacionViewState::_cargarSolicitudes() {
    QPointer<SolicitudesEliminacionViewState> self(this);
    setLoading(true);
    try {
        DeletionRequestService service;
        const QVariantList solicitudes = co_await service.obtenerSolicitudes();
        if (!self)
            co_return;
        // The rows are replaced only after the answer has arrived, so the earlier ones stay
        // visible during a reload. The error is cleared here and not at the start, so an old
        // message lasts until a load succeeds.
        m_solicitudes = solicitudes;
        emit solicitudesChanged();
        setError({});
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The rows already shown stay; the screen says why nothing new came.
        setError(errorTextForUser(error));
    }
    setLoading(false);
}

void SolicitudesEliminacionViewState::procesar(const QVariant& id, const QString& accion) {
    // An id handed back by the view may be a JavaScript number, so it is converted before being
    // read as an integer.
    QCoro::connect(_procesarSolicitud(LenientFields::integer(Json::fromScript(id)), accion), this,
                   [] {});
}

QCoro::Task<> SolicitudesEliminacionViewState::_procesarSolicitud(qint64 id, QString accion) {
    // A second decision is dropped while one is under way. The flag is set before the first wait,
    // so a repeated tap already finds it true.
    if (m_procesando)
        co_return;
    QPointer<SolicitudesEliminacionViewState> self(this);
    setProcesando(true);
    // The failure text is carried out of the handler because C++ forbids co_await inside a catch
    // block, and the reload below must follow both outcomes.
    QString failure;
    DeletionRequestService service;
    try {
        co_await service.procesar(id, accion);
    } catch (const std::exception& error) {
        failure = errorTextForUser(error);
    }
    if (!self)
        co_return;
    // Released before the reload, so the progress indicator covers the decision only; the reload
    // shows through loading.
    setProcesando(false);
    if (!failure.isEmpty())
        emit snackBar(QStringLiteral("❌ ") + failure, FootballTheme::red600);
    else if (accion == QLatin1String("aprobar"))
        emit snackBar(QStringLiteral("✅ Cuenta desactivada"), FootballTheme::brightGreen);
    else
        emit snackBar(QStringLiteral("✅ Solicitud rechazada: la cuenta sigue activa"),
                      FootballTheme::brightGreen);
    // Either way the server's list is the one to show: a failure is often a
    // request someone else decided meanwhile.
    co_await _cargarSolicitudes();
}
