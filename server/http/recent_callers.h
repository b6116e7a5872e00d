#pragma once

#include "store/records.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace fulvane::http {

struct TokenClaims;

// The callers the database confirmed in the last second: the user's role,
// club and token version as a worker read them while checking a token. Only
// the answers made from memory on a network thread (a warm cache, see
// EndpointOptions::warm) trust them; every request that reaches a worker
// reads the caller from the database again. So a deactivated user or a
// token made void (a change of password, e-mail or state) can still read a
// warm answer for at most `kTrustFor` after the change: what such an answer
// shows (the announcements of a role) is itself up to a second old.
class RecentCallers {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kTrustFor = std::chrono::milliseconds(1000);

    // What a worker just read from the database for this user.
    void remember(const store::CallerRecord& record, Clock::time_point checkedAt = Clock::now());
    // The record of the token's user if it was read within `kTrustFor` of
    // `now` and the token was issued against its version; else nothing.
    // Once a record is half that old, one request (the first to ask) gets
    // nothing, so that it goes to a worker, which reads the user again:
    // the others keep their answers from memory meanwhile instead of all
    // queueing for the workers the moment the record runs out.
    std::optional<store::CallerRecord> recent(const TokenClaims& claims,
                                              Clock::time_point now = Clock::now()) const;

private:
    // Users are spread over shards, so that the network threads and the
    // workers seldom wait on the same lock.
    static constexpr std::size_t kShards = 16;
    // Past this a shard drops its stale entries (all, if none is stale).
    static constexpr std::size_t kMostPerShard = 4096;

    struct Entry {
        store::CallerRecord record;
        Clock::time_point checkedAt;
        bool renewalSent = false; // a request was sent to a worker to read it again
    };
    struct alignas(64) Shard {
        mutable std::mutex mutex;
        mutable std::unordered_map<store::Id, Entry> entries;
    };
    Shard& shardOf(store::Id codUsu) const;

    mutable std::array<Shard, kShards> shards_;
};

} // namespace fulvane::http
