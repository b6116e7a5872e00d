#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The club's pitches and material under "infrastructure/", in lower-case keys.
void registerInfrastructureHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
