#pragma once

// Who may prepare and record a match, shared by the call-up and live match
// endpoints.
#include "store/match_day_records.h"

#include <string>

namespace fulvane::http {
class Caller;
}
namespace fulvane::store {
class ClubStore;
class MatchDayStore;
}

namespace fulvane::handlers {

// The manager, the administrator, or a coach of that category; 403 otherwise.
void requireCategoryStaff(store::ClubStore& store, const http::Caller& caller, store::Id codCat);

// A match of a club the caller may act on (404 otherwise) that is a match
// with a category (400 otherwise).
store::MatchState requireMatchInScope(store::MatchDayStore& store, const http::Caller& caller,
                                      store::Id codPar);

// Who may start, record and finish: the category's staff, or the guardian
// the match was started with as its chronicler. Anyone else gets a 403,
// whatever their app shows.
void requireRecorder(store::ClubStore& store, const http::Caller& caller,
                     const store::MatchState& match);

// Now as the live match stores its moments: UTC "yyyy-MM-dd HH:mm:ss".
std::string utcNow();

} // namespace fulvane::handlers
