#pragma once

namespace fulvane::http {

// Headers every answer carries, whatever its kind: the server speaks only
// HTTPS, so a browser that reached it once keeps to HTTPS for a year, and
// no answer is ever read as another type than the one it names.
template <class Response> void addSecurityHeaders(Response& response) {
    response.append_header("Strict-Transport-Security", "max-age=31536000");
    response.append_header("X-Content-Type-Options", "nosniff");
}

} // namespace fulvane::http
