#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Registering the club's events: "guardar_evento.php" (the scheduler's
// "Programar evento" form).
void registerEventHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
