/*
 * Stores endpoints grouped by path and looks them up by path and method. Lookups hand out pointers
 * into the stored lists, so registration has to be finished before results are held: adding a
 * method to a path can move its endpoints.
 */
#include "http/endpoint_registry.h"

#include <stdexcept>

namespace fulvane::http {

void EndpointRegistry::get(std::string path, Handler handler, EndpointOptions options) {
    add({std::move(path), Method::Get, options, std::move(handler)});
}

void EndpointRegistry::post(std::string path, Handler handler, EndpointOptions options) {
    add({std::move(path), Method::Post, options, std::move(handler)});
}

void EndpointRegistry::add(Endpoint endpoint) {
    auto& endpoints = byPath_[endpoint.path];
    for (const Endpoint& existing : endpoints) {
        if (existing.method == endpoint.method) {
            // A duplicate path and method is a programming error, so it throws instead of
            // replacing the first handler.
            throw std::logic_error("endpoint registered twice: " + endpoint.path);
        }
    }
    endpoints.push_back(std::move(endpoint));
}

EndpointRegistry::Lookup EndpointRegistry::find(std::string_view path, Method method) const {
    Lookup lookup;
    const auto found = byPath_.find(path);
    if (found == byPath_.end()) {
        return lookup;
    }
    lookup.pathKnown = true;
    // The loop goes on after a match so that the allowed list is complete, for example "GET,
    // POST".
    for (const Endpoint& endpoint : found->second) {
        if (!lookup.allowed.empty()) {
            lookup.allowed += ", ";
        }
        lookup.allowed += endpoint.method == Method::Get ? "GET" : "POST";
        if (endpoint.method == method) {
            lookup.endpoint = &endpoint;
        }
    }
    return lookup;
}

} // namespace fulvane::http
