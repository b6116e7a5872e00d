/*
 * Reads the playing positions from the server in two ways. getPosiciones() is strict and builds
 * models, throwing on an answer or a row it cannot use; nombrePosicion() looks up a single name
 * and gives empty text instead of complaining about the shape. Both send the same GET on each
 * call, as nothing is kept in between.
 */
#include "services/position_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

namespace {

QList<PositionModel> readPositions(const QVariantList& list) {
    QList<PositionModel> positions;
    positions.reserve(list.size());
    for (const QVariant& element : list) {
        // One element that is not a map rejects the whole list, so a damaged answer does not pass
        // for a shorter one.
        if (!Json::isMap(element))
            throw ApiException(QStringLiteral("Respuesta inválida del servidor (posiciones)"));
        positions.append(PositionModel::fromJson(element.toMap()));
    }
    return positions;
}

} // namespace

PositionService::PositionService(ApiService& api) : m_api(api) {}

PositionService::PositionService() : PositionService(ApiService::instance()) {}

QList<PositionModel> PositionService::positionsFrom(const QVariant& answer) {
    if (answer.typeId() == QMetaType::QVariantList)
        return readPositions(answer.toList());
    if (!Json::isMap(answer))
        throw ApiException(QStringLiteral("Respuesta inválida del servidor (posiciones)"));

    const QVariantMap map = answer.toMap();
    if (!LenientFields::okIsTrue(map)) {
        // The server's own "error" value travels in the exception as it came; the fixed text
        // stands in when it is missing or null.
        const QVariant error = map.value(QStringLiteral("error"));
        throw ApiException(Json::isNull(error)
                               ? QVariant(QStringLiteral("No se pudieron cargar posiciones"))
                               : error);
    }
    const QVariant list = LenientFields::firstPresent(map, {"posiciones", "data"});
    if (list.typeId() != QMetaType::QVariantList)
        throw ApiException(QStringLiteral("Servidor no envió lista de posiciones"));
    return readPositions(list.toList());
}

QCoro::Task<QList<PositionModel>> PositionService::getPosiciones() {
    const QString path = QStringLiteral("positions.php");
    const QVariant answer = co_await m_api.get(path);
    co_return positionsFrom(answer);
}

QString PositionService::nombrePosicionIn(const QVariant& answer, qint64 codPos) {
    QVariant list = answer;
    if (list.typeId() != QMetaType::QVariantList) {
        // The list is chosen by the presence of the key, not by its content: "posiciones" holding
        // null still wins over "data" and leaves no rows to search.
        const QVariantMap map = answer.toMap();
        list = map.contains(QStringLiteral("posiciones")) ? map.value(QStringLiteral("posiciones"))
                                                          : map.value(QStringLiteral("data"));
    }
    for (const QVariant& entry : list.toList()) {
        const QVariantMap position = entry.toMap();
        // The first row with the code decides, even when its name is empty.
        if (LenientFields::integer(position.value(QStringLiteral("codPos"))) == codPos)
            return LenientFields::text(position.value(QStringLiteral("nomPos")));
    }
    return {};
}

QCoro::Task<QString> PositionService::nombrePosicion(qint64 codPos) {
    const QString path = QStringLiteral("positions.php");
    const QVariant answer = co_await m_api.get(path);
    co_return nombrePosicionIn(answer, codPos);
}
