#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Lists every club shares: "get_roles.php" and "positions.php".
void registerReferenceHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
