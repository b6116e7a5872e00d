#pragma once

#include "http/lingering_tls_socket.h"
#include "http/server_log.h"

#include <string>
#include <string_view>

namespace fulvane::http {

// RESTinio's logger: passes to the server log what shows a failing client or
// connection (TLS handshakes that fail, time-outs, read and write errors,
// exceptions on the network threads) and nothing else. RESTinio's own lines
// name the connection and the reason; those that could carry a request
// line (method, path and query) are trace lines, which are dropped, except
// the one that reports a time-out.
class NetworkLogger {
public:
    template <class MessageBuilder> void trace(MessageBuilder&& message) const {
        // Time-outs are only reported at trace level; building every trace
        // line to find them is the price, a few formatted lines per request.
        if constexpr (kWithTimeouts) {
            const std::string text = message();
            if (text.ends_with(" timed out")) {
                logMessage("network: " + text);
            }
        }
    }
    template <class MessageBuilder> void info(MessageBuilder&&) const {}
    template <class MessageBuilder> void warn(MessageBuilder&& message) const {
        logMessage("network: " + std::string(message()));
    }
    template <class MessageBuilder> void error(MessageBuilder&& message) const {
        const std::string text = message();
        // A client that closes between two requests without TLS close_notify
        // is how phones and load balancers end keep-alive connections.
        if (text.find("read socket error") != std::string::npos &&
            text.ends_with("parsed bytes: 0")) {
            return;
        }
        // The parser's callbacks fail only on a body past the read limit
        // (or on no memory to hold it); the connection closes next.
        if (text.find("parser error HPE_CB_headers_complete") != std::string::npos ||
            text.find("parser error HPE_CB_body") != std::string::npos) {
            noteBodyPastTheReadLimit();
            logMessage("network: " + text.substr(0, text.find(']') + 1) +
                       " a request body past the read limit: answered 413");
            return;
        }
        logMessage("network: " + text);
    }

private:
    static constexpr bool kWithTimeouts = true;
};

} // namespace fulvane::http
