#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <optional>

class ApiService;

// A match while it is played: its live state, the club's matches in play
// and a family's own. Reads hand back the server's answer as it came (the
// screens apply it as they apply fixtures); the access layer's failures and
// refusals raise. What the chronicler records travels through the match
// outbox under the endpoints named here.
class LiveMatchService {
public:
    explicit LiveMatchService(ApiService& api);
    LiveMatchService();

    // The outbox's endpoints: one recorded event, the final whistle.
    static QString eventEndpoint();
    static QString finishEndpoint();

    // The category's match in play; with a code, that match (followed to its
    // final whistle).
    QCoro::Task<QVariant> getPartidoEnVivo(qint64 codCategoria, std::optional<qint64> codPar);
    // The club's matches in play. The live board sends the club's code a
    // second time as "codequ", which some servers read.
    QCoro::Task<QVariant> getPartidosActivosClub(qint64 codEqu, bool boardRequest = false);
    // The match in play of a guardian's child.
    QCoro::Task<QVariant> getPartidoAcudiente(qint64 codequ, qint64 codUsu);

private:
    ApiService& m_api;
};
