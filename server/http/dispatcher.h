#pragma once

#include "http/reply.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::store {
class Stores;
}

namespace fulvane::http {

struct Endpoint;
struct ServerServices;

struct IncomingRequest {
    std::string body;
    std::map<std::string, std::string> query;
    std::string authorization; // the "Authorization" header, empty when absent
    std::string contentType;   // the "Content-Type" header, empty when absent
    std::string clientAddress;
    std::optional<std::chrono::steady_clock::time_point> waitDeadline; // see RequestContext
    std::string ifNoneMatch; // the "If-None-Match" header, empty when absent
    std::string cookie; // the "Cookie" header, empty when absent
};

// Runs one request on a worker thread: reads the body, checks the token and
// the club the request names, calls the handler and turns every failure into
// the endpoint's JSON error.
Reply dispatch(const Endpoint& endpoint, IncomingRequest request, store::Stores& stores,
               const ServerServices& services);

// Answers a request on the network thread through the endpoint's warm
// handler when its token is valid, its user was confirmed by the database
// within the last second and the request names no club (that check stays
// with the workers); nothing when any of it is missing.
std::optional<Reply> answerWarm(const Endpoint& endpoint, std::string_view authorization,
                                const std::map<std::string, std::string>& query,
                                const ServerServices& services);

} // namespace fulvane::http
