/*
 * Sends two form posts to the club server and turns each answer into a plain result: a list or
 * nothing for the query, true or false for the decision. Both wait for the whole answer, test its
 * status first and then parse the body through one shared check of "ok".
 */
#include "services/registration_request_service.h"

#include "models/lenient_fields.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

namespace RegistrationRequestService {

namespace {

bool okOf(const QByteArray& body) {
    return LenientFields::okIsTrue(Json::decode(body).toMap(),
                                   LenientFields::FlagRule::JsonBooleanOrRefuse);
}

} // namespace

QCoro::Task<std::optional<QVariantList>> obtenerSolicitudes(int rolSolicitante, QString codEqu) {
    const QUrl address(Constants::baseUrl() + QStringLiteral("/obtener_solicitudes.php"));
    const QList<std::pair<QString, QString>> fields{
        {QStringLiteral("rol_solicitante"), QString::number(rolSolicitante)},
        {QStringLiteral("codEqu"), codEqu}};
    const DirectAnswer answer = co_await DirectRequest::postForm(address, fields);
    // A non-200 body is not parsed, so it cannot raise a decoding error here. "ok" true without
    // "solicitudes" gives an empty list, which is not the same as nullopt.
    if (answer.status != 200 || !okOf(answer.body))
        co_return std::nullopt;
    co_return Json::decode(answer.body).toMap().value(QStringLiteral("solicitudes")).toList();
}

QCoro::Task<bool> procesarSolicitud(QString codUsu, QString accion) {
    const QUrl address(Constants::baseUrl() + QStringLiteral("/procesar_solicitud.php"));
    const QList<std::pair<QString, QString>> fields{{QStringLiteral("codUsu"), codUsu},
                                                    {QStringLiteral("accion"), accion}};
    const DirectAnswer answer = co_await DirectRequest::postForm(address, fields);
    co_return answer.status == 200 && okOf(answer.body);
}

} // namespace RegistrationRequestService
