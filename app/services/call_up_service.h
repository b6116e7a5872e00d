#pragma once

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

    // The players already called up to the match.
    QCoro::Task<QList<qint64>> obtenerConvocados(qint64 codPar);
    // The same players as the server lists them ({"codUsu", "nomUsu",
    // "nomPos", ...}), in its order, for a family to read.
    QCoro::Task<QVariantList> listaConvocados(qint64 codPar);
    // Raises when the server does not answer "ok" true.
    QCoro::Task<> guardarConvocatoria(qint64 codPar, QList<qint64> jugadores, qint64 codUsuEmisor);

private:
    ApiService& m_api;
};
