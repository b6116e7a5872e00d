#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace fulvane::store {
class PeopleStore;
}

namespace fulvane::domain {

// Failed logins are counted three ways within a sliding window. Only counts
// that the guesser alone can raise ever refuse a login: those of one account
// from one address, and those of one address over all accounts. Failures of
// an account from everywhere only slow the wrong answers down, so nobody who
// knows an e-mail can keep its owner out.
struct LoginThrottlePolicy {
    int maxFailuresPerAccountAddress = 5;
    int maxFailuresPerAddress = 20;
    int slowAfterAccountFailures = 10;
    std::chrono::seconds window{15 * 60};
};

// Extra wait before a wrong-password answer for an account under attack:
// about one password hash, so a slowed attempt costs a worker at most about
// twice an ordinary one.
inline constexpr std::chrono::milliseconds kAccountSlowdown{250};

struct LoginVerdict {
    bool refused = false;
    std::chrono::milliseconds delayOnFailure{0};
};

// The counters live in the database, so every server instance sharing it
// sees the same failures.
class LoginThrottle {
public:
    LoginThrottle(store::PeopleStore& store, LoginThrottlePolicy policy)
        : store_(store), policy_(policy) {}

    // `address` is the client's address as the network reports it.
    LoginVerdict assess(std::string_view account, std::string_view address);
    void recordFailure(std::string_view account, std::string_view address);
    // Clears the failures of this account from this address only: the
    // address's and the account's other counts stay, so a guesser cannot
    // reset them by logging into an account of their own.
    void recordSuccess(std::string_view account, std::string_view address);

private:
    store::PeopleStore& store_;
    LoginThrottlePolicy policy_;
};

// E-mails compare without regard to case, and so must their counters.
std::string normaliseAccount(std::string_view email);

// The unit an address is counted in: an IPv4 address (also when it comes
// mapped into IPv6) by itself, an IPv6 address by its /64 network, which one
// subscriber usually holds whole. Text that is no address is kept as it is.
std::string addressKey(std::string_view address);

} // namespace fulvane::domain
