#pragma once

#include "store/records.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fulvane::http {

// What a verified token says: whom it speaks for, and the user's token
// version it was issued against.
struct TokenClaims {
    store::Id codUsu = 0;
    std::int64_t version = 0;
};

// Bearer tokens: HS256 JWTs naming the user ("sub") and the user's token
// version ("ver") with an expiry. They carry no role or club: those are read
// from the database on every request, together with the user's current
// version, which a change of password or e-mail and a change of state raise,
// so that every token issued before stops working on every instance.
class TokenService {
public:
    TokenService(std::string signingKey, std::chrono::seconds lifetime);

    std::string issue(store::Id codUsu, std::int64_t version) const;
    // The claims of a well-formed, correctly signed, unexpired token. A token
    // without "ver" was issued against version 0.
    // A token verified once is remembered with its claims and expiry, so
    // the app's next requests with it cost a look-up instead of a signature
    // check (whose library takes a process-wide lock of the crypto library).
    std::optional<TokenClaims> verify(std::string_view token) const;

private:
    std::optional<TokenClaims> verifySignedToken(const std::string& token,
                                                 std::int64_t& expiry) const;

    struct Verified {
        TokenClaims claims;
        std::int64_t expiry; // seconds since the epoch
    };
    // Tokens are spread over shards so that threads seldom share a lock.
    static constexpr std::size_t kShards = 16;
    // Past this a shard drops its expired tokens (all, if none expired).
    static constexpr std::size_t kMostPerShard = 4096;
    struct alignas(64) Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Verified> tokens;
    };

    std::string key_;
    std::chrono::seconds lifetime_;
    mutable std::array<Shard, kShards> verified_;
};

} // namespace fulvane::http
