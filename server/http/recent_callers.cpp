/*
 * Remembers caller records per user in locked shards, so that a token can be matched to its user
 * without a database read. remember() stores or replaces a record, making room first when its
 * shard is full. recent() returns a copy only while the record is fresh and its token version
 * equals the claim's.
 */
#include "http/recent_callers.h"

#include "http/token_service.h"

namespace fulvane::http {

RecentCallers::Shard& RecentCallers::shardOf(store::Id codUsu) const {
    return shards_[static_cast<std::size_t>(codUsu) % kShards];
}

void RecentCallers::remember(const store::CallerRecord& record, Clock::time_point checkedAt) {
    Shard& shard = shardOf(record.codUsu);
    std::lock_guard lock(shard.mutex);
    if (shard.entries.size() >= kMostPerShard && !shard.entries.contains(record.codUsu)) {
        std::erase_if(shard.entries, [&](const auto& entry) {
            return checkedAt - entry.second.checkedAt >= kTrustFor;
        });
        if (shard.entries.size() >= kMostPerShard) {
            shard.entries.clear();
        }
    }
    // A fresh Entry has renewalSent false, which re-arms the early renewal in recent().
    shard.entries.insert_or_assign(record.codUsu, Entry{record, checkedAt});
}

std::optional<store::CallerRecord> RecentCallers::recent(const TokenClaims& claims,
                                                         Clock::time_point now) const {
    const Shard& shard = shardOf(claims.codUsu);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.entries.find(claims.codUsu);
    if (found == shard.entries.end() || now - found->second.checkedAt >= kTrustFor ||
        found->second.record.tokenVersion != claims.version) {
        return std::nullopt;
    }
    // A record read at 0 ms answers until 500 ms; the first call after that gets nothing, later
    // ones still get the record before 1000 ms.
    if (now - found->second.checkedAt >= kTrustFor / 2 && !found->second.renewalSent) {
        found->second.renewalSent = true;
        return std::nullopt;
    }
    return found->second.record;
}

} // namespace fulvane::http
