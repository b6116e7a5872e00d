#pragma once

#include "store/match_day_records.h"

#include <string_view>
#include <vector>

namespace fulvane::domain {

struct MatchScore {
    std::int64_t local = 0;
    std::int64_t rival = 0;
};

// The kinds of event a recording device may send. The penalty's result rides
// in the description ("Name (GOL)"), as the app writes it.
bool isMatchEventKind(std::string_view tipo);

// A goal, or a penalty whose description ends with the result "(GOL)".
bool isGoal(std::string_view tipo, std::string_view descripcion);
bool isGoal(const store::MatchEvent& event);

// The score the stored events make: goals of the club's players count for
// the club, goals without a player (the rival, code 0) for the rival.
MatchScore scoreOf(const std::vector<store::MatchEvent>& events);

} // namespace fulvane::domain
