#pragma once

#include "store/records.h"

#include <initializer_list>

namespace fulvane::store {
class PeopleStore;
}

namespace fulvane::http {

// The user a request speaks for: taken from the verified token and checked
// against the database on every request, so a deactivated user's token stops
// working at once. Every authorisation decision goes through these checks;
// each failed check ends the request with a 403.
class Caller {
public:
    Caller(store::CallerRecord record, store::PeopleStore& people)
        : record_(record), people_(&people) {}

    store::Id userId() const { return record_.codUsu; }
    store::Id role() const { return record_.codRol; }
    // 0 when the user belongs to no club (only the administrator may).
    store::Id club() const { return record_.codEqu.value_or(0); }
    bool isAdministrator() const;
    bool hasRole(std::initializer_list<store::Id> roles) const;

    void requireRole(std::initializer_list<store::Id> roles) const;
    // The administrator acts for every club; anyone else only for their own.
    void requireClub(store::Id club) const;
    // The caller themself, or a holder of one of `roles` acting on a user of
    // a club they may act for.
    void requireSelfOrRole(store::Id user, std::initializer_list<store::Id> roles) const;

private:
    store::CallerRecord record_;
    store::PeopleStore* people_;
};

} // namespace fulvane::http
