#pragma once

#include "http/json.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace fulvane::http {

// Deepest nesting of objects and lists a request body may have. The app's
// bodies are two levels deep; values copied or printed recursively must never
// be deep enough to exhaust a thread's stack.
inline constexpr int kMaxJsonDepth = 16;
// Most elements of one list or keys of one object: room for the longest list
// of codes, and small enough that the object's key lookups (linear in the
// ordered object) and the list's growth stay cheap.
inline constexpr std::size_t kMaxJsonContainerSize = 1000;

// The JSON object of a request body (an empty or blank body is `{}`). A body
// that is not JSON, not an object or nested deeper than kMaxJsonDepth is a
// 400, and so is a list or object with more than kMaxJsonContainerSize
// elements; parsing stops at the first level too deep or element too many,
// so nothing deep or huge is built.
Json parseJsonObjectBody(std::string_view text);
// Any JSON value held as text inside a body (a field whose value is JSON
// text), under the same limits; none when it is not JSON or goes past them.
std::optional<Json> parseLimitedJson(std::string_view text);

} // namespace fulvane::http
