#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Notices to the players' families: "enviar_notificacion.php" (staff send
// one to a category or the whole club), "obtener_notificaciones.php" (a
// guardian reads theirs) and "esperar_notificaciones.php" (a guardian's app
// waits for the next ones, answered as soon as one exists).
void registerFamilyNoticeHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
