#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Requests about accounts that the club's staff decide: sign-ups from the
// public page ("obtener_solicitudes.php", "procesar_solicitud.php") and
// deletion requests ("api_solicitar_eliminacion.php" from the user,
// "obtener_solicitudes_eliminacion.php" and "procesar_eliminacion.php" for
// the manager and the administrator).
void registerAccountRequestHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
