/*
 * Turns amounts into peso text and text back into amounts. parse is lenient and gives 0 for what
 * it cannot read, while parseWholeAmount checks typed text strictly and returns either the amount
 * or a Spanish message for the user. Its message for too large an amount writes the limit with
 * format.
 */
#include "money_format.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace Money {

// The sign is lost and cents are rounded: -1234.5 gives "$ 1.235".
QString format(double amount) {
    // std::round rounds halves away from zero; the sign is dropped first.
    const double whole = std::round(std::fabs(amount));
    // Infinity and NaN pass through the rounding and are shown as 0.
    QString digits = std::isfinite(whole) ? QString::number(whole, 'f', 0) : QStringLiteral("0");
    // Up to three digits get a dot when the digits after them divide into threes: 1234567 becomes
    // 1.234.567.
    static const QRegularExpression groups(QStringLiteral("(\\d{1,3})(?=(\\d{3})+(?!\\d))"));
    digits.replace(groups, QStringLiteral("\\1."));
    return QStringLiteral("$ ") + digits;
}

double parse(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    // A dot is the decimal point here, so "12.50" gives 12.5; parseWholeAmount takes dots as
    // grouping.
    const double amount = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(amount) ? amount : 0;
}

namespace {

const QString kGrouping = QStringLiteral(
    "Ingresa un monto válido: escríbelo como 50.000, con puntos o espacios entre miles.");
const QString kDecimals =
    QStringLiteral("Ingresa un monto válido: en pesos enteros, sin decimales.");

WholeAmount refused(const QString& message) {
    return {false, 0, message};
}

bool isGroupSeparator(QChar c) {
    return c == u'.' || c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

WholeAmount parseWholeAmount(const QString& typed) {
    QString text = typed.trimmed();
    if (text.startsWith(u'$'))
        text = text.mid(1).trimmed();
    if (text.isEmpty())
        return refused(QStringLiteral("Ingresa un monto válido."));
    if (text.startsWith(u'-'))
        return refused(QStringLiteral("Ingresa un monto válido: debe ser mayor que cero."));
    // The groups between separators: the first of 1 to 3 digits, every other
    // of exactly 3. A last group of 1 or 2 digits, or a comma, is a decimal part.
    QStringList groups{QString()};
    for (const QChar c : std::as_const(text)) {
        // isDigit also accepts the digits of other scripts, hence the ASCII test.
        if (c.isDigit() && c.unicode() < 128) {
            groups.last().append(c);
        } else if (isGroupSeparator(c)) {
            // An empty group means a leading separator or two in a row, as in "1..000".
            if (groups.last().isEmpty())
                return refused(kGrouping);
            groups.append(QString());
        } else if (c == u',') {
            return refused(kDecimals);
        } else {
            return refused(QStringLiteral("Ingresa un monto válido: solo números, por ejemplo 50.000."));
        }
    }
    if (groups.last().isEmpty())
        return refused(kGrouping);
    if (groups.size() > 1) {
        // Checked when a separator was typed: "50000" passes as one group, "5000.000" is refused.
        if (groups.first().size() > 3)
            return refused(kGrouping);
        for (qsizetype i = 1; i < groups.size(); ++i) {
            if (groups.at(i).size() == 3)
                continue;
            // "12.5" ends in a short group and is refused as decimals; "1.50.000" is short in the
            // middle, so its grouping is at fault.
            if (i == groups.size() - 1 && groups.at(i).size() < 3)
                return refused(
                    kDecimals);
            return refused(kGrouping);
        }
    }
    QString digits = groups.join(QString());
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // More digits than any allowed amount has: too large, whatever they say.
    if (digits.size() > 12)
        return refused("Ingresa un monto válido: el máximo es " + format(kMaxWholeAmount) + ".");
    // At most 12 digits remain, which fit a qint64; "000" was cut to "0" and is refused next.
    const qint64 amount = digits.toLongLong();
    if (amount <= 0)
        return refused(QStringLiteral("Ingresa un monto válido: debe ser mayor que cero."));
    if (amount > kMaxWholeAmount)
        return refused("Ingresa un monto válido: el máximo es " + format(kMaxWholeAmount) + ".");
    return {true, amount, QString()};
}

} // namespace Money
