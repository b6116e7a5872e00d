/*
 * Turns JSON text into QVariant trees and back, and answers questions about the values in them.
 * decode() has the nlohmann parser call a builder that keeps the open containers on a stack; each
 * finished value goes into its parent, and the outermost one becomes the result. The builder keeps
 * integers and doubles apart, which isInteger() and textForm() rely on, and fromScript() restores
 * the integers after a trip through QML. Writing takes another road, through Qt's own JSON
 * classes.
 */
#include "utils/json_codec.h"

#include <QJsonDocument>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// Builds the QVariant tree while the parser walks the text, so no
// intermediate document is kept and depth is checked as it grows.
class VariantBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    QVariant result;
    std::string failure;

    bool null() override { return put(Json::null()); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(qlonglong(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // Values up to 9223372036854775807 share the signed type of negative integers; only larger
        // ones, from 9223372036854775808 on, stay unsigned.
        if (value <= number_unsigned_t(std::numeric_limits<qlonglong>::max()))
            return put(qlonglong(value));
        return put(qulonglong(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override {
        return put(QString::fromUtf8(value.data(), qsizetype(value.size())));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(QVariantMap()); }
    bool key(string_t& value) override {
        // Fills the key slot of the innermost open object; the value that follows is stored under
        // it. When a key repeats, the last value wins, since insert() overwrites.
        m_keys.back() = QString::fromUtf8(value.data(), qsizetype(value.size()));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(QVariantList()); }
    bool end_array() override { return close(); }
    // The parser's own message names its internals; screens may show this
    // text, so it says only where the text went wrong.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        failure = "error de sintaxis en el byte " + std::to_string(position);
        return false;
    }

private:
    bool open(QVariant container) {
        // Checked before the push: 256 containers may be open at once and the 257th stops the
        // parse.
        if (int(m_stack.size()) >= Json::maxDepth) {
            failure = "más de " + std::to_string(Json::maxDepth) + " niveles de anidación";
            return false;
        }
        m_stack.push_back(std::move(container));
        // Arrays get a slot too, though they never use it, so that both stacks stay the same
        // height and close() can pop them together.
        m_keys.emplace_back();
        return true;
    }

    bool close() {
        // The container must leave the stack before put() runs, so that back() is its parent. For
        // the outermost one the stack is then empty and put() stores the result.
        QVariant done = std::move(m_stack.back());
        m_stack.pop_back();
        m_keys.pop_back();
        return put(std::move(done));
    }

    bool put(QVariant value) {
        if (m_stack.empty()) {
            result = std::move(value);
            return true;
        }
        // The container is changed in place through data(); toMap() or toList() would hand out a
        // copy for each element. The casts hold because open() is given only maps and lists.
        QVariant& parent = m_stack.back();
        if (parent.typeId() == QMetaType::QVariantMap)
            static_cast<QVariantMap*>(parent.data())->insert(m_keys.back(), std::move(value));
        else
            static_cast<QVariantList*>(parent.data())->append(std::move(value));
        return true;
    }

    std::vector<QVariant> m_stack;
    std::vector<QString> m_keys;
};

QString doubleText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest text that reads back as the same double: 12.0 comes out as "12" and gets ".0"
    // below, while 1e+30 has an exponent and stays as it is.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

namespace Json {

QVariant decode(const QByteArray& utf8) {
    VariantBuilder builder;
    // The whole input must be one JSON value: empty input fails, and so does anything but white
    // space after the value.
    const bool ok = nlohmann::json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
    if (!ok) {
        const std::string detail = builder.failure.empty() ? "texto incompleto" : builder.failure;
        throw JsonDecodeError("JsonDecodeError: JSON inválido (" + detail + ")");
    }
    return builder.result;
}

QByteArray encode(const QVariant& value) {
    // The root must be a map, hash, list or string list; a bare number or text gives empty bytes.
    // Whole doubles lose their fraction, so 12.0 is written as 12.
    return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
}

QVariant null() {
    return QVariant::fromValue(nullptr);
}

bool isNull(const QVariant& value) {
    // Looking up a missing map key gives an invalid QVariant, so that counts as null too. A null
    // QString does not.
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isMap(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantMap;
}

QString textForm(const QVariant& value) {
    if (isNull(value))
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleText(value.toDouble());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
        return QString::fromUtf8(encode(value));
    default:
        return value.toString();
    }
}

std::optional<qint64> parseInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype start = (trimmed.front() == u'+' || trimmed.front() == u'-') ? 1 : 0;
    if (start == trimmed.size())
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Only digits after an optional sign get this far, so what can still fail is the range:
    // "9223372036854775808" gives none.
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QVariant fromScript(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double: {
        constexpr double exactLimit = 9007199254740992.0; // 2^53
        const double number = value.toDouble();
        // 3.0 becomes 3 and 3.5 stays a double. NaN fails the first test and infinity the second,
        // so neither reaches the cast.
        if (std::trunc(number) == number && std::abs(number) <= exactLimit)
            return static_cast<qlonglong>(number);
        return value;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        // Works on a local copy, so the caller's tree keeps its values.
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = fromScript(it.value());
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = fromScript(item);
        return list;
    }
    default:
        return value;
    }
}

} // namespace Json
