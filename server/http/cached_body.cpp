/*
 * Prepares the plain and gzip forms of a cached answer and reads the request headers that bear on
 * how it is sent. makeCachedBody compresses once, up front, so the cost is not paid again per
 * request. acceptsGzip and entityTagMatches both walk a comma-separated header through anyItem,
 * which hands them trimmed items and stops at the first one they accept.
 */
#include "http/cached_body.h"

#include "http/text_checks.h"

#include <algorithm>
#include <cctype>
#include <zlib.h>

namespace fulvane::http {

namespace {

// zlib's window bits plus 16: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
// Below this a body gains nothing worth a Content-Encoding.
constexpr std::size_t kSmallestCompressed = 256;

// Returns an empty string on any zlib failure, which makeCachedBody stores as it is: an empty gzip
// form means the plain body is sent.
std::string gzip(std::string_view plain) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the largest size the output can reach with these settings, so a single
    // deflate call with Z_FINISH can complete and no loop is needed. It has to come after
    // deflateInit2, whose parameters it reads from the stream.
    std::string out(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

bool sameLetters(std::string_view a, std::string_view b) {
    // The unsigned char parameters matter: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// Calls `each` with every comma-separated item, trimmed; stops when it
// returns true, and says whether one did.
template <typename Each> bool anyItem(std::string_view list, Each each) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        // With no comma left, substr(0, npos) takes the whole rest. An empty item, as in "a,,b",
        // is passed on too, so the callbacks must cope with it.
        if (each(trimmedText(list.substr(0, comma)))) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Of a coding's parameters (after its ';'): "q=0", "q=0.0" and "q=0.000"
// refuse it; any other weight, or none, accepts it.
bool refusedByWeight(std::string_view parameters) {
    for (;;) {
        const auto semicolon = parameters.find(';');
        const auto parameter = trimmedText(parameters.substr(0, semicolon));
        if (parameter.size() >= 2 && sameLetters(parameter.substr(0, 2), "q=")) {
            const auto weight = parameter.substr(2);
            // The first q parameter decides. For "q=0.5" the search finds the '5', so the coding
            // is accepted; an empty weight ("q=") accepts as well.
            return !weight.empty() && weight.find_first_not_of("0.") == std::string_view::npos;
        }
        if (semicolon == std::string_view::npos) {
            return false;
        }
        parameters.remove_prefix(semicolon + 1);
    }
}

} // namespace

std::shared_ptr<const CachedBody> makeCachedBody(std::string plain) {
    auto body = std::make_shared<CachedBody>();
    if (plain.size() >= kSmallestCompressed) {
        body->gzip = gzip(plain);
        // Also keeps the header's promise for data that does not shrink, such as content that is
        // already compressed.
        if (body->gzip.size() >= plain.size()) {
            body->gzip.clear();
        }
    }
    body->plain = std::move(plain);
    return body;
}

bool acceptsGzip(std::string_view acceptEncoding) {
    // For "br, GZIP;q=0.5" the first item fails on its name; the second splits into "GZIP" and
    // "q=0.5", and a non-zero weight accepts it.
    return anyItem(acceptEncoding, [](std::string_view item) {
        const auto semicolon = item.find(';');
        const auto coding = trimmedText(item.substr(0, semicolon));
        if (!sameLetters(coding, "gzip") && coding != "*") {
            return false;
        }
        return semicolon == std::string_view::npos || !refusedByWeight(item.substr(semicolon + 1));
    });
}

bool entityTagMatches(std::string_view ifNoneMatch, std::string_view etag) {
    // The weak prefix has to go because send() adds it to the ETag of a gzipped answer: a client
    // given W/"a1" returns that form, and it must still match the plain "a1" tag.
    const auto opaque = [](std::string_view tag) {
        return tag.starts_with("W/") ? tag.substr(2) : tag;
    };
    return anyItem(ifNoneMatch, [&](std::string_view item) {
        // The emptiness test keeps a stray comma from matching an empty etag.
        return item == "*" || (!item.empty() && opaque(item) == opaque(etag));
    });
}

} // namespace fulvane::http
