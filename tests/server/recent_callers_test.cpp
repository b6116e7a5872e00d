// The callers the database confirmed lately, which the answers made on the
// network threads trust: for a second at most, for the token version read,
// and renewed by one request while the others keep their answers.
#include "http/recent_callers.h"
#include "http/token_service.h"

#include <gtest/gtest.h>

using fulvane::http::RecentCallers;
using fulvane::http::TokenClaims;
using fulvane::store::CallerRecord;
using namespace std::chrono_literals;

namespace {

const CallerRecord kCoach{.codUsu = 42, .codRol = 3, .codEqu = 1, .tokenVersion = 2};
// Matches kCoach in both user and token version, so only age can make it refused.
const TokenClaims kCoachToken{.codUsu = 42, .version = 2};

// The age is added to the time of the check, so no row has to wait. The limit is exclusive: 1000ms
// is already too old. Ages from 500ms up to the second are left out because there the answer
// depends on who asked before. The last row's user, 58, leaves the same remainder as 42 when
// divided by 16, yet must not get its record.
struct AskCase {
    const char* name;
    std::chrono::milliseconds age;
    TokenClaims claims;
    bool trusted;
};

// clang-format off
const AskCase kAskCases[] = {
    {"just_read",          0ms,    kCoachToken, true},
    {"almost_half",        499ms,  kCoachToken, true},
    {"a_second_old",       1000ms, kCoachToken, false},
    {"older",              5000ms, kCoachToken, false},
    {"other_version",      0ms,    {.codUsu = 42, .version = 1}, false},
    {"newer_version",      0ms,    {.codUsu = 42, .version = 3}, false},
    {"other_user",         0ms,    {.codUsu = 43, .version = 2}, false},
    {"other_user_shard",   0ms,    {.codUsu = 42 + 16, .version = 2}, false},
};
// clang-format on

class RecentCaller : public ::testing::TestWithParam<AskCase> {};

// Each row starts with its own RecentCallers, since asking can change what the next ask receives.
TEST_P(RecentCaller, IsTrustedOnlyWhileFreshAndForItsVersion) {
    const AskCase& row = GetParam();
    RecentCallers callers;
    const auto checked = RecentCallers::Clock::now();
    callers.remember(kCoach, checked);
    const auto found = callers.recent(row.claims, checked + row.age);
    // Stops the test on a mismatch, so found is read below only when it holds a record.
    ASSERT_EQ(found.has_value(), row.trusted);
    if (row.trusted) {
        EXPECT_EQ(found->codUsu, kCoach.codUsu);
        EXPECT_EQ(found->codRol, kCoach.codRol);
        EXPECT_EQ(found->codEqu, kCoach.codEqu);
    }
}

INSTANTIATE_TEST_SUITE_P(Asks, RecentCaller, ::testing::ValuesIn(kAskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of the calls matters, because the first ask past 500ms is the one refused and alters
// the later answers.
TEST(RecentCallers, PastHalfTheTrustOneRequestGoesToReadTheUserAgain) {
    RecentCallers callers;
    const auto checked = RecentCallers::Clock::now();
    callers.remember(kCoach, checked);
    const auto later = checked + 600ms;
    EXPECT_FALSE(callers.recent(kCoachToken, later)) << "the first goes to a worker";
    EXPECT_TRUE(callers.recent(kCoachToken, later)) << "the others keep their answers";
    EXPECT_TRUE(callers.recent(kCoachToken, later + 300ms));
    EXPECT_FALSE(callers.recent(kCoachToken, checked + 1000ms)) << "never past the second";
    // The worker's read starts the count again.
    callers.remember(kCoach, later);
    // Counted from the renewal at 600ms, this ask is 400ms old, though 1000ms after the first
    // read. The next, at 600ms, is past half again and is refused as the new first.
    EXPECT_TRUE(callers.recent(kCoachToken, later + 400ms));
    EXPECT_FALSE(callers.recent(kCoachToken, later + 600ms));
}

// At these ages, 10ms after the second read, time can't explain a refusal: the newer record has
// taken the place of version 2, so only a token of version 3 passes.
TEST(RecentCallers, AChangedUserReplacesWhatWasRead) {
    RecentCallers callers;
    const auto checked = RecentCallers::Clock::now();
    callers.remember(kCoach, checked);
    CallerRecord voided = kCoach;
    voided.tokenVersion = 3;
    callers.remember(voided, checked + 10ms);
    EXPECT_FALSE(callers.recent(kCoachToken, checked + 20ms));
    EXPECT_TRUE(callers.recent({.codUsu = 42, .version = 3}, checked + 20ms));
}

// The reads span 100ms and the asks come 1ms later, so every record is under half a second old and
// a refusal could only mean the newest were dropped to make room.
TEST(RecentCallers, ManyUsersKeepTheNewest) {
    RecentCallers callers;
    const auto start = RecentCallers::Clock::now();
    // Far more users than a shard keeps, each read a little later.
    constexpr int kUsers = 100000;
    for (int user = 1; user <= kUsers; ++user) {
        callers.remember({.codUsu = user, .codRol = 4, .codEqu = 1, .tokenVersion = 0},
                         start + std::chrono::microseconds(user));
    }
    const auto now = start + std::chrono::microseconds(kUsers) + 1ms;
    EXPECT_TRUE(callers.recent({.codUsu = kUsers, .version = 0}, now));
    EXPECT_TRUE(callers.recent({.codUsu = kUsers - 1, .version = 0}, now));
}

} // namespace
