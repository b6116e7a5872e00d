#pragma once

#include "store/records.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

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
    std::optional<TokenClaims> verify(std::string_view token) const;

private:
    std::string key_;
    std::chrono::seconds lifetime_;
};

} // namespace fulvane::http
