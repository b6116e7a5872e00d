#include "solicitudes_view.h"

#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

namespace {

// "ok" must be the boolean true; anything else is a failure.
bool okIsTrue(const QVariantMap& answer) {
    const QVariant ok = answer.value(QStringLiteral("ok"));
    if (ok.typeId() != QMetaType::Bool)
        throw JsonDecodeError("\"ok\" no es un booleano");
    return ok.toBool();
}

QString textOrEmpty(const QVariantMap& map, const char* key) {
    const QVariant value = map.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

SolicitudesViewState::SolicitudesViewState(QObject* parent) : QObject(parent) {}

void SolicitudesViewState::setRolSolicitante(int rol) {
    m_rol = rol;
    emit argsChanged();
}

void SolicitudesViewState::setCodEqu(const QString& codEqu) {
    m_codEqu = codEqu;
    emit argsChanged();
}

QString SolicitudesViewState::nombre(const QVariantMap& solicitud) {
    const QVariant name = solicitud.value(QStringLiteral("nomUsu"));
    return name.typeId() == QMetaType::QString ? name.toString() : QStringLiteral("Sin nombre");
}

QString SolicitudesViewState::documento(const QVariantMap& solicitud) {
    // Rows that went through the view come back with JavaScript numbers.
    return QStringLiteral("Doc: ") +
           Json::textForm(Json::fromScript(solicitud.value(QStringLiteral("docUsu"))));
}

QString SolicitudesViewState::etiquetaRol(const QVariantMap& solicitud) {
    const QVariant code = Json::fromScript(solicitud.value(QStringLiteral("codRol")));
    return Json::textForm(code) == QStringLiteral("2") ? QStringLiteral("Jugador")
                                                       : QStringLiteral("Acudiente");
}

QString SolicitudesViewState::fotoUrl(const QVariantMap& solicitud) {
    const QString photo = textOrEmpty(solicitud, "fotUsu");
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

void SolicitudesViewState::mostrarSolicitudes(const QVariantList& solicitudes) {
    m_solicitudes = Json::fromScript(solicitudes).toList();
    emit solicitudesChanged();
    setLoading(false);
}

void SolicitudesViewState::cargar() {
    _cargarSolicitudes();
}

QCoro::Task<> SolicitudesViewState::_cargarSolicitudes() {
    QPointer<SolicitudesViewState> self(this);
    setLoading(true);
    try {
        const QUrl address(Constants::baseUrl() + QStringLiteral("/obtener_solicitudes.php"));
        const QList<std::pair<QString, QString>> fields{
            {QStringLiteral("rol_solicitante"), QString::number(m_rol)},
            {QStringLiteral("codEqu"), m_codEqu}};
        const DirectAnswer answer = co_await DirectRequest::postForm(address, fields);
        if (!self)
            co_return;
        if (answer.status == 200) {
            const QVariantMap map = Json::decode(answer.body).toMap();
            if (okIsTrue(map)) {
                m_solicitudes = map.value(QStringLiteral("solicitudes")).toList();
                emit solicitudesChanged();
            }
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error al cargar solicitudes: " + errorText(error);
    }
    setLoading(false);
}

void SolicitudesViewState::aprobar(const QVariant& codUsu) {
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
        const QUrl address(Constants::baseUrl() + QStringLiteral("/procesar_solicitud.php"));
        const QList<std::pair<QString, QString>> fields{{QStringLiteral("codUsu"), codUsu},
                                                        {QStringLiteral("accion"), accion}};
        const DirectAnswer answer = co_await DirectRequest::postForm(address, fields);
        if (!self)
            co_return;
        processed = answer.status == 200 && okIsTrue(Json::decode(answer.body).toMap());
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error al procesar: " + errorText(error);
    }
    // Closed exactly once, whatever happened.
    setProcesando(false);
    if (!processed)
        co_return;
    QVariantList kept;
    for (const QVariant& solicitud : std::as_const(m_solicitudes)) {
        if (Json::textForm(solicitud.toMap().value(QStringLiteral("codUsu"))) != codUsu)
            kept.append(solicitud);
    }
    m_solicitudes = kept;
    emit solicitudesChanged();
    if (accion == QStringLiteral("aprobar"))
        emit snackBar(QStringLiteral("✅ Usuario aprobado"), FootballTheme::brightGreen);
    else
        emit snackBar(QStringLiteral("❌ Solicitud rechazada"), FootballTheme::red600);
}
