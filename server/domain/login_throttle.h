#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace fulvane::store {
class Store;
}

namespace fulvane::domain {

struct LoginThrottlePolicy {
    int maxFailuresPerAccount = 5;
    int maxFailuresPerAddress = 20;
    std::chrono::seconds window{15 * 60};
};

// Slows down password guessing. The counters live in the database, so every
// server instance sharing it sees the same failures.
class LoginThrottle {
public:
    LoginThrottle(store::Store& store, LoginThrottlePolicy policy)
        : store_(store), policy_(policy) {}

    bool isBlocked(std::string_view account, std::string_view address);
    void recordFailure(std::string_view account, std::string_view address);
    void recordSuccess(std::string_view account);

private:
    store::Store& store_;
    LoginThrottlePolicy policy_;
};

// E-mails compare without regard to case, and so must their counters.
std::string normaliseAccount(std::string_view email);

} // namespace fulvane::domain
