#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace fulvane::domain {

// Whole years between a 'YYYY-MM-DD' birth date and `today` (the day on the
// clock of the person's club); 0 when the date is missing or malformed,
// which is what the app shows for "no age".
std::int64_t ageInYears(std::string_view birthDate, std::chrono::year_month_day today);

} // namespace fulvane::domain
