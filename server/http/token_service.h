#pragma once

#include "store/records.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::http {

// Bearer tokens: HS256 JWTs naming the user ("sub") with an expiry. They carry
// no role or club: those are read from the database on every request.
class TokenService {
public:
    TokenService(std::string signingKey, std::chrono::seconds lifetime);

    std::string issue(store::Id codUsu) const;
    // The user code of a well-formed, correctly signed, unexpired token.
    std::optional<store::Id> verify(std::string_view token) const;

private:
    std::string key_;
    std::chrono::seconds lifetime_;
};

} // namespace fulvane::http
