#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::domain {

// Each club keeps its event times as wall-clock texts ("yyyy-MM-dd
// HH:mm:ss") of its own zone, an IANA name such as "America/Bogota", read
// from the system's zone database. The server's own zone plays no part:
// these functions are safe on any thread and give the same answers whatever
// TZ the process runs in.

// The zone a club has until its administrator chooses another.
inline constexpr std::string_view kDefaultClubTimeZone = "America/Bogota";
// Longer names are refused before the database is asked.
inline constexpr std::size_t kMaxTimeZoneNameBytes = 64;

// Whether `name` is a zone of the database ("America/Bogota", "UTC").
bool isKnownTimeZone(std::string_view name);

// The moment that a wall-clock text names in `zone`; none when the text has
// another form, names no real day, falls in an hour skipped by a change of
// clocks, or the zone is unknown. A repeated hour reads as its first pass.
std::optional<std::time_t> parseClubDateTime(std::string_view text, std::string_view zone);

// The wall-clock text of `moment` in `zone` (an unknown zone reads as the
// default one).
std::string formatClubDateTime(std::time_t moment, std::string_view zone);

// The club's now, and its today, on its own clock.
std::string clubDateTimeNow(std::string_view zone);
std::chrono::year_month_day clubToday(std::string_view zone);

} // namespace fulvane::domain
