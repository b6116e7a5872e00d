#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The club's competitions: "competiciones_listar_por_equipo.php",
// "insertar_competicion.php" (multipart, with its logo),
// "editar_competicion.php" and "eliminar_competicion.php".
void registerCompetitionHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
