#pragma once

#include "store/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

enum class NoticeOrder { NewestFirst, OldestFirst };

// A family notice as the guardian who receives it reads it.
struct FamilyNotice {
    Id id;
    std::optional<Id> codCat; // none: addressed to the whole club
    std::string titulo;
    std::string mensaje;
    std::string tipo;
    std::string createdAt; // "yyyy-MM-dd HH:mm:ss", UTC
    std::optional<Id> codPar; // the match or event it is about, if any
};

// An event as a subscribed calendar shows it.
struct FeedEvent {
    Id codPar;
    std::string tipoEvento;
    std::string nomEqu;
    std::string nomRivalExt;
    std::string lugar;
    std::string fecPar; // local "yyyy-MM-dd HH:mm:ss"
    std::string notas;
    std::string estado;
    std::string nomCat; // empty without a category
    std::int64_t secuencia;
    std::string modifiedAt; // UTC "yyyy-MM-dd HH:mm:ss": the last change, else the creation
    bool cancelado;
};

// Whose events a feed holds: the whole club, or only these categories.
struct FeedScope {
    Id codEqu;
    bool wholeClub;
    std::vector<Id> categories;
};

} // namespace fulvane::store
