#pragma once

#include "store/records.h"

#include <string>
#include <vector>

namespace fulvane::store {
class Stores;
}

namespace fulvane::domain {

class PasswordHasher;

struct DemoAccount {
    store::Id codRol;
    std::string email;
    std::string password;
};

// Every login of the demo club, staff first, in the order they are created.
std::vector<DemoAccount> demoAccounts();

enum class SeedOutcome { Seeded, AlreadyHasClub };

// Creates the demo club in one transaction; leaves a database that already
// holds a club untouched.
SeedOutcome seedDemoClub(store::Stores& stores, const PasswordHasher& hasher);
// Draws the demo club's logo into <uploadsDir>/equipos/ and names it as the
// club's logo; for a freshly seeded demo club.
void addDemoClubLogo(store::Stores& stores, const std::string& uploadsDir);

} // namespace fulvane::domain
