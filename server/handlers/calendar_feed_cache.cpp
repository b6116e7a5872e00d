/*
 * Keeps one rendered feed per scope in memory and reuses it only while its version equals the one
 * asked for. A miss renders with the mutex released, then takes it again to insert or replace the
 * entry, update the byte total and evict. The entries, the total and the use counter change only
 * under that mutex; evictBeyondLimit does not lock and relies on its caller holding it.
 */
#include "handlers/calendar_feed_cache.h"

#include <array>
#include <sodium.h>

namespace fulvane::handlers {

namespace {

// Club 7 gives "7:*" as a whole, "7:3:5" for categories 3 and 5, and "7" for none. The order
// counts: 5 before 3 is another key.
std::string keyOf(const store::FeedScope& scope) {
    std::string key = std::to_string(scope.codEqu);
    if (scope.wholeClub) {
        return key + ":*";
    }
    for (const store::Id category : scope.categories) {
        key += ':' + std::to_string(category);
    }
    return key;
}

std::string etagOf(const std::string& body) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(body.data()),
                       body.size());
    // 128 bits of the hash are plenty to tell two feeds apart.
    std::array<char, 33> hex{};
    // Sixteen bytes make 32 hex digits; the 33rd place is for the terminating zero.
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), 16);
    return "\"" + std::string(hex.data(), 32) + "\"";
}

// Both encodings count towards the bound.
std::size_t sizeOf(const CalendarFeedCache::Feed& feed) {
    return feed.body->plain.size() + feed.body->gzip.size();
}

} // namespace

CalendarFeedCache::Feed CalendarFeedCache::feedOf(const store::FeedScope& scope,
                                                  std::int64_t version,
                                                  const std::function<std::string()>& render) {
    const std::string key = keyOf(scope);
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(key);
        if (found != entries_.end() && found->second.version == version) {
            found->second.lastUsed = ++uses_;
            return found->second.feed;
        }
    }
    auto body = http::makeCachedBody(render());
    Feed feed{.body = body, .etag = etagOf(body->plain)};
    store(key, version, feed);
    return feed;
}

std::size_t CalendarFeedCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

void CalendarFeedCache::store(const std::string& key, std::int64_t version, const Feed& feed) {
    std::lock_guard lock(mutex_);
    // The counter goes up even when the key exists, so the replacement below can use uses_ as it
    // is.
    auto [at, added] = entries_.try_emplace(key, Entry{version, feed, ++uses_});
    if (!added) {
        // Two workers may render one scope at once; a render made from an
        // older version must not replace a newer one.
        if (at->second.version > version) {
            return;
        }
        bytes_ -= sizeOf(at->second.feed);
        at->second = Entry{version, feed, uses_};
    }
    bytes_ += sizeOf(feed);
    evictBeyondLimit(key);
}

void CalendarFeedCache::evictBeyondLimit(const std::string& keep) {
    // With two or more entries one always differs from keep, so oldest is found. A lone feed above
    // the limit stays.
    while (bytes_ > maxBytes_ && entries_.size() > 1) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first != keep &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
            }
        }
        bytes_ -= sizeOf(oldest->second.feed);
        entries_.erase(oldest);
    }
}

} // namespace fulvane::handlers
