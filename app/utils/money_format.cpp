/*
 * Writes amounts for display and reads the server's; the two are not inverses, as parse() gives 0
 * for "$ 2.500".
 */
#include "money_format.h"

#include <QRegularExpression>
#include <cmath>

namespace Money {

QString format(double amount) {
    // std::round rounds halves away from zero; the sign is dropped first.
    const double whole = std::round(std::fabs(amount));
    QString digits = std::isfinite(whole) ? QString::number(whole, 'f', 0) : QStringLiteral("0");
    // Matches digits only where whole groups of three remain after them: 1234567 yields "1." and
    // "234.", leaving 567.
    static const QRegularExpression groups(QStringLiteral("(\\d{1,3})(?=(\\d{3})+(?!\\d))"));
    digits.replace(groups, QStringLiteral("\\1."));
    return QStringLiteral("$ ") + digits;
}

double parse(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const double amount = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(amount) ? amount : 0;
}

} // namespace Money
