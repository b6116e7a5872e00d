#pragma once

#include "domain/login_throttle.h"
#include "http/caller.h"
#include "http/json.h"
#include "store/records.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace fulvane::store {
class Stores;
class NoticeSignal;
} // namespace fulvane::store
namespace fulvane::domain {
class PasswordHasher;
class SecretSealer;
} // namespace fulvane::domain

namespace fulvane::http {

class TokenService;
class RecentCallers;

// What handlers share for the life of the server.
struct ServerServices {
    const domain::PasswordHasher& hasher;
    const TokenService& tokens;
    domain::LoginThrottlePolicy loginThrottle;
    std::string uploadsDir; // where uploaded photos, logos and videos are stored
    // Wakes the requests waiting for a club's family notices; the notice
    // store publishes to it when it commits a notice.
    store::NoticeSignal& notices;
    // Seals and opens the clubs' gateway secrets.
    const domain::SecretSealer& sealer;
    std::string paymentRedirectUrl;
    // The callers the workers confirmed in the last second, which the
    // answers of warm caches trust.
    RecentCallers& recentCallers;
};

// A request answered on a network thread (EndpointOptions::warm): the
// caller as a worker read it within the last second, and the URL's query.
struct WarmRequest {
    const store::CallerRecord& caller;
    const std::map<std::string, std::string>& query;
};

// One request as a handler sees it.
struct RequestContext {
    Json body = Json::object(); // the parsed JSON object of a JSON POST, else empty
    std::string rawBody;
    std::string contentType; // the request's "Content-Type", for `rawBody` readers
    std::map<std::string, std::string> query;
    std::string clientAddress;
    std::string cookie;           // the "Cookie" header (the public sign-up page's token)
    std::optional<Caller> caller; // set for every endpoint that requires a token
    store::Stores& stores;        // the worker's stores, one per domain
    const ServerServices& services;
    // Set when a request that waited for notices runs again: the moment its
    // wait ends.
    std::optional<std::chrono::steady_clock::time_point> waitDeadline = std::nullopt;
    std::string ifNoneMatch = {}; // the "If-None-Match" header

    const Caller& who() const { return *caller; }
};

} // namespace fulvane::http
