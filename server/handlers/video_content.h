#pragma once

#include <optional>
#include <string_view>

namespace fulvane::handlers {

enum class VideoKind { Mp4, Webm };

// What an uploaded video is, judged by its container's structure: an MP4
// (ISO base media) file is a list of boxes that fills it, "ftyp" first, with
// a movie ("moov" holding "mvhd" and a "trak") and media data ("mdat"); a
// WebM file is an EBML header whose document type is "webm" followed by a
// Segment whose information and tracks come before its first cluster.
// Anything else, HTML behind an "ftyp" box included, is none. Nothing is
// decoded.
std::optional<VideoKind> detectVideo(std::string_view bytes);

// "mp4" or "webm".
std::string_view videoExtension(VideoKind kind);

} // namespace fulvane::handlers
