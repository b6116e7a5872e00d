#pragma once

#include "http/json.h"
#include "store/records.h"

#include <optional>
#include <string>

namespace fulvane::http {

// Readers of request keys. A missing or mistyped key is the client's fault
// and ends the request with a 400 naming the key.
std::string requireText(const Json& body, const char* key, std::size_t maxLength = 1024);
store::Id requireId(const Json& body, const char* key);
// A code given as a JSON integer or as a text of digits; none when the key is
// absent or null.
std::optional<store::Id> optionalId(const Json& body, const char* key);

} // namespace fulvane::http
