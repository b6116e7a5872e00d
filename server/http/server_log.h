#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace fulvane::http {

// One line per request on stderr: never a body, a header or a query, so no
// password or token can reach the log; a path that holds a secret is logged
// with the secret masked by the caller. Every value is logged with its
// control characters escaped (escapedForLog), so nothing that came from a
// client can start a line of its own or steer a terminal.
std::string escapedForLog(std::string_view value);
void setRequestLogging(bool enabled);
bool requestLoggingEnabled();
void logRequest(std::string_view method, std::string_view path, int status,
                std::chrono::microseconds elapsed, std::string_view clientAddress);
void logInternalError(std::string_view path, std::string_view what);
void logMessage(std::string_view message);

} // namespace fulvane::http
