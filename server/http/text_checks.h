#pragma once

#include <cstddef>
#include <string_view>

namespace fulvane::http {

// Form fields arrive as raw bytes (the JSON reader checks its own), so they
// are checked before they are stored or echoed: well-formed UTF-8 only,
// without overlong forms, surrogates or code points past U+10FFFF.
bool isValidUtf8(std::string_view text);
// Characters of valid UTF-8 text (each is one lead byte and its
// continuation bytes).
std::size_t characterCount(std::string_view text);
// Without leading and trailing ASCII white space.
std::string_view trimmedText(std::string_view text);

} // namespace fulvane::http
