#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A category's training attendance: "guardar_asistencia_masiva.php" (the
// whole training in one go), "get_historial_asistencia.php" (past trainings
// with their totals) and "get_detalle_asistencia.php" (one training's players).
void registerAttendanceHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
