#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The players of a category: "jugadores_por_equipo_categoria.php" lists them,
// "asociar_jugador_categoria.php" and "usuario_categoria_eliminar.php" link and
// unlink a player of the club, and "crear_jugador.php" (a form post) creates a
// new player inside a category.
void registerPlayerHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
