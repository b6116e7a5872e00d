#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// "get_plantilla_equipo.php": the club's roster album, one row per player and
// category, in the "status" envelope.
void registerRosterHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
