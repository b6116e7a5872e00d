#pragma once

// Minutes each player spent on the pitch in one match, from its recorded
// log: starters ("TITULAR") from their minute, substitutions as "SALIDA" and
// "INGRESO", a red card ends a player's match, the final minute ends the rest.
#include "store/match_records.h"

#include <cstdint>
#include <vector>

namespace fulvane::domain {

struct PlayerMinutes {
    store::Id codUsu;
    std::int64_t minutos;
};

// Every player named in the log (rival events, without a player, aside) and
// every code of `squad`, in that order of first mention; a player never on
// the pitch has 0.
std::vector<PlayerMinutes> playingMinutes(const std::vector<store::MatchLogEntry>& log,
                                          std::int64_t finalMinute,
                                          const std::vector<store::Id>& squad = {});

// The minute a finished match ended: the time between its real start and
// end, or the latest minute recorded when that is later or the times are
// missing.
std::int64_t finalMinuteOf(const store::MatchHeader& match,
                           const std::vector<store::MatchLogEntry>& log);

} // namespace fulvane::domain
