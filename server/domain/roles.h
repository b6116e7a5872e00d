#pragma once

#include <cstdint>

namespace fulvane::domain {

// Role codes as the app knows them; 5 was never assigned.
enum RoleCode : std::int64_t {
    kManager = 1,
    kPlayer = 2,
    kCoach = 3,
    kGuardian = 4,
    kScheduler = 6,
    kAdministrator = 7,
};

} // namespace fulvane::domain
