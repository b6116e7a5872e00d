/*
 * Turns a birth date text into a whole-year age, checking first its shape and then the calendar
 * day, so a bad date ends as 0 and not as an exception.
 */
#include "domain/age.h"

#include <charconv>
#include <chrono>

namespace fulvane::domain {

namespace {

bool readNumber(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole field: "1a" parses as 1 but stops early, so it is refused.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::int64_t ageInYears(std::string_view birthDate, std::chrono::year_month_day today) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (birthDate.size() != 10 || birthDate[4] != '-' || birthDate[7] != '-' ||
        !readNumber(birthDate.substr(0, 4), year) || !readNumber(birthDate.substr(5, 2), month) ||
        !readNumber(birthDate.substr(8, 2), day)) {
        return 0;
    }
    using namespace std::chrono;
    const year_month_day born{std::chrono::year(year), std::chrono::month(month),
                              std::chrono::day(day)};
    if (!born.ok()) {
        return 0;
    }
    // Born 2012-03-14 and asked on 2025-03-13: 13, less 1 as the birthday is still ahead, gives
    // 12.
    int age = int(today.year()) - year;
    if (today.month() < born.month() ||
        (today.month() == born.month() && today.day() < born.day())) {
        --age;
    }
    return age < 0 ? 0 : age;
}

} // namespace fulvane::domain
