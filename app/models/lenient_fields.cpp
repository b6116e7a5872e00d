/*
 * Converts loosely typed values of decoded JSON into texts, integers, decimals, flags and
 * containers. The overloads taking a map and a key look the value up and hand it to the overload
 * for a single value, where Json::isNull() sorts out what is missing before a rule is applied. A
 * rule either settles for a fallback or throws UnexpectedAnswerError; the keyed forms of textOr()
 * and integerOr() catch that and throw it again with the key's name. Nothing is stored between
 * calls, so the order of calls is free.
 */
#include "models/lenient_fields.h"

#include "services/api_errors.h"
#include "utils/json_codec.h"

#include <QLocale>

namespace LenientFields {

QString text(const QVariant& value) {
    if (Json::isNull(value))
        return {};
    return Json::textForm(value);
}

QString trimmedText(const QVariant& value) {
    return text(value).trimmed();
}

QString text(const QVariantMap& map, const QString& key) {
    return text(map.value(key));
}

QString trimmedText(const QVariantMap& map, const QString& key) {
    return trimmedText(map.value(key));
}

QString textOr(const QVariant& value, const QString& fallback, TextRule rule) {
    // Missing values are settled before the switch, so even TextOnly gives the fallback for them
    // and throws only for a present value of another type.
    if (Json::isNull(value))
        return fallback;
    const bool isText = value.typeId() == QMetaType::QString;
    switch (rule) {
    case TextRule::AnyValue:
        return Json::textForm(value);
    case TextRule::TextOnly: {
        if (!isText)
            throw UnexpectedAnswerError("a field that should be a text is not one");
        const QString found = value.toString();
        // A null QString is turned into an empty one, since textOrNull() uses null to mean
        // "missing" and its callers could not tell the two apart otherwise.
        return found.isNull() ? QStringLiteral("") : found;
    }
    case TextRule::TextElseFallback:
        return isText ? value.toString() : fallback;
    case TextRule::NonEmpty: {
        const QString found = Json::textForm(value);
        return found.isEmpty() ? fallback : found;
    }
    case TextRule::FilledText: {
        const QString found = Json::textForm(value).trimmed();
        // The comparison comes after trimming and is case-sensitive: " null " takes the fallback,
        // "Null" is kept.
        return found.isEmpty() || found == QLatin1String("null") ? fallback : found;
    }
    }
    return fallback;
}

QString textOr(const QVariantMap& map, const QString& key, const QString& fallback, TextRule rule) {
    try {
        // The inner overload knows only the value; catching here adds the key, so the error tells
        // which field was wrong.
        return textOr(map.value(key), fallback, rule);
    } catch (const UnexpectedAnswerError&) {
        throw UnexpectedAnswerError("\"" + key.toStdString() + "\" is not a text");
    }
}

QString textOrNull(const QVariantMap& map, const QString& key) {
    return textOr(map, key, QString(), TextRule::TextOnly);
}

QString filledOr(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

QString message(const QVariantMap& answer, std::initializer_list<const char*> keys,
                const QString& fallback) {
    const QVariant value = firstPresent(answer, keys);
    // The type is checked here, not by TextOnly, to raise this message instead of the general one.
    // Only the first present key counts: if it holds a number, a text under a later key is not
    // tried.
    if (!Json::isNull(value) && value.typeId() != QMetaType::QString)
        throw UnexpectedAnswerError("El mensaje del servidor no es un texto");
    return textOr(value, fallback);
}

QStringList textList(const QVariantMap& map, const QString& key, TextRule rule) {
    const QVariant value = map.value(key);
    if (Json::isNull(value))
        return {};
    // A list that never went through JSON, such as the one CanchaModel::toJson() stores, has this
    // type and needs no check of its items.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        throw UnexpectedAnswerError("\"" + key.toStdString() + "\" is not a list");
    QStringList texts;
    for (const QVariant& item : value.toList()) {
        // One wrong item refuses the whole list. Under the other rules each item goes through
        // text(), so a null item keeps its place as an empty text.
        if (rule == TextRule::TextOnly && item.typeId() != QMetaType::QString)
            throw UnexpectedAnswerError("\"" + key.toStdString() + "\" holds a non-text");
        texts.append(text(item));
    }
    return texts;
}

qint64 integer(const QVariant& value) {
    return integerOr(value, 0, IntegerRule::Lenient);
}

qint64 integer(const QVariantMap& map, const QString& key) {
    return integer(map.value(key));
}

double decimal(const QVariantMap& map, const QString& key, double fallback) {
    return decimal(map.value(key), fallback);
}

qint64 integerOr(const QVariant& value, qint64 fallback, IntegerRule rule) {
    if (Json::isNull(value))
        return fallback;
    // An integer beyond qint64 arrives unsigned; it is no code of ours.
    if (Json::isInteger(value) && value.typeId() != QMetaType::ULongLong)
        return value.toLongLong();
    // Only values that are not signed integers get here, such as "7", 7.0 or an unsigned one too
    // big for qint64. The refusing rule breaks out of the switch to the throw below.
    switch (rule) {
    case IntegerRule::Lenient:
        return Json::parseInteger(Json::textForm(value)).value_or(fallback);
    case IntegerRule::JsonIntegerOnly:
        return fallback;
    case IntegerRule::JsonIntegerOrRefuse:
        break;
    }
    throw UnexpectedAnswerError("a field that should be an integer is not one");
}

qint64 integerOr(const QVariantMap& map, const QString& key, qint64 fallback, IntegerRule rule) {
    try {
        return integerOr(map.value(key), fallback, rule);
    } catch (const UnexpectedAnswerError&) {
        throw UnexpectedAnswerError("\"" + key.toStdString() + "\" is not an integer");
    }
}

// Unlike integer(firstPresent(...)), this goes on after an unreadable value: with "x" under the
// first key and "7" under the second it returns 7. A readable 0 ends the search.
qint64 firstInteger(const QVariantMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QVariant value = map.value(QString::fromLatin1(key));
        if (Json::isNull(value))
            continue;
        if (const auto parsed = Json::parseInteger(Json::textForm(value)))
            return *parsed;
    }
    return 0;
}

double decimal(const QVariant& value, double fallback) {
    if (Json::isNull(value))
        return fallback;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        // The C locale keeps "1.5" readable whatever the system's decimal sign is.
        const double parsed = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        return ok ? parsed : fallback;
    }
    default:
        // A boolean, list or map ends here, so true does not count as 1.
        return fallback;
    }
}

