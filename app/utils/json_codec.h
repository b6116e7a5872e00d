#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

// The server's answers are read into plain QVariant trees: QVariantMap,
// QVariantList, QString, bool, qlonglong for JSON integers, double for
// numbers written with a fraction or an exponent, and a null QVariant holding
// std::nullptr_t for JSON null. Qt's own JSON classes store 12.0 as the
// integer 12, but the records must tell them apart (12.0 is not an age), so
// we decode ourselves.

// An answer that is not valid JSON; its text form names the position.
class JsonDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Json {

// Deeper documents are refused: nested containers are freed recursively, so
// an unbounded depth could exhaust the stack.
inline constexpr int maxDepth = 256;

QVariant decode(const QByteArray& utf8);
QByteArray encode(const QVariant& value);

QVariant null();
bool isNull(const QVariant& value);
bool isInteger(const QVariant& value);
bool isMap(const QVariant& value);

// How a value reads as text where the server's leniency needs it: texts as
// they are, "null" for null or missing, integers in decimal, numbers with a
// fraction keep one (12.0 gives "12.0"), containers as compact JSON.
QString textForm(const QVariant& value);

// A decimal integer with optional surrounding white space and one leading
// sign, nothing else; none when the text is anything else or out of range.
std::optional<qint64> parseInteger(const QString& text);

// A tree that went through the QML engine: JavaScript has one number type,
// so the integers of a row handed to a view come back as doubles. Whole
// doubles within 2^53 become qlonglong again, inside maps and lists too (a
// server's 12.0 reads as 12 after the trip; nothing else can tell them apart).
QVariant fromScript(const QVariant& value);

} // namespace Json
