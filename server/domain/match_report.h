#pragma once

// The short chronicle of a finished match that families share: written by
// fixed rules from the score and the recorded log, so the same match always
// reads the same.
#include "store/match_records.h"

#include <string>
#include <vector>

namespace fulvane::domain {

std::string matchReport(const store::MatchHeader& match,
                        const std::vector<store::MatchLogEntry>& log);

} // namespace fulvane::domain
