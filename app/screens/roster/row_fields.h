#pragma once

#include <QString>
#include <QVariantMap>

// Readers of the roster and staff answers and their rows. These screens read some keys as
// text; a row that holds anything else there is an answer the screen cannot
// show, so it is refused as a whole while it is read (UnexpectedAnswerError)
// instead of failing later while a sticker is drawn.
namespace RowFields {

// The text under the key; none (a null QString) when it is missing or null.
// Throws UnexpectedAnswerError when it is neither text nor null.
QString textOrNull(const QVariantMap& row, const QString& key);

// The text form of any value, trimmed; the empty text when missing or null.
QString anyTrimmed(const QVariantMap& row, const QString& key);

// The text of a key read as text, or the fallback when missing or null.
QString textOr(const QVariantMap& row, const QString& key, const QString& fallback);

// The trimmed value, or the fallback when that is empty.
QString orFallback(const QString& value, const QString& fallback);

// The row as a map; throws UnexpectedAnswerError for anything else.
QVariantMap requireMap(const QVariant& row);

// The answer body as a JSON object; throws JsonDecodeError or
// UnexpectedAnswerError.
QVariantMap decodeObject(const QByteArray& body);

// True when the answer's "status" is exactly this text.
bool statusIs(const QVariantMap& answer, const char* status);

// The value under the key in its text form, or the fallback when it is
// missing or null.
QString valueOr(const QVariantMap& map, const char* key, const QString& fallback);

} // namespace RowFields
