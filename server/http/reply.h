#pragma once

#include "http/json.h"

namespace fulvane::http {

struct Reply {
    int status = 200;
    Json body;
};

inline Reply answer(Json body) {
    return {200, std::move(body)};
}

} // namespace fulvane::http
