#pragma once

#include <optional>
#include <string_view>

namespace fulvane::handlers {

enum class VideoKind { Mp4, Webm };

// What an uploaded video is, judged by its container's signature: an MP4
// (ISO base media) file opens with an "ftyp" box, a WebM file with an EBML
// header whose document type is "webm". Nothing is decoded.
std::optional<VideoKind> detectVideo(std::string_view bytes);

// "mp4" or "webm".
std::string_view videoExtension(VideoKind kind);

} // namespace fulvane::handlers
