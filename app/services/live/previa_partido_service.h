#pragma once

#include <QCoroTask>
#include <QVariantList>

class ApiService;

// The players a coach may call up, with this week's attendances.
class PreviaPartidoService {
public:
    explicit PreviaPartidoService(ApiService& api);
    PreviaPartidoService();

    // Never fails: a list answer as it is, "jugadores" of an "ok" answer,
    // and an empty list for anything else, refusals and failures included.
    QCoro::Task<QVariantList> getJugadoresPorCategoria(qint64 codEqu, qint64 codCategoria);
    static QVariantList jugadoresFrom(const QVariant& answer);

private:
    ApiService& m_api;
};
