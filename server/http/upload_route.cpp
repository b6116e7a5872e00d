#include "http/upload_route.h"

#include "http/envelope.h"
#include "http/server_log.h"

#include <optional>

namespace fulvane::http {

namespace {

using Clock = std::chrono::steady_clock;

// Stored names are never reused for other content, so a day is safe; the app
// adds "?v=" to addresses that must show a changed photo at once. Club and
// competition logos are public by nature and may sit in shared caches; photos
// of people (most of them minors) and anything else may be kept only by the
// device that asked.
constexpr const char* kPublicCacheControl = "public, max-age=86400";
constexpr const char* kPrivateCacheControl = "private, max-age=86400";

const char* cacheControlFor(std::string_view relative) {
    return relative.starts_with("equipos/") || relative.starts_with("competiciones/")
               ? kPublicCacheControl
               : kPrivateCacheControl;
}

void logAnswer(const restinio::request_handle_t& request, int status, Clock::time_point started) {
    logRequest(std::string(request->header().method().c_str()), request->header().path(), status,
               std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started),
               request->remote_endpoint().address().to_string());
}

restinio::request_handling_status_t refuse(const restinio::request_handle_t& request, int status,
                                           const char* reason, std::string_view message,
                                           Clock::time_point started) {
    auto response = request->create_response(restinio::http_status_line_t{
        restinio::http_status_code_t{static_cast<std::uint16_t>(status)}, reason});
    response.append_header(restinio::http_field::content_type, "application/json; charset=utf-8");
    response.append_header(restinio::http_field::cache_control, "no-store");
    if (status == 405) {
        response.append_header(restinio::http_field::allow, "GET");
    }
    response.set_body(errorBody(Envelope::Ok, message).dump());
    response.done();
    logAnswer(request, status, started);
    return restinio::request_accepted();
}

} // namespace

restinio::request_handling_status_t serveUpload(const restinio::request_handle_t& request,
                                                const UploadFolder& folder,
                                                std::string_view relative,
                                                Clock::time_point started) {
    if (request->header().method() != restinio::http_method_get()) {
        return refuse(request, 405, "Method Not Allowed", "Método no permitido.", started);
    }
    const auto file = folder.find(relative);
    if (!file) {
        return refuse(request, 404, "Not Found", "Archivo no encontrado.", started);
    }
    std::optional<restinio::sendfile_t> body;
    try {
        body.emplace(restinio::sendfile(file->path.string()));
    } catch (const std::exception&) {
        // Removed between the lookup and the opening.
        return refuse(request, 404, "Not Found", "Archivo no encontrado.", started);
    }
    request->create_response()
        .append_header(restinio::http_field::content_type, file->contentType)
        .append_header(restinio::http_field::cache_control, cacheControlFor(relative))
        .append_header("X-Content-Type-Options", "nosniff")
        .set_body(std::move(*body))
        .done();
    logAnswer(request, 200, started);
    return restinio::request_accepted();
}

} // namespace fulvane::http
