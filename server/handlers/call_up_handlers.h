#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The club's events and the call-up of a match: "obtener_partidos.php" (the
// calendar and upcoming events), "obtener_convocados.php" (who is called up)
// and "guardar_convocatoria.php" (the coach's call-up, with a notice to the
// category's families).
void registerCallUpHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
