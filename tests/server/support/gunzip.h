#pragma once

#include <string>
#include <string_view>

namespace fulvane::test {

// A gzip body decompressed; throws std::runtime_error on bytes that are not
// one whole gzip stream.
std::string gunzip(std::string_view compressed);

} // namespace fulvane::test
