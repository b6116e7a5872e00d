// The cache of live match answers: one build per match and version, any
// other version builds again, and the number of matches kept is bounded.
#include "handlers/live_match_answer_cache.h"

#include <gtest/gtest.h>

using fulvane::handlers::LiveMatchAnswerCache;

namespace {

TEST(LiveMatchAnswerCache, BuildsOncePerMatchAndVersion) {
    LiveMatchAnswerCache cache;
    int builds = 0;
    const auto build = [&builds] { return "answer " + std::to_string(++builds); };

    EXPECT_EQ(cache.answerOf(1, "v1", build)->plain, "answer 1");
    EXPECT_EQ(cache.answerOf(1, "v1", build)->plain, "answer 1");
    EXPECT_EQ(builds, 1);
    // Another match is an answer of its own.
    EXPECT_EQ(cache.answerOf(2, "v1", build)->plain, "answer 2");
    // A new version builds anew, and so does a return to an earlier one:
    // the cache never judges which version is newer, the database does.
    EXPECT_EQ(cache.answerOf(1, "v2", build)->plain, "answer 3");
    EXPECT_EQ(cache.answerOf(1, "v1", build)->plain, "answer 4");
    EXPECT_EQ(cache.answerOf(2, "v1", build)->plain, "answer 2");
}

TEST(LiveMatchAnswerCache, KeepsABoundedNumberOfMatches) {
    LiveMatchAnswerCache cache;
    int builds = 0;
    const auto build = [&builds] { return std::to_string(++builds); };
    const auto most = static_cast<long long>(LiveMatchAnswerCache::kMostMatches);
    for (long long match = 1; match <= most + 1; ++match) {
        cache.answerOf(match, "v", build);
    }
    ASSERT_EQ(builds, most + 1);
    // The newest matches are still kept; the lowest code made room.
    cache.answerOf(most + 1, "v", build);
    cache.answerOf(2, "v", build);
    EXPECT_EQ(builds, most + 1);
    cache.answerOf(1, "v", build);
    EXPECT_EQ(builds, most + 2);
}

} // namespace
