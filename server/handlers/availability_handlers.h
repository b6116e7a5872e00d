#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Whether each player will come to an event: the family's answer
// ("disponibilidad_guardar.php") and the event's answers
// ("disponibilidad_evento.php").
void registerAvailabilityHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
