#pragma once

#include "http/json.h"
#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace fulvane::http {

// Readers of request keys. A missing or mistyped key is the client's fault
// and ends the request with a 400 naming the key.
std::string requireText(const Json& body, const char* key, std::size_t maxLength = 1024);
store::Id requireId(const Json& body, const char* key);
// A code given as a JSON integer or as a text of digits, at least 1; none when
// the key is absent or null.
std::optional<store::Id> optionalId(const Json& body, const char* key);

// Longest list of codes a request may carry: more than any screen selects.
inline constexpr std::size_t kMaxCodeListLength = 400;
// A list of codes (each read like optionalId) without repeats and in the order
// given; empty when the key is absent or null. A longer list than
// kMaxCodeListLength, or any other element, is a 400.
std::vector<store::Id> optionalIdList(const Json& body, const char* key);

} // namespace fulvane::http
