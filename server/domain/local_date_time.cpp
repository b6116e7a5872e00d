/*
 * Converts between "yyyy-MM-dd HH:mm:ss" texts and moments in the server's local zone.
 * readWallClock checks the form and the ranges without any zone; parseLocalDateTime builds on it
 * and lets the C library apply the zone, then converts back to confirm the result.
 * formatLocalDateTime goes the other way.
 */
#include "domain/local_date_time.h"

#include <charconv>
#include <chrono>

namespace fulvane::domain {

namespace {

// A '0' stands for a position that readNumber checks later; every other character must match
// exactly.
constexpr std::string_view kShape = "0000-00-00 00:00:00";

bool readNumber(std::string_view text, int& out) {
    // from_chars alone would take a minus sign, so "-5" would pass as a two-character number.
    // Empty text has no digit to fail here and is refused by from_chars.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool hasShape(std::string_view text) {
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != '0' && text[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<WallClock> readWallClock(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // hasShape must come first: it guarantees 19 characters, which keeps the fixed substr offsets
    // within the text.
    if (!hasShape(text) || !readNumber(text.substr(0, 4), year) ||
        !readNumber(text.substr(5, 2), month) || !readNumber(text.substr(8, 2), day) ||
        !readNumber(text.substr(11, 2), hour) || !readNumber(text.substr(14, 2), minute) ||
        !readNumber(text.substr(17, 2), second)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // ok() knows month lengths and leap years, so 30 February and month 13 stop here. Second 60 is
    // refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return WallClock{year, unsigned(month), unsigned(day), hour, minute, second};
}

std::optional<std::time_t> parseLocalDateTime(std::string_view text) {
    const auto wallClock = readWallClock(text);
    if (!wallClock) {
        return std::nullopt;
    }
    std::tm fields{};
    // tm counts years from 1900 and months from 0: 2024-03-05 is stored as 124, 2, 5.
    fields.tm_year = wallClock->year - 1900;
    fields.tm_mon = int(wallClock->month) - 1;
    fields.tm_mday = int(wallClock->day);
    fields.tm_hour = wallClock->hour;
    fields.tm_min = wallClock->minute;
    fields.tm_sec = wallClock->second;
    // -1 lets mktime decide whether daylight saving applies. For an hour that occurs twice the
    // choice is the library's, and the check below accepts either, as it does not compare this
    // field.
    fields.tm_isdst = -1;
    // Copied before the call because mktime normalises its argument in place, which would lose the
    // fields as asked.
    const std::tm asked = fields;
    const std::time_t moment = std::mktime(&fields);
    // mktime carries overflowing fields over (31 April becomes 1 May, a
    // skipped hour moves on): a text that does not come back unchanged named
    // no real local time.
    std::tm back{};
    if (moment == std::time_t(-1) || localtime_r(&moment, &back) == nullptr ||
        back.tm_year != asked.tm_year || back.tm_mon != asked.tm_mon ||
        back.tm_mday != asked.tm_mday || back.tm_hour != asked.tm_hour ||
        back.tm_min != asked.tm_min || back.tm_sec != asked.tm_sec) {
        return std::nullopt;
    }
    return moment;
}

std::string formatLocalDateTime(std::time_t moment) {
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[32];
    // The zero-padded fields run from year to second, which is what makes the texts sort by time.
    // A four-digit year needs 19 characters plus the terminator, well within the buffer.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return std::string(text, length);
}

std::string localDateTimeNow() {
    return formatLocalDateTime(std::time(nullptr));
}

} // namespace fulvane::domain
