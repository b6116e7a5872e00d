#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// What the dashboards and the board read of the club's matches:
// "get_partidos_activos_club.php" (the club's live matches),
// "get_partido_acudiente.php" (the family's own live match),
// "get_resumen_partido.php" (a match's summary with minutes played and its
// chronicle) and "get_minutos_temporada.php" (a category's season minutes).
void registerMatchBoardHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
