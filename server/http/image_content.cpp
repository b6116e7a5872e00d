#include "http/image_content.h"

#include <array>
#include <cstdint>

namespace fulvane::http {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

bool isChunkType(std::string_view type) {
    for (const char c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

bool validHeader(std::string_view ihdr) {
    const std::uint32_t width = bigEndian32(ihdr, 0);
    const std::uint32_t height = bigEndian32(ihdr, 4);
    const auto depth = static_cast<unsigned char>(ihdr[8]);
    const auto colour = static_cast<unsigned char>(ihdr[9]);
    const bool depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool colourKnown =
        colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    return width > 0 && height > 0 && width <= 0x7FFFFFFFu && height <= 0x7FFFFFFFu && depthFits &&
           colourKnown && ihdr[10] == 0 && ihdr[11] == 0 && (ihdr[12] == 0 || ihdr[12] == 1);
}

// Signature, then chunks (length, type, data, CRC) with IHDR first, at least
// one IDAT, and IEND as the very end of the file.
bool isPng(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) {
        return false;
    }
    std::size_t at = kPngSignature.size();
    bool first = true;
    bool hasData = false;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view data = bytes.substr(at + 8, length);
        if (!isChunkType(type) ||
            crc32(bytes.substr(at + 4, 4 + length)) != bigEndian32(bytes, at + 8 + length)) {
            return false;
        }
        if (first && (type != "IHDR" || length != 13 || !validHeader(data))) {
            return false;
        }
        first = false;
        hasData = hasData || type == "IDAT";
        at += 12 + length;
        if (type == "IEND") {
            return hasData && length == 0 && at == bytes.size();
        }
    }
    return false;
}

bool isStandaloneMarker(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); // TEM, RSTn
}

// SOI, then marker segments with their lengths; a frame header (SOF) before
// the first scan (SOS); after each scan its entropy-coded data, in which 0xFF
// is only followed by 0x00 or a restart marker; the first EOI ends the image.
// Data after it is accepted only when the file still ends with an EOI, as
// cameras append preview images that way.
bool isJpeg(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 3) != std::string_view("\xFF\xD8\xFF", 3)) {
        return false;
    }
    auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    std::size_t at = 2;
    bool hasFrame = false;
    while (at + 1 < bytes.size()) {
        if (byteAt(at) != 0xFF) {
            return false;
        }
        while (at + 1 < bytes.size() && byteAt(at + 1) == 0xFF) {
            ++at; // fill bytes
        }
        if (at + 1 >= bytes.size()) {
            return false;
        }
        const unsigned char marker = byteAt(at + 1);
        at += 2;
        if (marker == 0xD9) {
            return hasFrame && (at == bytes.size() || bytes.ends_with("\xFF\xD9"));
        }
        if (isStandaloneMarker(marker)) {
            continue;
        }
        if (marker == 0x00 || marker == 0xD8 || at + 2 > bytes.size()) {
            return false;
        }
        const std::size_t length = (std::size_t(byteAt(at)) << 8) | byteAt(at + 1);
        if (length < 2 || at + length > bytes.size()) {
            return false;
        }
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        hasFrame = hasFrame || isFrame;
        at += length;
        if (marker == 0xDA) {
            if (!hasFrame) {
                return false;
            }
            // Entropy-coded data up to the next marker that is neither a
            // stuffed 0xFF00 nor a restart marker.
            while (at + 1 < bytes.size()) {
                if (byteAt(at) == 0xFF && byteAt(at + 1) != 0x00 &&
                    !(byteAt(at + 1) >= 0xD0 && byteAt(at + 1) <= 0xD7)) {
                    break;
                }
                ++at;
            }
        }
    }
    return false;
}

} // namespace

std::optional<ImageKind> detectImage(std::string_view bytes) {
    if (isPng(bytes)) {
        return ImageKind::Png;
    }
    if (isJpeg(bytes)) {
        return ImageKind::Jpeg;
    }
    return std::nullopt;
}

std::string_view fileExtension(ImageKind kind) {
    return kind == ImageKind::Png ? "png" : "jpg";
}

} // namespace fulvane::http
