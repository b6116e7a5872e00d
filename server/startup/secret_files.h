#pragma once

#include <cstddef>
#include <string>

namespace fulvane::startup {

// Writes a new file that only its owner may read or write (0600). Fails if
// the file exists, so a key is never silently replaced.
void writeOwnerOnlyFile(const std::string& path, const std::string& content);

// The key in `path` (hex text); a new random key of `bytes` bytes is written
// there first when the file does not exist.
std::string loadOrCreateKey(const std::string& path, std::size_t bytes);

} // namespace fulvane::startup
