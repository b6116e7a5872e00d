#pragma once

#include <QCoroTask>
#include <QHash>
#include <QVariantList>

class ApiService;

// The players a coach may call up, with this week's attendances.
class PreviaPartidoService {
public:
    explicit PreviaPartidoService(ApiService& api);
    PreviaPartidoService();

    // Never fails: a list answer as it is, "jugadores" of an "ok" answer,
    // and an empty list for anything else, refusals and failures included.
    // With an event code (above 0), each player carries the family's answer
    // for it ("disponibilidad", "motivoDisponibilidad").
    QCoro::Task<QVariantList> getJugadoresPorCategoria(qint64 codEqu, qint64 codCategoria,
                                                       qint64 codPar = 0);
    // This season's minutes on the pitch by player code; empty on any
    // failure (the call-up then orders without them).
    QCoro::Task<QHash<qint64, qint64>> minutosTemporada(qint64 codCategoria);
    static QVariantList jugadoresFrom(const QVariant& answer);

    // The players on the pitch of a match: its called-up players that were
    // marked present at the start (all of them when nobody was marked), in
    // call-up order. Raises on a failure or a refusal.
    QCoro::Task<QVariantList> getJugadoresEnCancha(qint64 codPar);
    static QVariantList jugadoresEnCanchaFrom(const QVariant& answer);

private:
    ApiService& m_api;
};
