/*
 * Turns a stored event into the texts of one export row, and a month into its titles, so that the
 * formats share one wording. The functions keep no state; codes they don't know fall back to a
 * general word.
 */
#include "export/event_sheet.h"

namespace fulvane::exporting {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

std::string readableType(std::string_view tipo) {
    if (tipo == "PARTIDO") {
        return "Partido";
    }
    if (tipo == "ENTRENAMIENTO") {
        return "Entrenamiento";
    }
    return "Otro";
}

std::string readableState(std::string_view estado) {
    if (estado == "EN_VIVO") {
        return "En vivo";
    }
    if (estado == "FINALIZADO") {
        return "Finalizado";
    }
    return "Programado";
}

} // namespace

std::string monthTitle(int year, unsigned month) {
    // The range test guards the index: month 3 reads entry 2, "marzo", while 0 or 13 gives "? de
    // 2025".
    const auto name = month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string_view("?");
    return std::string(name) + " de " + std::to_string(year);
}

std::string sheetTitle(const EventSheet& sheet) {
    return "Eventos de " + sheet.clubName + " · " + monthTitle(sheet.year, sheet.month);
}

EventRow eventCells(const store::ExportedEvent& event) {
    const std::string day = event.fecPar.substr(0, 10);
    // From "2025-03-14 18:30" the day is the first 10 characters and the time the 5 from offset
    // 11. Under 16 characters the time stays empty; without that test, substr would throw on a
    // bare day.
    const std::string time = event.fecPar.size() >= 16 ? event.fecPar.substr(11, 5) : "";
    const bool match = event.tipoEvento == "PARTIDO";
    const bool started = match && event.estado != "PROGRAMADO";
    // The form stores a match's rival and another activity's description
    // in the same field; a training has neither.
    const bool activity = !match && event.tipoEvento != "ENTRENAMIENTO";
    // The order must follow kEventColumns, since cells are matched to headings by position alone.
    return {day,
            time,
            readableType(event.tipoEvento),
            event.nomCat,
            match ? event.nomRivalExt : std::string(),
            activity ? event.nomRivalExt : std::string(),
            event.cancha,
            event.lugar,
            readableState(event.estado),
            started
                ? std::to_string(event.marcadorLocal) + " - " + std::to_string(event.marcadorVis)
                : std::string()};
}

} // namespace fulvane::exporting
