#pragma once

#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

// One player's line of a training: 1 present, 2 absent, 3 excused.
struct AttendanceLine {
    Id codUsu;
    std::int64_t codEstAsi;
    std::string excusa; // empty unless excused
};

// The attendance of one category on one day, saved as a whole.
struct TrainingAttendance {
    Id codEqu;
    Id codCat;
    std::string fecha; // "yyyy-MM-dd"
    std::string info;
    Id recordedBy;
    std::vector<AttendanceLine> lines;
};

struct TrainingSummary {
    std::string fecha;
    std::int64_t total;
    std::int64_t asistieron;
    std::int64_t faltaron;
    std::int64_t excusados;
};

struct TrainingAttendanceLine {
    Id codUsu;
    std::string nomUsu;
    std::int64_t estado;
    std::string excusa;
};

// The events of a club in a span of days, as an export file lists them.
struct EventExportFilter {
    Id codEqu;
    std::vector<Id> categories; // empty: every category
    std::string from;           // "yyyy-MM-dd", inclusive
    std::string to;             // "yyyy-MM-dd", inclusive
};

struct ExportedEvent {
    std::string fecPar; // "yyyy-MM-dd HH:mm:ss"
    std::string tipoEvento;
    std::string nomCat;      // empty for an event of no category
    std::string nomRivalExt; // empty when none
    std::string cancha;      // the pitch's name, empty when none was booked
    std::string lugar;
    std::string estado;
    std::int64_t marcadorLocal;
    std::int64_t marcadorVis;
};

} // namespace fulvane::store
