#pragma once

// Rules the category, player, roster and call-up endpoints share: which
// records of the store a caller may act on, and readers of their inputs.
#include "http/json.h"
#include "store/club_structure_records.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::http {
class Caller;
}
namespace fulvane::store {
class Store;
}

namespace fulvane::handlers {

// A category the caller may act on. A category of another club is answered
// exactly like an unknown one (404), so codes of other clubs stay unseen.
store::CategoryRef requireCategoryInScope(store::Store& store, const http::Caller& caller,
                                          store::Id codCat);

// A match or other event of a club the caller may act on; 404 otherwise.
store::EventRef requireEventInScope(store::Store& store, const http::Caller& caller,
                                    store::Id codPar);

// An active player (role 2) of `club`; a 404 with `message` otherwise.
void requireActivePlayerOf(store::Store& store, store::Id codUsu, store::Id club,
                           const std::string& message);

// A real calendar day written "yyyy-MM-dd"; none for any other text.
std::optional<std::chrono::year_month_day> parseCalendarDate(std::string_view text);

// The club's today and now ("yyyy-MM-dd HH:mm:ss"), on the club's own clock:
// the server's zone plays no part.
std::chrono::year_month_day clubTodayOf(store::Store& store, store::Id club);
std::string clubNowOf(store::Store& store, store::Id club);

// The season (a calendar year) named by "anio" in `input`, the year of
// `today` when it is absent; a 400 for a year out of range.
std::int64_t requireSeason(const http::Json& input, std::chrono::year_month_day today);

} // namespace fulvane::handlers
