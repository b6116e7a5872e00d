#pragma once

#include "http/json.h"

#include <string>

namespace fulvane::http {

struct Reply {
    int status = 200;
    Json body;
    // Sent as Retry-After when above zero (503 answers).
    int retryAfterSeconds = 0;
    // When not empty, the body already as JSON text (a cached answer), sent
    // as it is instead of `body`.
    std::string serializedBody = {};
    // A file download: `serializedBody` holds its bytes, sent with this
    // type and as an attachment named `fileName`.
    std::string contentType = {};
    std::string fileName = {};
};

inline Reply answer(Json body) {
    return {.status = 200, .body = std::move(body)};
}

// A body as the server writes every answer: compact, invalid UTF-8 replaced.
inline std::string serialized(const Json& body) {
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

inline Reply serializedAnswer(std::string body) {
    return {.status = 200, .body = nullptr, .serializedBody = std::move(body)};
}

inline Reply fileAnswer(std::string bytes, std::string contentType, std::string fileName) {
    return {.status = 200,
            .body = nullptr,
            .serializedBody = std::move(bytes),
            .contentType = std::move(contentType),
            .fileName = std::move(fileName)};
}

} // namespace fulvane::http
