#pragma once

#include <QString>
#include <QVariant>

// The readers of the server's loosely typed fields that records share.
namespace LenientFields {

// A JSON integer as it is; anything else through its text form parsed as a
// decimal integer; 0 when that fails (3.0 and "3.0" give 0).
qint64 integer(const QVariant& value);

// The text form, trimmed; the empty text for missing or null.
QString trimmedText(const QVariant& value);

// The text form untrimmed; the empty text for missing or null.
QString text(const QVariant& value);

// The value of the first key that is present and not null.
QVariant firstPresent(const QVariantMap& map, std::initializer_list<const char*> keys);

} // namespace LenientFields
