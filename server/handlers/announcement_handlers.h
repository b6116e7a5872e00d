#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The platform's banners: "obtener_anuncios_activos.php" (the feed every
// dashboard loads) and "crear_anuncio_global.php" (the administrator
// publishes one).
void registerAnnouncementHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