bool isTrue(const QVariant& value) {
    // The type is tested first because toBool() alone would also accept 1 or "true".
    return value.typeId() == QMetaType::Bool && value.toBool();
}

bool isFalse(const QVariant& value) {
    return value.typeId() == QMetaType::Bool && !value.toBool();
}

bool okIsTrue(const QVariantMap& answer, FlagRule rule) {
    const QVariant ok = answer.value(QStringLiteral("ok"));
    // A missing key gives an invalid QVariant, whose type is not Bool, so it is refused too.
    if (rule == FlagRule::JsonBooleanOrRefuse && ok.typeId() != QMetaType::Bool)
        throw UnexpectedAnswerError("\"ok\" no es un booleano");
    return isTrue(ok);
}

bool statusIs(const QVariantMap& answer, const char* status) {
    const QVariant value = answer.value(QStringLiteral("status"));
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String(status);
}

QVariantList list(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantList firstList(const QVariantMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QVariant rows = map.value(QLatin1String(key));
        // A key holding something else is passed over, but an empty list ends the search.
        if (rows.typeId() == QMetaType::QVariantList)
            return rows.toList();
    }
    return {};
}

QVariantMap map(const QVariant& value) {
    return Json::isMap(value) ? value.toMap() : QVariantMap();
}

QVariantMap requireMap(const QVariant& value) {
    if (!Json::isMap(value))
        throw UnexpectedAnswerError("a row is not an object");
    return value.toMap();
}

QVariantMap decodeObject(const QByteArray& body) {
    return requireMap(Json::decode(body));
}

QVariant firstPresent(const QVariantMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QVariant value = map.value(QString::fromLatin1(key));
        if (!Json::isNull(value))
            return value;
    }
    return {};
}

} // namespace LenientFields
