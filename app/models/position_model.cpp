/*
 * Reads and writes a position's two fields; the lenient readers turn a missing key into 0 or an
 * empty text, never an error.
 */
#include "models/position_model.h"

#include "models/lenient_fields.h"

PositionModel PositionModel::fromJson(const QVariantMap& map) {
    return PositionModel{
        .codPos = LenientFields::integer(map.value(QStringLiteral("codPos"))),
        .nomPos = LenientFields::text(map.value(QStringLiteral("nomPos"))),
    };
}

QVariantMap PositionModel::toJson() const {
    return {{QStringLiteral("codPos"), codPos}, {QStringLiteral("nomPos"), nomPos}};
}
