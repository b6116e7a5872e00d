#pragma once

#include "http/json.h"

namespace fulvane::http {

struct Reply {
    int status = 200;
    Json body;
    // Sent as Retry-After when above zero (503 answers).
    int retryAfterSeconds = 0;
};

inline Reply answer(Json body) {
    return {200, std::move(body)};
}

} // namespace fulvane::http
