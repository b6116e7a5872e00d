/*
 * Decides what a caller may do from the role and club in their database record. The require
 * methods return quietly when the check passes and throw forbidden() otherwise, so they belong
 * before the work they guard.
 */
#include "http/caller.h"

#include "domain/roles.h"
#include "http/api_error.h"
#include "store/people_store.h"

#include <algorithm>

namespace fulvane::http {

bool Caller::isAdministrator() const {
    return record_.codRol == domain::kAdministrator;
}

bool Caller::hasRole(std::initializer_list<store::Id> roles) const {
    return std::find(roles.begin(), roles.end(), record_.codRol) != roles.end();
}

void Caller::requireRole(std::initializer_list<store::Id> roles) const {
    if (!hasRole(roles)) {
        throw forbidden();
    }
}

void Caller::requireClub(store::Id club) const {
    // A caller without a club is refused for every club, 0 included, because the empty optional is
    // tested before the comparison.
    if (!isAdministrator() && (!record_.codEqu || *record_.codEqu != club)) {
        throw forbidden();
    }
}

void Caller::requireSelfOrRole(store::Id user, std::initializer_list<store::Id> roles) const {
    if (user == record_.codUsu) {
        return;
    }
    if (!hasRole(roles)) {
        throw forbidden();
    }
    const auto targetClub = people_->findUserClub(user);
    if (!targetClub) {
        // Unknown users are refused like foreign ones: the answer must not
        // tell which user codes exist.
        throw forbidden();
    }
    requireClub(targetClub.value_or(0));
}

} // namespace fulvane::http
