#pragma once

#include "store/attendance_records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::exporting {

// What every export file of a month of events shows, whatever its format:
// a title and the same columns in the same order.
struct EventSheet {
    std::string clubName;
    int year;
    unsigned month;
    std::vector<store::ExportedEvent> events; // by day, then pitch, then time
};

// "Rival" is a match's opponent; "Descripción" what any other activity is.
inline constexpr std::array<std::string_view, 10> kEventColumns{
    "Fecha", "Hora",  "Tipo",  "Categoría", "Rival", "Descripción",
    "Cancha", "Lugar", "Estado", "Marcador"};
using EventRow = std::array<std::string, kEventColumns.size()>;

// "marzo de 2025".
std::string monthTitle(int year, unsigned month);
// "Eventos de Club Deportivo Fulvane · marzo de 2025".
std::string sheetTitle(const EventSheet& sheet);

// The cells of one event as text, in kEventColumns' order: the day as
// "yyyy-MM-dd", the time as "HH:mm", the score only once a match started.
EventRow eventCells(const store::ExportedEvent& event);

} // namespace fulvane::exporting
