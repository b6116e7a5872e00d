/*
 * Converts loosely typed server values to integers and texts, with 0 or an empty text in place of
 * an error.
 */
#include "models/lenient_fields.h"

#include "utils/json_codec.h"

namespace LenientFields {

qint64 integer(const QVariant& value) {
    // Unsigned 64-bit values go through their text, as a direct conversion could wrap to a
    // negative number.
    if (Json::isInteger(value) && value.typeId() != QMetaType::ULongLong)
        return value.toLongLong();
    if (Json::isNull(value))
        return 0;
    return Json::parseInteger(Json::textForm(value)).value_or(0);
}

QString trimmedText(const QVariant& value) {
    return text(value).trimmed();
}

QString text(const QVariant& value) {
    if (Json::isNull(value))
        return {};
    return Json::textForm(value);
}

QVariant firstPresent(const QVariantMap& map, std::initializer_list<const char*> keys) {
    // Earlier keys take precedence over later ones.
    for (const char* key : keys) {
        const QVariant value = map.value(QString::fromLatin1(key));
        if (!Json::isNull(value))
            return value;
    }
    return {};
}

} // namespace LenientFields
