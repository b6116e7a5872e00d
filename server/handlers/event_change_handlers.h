#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Changing and cancelling the club's events, their history, and the
// reminders staff schedule for them: "editar_evento.php",
// "cancelar_evento.php", "historial_evento.php", "programar_recordatorio.php",
// "recordatorios_evento.php", "eliminar_recordatorio.php".
void registerEventChangeHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
