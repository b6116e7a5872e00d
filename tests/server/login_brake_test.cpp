// The failed-login brake: it refuses what one address does too often, never
// the owner's right password from elsewhere, and forgets after its window.
// Clients speak from several loopback addresses (127.0.0.x).
#include "domain/login_throttle.h"
#include "support/demo_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using fulvane::test::DemoLogin;
using fulvane::test::HttpsClient;
using fulvane::test::ServerProcess;
using nlohmann::json;
namespace support = fulvane::test;

namespace {

// The pair limit must stay below the address limit. Three failures on one account then close that
// pair while the address stands at 3 of 5, which is why another account can still log in from
// 127.0.0.3.
constexpr int kPerPair = 3;
constexpr int kPerAddress = 5;
// The window has to outlast a case's quick run of requests, or early failures would lapse before
// the 429 they should cause, yet be short enough to sleep through.
constexpr int kWindowSeconds = 2;

std::vector<std::string> brakeArgs() {
    return {"--seed-demo",
            "--hash-cost",
            "minimum",
            "--login-max-failures",
            std::to_string(kPerPair),
            "--login-max-failures-per-address",
            std::to_string(kPerAddress),
            "--login-window",
            std::to_string(kWindowSeconds)};
}

// Builds a new client for each call, so no client state passes from one attempt to the next and
// the server can link them only by address and account.
int login(const ServerProcess& server, const std::string& from, const std::string& email,
          const std::string& password) {
    return HttpsClient(server.port(), server.certFile(), from)
        .post("login.php", json{{"emaUsu", email}, {"passUsu", password}}.dump())
        .status;
}

using fulvane::test::kScheduler;

// One row covers a run of identical attempts with one status, so a run that crosses a limit needs
// two rows: 3 attempts at 401, then 12 - 3 = 9 at 429.
struct Attempt {
    const char* from;
    DemoLogin account;
    bool rightPassword;
    int times;
    int expected; // status of every one of those attempts
};

struct BrakeCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    std::vector<Attempt> attempts;
    bool waitForTheWindow = false; // before the last attempt
};

class LoginBrake : public testing::TestWithParam<BrakeCase> {};

// Each case starts its own server on a new folder, because several cases reuse the same account
// and must not inherit its failures. Rows run strictly in order, since each one depends on the
// counts left by those before it.
TEST_P(LoginBrake, AnswersEachAttemptAsThePolicySays) {
    ServerProcess server(support::makeTempFolder(), brakeArgs());
    const auto& attempts = GetParam().attempts;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const Attempt& attempt = attempts[i];
        if (GetParam().waitForTheWindow && i + 1 == attempts.size()) {
            // Sleeps once before the last row, not before each repetition. The extra second (3
            // against a window of 2) puts even the latest failure clearly outside the window.
            std::this_thread::sleep_for(std::chrono::seconds(kWindowSeconds + 1));
        }
        for (int n = 0; n < attempt.times; ++n) {
            // A mismatch is recorded without stopping, so the later steps still run and the
            // message tells which one differed.
            EXPECT_EQ(login(server, attempt.from, attempt.account.email,
                            attempt.rightPassword ? attempt.account.password : "incorrecta"),
                      attempt.expected)
                << "step " << i << ", attempt " << n + 1 << " from " << attempt.from;
        }
    }
}

