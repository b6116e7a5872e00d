/*
 * Calls players up for a category's next match and reads existing call-ups. convocar runs the
 * chain: list the coming events, pick the earliest scheduled match, read who is already called up,
 * merge the new players in and save. The choosing and merging are static functions without
 * requests, so they can be used on their own. A save counts only when the server confirms it;
 * otherwise NotSaved is raised.
 */
#include "services/call_up_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "services/event_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QDate>
#include <QUrlQuery>

namespace {

// The type needs only to contain the word, so "Partido amistoso" passes, but the state must equal
// "PROGRAMADO" in exactly that case. A missing key reads as empty text and fails the test.
bool isScheduledMatch(const QVariantMap& evento) {
    const QString tipo = evento.value(QStringLiteral("tipoEvento")).toString().toUpper();
    return tipo.contains(QStringLiteral("PARTIDO")) &&
           evento.value(QStringLiteral("estPar")).toString() == QLatin1String("PROGRAMADO");
}

QVariantMap codParBody(qint64 codPar) {
    return {{QStringLiteral("codPar"), codPar}};
}

QVariantMap saveBody(qint64 codPar, const QList<qint64>& jugadores, qint64 codUsuEmisor) {
    QVariantList codes;
    codes.reserve(jugadores.size());
    for (qint64 code : jugadores)
        codes.append(code);
    return {{QStringLiteral("codPar"), codPar},
            {QStringLiteral("jugadores"), codes},
            {QStringLiteral("codUsuEmisor"), codUsuEmisor}};
}

// Codes are taken as listed, repeats included; jugadoresConvocados later drops repeats and codes
// that are not above 0.
QList<qint64> codesOfRows(const QVariant& answer) {
    QList<qint64> codes;
    for (const QVariant& row : answer.toMap().value(QStringLiteral("data")).toList())
        codes.append(LenientFields::integer(row.toMap().value(QStringLiteral("codUsu"))));
    return codes;
}

// Only an explicit "ok" true means the call-up was stored.
void requireSaved(const QVariant& answer) {
    // post already raises for "ok" false, so this mainly catches answers that lack the key. An
    // answer that is not a map becomes an empty one and ends at the last message.
    const QVariantMap map = answer.toMap();
    if (LenientFields::okIsTrue(map))
        return;
    // Order matters: "error" wins over "msg", and an empty text moves on to the next key. {"msg":
    // "Cupo lleno"} raises NotSaved with "Cupo lleno".
    for (const char* key : {"error", "msg"}) {
        const QString message = LenientFields::text(map, QLatin1String(key));
        if (!message.isEmpty())
            throw CallUpService::NotSaved(message);
    }
    throw CallUpService::NotSaved(QStringLiteral("Error desconocido en el servidor"));
}

EventService::FuturosQuery futurosQuery(const CallUpService::Convocatoria& convocatoria,
                                        const QDateTime& now) {
    // desde is a day without a time, so events from earlier today may still be listed;
    // proximoPartido leaves those out by comparing with the full now.
    return {
        .equipos = {convocatoria.codEqu},
        .categorias = {convocatoria.codCat},
        .desde = now.date().toString(QStringLiteral("yyyy-MM-dd")),
        .codUsu = convocatoria.codUsuEmisor,
    };
}

} // namespace

CallUpService::CallUpService(ApiService& api) : m_api(api) {}

CallUpService::CallUpService() : CallUpService(ApiService::instance()) {}

std::optional<qint64> CallUpService::proximoPartido(const QVariantList& eventos,
                                                    const QDateTime& now) {
    std::optional<qint64> codPar;
    QDateTime earliest;
    for (const QVariant& value : eventos) {
        const QVariantMap evento = value.toMap();
        // A missing or unreadable date gives an invalid QDateTime, which the test below skips. A
        // match starting exactly at now still counts.
        const QDateTime when = evento.value(QStringLiteral("dateTime")).toDateTime();
        const qint64 code = LenientFields::integer(evento.value(QStringLiteral("codPar")));
        // An event without a code cannot carry a call-up.
        if (code <= 0 || !when.isValid() || when < now || !isScheduledMatch(evento))
            continue;
        // The events need not be sorted. At 10:00, with matches 4 at 09:00, 7 at 18:00 and 9 at
        // 12:00, 4 is skipped, 7 is taken and then 9 replaces it. On equal times the first one
        // listed stays.
        if (!codPar || when < earliest) {
            codPar = code;
            earliest = when;
        }
    }
    return codPar;
}

