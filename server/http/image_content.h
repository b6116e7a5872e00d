#pragma once

#include <optional>
#include <string_view>

namespace fulvane::http {

enum class ImageKind { Png, Jpeg };

// What an uploaded picture really is, judged from its bytes alone (the file
// name and declared type are the sender's claims). Nothing is decoded: the
// file must have the signature and the chunk or segment structure of a whole
// PNG or JPEG, so text, HTML or a script named ".png" is refused, as is a
// picture with anything appended after its end.
std::optional<ImageKind> detectImage(std::string_view bytes);

// "png" or "jpg".
std::string_view fileExtension(ImageKind kind);

} // namespace fulvane::http
