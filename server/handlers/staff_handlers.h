#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A club's coaching staff: "get_staff.php" (the coaches with the club's name
// and logo) and "get_categorias_formador.php" (the categories a coach leads).
void registerStaffHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
