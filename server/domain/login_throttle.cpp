/*
 * Decides from stored failures whether a login is refused or its wrong answer delayed. Each
 * failure is recorded under three subjects: the account, the address and the two together. assess
 * reads those counts within the policy's window, and recordSuccess clears only the combined one.
 * All methods must build subjects through the same helpers, or a count would be written under one
 * key and looked up under another.
 */
#include "domain/login_throttle.h"

#include "store/people_store.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstring>

namespace fulvane::domain {

namespace {

constexpr std::string_view kAccount = "account";
constexpr std::string_view kAddress = "address";
constexpr std::string_view kAccountAddress = "pair";

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An address key holds no space, so this joins without ambiguity.
std::string pairSubject(std::string_view account, std::string_view address) {
    return addressKey(address) + ' ' + normaliseAccount(account);
}

} // namespace

std::string normaliseAccount(std::string_view email) {
    std::string account(email);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(account.begin(), account.end(), account.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return account;
}

std::string addressKey(std::string_view address) {
    std::string text(address.substr(0, address.find('%'))); // no IPv6 zone
    // Brackets around an IPv6 literal are removed, since inet_pton does not accept them.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    char printed[INET6_ADDRSTRLEN] = {};
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        ::inet_ntop(AF_INET, &v4, printed, sizeof printed);
        // Printing the parsed bytes again gives one spelling per address, so different notations
        // share a counter.
        return printed;
    }
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.c_str(), &v6) != 1) {
        return std::string(address);
    }
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        // A mapped address carries the IPv4 address in the last four of its 16 bytes. Without this
        // step it would fall into the /64 branch, where all mapped addresses share one key.
        std::memcpy(&v4, v6.s6_addr + 12, sizeof v4);
        ::inet_ntop(AF_INET, &v4, printed, sizeof printed);
        return printed;
    }
    // Clearing the lower 8 bytes leaves the 64-bit network prefix, so hosts of one network get the
    // same key.
    std::memset(v6.s6_addr + 8, 0, 8);
    ::inet_ntop(AF_INET6, &v6, printed, sizeof printed);
    return std::string(printed) + "/64";
}

LoginVerdict LoginThrottle::assess(std::string_view account, std::string_view address) {
    const std::int64_t since = nowSeconds() - policy_.window.count();
    LoginVerdict verdict;
    // The limits are inclusive: with the default of 5, five stored failures of the pair refuse the
    // next attempt. The address is counted only when the pair has not already refused.
    verdict.refused = store_.countLoginFailures(kAccountAddress, pairSubject(account, address),
                                                since) >= policy_.maxFailuresPerAccountAddress ||
                      store_.countLoginFailures(kAddress, addressKey(address), since) >=
                          policy_.maxFailuresPerAddress;
    if (store_.countLoginFailures(kAccount, normaliseAccount(account), since) >=
        policy_.slowAfterAccountFailures) {
        // This only reports the wait and leaves refused as it is; the waiting itself is up to the
        // caller.
        verdict.delayOnFailure = kAccountSlowdown;
    }
    return verdict;
}

void LoginThrottle::recordFailure(std::string_view account, std::string_view address) {
    const std::int64_t now = nowSeconds();
    // One transaction keeps the three counters in step: a failure is recorded under all subjects
    // or none. Rows older than the window are dropped on the way, as assess no longer asks for
    // them.
    store_.inTransaction([&] {
        store_.forgetLoginFailuresBefore(now - policy_.window.count());
        store_.recordLoginFailure(kAccount, normaliseAccount(account), now);
        store_.recordLoginFailure(kAddress, addressKey(address), now);
        store_.recordLoginFailure(kAccountAddress, pairSubject(account, address), now);
    });
}

void LoginThrottle::recordSuccess(std::string_view account, std::string_view address) {
    store_.clearLoginFailures(kAccountAddress, pairSubject(account, address));
}

} // namespace fulvane::domain
