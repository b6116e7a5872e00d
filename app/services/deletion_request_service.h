#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <stdexcept>

class ApiService;

// Requests to delete an account: a user asks for their own, the club's
// manager (or the administrator) approves or rejects each.
class DeletionRequestService {
public:
    explicit DeletionRequestService(ApiService& api);
    DeletionRequestService();

    // The server answered the request with a status other than 200 and no
    // reason of its own.
    class ServerFailure : public std::runtime_error {
    public:
        ServerFailure() : std::runtime_error("Error en el servidor") {}
    };

    // What the server said to a deletion request: `ok` only for "ok" true;
    // its "mensaje" in its text form either way.
    struct Answer {
        bool ok = false;
        QString mensaje;
    };
    // Sends the account's identifying data as a form post. A refusal with a
    // reason raises ServerRefusal, another status ServerFailure, an answer
    // that is not JSON JsonDecodeError; the transport's failures raise as
    // DirectRequest does.
    QCoro::Task<Answer> solicitarEliminacion(QString codUsu, QString cuenta, QString documento,
                                             QString equipo);

    // The requests waiting for a decision: the answer's "solicitudes" (none
    // when it holds no list). The access layer's failures raise.
    QCoro::Task<QVariantList> obtenerSolicitudes();
    // Decides one request ("aprobar" or "rechazar"); raises when the server
    // does not take the decision.
    QCoro::Task<> procesar(qint64 id, QString accion);

private:
    ApiService& m_api;
};
