/*
 * Formats log lines and writes them to stderr under one mutex, so lines from different threads do
 * not mix. The switch silences request lines only; internal errors and messages are still written.
 */
#include "http/server_log.h"

#include <atomic>
#include <cstdio>
#include <fmt/format.h>
#include <mutex>

namespace fulvane::http {

namespace {

std::atomic<bool> requestLogging{true};
std::mutex logMutex;

void writeLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::fputs(line.c_str(), stderr);
}

} // namespace

void setRequestLogging(bool enabled) {
    requestLogging = enabled;
}

void logRequest(std::string_view method, std::string_view path, int status,
                std::chrono::microseconds elapsed, std::string_view clientAddress) {
    if (!requestLogging) {
        return;
    }
    // Dividing by 1000.0 keeps the fraction: 1234 microseconds print as 1.2ms.
    writeLine(fmt::format("{} {} {} {:.1f}ms {}\n", method, path, status, elapsed.count() / 1000.0,
                          clientAddress));
}

void logInternalError(std::string_view path, std::string_view what) {
    writeLine(fmt::format("internal error in {}: {}\n", path, what));
}

void logMessage(std::string_view message) {
    writeLine(fmt::format("{}\n", message));
}

} // namespace fulvane::http
