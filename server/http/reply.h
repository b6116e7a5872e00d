#pragma once

#include "http/json.h"

#include <string>

namespace fulvane::http {

struct Reply {
    int status = 200;
    Json body;
    // When not empty, the body already as JSON text (a cached answer), sent
    // as it is instead of `body`.
    std::string serializedBody = {};
};

inline Reply answer(Json body) {
    return {200, std::move(body), {}};
}

// A body as the server writes every answer: compact, invalid UTF-8 replaced.
inline std::string serialized(const Json& body) {
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

inline Reply serializedAnswer(std::string body) {
    return {200, nullptr, std::move(body)};
}

} // namespace fulvane::http
