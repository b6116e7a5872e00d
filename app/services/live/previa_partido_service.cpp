/*
 * Asks the server for what the pre-match needs (players, call-up, guardians, minutes played) and
 * tells it to start the match. The lists that merely help the screen turn a failure into an empty
 * result, while the call-up, the players on the pitch and the start let exceptions through. For
 * the two player lists, reading the answer sits in static functions apart from the requests that
 * fetch it.
 */
#include "services/live/previa_partido_service.h"

#include "models/lenient_fields.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

PreviaPartidoService::PreviaPartidoService(ApiService& api) : m_api(api) {}
PreviaPartidoService::PreviaPartidoService() : m_api(ApiService::instance()) {}

// Refusal is checked before content: an "error" key empties the result even beside "ok" true, and
// "ok" true without a list under "jugadores" gives nothing either.
QVariantList PreviaPartidoService::jugadoresFrom(const QVariant& answer) {
    if (answer.typeId() == QMetaType::QVariantList)
        return answer.toList();
    if (answer.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = answer.toMap();
    if (map.contains(QStringLiteral("error")))
        return {};
    const QVariant jugadores = map.value(QStringLiteral("jugadores"));
    if (LenientFields::okIsTrue(map) && jugadores.typeId() == QMetaType::QVariantList)
        return jugadores.toList();
    return {};
}

QCoro::Task<QVariantList>
PreviaPartidoService::getJugadoresPorCategoria(qint64 codEqu, qint64 codCategoria, qint64 codPar) {
    QVariantMap body{{QStringLiteral("codEqu"), codEqu},
                     {QStringLiteral("codCategoria"), codCategoria}};
    // Without an event the key is left out altogether rather than sent as 0.
    if (codPar > 0)
        body.insert(QStringLiteral("codPar"), codPar);
    try {
        const QVariant answer =
            co_await m_api.post(QStringLiteral("obtener_jugadores_categoria.php"), body);
        co_return jugadoresFrom(answer);
    } catch (const std::exception&) {
        co_return QVariantList{};
    }
}

QVariantList PreviaPartidoService::jugadoresEnCanchaFrom(const QVariant& answer) {
    // A row without a readable code is never a player on the pitch (0 is
    // the rival's code), as the pre-match never hands one over.
    QVariantList rows;
    // Both lists are filled in one pass, since whether anyone was marked is known only at the end.
    // Codes 7 (marked), 8 and 0 give just 7; with nobody marked they give 7 and 8, and the 0 is
    // dropped either way.
    QVariantList present;
    for (const QVariant& row : answer.toMap().value(QStringLiteral("data")).toList()) {
        const QVariantMap map = row.toMap();
        const QVariant code = map.value(QStringLiteral("codUsu"));
        // A code sent as text counts too: " 12 " is read as 12, while a missing code or "abc"
        // converts to 0 and the row is skipped.
        if ((Json::isInteger(code) ? code.toLongLong() : code.toString().trimmed().toLongLong()) <=
            0)
            continue;
        rows.append(map);
        if (map.value(QStringLiteral("presente")).toBool())
            present.append(map);
    }
    return present.isEmpty() ? rows : present;
}

QCoro::Task<QVariant> PreviaPartidoService::getConvocatoria(qint64 codPar) {
    const QString path = QStringLiteral("obtener_convocados.php");
    const QVariantMap body{{QStringLiteral("codPar"), codPar}};
    co_return co_await m_api.post(path, body);
}

QCoro::Task<QVariantList> PreviaPartidoService::getJugadoresEnCancha(qint64 codPar) {
    const QVariant answer = co_await getConvocatoria(codPar);
    co_return jugadoresEnCanchaFrom(answer);
}

QCoro::Task<QVariantList> PreviaPartidoService::obtenerAcudientesPorCategoria(qint64 codCategoria,
                                                                              qint64 codequ) {
    const QString path = QStringLiteral("obtener_acudientes.php");
    // This endpoint is sent "codequ" in lower case, unlike the "codEqu" of
    // getJugadoresPorCategoria().
    const QVariantMap body{{QStringLiteral("codCategoria"), codCategoria},
                           {QStringLiteral("codequ"), codequ}};
    try {
        const QVariant answer = co_await m_api.post(path, body);
        const QVariantMap map = LenientFields::map(answer);
        const QVariant acudientes = map.value(QStringLiteral("acudientes"));
        if (LenientFields::okIsTrue(map) && acudientes.typeId() == QMetaType::QVariantList)
            co_return acudientes.toList();
    } catch (const std::exception&) {
        // No guardians rather than an error.
    }
    co_return QVariantList{};
}

QCoro::Task<> PreviaPartidoService::iniciarPartido(qint64 codPar, qint64 codCategoria,
                                                   qint64 codUsuCronista, QVariantList presentes) {
    const QString path = QStringLiteral("iniciar_partido.php");
    const QVariantMap body{{QStringLiteral("codPar"), codPar},
                           {QStringLiteral("codCategoria"), codCategoria},
                           {QStringLiteral("codUsuCronista"), codUsuCronista},
                           {QStringLiteral("presentes"), presentes}};
    // The answer is not read: coming back without an exception is the caller's only sign of
    // success.
    co_await m_api.post(path, body);
}

QCoro::Task<QHash<qint64, qint64>> PreviaPartidoService::minutosTemporada(qint64 codCategoria) {
    const QVariantMap body{{QStringLiteral("codCat"), codCategoria}};
    QHash<qint64, qint64> minutes;
    try {
        const QVariant answer =
            co_await m_api.post(QStringLiteral("get_minutos_temporada.php"), body);
        for (const QVariant& row : answer.toMap().value(QStringLiteral("jugadores")).toList()) {
            const QVariantMap map = row.toMap();
            // A code that comes twice keeps its last minutes.
            minutes.insert(LenientFields::integer(map.value(QStringLiteral("codUsu"))),
                           LenientFields::integer(map.value(QStringLiteral("minutos"))));
        }
    } catch (const std::exception&) {
        // Rows read before an exception are dropped, so the caller gets the whole table or an
        // empty one.
        minutes.clear();
    }
    co_return minutes;
}
