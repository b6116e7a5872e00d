/*
 * Reads values out of decoded answers with two degrees of strictness. textOrNull and textOr throw
 * on a value that is not text, while anyTrimmed and valueOr accept other types through their text
 * form. A null QString means "missing" between the strict readers, so it must stay distinct from
 * an empty one.
 */
#include "row_fields.h"

#include "services/api_errors.h"
#include "utils/json_codec.h"

namespace RowFields {

QString textOrNull(const QVariantMap& row, const QString& key) {
    const QVariant value = row.value(key);
    if (Json::isNull(value))
        return {};
    if (value.typeId() != QMetaType::QString)
        throw UnexpectedAnswerError("\"" + key.toStdString() + "\" is not a text");
    // A present empty text stays distinct from a missing one.
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

QString anyTrimmed(const QVariantMap& row, const QString& key) {
    const QVariant value = row.value(key);
    return Json::isNull(value) ? QString() : Json::textForm(value).trimmed();
}

QString textOr(const QVariantMap& row, const QString& key, const QString& fallback) {
    const QString text = textOrNull(row, key);
    // Only null takes the fallback: a present "" comes back as "".
    return text.isNull() ? fallback : text;
}

// A value of spaces only counts as empty and gives the fallback.
QString orFallback(const QString& value, const QString& fallback) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

QVariantMap requireMap(const QVariant& row) {
    if (!Json::isMap(row))
        throw UnexpectedAnswerError("a row is not an object");
    return row.toMap();
}

QVariantMap decodeObject(const QByteArray& body) {
    // A body that is valid JSON but holds a list is refused by requireMap.
    return requireMap(Json::decode(body));
}

bool statusIs(const QVariantMap& answer, const char* status) {
    const QVariant value = answer.value(QStringLiteral("status"));
    // The type is checked first so that a number or boolean is not converted to text and compared.
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String(status);
}

QString valueOr(const QVariantMap& map, const char* key, const QString& fallback) {
    const QVariant value = map.value(QLatin1String(key));
    return Json::isNull(value) ? fallback : Json::textForm(value);
}

} // namespace RowFields
