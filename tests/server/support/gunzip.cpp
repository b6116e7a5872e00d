/*
 * Inflates a gzip body held in memory through zlib, chunk by chunk, and accepts it only if one
 * stream fills the input exactly.
 */
#include "support/gunzip.h"

#include <stdexcept>
#include <zlib.h>

namespace fulvane::test {

std::string gunzip(std::string_view compressed) {
    // 15 is zlib's largest window; adding 16 makes it accept only the gzip wrapper.
    constexpr int kGzipWindowBits = 15 + 16;
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        throw std::runtime_error("gunzip: no inflate stream");
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    int result = Z_OK;
    // Truncated input ends the loop too: inflate() returns Z_BUF_ERROR once it can make no
    // progress.
    while (result == Z_OK) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) {
        throw std::runtime_error("gunzip: not one whole gzip stream");
    }
    return out;
}

} // namespace fulvane::test
