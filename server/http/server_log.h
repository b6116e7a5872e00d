#pragma once

#include <chrono>
#include <string_view>

namespace fulvane::http {

// One line per request on stderr: never a body, a header or a query, so no
// password or token can reach the log.
void setRequestLogging(bool enabled);
void logRequest(std::string_view method, std::string_view path, int status,
                std::chrono::microseconds elapsed, std::string_view clientAddress);
void logInternalError(std::string_view path, std::string_view what);
void logMessage(std::string_view message);

} // namespace fulvane::http
