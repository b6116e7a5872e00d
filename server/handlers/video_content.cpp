#include "handlers/video_content.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace fulvane::handlers {

namespace {

// ---- MP4: a list of boxes (size, type, contents) that fills the file.

constexpr std::size_t kBoxHeader = 8;
constexpr std::size_t kLargeBoxHeader = 16;

// Top-level boxes a plain or fragmented MP4 file may hold; anything else
// means the bytes are not the video they claim to be.
constexpr std::array<std::string_view, 17> kTopLevelBoxes{
    "ftyp", "moov", "mdat", "free", "skip", "wide", "uuid", "moof", "mfra",
    "sidx", "ssix", "styp", "meta", "pdin", "udta", "emsg", "prft"};

std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const char byte : bytes) {
        value = (value << 8) | static_cast<unsigned char>(byte);
    }
    return value;
}

bool isBoxType(std::string_view type) {
    return std::all_of(type.begin(), type.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
}

struct Box {
    std::string_view type;
    std::string_view contents;
};

// The boxes that exactly fill `bytes`; none when they do not.
std::optional<std::vector<Box>> readBoxes(std::string_view bytes) {
    std::vector<Box> boxes;
    while (!bytes.empty()) {
        if (bytes.size() < kBoxHeader) {
            return std::nullopt;
        }
        std::uint64_t size = bigEndian(bytes.substr(0, 4));
        const std::string_view type = bytes.substr(4, 4);
        std::size_t header = kBoxHeader;
        if (size == 1) {
            if (bytes.size() < kLargeBoxHeader) {
                return std::nullopt;
            }
            size = bigEndian(bytes.substr(8, 8));
            header = kLargeBoxHeader;
        } else if (size == 0) {
            size = bytes.size(); // the last box runs to the end of the file
        }
        if (!isBoxType(type) || size < header || size > bytes.size()) {
            return std::nullopt;
        }
        boxes.push_back({type, bytes.substr(header, size - header)});
        bytes.remove_prefix(size);
    }
    return boxes;
}

bool hasBox(const std::vector<Box>& boxes, std::string_view type) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const Box& box) { return box.type == type; });
}

// What a player needs: "ftyp" first (brand and version), then the movie
// ("moov", with its header and a track) and the media data ("mdat").
bool isMp4(std::string_view bytes) {
    const auto boxes = readBoxes(bytes);
    if (!boxes || boxes->empty() || boxes->front().type != "ftyp" ||
        boxes->front().contents.size() < 8 || !isBoxType(boxes->front().contents.substr(0, 4))) {
        return false;
    }
    for (const Box& box : *boxes) {
        if (std::find(kTopLevelBoxes.begin(), kTopLevelBoxes.end(), box.type) ==
            kTopLevelBoxes.end()) {
            return false;
        }
    }
    const auto movie = std::find_if(boxes->begin(), boxes->end(),
                                    [](const Box& box) { return box.type == "moov"; });
    if (movie == boxes->end() || !hasBox(*boxes, "mdat") ||
        std::count_if(boxes->begin(), boxes->end(),
                      [](const Box& box) { return box.type == "ftyp"; }) != 1) {
        return false;
    }
    const auto movieBoxes = readBoxes(movie->contents);
    return movieBoxes && hasBox(*movieBoxes, "mvhd") && hasBox(*movieBoxes, "trak");
}

// ---- WebM: EBML elements (variable-length id, size, contents).

constexpr std::uint32_t kEbmlId = 0x1A45DFA3;
constexpr std::uint32_t kDocTypeId = 0x4282;
constexpr std::uint32_t kSegmentId = 0x18538067;
constexpr std::uint32_t kInfoId = 0x1549A966;
constexpr std::uint32_t kTracksId = 0x1654AE6B;
constexpr std::uint32_t kClusterId = 0x1F43B675;

struct Element {
    std::uint32_t id = 0;
    std::optional<std::uint64_t> size; // none: unknown, runs to its parent's end
    std::size_t header = 0;
};

// A variable-length number: its length is told by the first byte's leading
// zeros; an id keeps its marker bit, a size drops it.
std::optional<std::pair<std::uint64_t, std::size_t>>
readVint(std::string_view bytes, bool keepMarker, std::size_t maxLength) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(bytes.front());
    std::size_t length = 1;
    while (length <= 8 && (first & (0x80 >> (length - 1))) == 0) {
        ++length;
    }
    if (length > maxLength || length > bytes.size()) {
        return std::nullopt;
    }
    std::uint64_t value = keepMarker ? first : (first & (0xFF >> length));
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return std::pair{value, length};
}

std::optional<Element> readElement(std::string_view bytes) {
    const auto id = readVint(bytes, true, 4);
    if (!id) {
        return std::nullopt;
    }
    const auto size = readVint(bytes.substr(id->second), false, 8);
    if (!size) {
        return std::nullopt;
    }
    Element element{.id = static_cast<std::uint32_t>(id->first),
                    .size = size->first,
                    .header = id->second + size->second};
    // All ones: the size is unknown.
    const std::uint64_t allOnes = (std::uint64_t{1} << (7 * size->second)) - 1;
    if (size->first == allOnes) {
        element.size.reset();
    }
    return element;
}

// The EBML header that names the "webm" document type, then the Segment,
// whose information and tracks come before its first cluster.
bool isWebm(std::string_view bytes) {
    const auto header = readElement(bytes);
    if (!header || header->id != kEbmlId || !header->size ||
        *header->size > bytes.size() - header->header) {
        return false;
    }
    std::string_view fields = bytes.substr(header->header, *header->size);
    bool webm = false;
    while (!fields.empty()) {
        const auto field = readElement(fields);
        if (!field || !field->size || *field->size > fields.size() - field->header) {
            return false;
        }
        if (field->id == kDocTypeId) {
            // A string element may be padded with zero bytes (muxers write
            // "webm" and a terminating zero).
            std::string_view docType = fields.substr(field->header, *field->size);
            while (!docType.empty() && docType.back() == '\0') {
                docType.remove_suffix(1);
            }
            webm = docType == "webm";
        }
        fields.remove_prefix(field->header + *field->size);
    }
    bytes.remove_prefix(header->header + *header->size);
    const auto segment = readElement(bytes);
    if (!webm || !segment || segment->id != kSegmentId) {
        return false;
    }
    bytes.remove_prefix(segment->header);
    if (segment->size) {
        if (*segment->size != bytes.size()) {
            return false;
        }
    }
    bool info = false;
    bool tracks = false;
    bool cluster = false;
    while (!bytes.empty()) {
        const auto child = readElement(bytes);
        if (!child) {
            return false;
        }
        if (child->id == kClusterId) {
            cluster = true;
            break; // the media: what describes it must have come already
        }
        if (!child->size || *child->size > bytes.size() - child->header) {
            return false;
        }
        info = info || child->id == kInfoId;
        tracks = tracks || child->id == kTracksId;
        bytes.remove_prefix(child->header + *child->size);
    }
    return info && tracks && cluster;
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