// The counts are chosen so that one limit explains each result. In PerAddressLimitAcrossAccounts,
// 2 + 2 + 1 failures make 5 while no pair reaches 3. In SuccessClearsThePair, the 2 + 2 failures
// stay under the address limit but would pass the pair limit of 3 if the success between them
// cleared nothing.
INSTANTIATE_TEST_SUITE_P(
    Policy, LoginBrake,
    testing::Values(
        // Twelve wrong passwords from one address: that address is refused,
        // the owner elsewhere logs in.
        BrakeCase{"OwnerFromAnotherAddress",
                  {{"127.0.0.2", support::kManager, false, kPerPair, 401},
                   {"127.0.0.2", support::kManager, false, 12 - kPerPair, 429},
                   {"127.0.0.2", support::kManager, true, 1, 429},
                   {"127.0.0.1", support::kManager, true, 1, 200}}},
        BrakeCase{"PerPairLimitLeavesOtherAccountsOfThatAddress",
                  {{"127.0.0.3", support::kCoach, false, kPerPair, 401},
                   {"127.0.0.3", support::kCoach, true, 1, 429},
                   {"127.0.0.3", support::kManager, true, 1, 200}}},
        // Spread over accounts, the address's own count refuses it
        // everywhere, also for an account it never tried.
        BrakeCase{"PerAddressLimitAcrossAccounts",
                  {{"127.0.0.4", support::kCoach, false, 2, 401},
                   {"127.0.0.4", support::kGuardian, false, 2, 401},
                   {"127.0.0.4", support::kPlayer, false, kPerAddress - 4, 401},
                   {"127.0.0.4", kScheduler, true, 1, 429},
                   {"127.0.0.5", kScheduler, true, 1, 200}}},
        // The owner's own success clears their pair, so typos do not pile up.
        BrakeCase{"SuccessClearsThePair",
                  {{"127.0.0.6", support::kCoach, false, kPerPair - 1, 401},
                   {"127.0.0.6", support::kCoach, true, 1, 200},
                   {"127.0.0.6", support::kCoach, false, kPerPair - 1, 401},
                   {"127.0.0.6", support::kCoach, true, 1, 200}}},
        // Failures of the account from many addresses only slow its wrong
        // answers down; the right password still opens it.
        BrakeCase{"SpreadOverAddressesNeverRefusesTheOwner",
                  {{"127.0.0.10", support::kManager, false, kPerPair, 401},
                   {"127.0.0.11", support::kManager, false, kPerPair, 401},
                   {"127.0.0.12", support::kManager, false, kPerPair, 401},
                   {"127.0.0.13", support::kManager, false, kPerPair, 401},
                   {"127.0.0.1", support::kManager, true, 1, 200}}},
        BrakeCase{"WindowExpiryClears",
                  {{"127.0.0.7", support::kManager, false, kPerPair, 401},
                   {"127.0.0.7", support::kManager, true, 1, 429},
                   {"127.0.0.7", support::kManager, true, 1, 200}},
                  true}),
    [](const testing::TestParamInfo<BrakeCase>& info) { return std::string(info.param.name); });

struct AddressKeyCase {
    const char* address;
    const char* key;
};

// One IPv6 host can commonly use any address in its /64, so counting whole addresses would let it
// start afresh with each one.
class AddressKey : public testing::TestWithParam<AddressKeyCase> {};

TEST_P(AddressKey, GroupsIPv6By64AndKeepsIPv4Whole) {
    EXPECT_EQ(fulvane::domain::addressKey(GetParam().address), GetParam().key);
}

// The rows also fix the spelling of a key: letters become lower case, brackets and the zone after
// % are dropped, and an IPv4-mapped address shares the key of its plain IPv4 form. Text that is no
// address comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressKey,
    testing::Values(AddressKeyCase{"127.0.0.1", "127.0.0.1"},
                    AddressKeyCase{"203.0.113.7", "203.0.113.7"},
                    AddressKeyCase{"203.0.113.8", "203.0.113.8"},
                    AddressKeyCase{"::ffff:203.0.113.7", "203.0.113.7"},
                    AddressKeyCase{"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
                    AddressKeyCase{"2001:db8:1:2::1", "2001:db8:1:2::/64"},
                    AddressKeyCase{"2001:DB8:1:3::1", "2001:db8:1:3::/64"},
                    AddressKeyCase{"[2001:db8::5]", "2001:db8::/64"},
                    AddressKeyCase{"fe80::1%eth0", "fe80::/64"}, AddressKeyCase{"::1", "::/64"},
                    AddressKeyCase{"no es una dirección", "no es una dirección"}));

} // namespace
