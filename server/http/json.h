#pragma once

#include <nlohmann/json.hpp>

namespace fulvane::http {

// Ordered, so answers keep the key order the app's records are written in.
using Json = nlohmann::ordered_json;

} // namespace fulvane::http
