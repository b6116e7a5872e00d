#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The live match and its state machine, PROGRAMADO → EN_VIVO → FINALIZADO:
// "iniciar_partido.php", "get_partido_envivo.php" (what the families poll),
// "registrar_evento_vivo.php" (stored once per client id, the score derived
// from the stored events) and "finalizar_partido.php".
void registerLiveMatchHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
