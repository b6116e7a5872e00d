/*
 * Reads player rows and posts membership changes through an ApiService held by reference. Reading
 * is lenient: playerRows() returns fewer or no rows when shapes are off. Both membership changes
 * share postMembership(), differ only in the endpoint, and throw when the answer is not a map.
 * Failures raised by the ApiService calls pass through to the caller.
 */
#include "services/player_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

namespace {

// Both codes are qint64, so the compiler will not notice them swapped; codCat comes first here and
// in the callers.
QVariantMap membershipBody(qint64 codCat, qint64 codUsu) {
    return {{QStringLiteral("codUsu"), codUsu}, {QStringLiteral("codCat"), codCat}};
}

QVariantMap answerMap(const QVariant& answer) {
    if (!Json::isMap(answer))
        throw UnexpectedAnswerError("La respuesta del servidor no es un objeto JSON");
    return answer.toMap();
}

} // namespace

// Only the reference is kept, so the ApiService must outlive this object and its running requests.
PlayerService::PlayerService(ApiService& api) : m_api(api) {}

PlayerService::PlayerService() : PlayerService(ApiService::instance()) {}

QVariantList PlayerService::playerRows(const QVariant& answer) {
    // A bare list turns into an empty map here and so gives no rows, unlike in PositionService.
    const QVariant list =
        LenientFields::firstPresent(answer.toMap(), {"jugadores", "usuarios", "data"});
    QVariantList rows;
    if (list.typeId() != QMetaType::QVariantList)
        return rows;
    const QVariantList elements = list.toList();
    rows.reserve(elements.size());
    for (const QVariant& element : elements) {
        if (Json::isMap(element))
            rows.append(element);
    }
    return rows;
}

QCoro::Task<QVariantList> PlayerService::getJugadoresPorEquipoYCategoria(qint64 codCat,
                                                                         qint64 codUsuSolicita) {
    // The query is written into the path: a parameter map would sort the
    // keys, and the server reads codUsuSolicita first.
    const QString path =
        QStringLiteral("jugadores_por_equipo_categoria.php?codUsuSolicita=%1&codCat=%2")
            .arg(codUsuSolicita)
            .arg(codCat);
    const QVariant answer = co_await m_api.get(path);
    co_return playerRows(answer);
}

// Not a coroutine itself: it hands on the task of postMembership(), which takes the path by value
// and so keeps the temporary string alive while suspended.
QCoro::Task<QVariantMap> PlayerService::eliminarJugadorDeCategoria(qint64 codCat, qint64 codUsu) {
    return postMembership(QStringLiteral("usuario_categoria_eliminar.php"), codCat, codUsu);
}

QCoro::Task<QVariantMap> PlayerService::asociarJugadorACategoria(qint64 codCat, qint64 codUsu) {
    return postMembership(QStringLiteral("asociar_jugador_categoria.php"), codCat, codUsu);
}

QCoro::Task<QVariantMap> PlayerService::postMembership(QString path, qint64 codCat, qint64 codUsu) {
    // Arguments live in named values: GCC 12 mishandles temporaries in an
    // expression that suspends.
    const QVariantMap body = membershipBody(codCat, codUsu);
    const QVariant answer = co_await m_api.post(path, body);
    co_return answerMap(answer);
}
