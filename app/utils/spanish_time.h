#pragma once

#include <QString>
#include <QTime>

// Times of day as Spanish users read them: 24 hours, two-digit minutes
// ("13:13", "09:05"), whatever the machine's or the app's locale says.
namespace SpanishTime {

QString format(QTime time);

} // namespace SpanishTime
