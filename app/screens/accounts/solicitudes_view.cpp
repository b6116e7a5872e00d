/*
 * Lists registration requests for a given role and team, and approves or rejects them one at a
 * time. cargar() fetches the rows with the stored role and team; aprobar() and rechazar() share
 * one coroutine that differs only in the action sent and the closing message. After a successful
 * decision the row is removed locally, without another load. Every change of the rows goes through
 * setSolicitudes, which keeps the list and the row model equal.
 */
#include "solicitudes_view.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/registration_request_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

SolicitudesViewState::SolicitudesViewState(QObject* parent) : QObject(parent) {}

void SolicitudesViewState::setRolSolicitante(int rol) {
    // Setting the role or the team does not load anything; the new value counts from the next
    // cargar().
    m_rol = rol;
    emit argsChanged();
}

void SolicitudesViewState::setCodEqu(const QString& codEqu) {
    m_codEqu = codEqu;
    emit argsChanged();
}

QString SolicitudesViewState::nombre(const QVariantMap& solicitud) {
    return LenientFields::textOr(solicitud, QStringLiteral("nomUsu"), QStringLiteral("Sin nombre"),
                                 LenientFields::TextRule::TextElseFallback);
}

QString SolicitudesViewState::documento(const QVariantMap& solicitud) {
    // Rows that went through the view come back with JavaScript numbers.
    return QStringLiteral("Doc: ") +
           Json::textForm(Json::fromScript(solicitud.value(QStringLiteral("docUsu"))));
}

QString SolicitudesViewState::etiquetaRol(const QVariantMap& solicitud) {
    const QVariant code = Json::fromScript(solicitud.value(QStringLiteral("codRol")));
    // The code is compared as text: 2 gives "Jugador", any other code "Acudiente".
    return Json::textForm(code) == QStringLiteral("2") ? QStringLiteral("Jugador")
                                                       : QStringLiteral("Acudiente");
}

QString SolicitudesViewState::fotoUrl(const QVariantMap& solicitud) {
    const QString photo = LenientFields::textOr(solicitud, QStringLiteral("fotUsu"), QString(),
                                                LenientFields::TextRule::TextElseFallback);
    return photo.isEmpty() ? QString() : Constants::fotoUrl(photo);
}

void SolicitudesViewState::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void SolicitudesViewState::setProcesando(bool procesando) {
    if (procesando == m_procesando)
        return;
    m_procesando = procesando;
    emit procesandoChanged();
}

void SolicitudesViewState::setSolicitudes(QVariantList solicitudes) {
    // Both copies of the rows are replaced before the signal, so whoever reacts to it finds them
    // in step.
    m_solicitudes = std::move(solicitudes);
    m_filas.setRows(m_solicitudes);
    emit solicitudesChanged();
}

void SolicitudesViewState::mostrarSolicitudes(const QVariantList& solicitudes) {
    setSolicitudes(Json::fromScript(solicitudes).toList());
    setLoading(false);
}

void SolicitudesViewState::cargar() {
    _cargarSolicitudes();
}

QCoro::Task<> SolicitudesViewState::_cargarSolicitudes() {
    QPointer<SolicitudesViewState> self(this);
    setLoading(true);
    try {
        const std::optional<QVariantList> solicitudes =
            co_await RegistrationRequestService::obtenerSolicitudes(m_rol, m_codEqu);
        if (!self)
            co_return;
        // No value leaves the rows already shown in place, whereas an empty list replaces them and
        // clears the screen. An exception also keeps them and is only logged.
        if (solicitudes)
            setSolicitudes(*solicitudes);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error al cargar solicitudes: " + errorText(error);
    }
    setLoading(false);
}

void SolicitudesViewState::aprobar(const QVariant& codUsu) {
    // The code is turned into text here, the form in which it is sent and later compared with the
    // rows. The coroutine takes its strings by value because they must outlive this call while it
    // waits.
    _procesarSolicitud(Json::textForm(Json::fromScript(codUsu)), QStringLiteral("aprobar"));
}

void SolicitudesViewState::rechazar(const QVariant& codUsu) {
    _procesarSolicitud(Json::textForm(Json::fromScript(codUsu)), QStringLiteral("rechazar"));
}

QCoro::Task<> SolicitudesViewState::_procesarSolicitud(QString codUsu, QString accion) {
    QPointer<SolicitudesViewState> self(this);
    setProcesando(true);
    bool processed = false;
    try {
        const bool done = co_await RegistrationRequestService::procesarSolicitud(codUsu, accion);
        if (!self)
            co_return;
        processed = done;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error al procesar: " + errorText(error);
    }
    // Closed exactly once, whatever happened.
    setProcesando(false);
    // An answer of false and an exception both end here: the rows stay and no message is shown.
    if (!processed)
        co_return;
    // Filters the list as it stands now, after the wait, so rows loaded meanwhile are kept. Codes
    // are compared in text form: a row with the number 15 matches "15". Every row with that code
    // goes, and if none matches the list is unchanged.
    QVariantList kept;
    for (const QVariant& solicitud : std::as_const(m_solicitudes)) {
        if (Json::textForm(solicitud.toMap().value(QStringLiteral("codUsu"))) != codUsu)
            kept.append(solicitud);
    }
    setSolicitudes(kept);
    if (accion == QStringLiteral("aprobar"))
        emit snackBar(QStringLiteral("✅ Usuario aprobado"), FootballTheme::brightGreen);
    else
        emit snackBar(QStringLiteral("❌ Solicitud rechazada"), FootballTheme::red600);
}
