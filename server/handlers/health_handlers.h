#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// GET health: for a load balancer's check, without a token. It says whether
// the database answers, its schema version and the build's version, and
// nothing else about the club or the machine.
void registerHealthHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
