/*
 * Converts between a club's wall-clock texts and moments in time through the zone database. A zone
 * name is resolved by one of two lookups that differ in strictness: checking and parsing refuse an
 * unknown zone, while formatting and today's date fall back to the default one. No state is kept
 * here between calls.
 */
#include "domain/club_time_zone.h"

#include "domain/local_date_time.h"

#include <date/tz.h>
#include <fmt/format.h>

#include <stdexcept>

namespace fulvane::domain {

namespace {

const date::time_zone* findZone(std::string_view name) {
    if (name.empty() || name.size() > kMaxTimeZoneNameBytes) {
        return nullptr;
    }
    try {
        // locate_zone throws for a name it does not know; that becomes null here, so callers can
        // simply test for it.
        return date::locate_zone(std::string(name));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

const date::time_zone& zoneOrDefault(std::string_view name) {
    if (const auto* zone = findZone(name)) {
        return *zone;
    }
    // Not inside a try block: if the database lacks the default zone too, the exception reaches
    // the caller.
    return *date::locate_zone(std::string(kDefaultClubTimeZone));
}

} // namespace

bool isKnownTimeZone(std::string_view name) {
    return findZone(name) != nullptr;
}

std::optional<std::time_t> parseClubDateTime(std::string_view text, std::string_view zoneName) {
    const auto fields = readWallClock(text);
    const auto* zone = findZone(zoneName);
    if (!fields || zone == nullptr) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const date::local_seconds wallClock =
        date::local_days{date::year{fields->year} / date::month{fields->month} /
                         date::day{fields->day}} + hours(fields->hour) + minutes(fields->minute) +
        seconds(fields->second);
    const date::local_info info = zone->get_info(wallClock);
    if (info.result == date::local_info::nonexistent) {
        return std::nullopt;
    }
    // Unique, or the first of two passes: the offset in force before.
    const auto moment = wallClock.time_since_epoch() - info.first.offset;
    // Local time minus the offset gives UTC: 10:00 at an offset of -5 h is 15:00.
    return static_cast<std::time_t>(moment.count());
}

std::string formatClubDateTime(std::time_t moment, std::string_view zone) {
    using namespace std::chrono;
    const date::sys_seconds utc{seconds(moment)};
    const auto wallClock = zoneOrDefault(zone).to_local(utc);
    // floor, unlike truncation, keeps the time of day non-negative for moments before 1970.
    const auto day = floor<days>(wallClock);
    const date::year_month_day date{day};
    const date::hh_mm_ss time{wallClock - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()),
                       unsigned(date.month()), unsigned(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string clubDateTimeNow(std::string_view zone) {
    return formatClubDateTime(std::time(nullptr), zone);
}

std::chrono::year_month_day clubToday(std::string_view zone) {
    using namespace std::chrono;
    const auto wallClock = zoneOrDefault(zone).to_local(floor<seconds>(system_clock::now()));
    const date::year_month_day day{floor<days>(wallClock)};
    // Rebuilt field by field, because the date library's types are distinct from the std::chrono
    // ones returned.
    return {year(int(day.year())), month(unsigned(day.month())), std::chrono::day(unsigned(day.day()))};
}

} // namespace fulvane::domain
