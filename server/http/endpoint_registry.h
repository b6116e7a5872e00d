#pragma once

#include "http/envelope.h"
#include "http/reply.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::http {

struct RequestContext;
struct WarmRequest;

// Answers a request from what is already in memory (a warm cache), on the
// network thread that read it, without handing it to a worker; nothing when
// it cannot (the cache is cold or stale, the request is one it does not
// decide), and the request goes to a worker as usual.
using WarmHandler = std::function<std::optional<Reply>(const WarmRequest&)>;

enum class Method { Get, Post };
enum class Access { Public, Authenticated };
// Json: the body must be a JSON object (or empty); Raw: the handler reads
// `rawBody` itself (multipart uploads, form posts).
enum class BodyKind { Json, Raw };

struct EndpointOptions {
    Access access = Access::Authenticated;
    Envelope envelope = Envelope::Ok;
    BodyKind body = BodyKind::Json;
    // Largest body this endpoint answers; 0 means the server's --max-body.
    // Only raised for uploads, and at most to what the connection reads.
    std::size_t maxBodyBytes = 0;
    // Runs on the small pool kept for password hashing, so that a burst of
    // logins waits there and cannot take every database worker.
    bool hashesPasswords = false;
    // The handler may answer with Reply::waitForNotices (a long poll).
    bool waitsForNotices = false;
    // Tried first for a request with a token its user's recent check
    // vouches for (RecentCallers) that names no club; see WarmHandler.
    WarmHandler warm = nullptr;
};

using Handler = std::function<Reply(RequestContext&)>;

struct Endpoint {
    std::string path;
    Method method;
    EndpointOptions options;
    Handler handler;
};

// The API's endpoints by path below /fulvane_api/ (e.g. "login.php" or
// "infrastructure/get_infrastructure.php"). Handler files add theirs with
// one line each.
class EndpointRegistry {
public:
    void get(std::string path, Handler handler, EndpointOptions options = {});
    void post(std::string path, Handler handler, EndpointOptions options = {});

    struct Lookup {
        const Endpoint* endpoint = nullptr; // the match for path and method
        bool pathKnown = false;             // some method is served at this path
        std::string allowed;                // the methods served there, for "Allow"
    };
    Lookup find(std::string_view path, Method method) const;

private:
    void add(Endpoint endpoint);

    std::map<std::string, std::vector<Endpoint>, std::less<>> byPath_;
};

} // namespace fulvane::http
