#pragma once

#include <QDate>
#include <QVariantMap>
#include <algorithm>

// The month calendar draws one dot per event of a day, at most this many.
inline constexpr int kMaxDayMarks = 4;

// "yyyy-MM-dd" → number of dots, for the days of `byDay` (a QMap or QHash
// from the day to its events).
template <typename ByDay> QVariantMap dayMarks(const ByDay& byDay) {
    QVariantMap marks;
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
        marks.insert(it.key().toString(Qt::ISODate),
                     std::min<int>(int(it.value().size()), kMaxDayMarks));
    return marks;
}
