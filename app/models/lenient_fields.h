#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

// The one reader of the server's loosely typed answer fields, for records,
// services and screen states alike. "Missing" always means an absent key or
// JSON null. Where screens read a field in different ways, the way is a named
// rule, so each call says which one it keeps.
namespace LenientFields {

// How a text field is read.
enum class TextRule {
    // Any value through its text form: 5 reads "5", true "true", a list its
    // compact JSON. For fields only shown to the user.
    AnyValue,
    // Only a JSON text; a number, list or map there is an answer the screen
    // cannot use and raises UnexpectedAnswerError while it is read (instead
    // of failing later while it is drawn). For records and server messages.
    TextOnly,
    // Only a JSON text; anything else present (a number, a list) takes the
    // fallback as a missing value does. For names a card shows, where a
    // stray value must not be shown.
    TextElseFallback,
    // Any value through its text form; an empty text takes the fallback
    // (white space stays). For the server's messages on a write.
    NonEmpty,
    // Any value through its text form, trimmed; a text that is empty after
    // trimming, or the word "null" (some rows carry it for a missing name),
    // takes the fallback.
    FilledText,
};

// How an answer's "ok" is read.
enum class FlagRule {
    // Only JSON true is true; anything else, a missing key included, is false.
    JsonTrueOnly,
    // A JSON boolean as it is; anything else (missing included) raises
    // UnexpectedAnswerError: the answer is not the one the screen knows.
    JsonBooleanOrRefuse,
};

// How an integer field is read.
enum class IntegerRule {
    // A JSON integer as it is; otherwise its text form parsed as a decimal
    // integer (" 7 " reads 7, "7.0" and 7.0 do not).
    Lenient,
    // Only a JSON integer; anything else takes the fallback.
    JsonIntegerOnly,
    // Only a JSON integer; anything else present raises UnexpectedAnswerError.
    JsonIntegerOrRefuse,
};

// --- Texts ---

// The text form (TextRule::AnyValue), untrimmed; "" when missing.
QString text(const QVariant& value);
// The same, trimmed.
QString trimmedText(const QVariant& value);
// The fallback when missing; otherwise the value read by the rule. A present
// "" stays "".
QString textOr(const QVariant& value, const QString& fallback, TextRule rule = TextRule::AnyValue);
QString textOr(const QVariantMap& map, const QString& key, const QString& fallback,
               TextRule rule = TextRule::AnyValue);
// text() and trimmedText() of one key of a row.
QString text(const QVariantMap& map, const QString& key);
QString trimmedText(const QVariantMap& map, const QString& key);
// TextRule::TextOnly with no fallback: a null QString when missing, so a
// present "" stays distinct from a missing value.
QString textOrNull(const QVariantMap& map, const QString& key);
// The text trimmed, or the fallback when that leaves nothing.
QString filledOr(const QString& text, const QString& fallback);
// The server's message where a screen shows it: the first of the keys that
// is present, which must be a text (UnexpectedAnswerError "El mensaje del
// servidor no es un texto" otherwise); the fallback when none is.
QString message(const QVariantMap& answer, std::initializer_list<const char*> keys,
                const QString& fallback);
// A list of texts; empty when missing. Each item is read by the rule.
QStringList textList(const QVariantMap& map, const QString& key,
                     TextRule rule = TextRule::TextOnly);

// --- Numbers ---

// IntegerRule::Lenient; 0 when missing or unreadable.
qint64 integer(const QVariant& value);
// The fallback when missing or unreadable under the rule (see the rule for
// JsonIntegerOrRefuse).
qint64 integerOr(const QVariant& value, qint64 fallback, IntegerRule rule = IntegerRule::Lenient);
qint64 integerOr(const QVariantMap& map, const QString& key, qint64 fallback,
                 IntegerRule rule = IntegerRule::Lenient);
// The first of the keys whose value reads as an integer (Lenient); a key with
// an unreadable value is passed over. 0 when none does.
qint64 firstInteger(const QVariantMap& map, std::initializer_list<const char*> keys);
// A JSON number as it is, or a text holding a number with a "." decimal
// point; the fallback when missing or unreadable.
double decimal(const QVariant& value, double fallback = 0.0);
// integer() and decimal() of one key of a row.
qint64 integer(const QVariantMap& map, const QString& key);
double decimal(const QVariantMap& map, const QString& key, double fallback = 0.0);

// --- Flags ---

// True only for JSON true: "true", 1 and "1" are not.
bool isTrue(const QVariant& value);
// True only for JSON false: a refusal, where a missing "ok" is none.
bool isFalse(const QVariant& value);
// The answer's "ok" read by the rule.
bool okIsTrue(const QVariantMap& answer, FlagRule rule = FlagRule::JsonTrueOnly);
// The answer's "status" is exactly this text (the status envelope).
bool statusIs(const QVariantMap& answer, const char* status);

// --- Containers ---

// The value when it is a list; an empty list for anything else.
QVariantList list(const QVariant& value);
// The first of the keys that holds a list; empty when none does.
QVariantList firstList(const QVariantMap& map, std::initializer_list<const char*> keys);
// The value when it is a map; an empty map for anything else.
QVariantMap map(const QVariant& value);
// The value as a map; UnexpectedAnswerError for anything else.
QVariantMap requireMap(const QVariant& value);
// A whole answer body as a JSON object; JsonDecodeError or
// UnexpectedAnswerError.
QVariantMap decodeObject(const QByteArray& body);
// The value of the first key that is present and not null; missing when
// none is.
QVariant firstPresent(const QVariantMap& map, std::initializer_list<const char*> keys);

} // namespace LenientFields
