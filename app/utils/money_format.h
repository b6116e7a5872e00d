#pragma once

#include <QString>
#include <QVariant>

// The one money format of the app: "$ " and the whole amount, without sign,
// rounded half away from zero, with "." between groups of three digits
// (1234567.6 reads "$ 1.234.568", -2500 reads "$ 2.500").
namespace Money {

QString format(double amount);

// An amount as the server sends it (a number or a text): its text form read
// as a decimal number with "." as the separator; 0 when that fails.
double parse(const QVariant& value);

// The largest charge the club server takes: below a hundred million pesos.
inline constexpr qint64 kMaxWholeAmount = 99'999'999;

// What a person typed into a money field, read as whole pesos the way the
// app shows them: digits, "." or blanks between groups of three, and an
// optional leading "$" ("50.000", "$ 1.250.000", "50 000"). `ok` false
// carries the Spanish reason (a decimal part, letters, a sign, zero, too
// large); `amount` is set only when `ok`.
struct WholeAmount {
    bool ok = false;
    qint64 amount = 0;
    QString message;
};
WholeAmount parseWholeAmount(const QString& typed);

} // namespace Money

namespace Money {

} // namespace Money
