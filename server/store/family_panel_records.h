#pragma once

// Records of a player's own panel: attendance, matches played and the
// medical file, as the family panel's endpoints read and write them.
#include "store/match_records.h"
#include "store/records.h"

#include <optional>
#include <string>

namespace fulvane::store {

// One training day of the player, as recorded: 1 present, 2 absent,
// 3 excused (with the excuse in `info`).
struct PlayerAttendanceMark {
    std::string fecha;
    Id codCat;
    std::string nomCat;
    std::int64_t codEstAsi;
    std::string info;
};

// A finished match the player was called up to, with its competition.
struct PlayerMatch {
    MatchHeader match;
    std::optional<Id> codCom;
    std::string nomCom; // empty without a competition
    bool presente;
};

// The medical file as stored: sealed with the server's key, never in clear.
struct StoredMedicalFile {
    std::string sealed;
    std::string updatedAt;
};

struct MedicalFileRead {
    std::string nomUsu;
    std::string fecha;
};

} // namespace fulvane::store
