#pragma once

#include "services/api_errors.h"
#include "services/request_parts.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <optional>

class ApiService;

// Calls players of a category up for its next scheduled match, keeping the
// players the match already has.
class CallUpService {
public:
    explicit CallUpService(ApiService& api);
    CallUpService();

    struct Convocatoria {
        qint64 codEqu = 0;
        qint64 codCat = 0;
        // Who sends the call-up; also the user the events are read for.
        qint64 codUsuEmisor = 0;
        QList<qint64> jugadores;
    };
    enum class Outcome { Saved, NoMatch };

    // Finds the category's next scheduled match and saves its call-up with
    // the players it already had followed by the new ones. NoMatch when the
    // category has no match ahead (nothing is sent then); failures and
    // refusals raise, with the server's message where it gave one.
    QCoro::Task<Outcome> convocar(Convocatoria convocatoria);

    // The match code of the earliest event that is a match ("PARTIDO" in
    // its type, any case), still "PROGRAMADO" and not before `now`.
    static std::optional<qint64> proximoPartido(const QVariantList& eventos, const QDateTime& now);
    // Those already called up first, then the new ones, each code once.
    static QList<qint64> jugadoresConvocados(const QList<qint64>& yaConvocados,
                                             const QList<qint64>& nuevos);

    // The server answered a save without "ok" true: the message is its
    // "error", else its "msg" (the first that is a non-empty text form),
    // else "Error desconocido en el servidor".
    class NotSaved : public ApiException {
    public:
        using ApiException::ApiException;
    };

    // A player's call-ups, read by status and body (a direct request: the
    // screen applies the answer as it applies fixtures).
    QCoro::Task<DirectAnswer> getConvocatorias(qint64 codUsu);

    // The players already called up to the match.
    QCoro::Task<QList<qint64>> obtenerConvocados(qint64 codPar);
    // The same players as the server lists them ({"codUsu", "nomUsu",
    // "nomPos", ...}), in its order, for a family to read.
    QCoro::Task<QVariantList> listaConvocados(qint64 codPar);
    // Raises NotSaved when the server does not answer "ok" true; the access
    // layer's failures and refusals raise as they come.
    QCoro::Task<> guardarConvocatoria(qint64 codPar, QList<qint64> jugadores, qint64 codUsuEmisor);

private:
    ApiService& m_api;
};
