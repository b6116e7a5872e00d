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

    // The match's call-up as the server answered it (its "data" rows); the
    // access layer's failures and refusals raise.
    QCoro::Task<QVariant> getConvocatoria(qint64 codPar);
    // The category's guardians (the chronicler may be one of them); an
    // empty list on any failure, or when the answer is not "ok" true with a
    // list under "acudientes": the pre-match then shows none rather than an
    // error.
    QCoro::Task<QVariantList> obtenerAcudientesPorCategoria(qint64 codCategoria, qint64 codequ);
    // Starts the match with the players present at kick-off; the
    // chronicler is the coach or the guardian the coach handed it to. The
    // server tells the families. Raises on a failure or a refusal.
    QCoro::Task<> iniciarPartido(qint64 codPar, qint64 codCategoria, qint64 codUsuCronista,
                                 QVariantList presentes);

private:
    ApiService& m_api;
};
