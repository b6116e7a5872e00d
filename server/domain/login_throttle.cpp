#include "domain/login_throttle.h"

#include "store/store.h"

#include <algorithm>
#include <cctype>

namespace fulvane::domain {

namespace {

constexpr std::string_view kAccount = "account";
constexpr std::string_view kAddress = "address";

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::string normaliseAccount(std::string_view email) {
    std::string account(email);
    std::transform(account.begin(), account.end(), account.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return account;
}

bool LoginThrottle::isBlocked(std::string_view account, std::string_view address) {
    const std::int64_t since = nowSeconds() - policy_.window.count();
    return store_.countLoginFailures(kAccount, normaliseAccount(account), since) >=
               policy_.maxFailuresPerAccount ||
           store_.countLoginFailures(kAddress, address, since) >= policy_.maxFailuresPerAddress;
}

void LoginThrottle::recordFailure(std::string_view account, std::string_view address) {
    const std::int64_t now = nowSeconds();
    store_.inTransaction([&] {
        store_.forgetLoginFailuresBefore(now - policy_.window.count());
        store_.recordLoginFailure(kAccount, normaliseAccount(account), now);
        store_.recordLoginFailure(kAddress, address, now);
    });
}

void LoginThrottle::recordSuccess(std::string_view account) {
    store_.clearLoginFailures(kAccount, normaliseAccount(account));
}

} // namespace fulvane::domain
