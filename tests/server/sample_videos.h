#pragma once

// Small videos for upload tests, built box by box (MP4) and element by
// element (WebM) with the structure a player reads: tiny, but each has what
// a real file of its kind must hold, in its order.
#include <cstdint>
#include <string>

namespace fulvane::test {

// An MP4 box: 32-bit size, four-letter type, contents.
inline std::string mp4Box(const std::string& type, const std::string& contents) {
    const std::uint32_t size = static_cast<std::uint32_t>(8 + contents.size());
    std::string box;
    for (int shift = 24; shift >= 0; shift -= 8) {
        box.push_back(static_cast<char>((size >> shift) & 0xFF));
    }
    return box + type + contents;
}

inline std::string mp4FileType() {
    return mp4Box("ftyp", std::string("isom\0\0\x02\0isommp41", 16));
}

inline std::string mp4Movie() {
    return mp4Box("moov", mp4Box("mvhd", std::string(100, '\0')) +
                              mp4Box("trak", mp4Box("tkhd", std::string(84, '\0'))));
}

// ftyp, moov (mvhd and a trak), mdat.
inline std::string sampleMp4() {
    return mp4FileType() + mp4Movie() + mp4Box("mdat", std::string(200, '\x11'));
}

// An EBML element with a one-byte size (contents under 127 bytes) or an
// unknown size.
inline std::string ebmlElement(const std::string& id, const std::string& contents,
                               bool unknownSize = false) {
    if (unknownSize) {
        return id + std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8) + contents;
    }
    return id + static_cast<char>(0x80 | contents.size()) + contents;
}

inline std::string webmHeader() {
    return ebmlElement("\x1A\x45\xDF\xA3",
                       ebmlElement("\x42\x86", "\x01") + ebmlElement("\x42\x82", "webm"));
}

inline std::string webmInfo() {
    return ebmlElement("\x15\x49\xA9\x66", ebmlElement("\x2A\xD7\xB1", "\x0F\x42\x40"));
}

inline std::string webmTracks() {
    return ebmlElement("\x16\x54\xAE\x6B", ebmlElement("\xAE", ebmlElement("\xD7", "\x01") +
                                                                   ebmlElement("\x83", "\x01")));
}

inline std::string webmCluster() {
    return ebmlElement("\x1F\x43\xB6\x75",
                       ebmlElement("\xE7", std::string(1, '\0')) +
                           ebmlElement("\xA3", std::string(40, '\x22')),
                       true);
}

// The EBML header naming "webm", then a Segment of unknown size holding
// its information, its tracks and a cluster.
inline std::string sampleWebm() {
    return webmHeader() +
           ebmlElement("\x18\x53\x80\x67", webmInfo() + webmTracks() + webmCluster(), true);
}

} // namespace fulvane::test
