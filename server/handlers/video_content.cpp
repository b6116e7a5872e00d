#include "handlers/video_content.h"

#include <cstdint>

namespace fulvane::handlers {

namespace {

constexpr std::size_t kMp4BoxHeader = 8;
// The EBML header is small; its document type comes within its first bytes.
constexpr std::size_t kEbmlHeaderWindow = 64;

bool isMp4(std::string_view bytes) {
    if (bytes.size() < kMp4BoxHeader + 4 || bytes.substr(4, 4) != "ftyp") {
        return false;
    }
    std::uint32_t boxSize = 0;
    for (int i = 0; i < 4; ++i) {
        boxSize = (boxSize << 8) | static_cast<unsigned char>(bytes[i]);
    }
    // The "ftyp" box holds a brand and a version at least, and fits the file.
    return boxSize >= kMp4BoxHeader + 8 && boxSize <= bytes.size();
}

bool isWebm(std::string_view bytes) {
    if (!bytes.starts_with("\x1A\x45\xDF\xA3")) {
        return false;
    }
    // The DocType element (0x4282), a one-byte size of 4, then "webm".
    const auto header = bytes.substr(0, kEbmlHeaderWindow);
    return header.find(std::string_view("\x42\x82\x84webm", 7)) != std::string_view::npos;
}

} // namespace

std::optional<VideoKind> detectVideo(std::string_view bytes) {
    if (isMp4(bytes)) {
        return VideoKind::Mp4;
    }
    if (isWebm(bytes)) {
        return VideoKind::Webm;
    }
    return std::nullopt;
}

std::string_view videoExtension(VideoKind kind) {
    return kind == VideoKind::Mp4 ? "mp4" : "webm";
}

} // namespace fulvane::handlers
