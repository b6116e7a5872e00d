#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fulvane::http {

// The bytes of a cached answer, made once per cache entry and shared by
// every request for it: the plain body and, when it saves bytes, the same
// body gzip-compressed for the clients that accept it (families' phones
// download a fraction of it).
struct CachedBody {
    std::string plain;
    std::string gzip; // empty when compressing would not make it smaller
};

// Compresses `plain` once.
std::shared_ptr<const CachedBody> makeCachedBody(std::string plain);

// Whether an "Accept-Encoding" header accepts gzip: listed (or "*") with a
// q above zero, case as it comes.
bool acceptsGzip(std::string_view acceptEncoding);

// If-None-Match against an entity tag, by the weak comparison such requests
// use: "W/" is ignored on both sides, a list of tags and "*" are understood.
bool entityTagMatches(std::string_view ifNoneMatch, std::string_view etag);

} // namespace fulvane::http
