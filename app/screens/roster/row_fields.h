#pragma once

#include "models/lenient_fields.h"

// The staff and finance screens still read their rows under these names; each
// is the one answer-field reader (models/lenient_fields.h) under the rule
// these screens read with: texts only as JSON texts, anything else refused.
// New code calls LenientFields directly.
namespace RowFields {

inline QString textOrNull(const QVariantMap& row, const QString& key) {
    return LenientFields::textOrNull(row, key);
}
inline QString anyTrimmed(const QVariantMap& row, const QString& key) {
    return LenientFields::trimmedText(row.value(key));
}
inline QString textOr(const QVariantMap& row, const QString& key, const QString& fallback) {
    return LenientFields::textOr(row, key, fallback, LenientFields::TextRule::TextOnly);
}
inline QString orFallback(const QString& value, const QString& fallback) {
    return LenientFields::filledOr(value, fallback);
}
inline QVariantMap requireMap(const QVariant& row) {
    return LenientFields::requireMap(row);
}
inline QVariantMap decodeObject(const QByteArray& body) {
    return LenientFields::decodeObject(body);
}
inline bool statusIs(const QVariantMap& answer, const char* status) {
    return LenientFields::statusIs(answer, status);
}
inline QString valueOr(const QVariantMap& map, const char* key, const QString& fallback) {
    return LenientFields::textOr(map, QLatin1String(key), fallback);
}

} // namespace RowFields