QList<qint64> CallUpService::jugadoresConvocados(const QList<qint64>& yaConvocados,
                                                 const QList<qint64>& nuevos) {
    QList<qint64> jugadores;
    // Walking the existing players first fixes the order: {3, 5} and {5, 0, 8} give {3, 5, 8}, the
    // second 5 being a repeat and 0 no valid code.
    for (const QList<qint64>* part : {&yaConvocados, &nuevos}) {
        for (qint64 code : *part) {
            if (code > 0 && !jugadores.contains(code))
                jugadores.append(code);
        }
    }
    return jugadores;
}

// Arguments live in named values: GCC 12 mishandles temporaries in an
// expression that suspends.

QCoro::Task<DirectAnswer> CallUpService::getConvocatorias(qint64 codUsu) {
    QUrl address(Constants::convocatoriasUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("codUsu"), QString::number(codUsu));
    // setQuery replaces the whole query, so a query in the configured address would not survive.
    address.setQuery(query);
    co_return co_await DirectRequest::get(address);
}

QCoro::Task<QList<qint64>> CallUpService::obtenerConvocados(qint64 codPar) {
    const QString path = QStringLiteral("obtener_convocados.php");
    const QVariantMap body = codParBody(codPar);
    const QVariant answer = co_await m_api.post(path, body);
    co_return codesOfRows(answer);
}

QCoro::Task<QVariantList> CallUpService::listaConvocados(qint64 codPar) {
    const QString path = QStringLiteral("obtener_convocados.php");
    const QVariantMap body = codParBody(codPar);
    const QVariant answer = co_await m_api.post(path, body);
    // Entries that are not maps are left out; the others keep all their keys, unlike
    // obtenerConvocados, which keeps the codes alone.
    QVariantList rows;
    for (const QVariant& row : answer.toMap().value(QStringLiteral("data")).toList())
        if (Json::isMap(row))
            rows.append(row.toMap());
    co_return rows;
}

QCoro::Task<> CallUpService::guardarConvocatoria(qint64 codPar, QList<qint64> jugadores,
                                                 qint64 codUsuEmisor) {
    const QString path = QStringLiteral("guardar_convocatoria.php");
    const QVariantMap body = saveBody(codPar, jugadores, codUsuEmisor);
    const QVariant answer = co_await m_api.post(path, body);
    requireSaved(answer);
}

QCoro::Task<CallUpService::Outcome> CallUpService::convocar(Convocatoria convocatoria) {
    // One reading of the clock serves both the query and the choice of match, so they agree even
    // if midnight passes while the list is awaited.
    const QDateTime now = QDateTime::currentDateTime();
    EventService events(m_api);
    const EventService::FuturosQuery query = futurosQuery(convocatoria, now);
    const QVariantList eventos = co_await events.listarFuturos(query);
    const std::optional<qint64> codPar = proximoPartido(eventos, now);
    if (!codPar)
        co_return Outcome::NoMatch;
    // Read before saving so that the list sent holds the earlier players too. If this read raises,
    // the coroutine ends here and nothing is saved.
    const QList<qint64> yaConvocados = co_await obtenerConvocados(*codPar);
    const QList<qint64> jugadores = jugadoresConvocados(yaConvocados, convocatoria.jugadores);
    // Raises unless the server confirmed the save, so Saved is never returned for a refused one.
    co_await guardarConvocatoria(*codPar, jugadores, convocatoria.codUsuEmisor);
    co_return Outcome::Saved;
}
