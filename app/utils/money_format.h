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

} // namespace Money
