/*
 * Serves stored uploads over HTTP, whole or as one byte range. serveUpload checks the method, lets
 * UploadFolder resolve the name, opens the file and has readRange judge the Range header against
 * the file's size. The outcome is a 200 with the whole file, a 206 with a part, a 416 for a range
 * outside the file, or a 405 or 404 through refuse(). Each of these paths sends one response and
 * logs it once, with the time elapsed since `started`.
 */
#include "http/upload_route.h"

#include "http/envelope.h"
#include "http/security_headers.h"
#include "http/server_log.h"

#include <algorithm>
#include <cstdint>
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

// `relative` still begins with its sub-folder, and the slash in each prefix makes the whole folder
// name count. A folder not listed here falls to the private policy, so a new one is not shared by
// caches until it is added.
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
    addSecurityHeaders(response);
    // A 405 answer has to name the methods that are allowed.
    if (status == 405) {
        response.append_header(restinio::http_field::allow, "GET");
    }
    response.set_body(errorBody(Envelope::Ok, message).dump());
    response.done();
    logAnswer(request, status, started);
    return restinio::request_accepted();
}

// A single "bytes=first-last", "bytes=first-" or "bytes=-suffix" range of a
// file of `total` bytes, as [offset, size); none for anything else, which
// is served whole (RFC 9110 lets a server ignore ranges it does not serve).
struct ByteRange {
    // Only meaningful to the caller when readRange returns Part.
    std::uint64_t offset;
    std::uint64_t size;
};
enum class RangeVerdict { Whole, Part, Unsatisfiable };

// Accepts digits only, so a sign or a space makes it fail. Nineteen digits reach at most
// 9999999999999999999, which fits in 64 unsigned bits, so the multiplication below cannot
// overflow; a longer number is refused even if leading zeros pad it.
bool parseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.size() > 19) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + std::uint64_t(c - '0');
    }
    return true;
}

// Sorts a Range header into three cases: malformed or unsupported ones give Whole, well-formed
// ones that miss the file give Unsatisfiable, the rest give Part with `range` filled. For a file
// of 1000 bytes, "bytes=200-299" gives offset 200 and size 100, and "bytes=1000-" is
// unsatisfiable.
RangeVerdict readRange(std::string_view header, std::uint64_t total, ByteRange& range) {
    constexpr std::string_view kUnit = "bytes=";
    if (!header.starts_with(kUnit)) {
        return RangeVerdict::Whole;
    }
    header.remove_prefix(kUnit.size());
    const auto dash = header.find('-');
    // A comma means several ranges, which would need a multipart answer, so the file is sent
    // whole.
    if (dash == std::string_view::npos || header.find(',') != std::string_view::npos) {
        return RangeVerdict::Whole;
    }
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    const auto firstText = header.substr(0, dash);
    const auto lastText = header.substr(dash + 1);
    if (firstText.empty()) {
        if (!parseNumber(lastText, last) || last == 0) {
            return RangeVerdict::Whole;
        }
        // A suffix counts from the end: "bytes=-300" of 1000 bytes gives offset 700 and size 300.
        // Capping at `total` keeps the subtraction from wrapping below zero, so "bytes=-5000"
        // yields the whole file as a part.
        const std::uint64_t size = std::min(last, total);
        range = {total - size, size};
        return total == 0 ? RangeVerdict::Unsatisfiable : RangeVerdict::Part;
    }
    if (!parseNumber(firstText, first)) {
        return RangeVerdict::Whole;
    }
    if (lastText.empty()) {
        // An empty file has no last byte, and total - 1 would wrap around; with 0 here the check
        // on `first` below reports it as unsatisfiable.
        last = total == 0 ? 0 : total - 1;
    } else if (!parseNumber(lastText, last) || last < first) {
        return RangeVerdict::Whole;
    }
    // Must come before the next step: past it `total` is at least 1, so total - 1 cannot wrap.
    if (first >= total) {
        return RangeVerdict::Unsatisfiable;
    }
    // An end beyond the file is cut, not refused: "bytes=900-5000" of 1000 bytes becomes offset
    // 900 and size 100. Both ends are inclusive, hence the + 1.
    last = std::min(last, total - 1);
    range = {first, last - first + 1};
    return RangeVerdict::Part;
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
    // An optional, because the file is opened inside the try block but used after it.
    std::optional<restinio::sendfile_t> body;
    try {
        body.emplace(restinio::sendfile(file->path.string()));
    } catch (const std::exception&) {
        // Removed between the lookup and the opening.
        return refuse(request, 404, "Not Found", "Archivo no encontrado.", started);
    }
    // Videos are played and sought by ranges; pictures ask for none.
    const std::uint64_t total = body->meta().file_total_size();
    ByteRange range{0, total};
    // Without a Range header the text is empty, lacks the "bytes=" unit and so reads as Whole.
    const auto verdict =
        readRange(request->header().get_field_or(restinio::http_field::range, ""), total, range);
    if (verdict == RangeVerdict::Unsatisfiable) {
        auto response = request->create_response(restinio::http_status_line_t{
            restinio::http_status_code_t{416}, "Range Not Satisfiable"});
        response.append_header(restinio::http_field::content_type,
                               "application/json; charset=utf-8");
        // The asterisk form tells the client the real size, so it can ask again with a range that
        // fits.
        response.append_header(restinio::http_field::content_range,
                               "bytes */" + std::to_string(total));
        addSecurityHeaders(response);
        response.set_body(errorBody(Envelope::Ok, "Rango no disponible.").dump());
        response.done();
        logAnswer(request, 416, started);
        return restinio::request_accepted();
    }
    const bool part = verdict == RangeVerdict::Part;
    auto response = part ? request->create_response(restinio::http_status_line_t{
                               restinio::http_status_code_t{206}, "Partial Content"})
                         : request->create_response();
    response.append_header(restinio::http_field::content_type, file->contentType)
        .append_header(restinio::http_field::cache_control, cacheControlFor(relative))
        .append_header(restinio::http_field::accept_ranges, "bytes");
    addSecurityHeaders(response);
    // The header and the bytes sent must describe the same span. Content-Range names the last byte
    // inclusively, so offset 200 and size 100 of 1000 is written "bytes 200-299/1000".
    if (part) {
        response.append_header(restinio::http_field::content_range,
                               "bytes " + std::to_string(range.offset) + "-" +
                                   std::to_string(range.offset + range.size - 1) + "/" +
                                   std::to_string(total));
        body->offset_and_size(range.offset, range.size);
    }
    // `body` is moved from here and must not be used afterwards; the log line needs only the
    // request and the verdict.
    response.set_body(std::move(*body)).done();
    logAnswer(request, part ? 206 : 200, started);
    return restinio::request_accepted();
}

} // namespace fulvane::http
