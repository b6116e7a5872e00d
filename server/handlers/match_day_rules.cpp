/*
 * Holds the checks that match handlers run before acting: they refuse by throwing an API error,
 * and a normal return means allowed. requireMatchInScope belongs before requireRecorder, which
 * reads the category without testing that it is there.
 */
#include "handlers/match_day_rules.h"

#include "domain/roles.h"
#include "http/api_error.h"
#include "http/caller.h"
#include "store/club_store.h"
#include "store/match_day_store.h"

#include <ctime>

namespace fulvane::handlers {

void requireCategoryStaff(store::ClubStore& store, const http::Caller& caller, store::Id codCat) {
    if (caller.hasRole({domain::kManager, domain::kAdministrator})) {
        return;
    }
    if (caller.hasRole({domain::kCoach}) && store.isCategoryCoach(codCat, caller.userId())) {
        return;
    }
    throw http::forbidden();
}

store::MatchState requireMatchInScope(store::MatchDayStore& store, const http::Caller& caller,
                                      store::Id codPar) {
    auto match = store.findMatchState(codPar);
    // Another club's match gets the same 404 as an unknown one, so the reply does not tell that it
    // exists.
    if (!match || (!caller.isAdministrator() && match->codEqu != caller.club())) {
        throw http::notFound("El partido no existe.");
    }
    if (match->tipoEvento != "PARTIDO" || !match->codCat) {
        throw http::badRequest("Solo los partidos de una categoría se juegan en vivo.");
    }
    return *match;
}

void requireRecorder(store::ClubStore& store, const http::Caller& caller,
                     const store::MatchState& match) {
    // An empty codUsuCronista equals no user id, so without a chronicler no guardian passes here.
    if (caller.hasRole({domain::kGuardian}) && match.codUsuCronista == caller.userId()) {
        return;
    }
    requireCategoryStaff(store, caller, *match.codCat);
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    // gmtime_r fills the local struct, not a shared one.
    gmtime_r(&now, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

} // namespace fulvane::handlers
