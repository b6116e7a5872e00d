/*
 * Formats log lines and writes them to stderr. The three log functions escape the text they are
 * given, add the newline themselves and pass the finished line to writeLine, whose mutex keeps
 * lines from different threads apart. The request logging switch silences logRequest only; errors
 * and messages are still written.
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

std::string escapedForLog(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        // C1 controls, as UTF-8 (U+0080 to U+009F), act on terminals too.
        const bool c1 = byte == 0xC2 && i + 1 < value.size() &&
                        static_cast<unsigned char>(value[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(value[i + 1]) <= 0x9F;
        // A newline comes out as the four characters \x0a.
        if (byte < 0x20 || byte == 0x7F) {
            out += fmt::format("\\x{:02x}", byte);
        } else if (c1) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(value[++i]));
        } else if (byte == '\\') {
            // Doubled, so that a literal \x0a in the input stays distinguishable from an escaped
            // newline.
            out += "\\\\";
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

void setRequestLogging(bool enabled) {
    requestLogging = enabled;
}

bool requestLoggingEnabled() {
    return requestLogging.load(std::memory_order_relaxed);
}

void logRequest(std::string_view method, std::string_view path, int status,
                std::chrono::microseconds elapsed, std::string_view clientAddress) {
    if (!requestLogging) {
        return;
    }
    writeLine(fmt::format("{} {} {} {:.1f}ms {}\n", escapedForLog(method), escapedForLog(path),
                          status, elapsed.count() / 1000.0, escapedForLog(clientAddress)));
}

void logInternalError(std::string_view path, std::string_view what) {
    writeLine(fmt::format("internal error in {}: {}\n", escapedForLog(path), escapedForLog(what)));
}

void logMessage(std::string_view message) {
    writeLine(fmt::format("{}\n", escapedForLog(message)));
}

} // namespace fulvane::http
