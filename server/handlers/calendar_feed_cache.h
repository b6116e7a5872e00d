#pragma once

#include "http/cached_body.h"
#include "store/event_notice_records.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace fulvane::handlers {

// Rendered calendar feeds by scope (a club, or a set of its categories),
// each tagged with the club's calendar version it was made from. The
// version is read from the database on every request, so a change made
// through any instance (or straight in the database) is seen at the next
// fetch, and an unchanged calendar is never rendered twice.
class CalendarFeedCache {
public:
    struct Feed {
        std::shared_ptr<const http::CachedBody> body; // plain and gzip
        std::string etag;                             // of the plain bytes
    };

    explicit CalendarFeedCache(std::size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

    // The feed of `scope` at `version`, from the cache or made by `render`
    // (outside the lock, so one slow render holds up no other feed).
    Feed feedOf(const store::FeedScope& scope, std::int64_t version,
                const std::function<std::string()>& render);

    std::size_t bytes() const;

    // A club of 2,000 events renders to about 600 kB.
    static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

private:
    struct Entry {
        std::int64_t version;
        Feed feed;
        std::uint64_t lastUsed;
    };

    void store(const std::string& key, std::int64_t version, const Feed& feed);
    void evictBeyondLimit(const std::string& keep);

    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
    std::size_t maxBytes_;
};

} // namespace fulvane::handlers
