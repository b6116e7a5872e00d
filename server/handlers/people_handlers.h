#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Staff register people: "acudientes_listar.php" (the guardian search of the
// registration form), "registro_usuario.php" (players and family members) and
// "registro_personal.php" (staff), both multipart forms with an optional photo.
void registerPeopleHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
