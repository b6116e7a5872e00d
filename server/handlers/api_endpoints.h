#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Every endpoint of the API; one line per group of endpoints.
void registerApiEndpoints(http::EndpointRegistry& api);

} // namespace fulvane::handlers
