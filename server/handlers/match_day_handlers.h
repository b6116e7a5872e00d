#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Preparing a match: "obtener_jugadores_categoria.php" (the call-up
// candidates with this week's attendances), "obtener_acudientes.php" (the
// category's guardians with their phones, for the staff) and
// "get_convocatorias.php" (a player's call-up history).
void registerMatchDayHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
