#pragma once

// Records of competitions, of the club's live matches and of finished
// matches' summaries, as the handlers read and write them.
#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

struct Competition {
    Id codCom;
    Id codEqu;
    std::optional<Id> codCat;
    std::string nomCom;
    std::string orgCom;
    std::string infCom;
    std::string fotCom; // file name under uploads/competiciones, empty without a logo
    std::optional<std::string> nomCat;
    std::optional<std::int64_t> anoCat;
};

struct CompetitionText {
    std::string nomCom;
    std::string orgCom;
    std::string infCom;
};

// A match of the club being played now, or one that has been played.
struct MatchHeader {
    Id codPar;
    Id codEqu;
    std::optional<Id> codCat;
    std::string nomCat; // empty without a category
    std::string nomEqu;
    std::string nomRivalExt;
    std::string estado;
    std::int64_t marcadorLocal;
    std::int64_t marcadorVis;
    std::string nomCancha; // the pitch's name, else the place written on the event
    std::optional<Id> codUsuCronista;
    std::string fecPar;
    std::optional<std::string> horaInicioReal;
    std::optional<std::string> horaFinReal;
};

// One recorded event of a match; codUsu is none (or 0) for the rival.
struct MatchLogEntry {
    Id idEvento;
    std::string tipo;
    std::int64_t minuto;
    std::optional<Id> codUsu;
    std::string nomUsu; // empty for the rival or a removed user
    std::string descripcion;
};

} // namespace fulvane::store
