#pragma once

#include <map>
#include <string>
#include <string_view>

namespace fulvane::http {

// Fields of an application/x-www-form-urlencoded body: "+" is a space and
// "%XX" a byte. A bad escape or a value that is not UTF-8 is the client's
// fault (400). A field sent twice keeps its first value.
std::map<std::string, std::string> parseFormUrlEncoded(std::string_view body);

} // namespace fulvane::http
