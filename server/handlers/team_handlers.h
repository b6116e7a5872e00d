#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Teams (clubs) on the platform: "get_equipos.php" (the teams list),
// "agregar_equipo.php" and "crear_equipo.php" (the administrator registers a
// team with its logo as a multipart form) and "eliminar_equipo.php" (the
// administrator archives a team).
void registerTeamHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
