#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <optional>

// The sign-ups of the club's public page that wait for approval. Both are
// form posts read by status and body.
namespace RegistrationRequestService {

// The waiting sign-ups: the answer's "solicitudes" when the server answers
// 200 with "ok" true; none for another status or "ok" false. An answer whose
// "ok" is not a boolean raises UnexpectedAnswerError, one that is not JSON
// JsonDecodeError; refusals with a reason and the transport's failures raise
// as DirectRequest does.
QCoro::Task<std::optional<QVariantList>> obtenerSolicitudes(int rolSolicitante, QString codEqu);

// Approves ("aprobar") or rejects ("rechazar") the sign-up of `codUsu`; true
// only for a 200 answer with "ok" true. Raises as obtenerSolicitudes does.
QCoro::Task<bool> procesarSolicitud(QString codUsu, QString accion);

} // namespace RegistrationRequestService
