/*
 * Requests the positions and turns the answer into models, whether it is a bare list or a map
 * around one. getPosiciones() awaits the answer, positionsFrom() finds the list in it and
 * readPositions() converts the elements. The result is all or nothing: one element that is not a
 * map raises ApiException and drops the models already read.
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
    // A bare list has no "ok" to check and is taken as a success.
    if (answer.typeId() == QMetaType::QVariantList)
        return readPositions(answer.toList());
    if (!Json::isMap(answer))
        throw ApiException(QStringLiteral("Respuesta inválida del servidor (posiciones)"));

    const QVariantMap map = answer.toMap();
    const QVariant ok = map.value(QStringLiteral("ok"));
    // A missing "ok", or one sent as 1 or "true", is a refusal even when a list is present.
    if (ok.typeId() != QMetaType::Bool || !ok.toBool()) {
        const QVariant error = map.value(QStringLiteral("error"));
        throw ApiException(Json::isNull(error)
                               ? QVariant(QStringLiteral("No se pudieron cargar posiciones"))
                               : error);
    }
    const QVariant list = LenientFields::firstPresent(map, {"posiciones", "data"});
    // An empty list passes and gives no positions; a missing one is an error.
    if (list.typeId() != QMetaType::QVariantList)
        throw ApiException(QStringLiteral("Servidor no envió lista de posiciones"));
    return readPositions(list.toList());
}

QCoro::Task<QList<PositionModel>> PositionService::getPosiciones() {
    const QString path = QStringLiteral("positions.php");
    const QVariant answer = co_await m_api.get(path);
    co_return positionsFrom(answer);
}
