#pragma once

#include "http/cached_body.h"
#include "http/json.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fulvane::http {

// An answer that is not ready yet (a long poll): the server keeps the
// request, without holding a worker, until the club's notice version
// differs from `seenVersion` or `until` passes, and then runs the handler
// again with `until` as its deadline.
struct NoticeWait {
    std::int64_t club;
    std::uint64_t seenVersion;
    std::chrono::steady_clock::time_point until;
};

struct Reply {
    int status = 200;
    Json body;
    // Sent as Retry-After when above zero (503 answers).
    int retryAfterSeconds = 0;
    // When not empty, the body already as JSON text (a cached answer), sent
    // as it is instead of `body`.
    std::string serializedBody = {};
    std::optional<NoticeWait> waitForNotices = std::nullopt;
    // When not empty, `serializedBody` is sent as it is with this type
    // instead of JSON (the calendar feed, the public sign-up page), with `headers` added.
    std::string contentType = {};
    std::vector<std::pair<std::string, std::string>> headers = {};
    // With `contentType`, a file download: sent as an attachment named
    // `fileName`.
    std::string fileName = {};
    // When set, sent instead of `serializedBody` without a copy: a cached
    // answer (the announcements feed, the live match, the calendar feed)
    // shared by every request for it, gzip-compressed for the clients that
    // accept it. Kept on a 304 too: its ETag names the encoding it would send.
    std::shared_ptr<const CachedBody> cachedBody = nullptr;
};

inline Reply answer(Json body) {
    return {.status = 200, .body = std::move(body)};
}

// A body as the server writes every answer: compact, invalid UTF-8 replaced.
inline std::string serialized(const Json& body) {
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

inline Reply serializedAnswer(std::string body) {
    return {.status = 200, .body = nullptr, .serializedBody = std::move(body)};
}

// A cached JSON answer, sent as it is (compressed when the client accepts it).
inline Reply cachedAnswer(std::shared_ptr<const CachedBody> body) {
    return {.status = 200, .body = nullptr, .cachedBody = std::move(body)};
}

inline Reply fileAnswer(std::string bytes, std::string contentType, std::string fileName) {
    return {.status = 200,
            .body = nullptr,
            .serializedBody = std::move(bytes),
            .contentType = std::move(contentType),
            .fileName = std::move(fileName)};
}

} // namespace fulvane::http
