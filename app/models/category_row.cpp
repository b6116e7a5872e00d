/*
 * Turns a category row, kept as the server's map, into the values a card shows: its code, label
 * colour and competitions; the icon comes from the name alone. Fields are read through
 * LenientFields, so a missing or null one yields a default instead of an error. No state is kept
 * between calls.
 */
#include "models/category_row.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "utils/constants.h"

namespace {

const QString separator = QStringLiteral("||");
constexpr QRgb defaultColor = FootballTheme::emerald;

// split() on an empty text would give one empty piece, hence the check. Empty pieces inside the
// text stay, so positions in two joined lists still match: "a||||c" gives "a", "" and "c".
QStringList splitJoined(const QVariant& value) {
    const QString joined = LenientFields::text(value);
    return joined.isEmpty() ? QStringList{} : joined.split(separator);
}

bool isHexDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!isxdigit(c.unicode()) || c.unicode() > 0x7f)
            return false;
    return true;
}

} // namespace

namespace CategoryRow {

qint64 codCat(const QVariantMap& row) {
    return LenientFields::integer(row.value(QStringLiteral("codCat")));
}

QString colorText(const QVariantMap& row) {
    const QString text = LenientFields::trimmedText(row.value(QStringLiteral("colorCat")));
    return text.isEmpty() ? QStringLiteral("10B981") : text;
}

QColor color(const QVariantMap& row) {
    const QString text = colorText(row);
    if (!isHexDigits(text))
        return QColor::fromRgba(defaultColor);
    // "0xFF" + text as one number, of which the low 32 bits count: the last
    // eight hexadecimal digits of "FF" + text.
    const QString digits = (QStringLiteral("FF") + text).right(8);
    // At most eight digits are left, so the number fits 32 bits: "10B981" becomes FF10B981,
    // "8010B981" keeps its own alpha 80.
    return QColor::fromRgba(QRgb(digits.toUInt(nullptr, 16)));
}

QString iconName(const QString& nomCat) {
    const QString name = nomCat.toLower();
    // The order decides when several words match: "Sub 15 Juvenil" stops here.
    if (name.contains(QStringLiteral("sub")))
        return QStringLiteral("workspace_premium");
    if (name.contains(QStringLiteral("juvenil")))
        return QStringLiteral("sports_soccer");
    if (name.contains(QStringLiteral("infantil")))
        return QStringLiteral("child_care");
    return QStringLiteral("groups");
}

QList<Competition> competitions(const QVariantMap& row) {
    const QStringList names = splitJoined(row.value(QStringLiteral("nombresCom")));
    const QStringList logos = splitJoined(row.value(QStringLiteral("fotosCom")));
    QList<Competition> result;
    result.reserve(names.size());
    // Names set the length and surplus logos are dropped. "Liga||Copa" with the single logo
    // "a.png" leaves Copa's URL empty.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString logo = i < logos.size() ? logos.at(i) : QString();
        result.append({names.at(i), logo.isEmpty()
                                        ? QString()
                                        : Constants::baseUrl() +
                                              QStringLiteral("/uploads/competiciones/") + logo});
    }
    return result;
}

} // namespace CategoryRow
