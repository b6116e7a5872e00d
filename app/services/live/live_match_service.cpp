/*
 * Asks the server about matches in play by posting small JSON bodies through ApiService and
 * returning its answer unread, so checking the content is left to the caller. The two endpoint
 * names are only handed out: nothing here sends a recorded event.
 */
#include "services/live/live_match_service.h"

#include "services/api_service.h"

#include <QVariantMap>

// Only a reference is kept, so the ApiService must outlive this object.
LiveMatchService::LiveMatchService(ApiService& api) : m_api(api) {}

LiveMatchService::LiveMatchService() : LiveMatchService(ApiService::instance()) {}

QString LiveMatchService::eventEndpoint() {
    return QStringLiteral("registrar_evento_vivo.php");
}

QString LiveMatchService::finishEndpoint() {
    return QStringLiteral("finalizar_partido.php");
}

QCoro::Task<QVariant> LiveMatchService::getPartidoEnVivo(qint64 codCategoria,
                                                         std::optional<qint64> codPar) {
    const QString path = QStringLiteral("get_partido_envivo.php");
    QVariantMap body{{QStringLiteral("codCategoria"), codCategoria}};
    // Without a match code the key is left out, not sent as null. A code of 0 still counts as
    // given and is sent.
    if (codPar)
        body.insert(QStringLiteral("codPar"), *codPar);
    co_return co_await m_api.post(path, body);
}

QCoro::Task<QVariant> LiveMatchService::getPartidosActivosClub(qint64 codEqu, bool boardRequest) {
    const QString path = QStringLiteral("get_partidos_activos_club.php");
    QVariantMap body{{QStringLiteral("codEqu"), codEqu}};
    if (boardRequest)
        body.insert(QStringLiteral("codequ"), codEqu);
    co_return co_await m_api.post(path, body);
}

QCoro::Task<QVariant> LiveMatchService::getPartidoAcudiente(qint64 codequ, qint64 codUsu) {
    const QString path = QStringLiteral("get_partido_acudiente.php");
    const QVariantMap body{{QStringLiteral("codequ"), codequ}, {QStringLiteral("codUsu"), codUsu}};
    co_return co_await m_api.post(path, body);
}
