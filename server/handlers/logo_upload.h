#pragma once

// Logos of teams and competitions: the same limits and the same storage.
#include "http/stored_upload.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fulvane::http {
struct FormPart;
}

namespace fulvane::handlers {

inline constexpr std::size_t kMaxLogoBytes = 2 * 1024 * 1024;
// The logo plus the form's text fields and part headers.
inline constexpr std::size_t kMaxLogoFormBytes = kMaxLogoBytes + 64 * 1024;

// The logo is judged by its bytes; the sender's file name and type are
// ignored, and the stored name is the server's own. A 413 above the limit,
// a 400 for anything but PNG or JPEG.
http::StoredUpload storeLogo(const http::FormPart& logo, std::string_view folder,
                             const std::string& uploadsDir);

} // namespace fulvane::handlers
