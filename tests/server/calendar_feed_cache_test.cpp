// The cache of rendered calendar feeds: one render per scope and version,
// an older render never replaces a newer one, and the byte bound holds.
#include "handlers/calendar_feed_cache.h"

#include <gtest/gtest.h>

using fulvane::handlers::CalendarFeedCache;
using fulvane::store::FeedScope;

namespace {

FeedScope categories(std::vector<long long> codes) {
    return FeedScope{.codEqu = 1, .wholeClub = false, .categories = {codes.begin(), codes.end()}};
}

const FeedScope kWholeClub{.codEqu = 1, .wholeClub = true, .categories = {}};

TEST(CalendarFeedCache, RendersOncePerScopeAndVersion) {
    CalendarFeedCache cache;
    int renders = 0;
    const auto render = [&renders] { return "feed " + std::to_string(++renders); };

    const auto first = cache.feedOf(kWholeClub, 7, render);
    const auto again = cache.feedOf(kWholeClub, 7, render);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(again.body->plain, "feed 1");
    EXPECT_EQ(again.etag, first.etag);

    // Another scope of the same club is a feed of its own.
    EXPECT_EQ(cache.feedOf(categories({3, 4}), 7, render).body->plain, "feed 2");
    EXPECT_EQ(cache.feedOf(categories({3}), 7, render).body->plain, "feed 3");

    // A new version renders anew, with a new ETag.
    const auto changed = cache.feedOf(kWholeClub, 8, render);
    EXPECT_EQ(changed.body->plain, "feed 4");
    EXPECT_NE(changed.etag, first.etag);
}

TEST(CalendarFeedCache, AnOlderRenderDoesNotReplaceANewerOne) {
    CalendarFeedCache cache;
    // A slow worker that read version 4 finishes after one that read 5.
    const auto slow = cache.feedOf(kWholeClub, 4, [&cache] {
        cache.feedOf(kWholeClub, 5, [] { return std::string("newer"); });
        return std::string("older");
    });
    EXPECT_EQ(slow.body->plain, "older");
    int renders = 0;
    const auto kept = cache.feedOf(kWholeClub, 5, [&renders] {
        ++renders;
        return std::string("rendered again");
    });
    EXPECT_EQ(kept.body->plain, "newer");
    EXPECT_EQ(renders, 0);
}

TEST(CalendarFeedCache, KeepsToItsBytesDroppingTheLeastRecentlyUsed) {
    CalendarFeedCache cache(250);
    const auto body = [](char c) { return [c] { return std::string(100, c); }; };
    cache.feedOf(categories({1}), 1, body('a'));
    cache.feedOf(categories({2}), 1, body('b'));
    cache.feedOf(categories({1}), 1, body('x')); // used again: b is now the oldest
    cache.feedOf(categories({3}), 1, body('c'));
    EXPECT_LE(cache.bytes(), 250u);

    int renders = 0;
    const auto counted = [&renders](char c) {
        return [&renders, c] {
            ++renders;
            return std::string(100, c);
        };
    };
    EXPECT_EQ(cache.feedOf(categories({1}), 1, counted('y')).body->plain, std::string(100, 'a'));
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(cache.feedOf(categories({2}), 1, counted('b')).body->plain, std::string(100, 'b'));
    EXPECT_EQ(renders, 1);
}

} // namespace
