/*
 * Sends account deletion requests and lets them be listed and decided. Asking goes through
 * DirectRequest and reads the status and body here, while listing and deciding go through the
 * ApiService held by reference, which must outlive this object. DirectRequest works with
 * ApiService::instance(), so an ApiService passed to the constructor does not affect
 * solicitarEliminacion.
 */
#include "services/deletion_request_service.h"

#include "models/lenient_fields.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

DeletionRequestService::DeletionRequestService(ApiService& api) : m_api(api) {}

DeletionRequestService::DeletionRequestService() : DeletionRequestService(ApiService::instance()) {}

QCoro::Task<DeletionRequestService::Answer>
DeletionRequestService::solicitarEliminacion(QString codUsu, QString cuenta, QString documento,
                                             QString equipo) {
    const QUrl address(Constants::baseUrl() + QStringLiteral("/api_solicitar_eliminacion.php"));
    const QList<std::pair<QString, QString>> fields{{QStringLiteral("codUsu"), codUsu},
                                                    {QStringLiteral("cuenta"), cuenta},
                                                    {QStringLiteral("documento"), documento},
                                                    {QStringLiteral("equipo"), equipo}};
    const DirectAnswer answer = co_await DirectRequest::postForm(address, fields);
    // Checked before decoding, so a 500 with an HTML page raises ServerFailure and not
    // JsonDecodeError. A 4xx with a reason has already raised ServerRefusal inside postForm.
    if (answer.status != 200)
        throw ServerFailure();
    const QVariantMap map = Json::decode(answer.body).toMap();
    co_return Answer{.ok = LenientFields::okIsTrue(map),
                     .mensaje = Json::textForm(map.value(QStringLiteral("mensaje")))};
}

QCoro::Task<QVariantList> DeletionRequestService::obtenerSolicitudes() {
    const QString path = QStringLiteral("obtener_solicitudes_eliminacion.php");
    const QVariant answer = co_await m_api.get(path);
    co_return answer.toMap().value(QStringLiteral("solicitudes")).toList();
}

QCoro::Task<> DeletionRequestService::procesar(qint64 id, QString accion) {
    const QString path = QStringLiteral("procesar_eliminacion.php");
    const QVariantMap body{{QStringLiteral("id"), id}, {QStringLiteral("accion"), accion}};
    // The answer's content is dropped: returning without an exception is the sign that the
    // decision was taken.
    co_await m_api.post(path, body);
}
