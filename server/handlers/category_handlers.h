#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A club's categories: "categoria_listar_por_equipo.php" (the grid of
// categories, also read by the attendance history and the competitions
// screen), "categorias_listar.php" (the event form's short list),
// "categoria_crear_y_asignar_formadores.php" and "formadores_mi_equipo.php"
// (the coaches the category form offers).
void registerCategoryHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
