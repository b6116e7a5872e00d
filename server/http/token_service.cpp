/*
 * Issues signed tokens and checks them, remembering the ones that passed. issue() signs the user,
 * token version and expiry with the key; verify() looks in a shard chosen by the token's hash and
 * calls verifySignedToken only for a token it does not find there. Only successful checks are
 * stored, so a bad token is decoded again each time it arrives. The shard's lock covers the map
 * alone, never the signature check.
 */
#include "http/token_service.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <jwt.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace fulvane::http {

namespace {

constexpr const char* kIssuer = "fulvane";

struct JwtDeleter {
    void operator()(jwt_t* jwt) const { jwt_free(jwt); }
};
using JwtPtr = std::unique_ptr<jwt_t, JwtDeleter>;

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const unsigned char* keyBytes(const std::string& key) {
    return reinterpret_cast<const unsigned char*>(key.data());
}

} // namespace

TokenService::TokenService(std::string signingKey, std::chrono::seconds lifetime)
    : key_(std::move(signingKey)), lifetime_(lifetime) {
    // 32 bytes is the length of an HMAC-SHA256 output; a shorter key stops construction.
    if (key_.size() < 32) {
        throw std::invalid_argument("the token signing key must have at least 32 bytes");
    }
}

std::string TokenService::issue(store::Id codUsu, std::int64_t version) const {
    jwt_t* raw = nullptr;
    if (jwt_new(&raw) != 0) {
        throw std::runtime_error("jwt_new failed");
    }
    // Owned from here on, so each throw below frees the token.
    JwtPtr jwt(raw);
    const std::int64_t now = nowSeconds();
    const std::string subject = std::to_string(codUsu);
    if (jwt_add_grant(jwt.get(), "iss", kIssuer) != 0 ||
        jwt_add_grant(jwt.get(), "sub", subject.c_str()) != 0 ||
        jwt_add_grant_int(jwt.get(), "iat", now) != 0 ||
        jwt_add_grant_int(jwt.get(), "ver", version) != 0 ||
        jwt_add_grant_int(jwt.get(), "exp", now + lifetime_.count()) != 0 ||
        jwt_set_alg(jwt.get(), JWT_ALG_HS256, keyBytes(key_), int(key_.size())) != 0) {
        throw std::runtime_error("cannot build token");
    }
    char* encoded = jwt_encode_str(jwt.get());
    if (encoded == nullptr) {
        throw std::runtime_error("cannot encode token");
    }
    // The library allocates the encoded text with malloc, so it is copied and then released with
    // free, not delete.
    std::string token(encoded);
    std::free(encoded);
    return token;
}

std::optional<TokenClaims> TokenService::verify(std::string_view token) const {
    if (token.empty() || token.size() > 4096) {
        return std::nullopt;
    }
    std::string text(token);
    const std::int64_t now = nowSeconds();
    Shard& shard = verified_[std::hash<std::string_view>{}(token) % kShards];
    {
        std::lock_guard lock(shard.mutex);
        const auto found = shard.tokens.find(text);
        if (found != shard.tokens.end()) {
            // The signature needs no second check, but time has moved on, so the expiry is
            // compared on every hit. An expired token is dropped and refused without decoding.
            if (found->second.expiry > now) {
                return found->second.claims;
            }
            shard.tokens.erase(found);
            return std::nullopt;
        }
    }
    // The lock is released by now, so two threads may check the same new token at once;
    // insert_or_assign below lets the later one overwrite an equal entry.
    std::int64_t expiry = 0;
    const auto claims = verifySignedToken(text, expiry);
    if (!claims) {
        return std::nullopt;
    }
    std::lock_guard lock(shard.mutex);
    // Expired tokens go first; a shard still full of live ones is emptied, which costs those
    // tokens one more signature check each but refuses none.
    if (shard.tokens.size() >= kMostPerShard) {
        std::erase_if(shard.tokens, [now](const auto& entry) { return entry.second.expiry <= now; });
        if (shard.tokens.size() >= kMostPerShard) {
            shard.tokens.clear();
        }
    }
    shard.tokens.insert_or_assign(std::move(text), Verified{*claims, expiry});
    return claims;
}

std::optional<TokenClaims> TokenService::verifySignedToken(const std::string& text,
                                                           std::int64_t& expiry) const {
    jwt_t* raw = nullptr;
    if (jwt_decode(&raw, text.c_str(), keyBytes(key_), int(key_.size())) != 0 || raw == nullptr) {
        return std::nullopt;
    }
    JwtPtr jwt(raw);
    // Only the algorithm we issue is accepted: never "none", never another
    // family that would read the key differently.
    if (jwt_get_alg(jwt.get()) != JWT_ALG_HS256) {
        return std::nullopt;
    }
    const char* issuer = jwt_get_grant(jwt.get(), "iss");
    if (issuer == nullptr || std::string_view(issuer) != kIssuer) {
        return std::nullopt;
    }
    // A missing "exp" reads as 0 and is refused, so a token without an expiry is never accepted.
    expiry = jwt_get_grant_int(jwt.get(), "exp");
    if (expiry <= 0 || expiry <= nowSeconds()) {
        return std::nullopt;
    }
    const char* subject = jwt_get_grant(jwt.get(), "sub");
    if (subject == nullptr) {
        return std::nullopt;
    }
    const std::string_view sub(subject);
    store::Id codUsu = 0;
    // The whole subject must be a positive number: "12" passes, while "12x" stops before the end
    // and is refused, as are "0" and "-3".
    const auto [end, error] = std::from_chars(sub.data(), sub.data() + sub.size(), codUsu);
    if (error != std::errc() || end != sub.data() + sub.size() || codUsu <= 0) {
        return std::nullopt;
    }
    // The getter returns 0 both for a missing "ver" and for a real 0, so errno tells them apart
    // and must be cleared first. ENOENT means the grant is absent; another error, such as a "ver"
    // that is not an integer, refuses the token.
    errno = 0;
    const long version = jwt_get_grant_int(jwt.get(), "ver");
    if (errno != 0 && errno != ENOENT) {
        return std::nullopt;
    }
    if (version < 0) {
        return std::nullopt;
    }
    return TokenClaims{.codUsu = codUsu, .version = errno == ENOENT ? 0 : version};
}

} // namespace fulvane::http
