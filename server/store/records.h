#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

using Id = std::int64_t;

struct Role {
    Id codRol;
    std::string nomRol;
};

struct Position {
    Id codPos;
    std::string nomPos;
};

struct Credentials {
    Id codUsu;
    std::string passHash;
    std::int64_t tokenVersion = 0; // what a token issued now is issued against
    // The password was stored before the ends of every password were
    // trimmed, and may still hold a space at an end.
    bool mayHoldEdgeSpaces = false;
};

// Who a verified token speaks for, as the database says now.
struct CallerRecord {
    Id codUsu;
    Id codRol;
    std::optional<Id> codEqu;
    std::int64_t tokenVersion = 0; // a token issued against another is void
};

// The login's view of a user: every field the app's user record carries.
struct UserProfile {
    Id codUsu;
    Id docUsu;
    std::string nomUsu;
    std::string emaUsu;
    std::string fecNacUsu;
    Id codRol;
    std::string nomRol;
    std::optional<Id> codEqu;
    std::string nomEqu;
    std::string fotUsu;
    std::optional<Id> codPos;
    std::string nomPos;
    std::int64_t goles;
    std::vector<Id> categorias;
    std::string vidEqu;
};

struct NewClub {
    std::string nomEqu;
    std::int64_t nitEqu = 0;
    std::string repEqu;
    std::string lugEqu;
    std::string anoCreEqu;
    // An IANA zone name; the column's default (America/Bogota) when empty.
    std::string zonaHoraria = {};
};

struct NewUser {
    Id docUsu;
    std::string nomUsu;
    std::optional<std::string> emaUsu;
    std::optional<std::string> passHash;
    Id codRol;
    std::optional<Id> codEqu;
    std::string fecNacUsu;
    std::string telUsu;
    std::optional<Id> codPos;
    std::optional<std::int64_t> dorsal;
};

struct NewCategory {
    Id codEqu;
    std::string nomCat;
    std::int64_t anoCat;
    std::string colorCat;
};

struct NewCompetition {
    Id codEqu;
    std::optional<Id> codCat;
    std::string nomCom;
    std::string orgCom;
    std::string infCom;
};

struct NewEvent {
    Id codEqu;
    std::optional<Id> codCat;
    std::optional<Id> codCom;
    std::string tipoEvento;
    std::optional<std::string> nomRivalExt;
    std::string lugar;
    std::string fecPar;
    std::optional<std::string> notas;
    std::optional<Id> codUsuCronista;
    std::optional<Id> createdBy;
};

// A banner the platform administrator publishes for some roles until it
// expires.
struct NewAnnouncement {
    std::string titulo;
    std::string mensaje;
    std::string tipoAlerta;
    std::string expiresAt; // local "yyyy-MM-dd HH:mm:ss"
    Id createdBy;
    std::vector<Id> roles;
};

struct Announcement {
    Id id;
    std::string tipoAlerta;
    std::string titulo;
    std::string mensaje;
    std::optional<std::string> expiresAt;
};

// A club as the teams list shows it.
struct Team {
    Id codEqu;
    std::string nomEqu;
    std::string fotEqu; // relative to the uploads folder, or "default.png"
    std::int64_t nitEqu;
    std::string repEqu;
    std::string lugEqu;
    std::string anoCreEqu;
    std::string zonaHoraria;
};

// An active coach of a club, with the club's name and logo that the staff
// album shows on its club card.
struct StaffMember {
    Id codUsu;
    std::string nomUsu;
    Id docUsu;
    std::string emaUsu;
    std::string fotUsu;
    std::string nomEqu;
    std::string fotEqu;
};

} // namespace fulvane::store
