#pragma once

// Records of the club's structure (categories, their coaches and players, the
// roster) and of call-ups, as the handlers read and write them.
#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

struct CategoryRef {
    Id codCat;
    Id codEqu;
    std::string nomCat;
    // The birth year of its players; none when the category has no year.
    std::optional<std::int64_t> anoCat = std::nullopt;
};

struct CompetitionBadge {
    std::string nomCom;
    std::string fotCom; // file name under uploads/competiciones, empty without a logo
};

struct CategorySummary {
    Id codCat;
    std::string nomCat;
    std::optional<std::int64_t> anoCat;
    std::string colorCat;
    std::vector<CompetitionBadge> competitions; // oldest first
};

struct CategoryPlayer {
    Id codUsu;
    std::string nomUsu;
    Id docUsu;
    std::string nomPos;
    std::string fotUsu;
};

// One player in one category (codCat empty for a player in none), with the
// first guardian's contact and the club's name and logo.
struct RosterEntry {
    Id codUsu;
    std::optional<Id> codCat;
    std::optional<std::string> nomCat;
    std::string nomUsu;
    Id docUsu;
    std::optional<std::string> emaUsu;
    std::string telUsu;
    std::string fecNacUsu;
    std::optional<std::string> nomPos;
    std::optional<std::int64_t> dorsal;
    std::string fotUsu;
    std::optional<std::string> nomAcu;
    std::optional<Id> docAcu;
    std::optional<std::string> emaAcu;
    std::optional<std::string> telAcu;
    std::string nomEqu;
    std::string fotEqu;
};

struct EventFilter {
    Id codEqu;
    std::vector<Id> categories;      // empty: every category
    std::optional<std::string> from; // "yyyy-MM-dd", inclusive
    std::optional<std::string> to;   // "yyyy-MM-dd", inclusive
};

struct EventSummary {
    Id codPar;
    std::string tipoEvento;
    Id codEqu;
    std::string nomEqu;
    std::string nomRivalExt;
    std::string estado;
    std::int64_t marcadorLocal;
    std::int64_t marcadorVis;
    std::string lugar;
    std::optional<Id> codCat;
    std::string fecPar;
    std::string nomCat; // empty without a category
};

struct EventRef {
    Id codPar;
    Id codEqu;
    std::optional<Id> codCat;
    std::string tipoEvento;
    std::string estado;
    std::string nomRivalExt;
    std::string fecPar;
};

struct CalledUpPlayer {
    Id codUsu;
    std::string nomUsu;
    std::string nomPos;
    std::string fotUsu;
    bool presente; // marked present when the match started
};

struct NewFamilyNotice {
    Id codEqu;
    std::optional<Id> codCat;
    std::optional<Id> codPar;
    std::string titulo;
    std::string mensaje;
    std::string tipo;
    Id createdBy;
};

} // namespace fulvane::store
