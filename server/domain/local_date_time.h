#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::domain {

// The app sends moments as "yyyy-MM-dd HH:mm:ss" without a zone: the phone's
// wall-clock time. The server reads them as its own local time, so the
// server's zone must be the club's.

// The fields of such a text when it has that form and names a real day and
// time of day (no zone is involved yet).
struct WallClock {
    int year;
    unsigned month;
    unsigned day;
    int hour;
    int minute;
    int second;
};
std::optional<WallClock> readWallClock(std::string_view text);

// The moment such a text names, or none when the text has another form or
// names no local time (a 30 February, an hour skipped by a daylight-saving
// change).
std::optional<std::time_t> parseLocalDateTime(std::string_view text);

// The same form, in the server's local time; these texts sort like the
// moments they name.
std::string formatLocalDateTime(std::time_t moment);
std::string localDateTimeNow();

} // namespace fulvane::domain
