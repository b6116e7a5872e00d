/*
 * Formats under a fixed Spain locale, ignoring the default one.
 */
#include "utils/spanish_time.h"

#include <QLocale>

QString SpanishTime::format(QTime time) {
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(time, QStringLiteral("HH:mm"));
}
