#pragma once

// Records of match day: the call-up candidates with their week's attendance,
// the guardians' directory, a match's live state and its recorded events.
#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

struct CallUpCandidate {
    Id codUsu;
    std::string nomUsu;
    std::string nomPos;
    std::string fotUsu;
    std::int64_t asistenciasSemana;
    Id docUsu;
    // The guardian that an absence message goes to: one with a phone first.
    std::optional<std::string> nomAcudiente;
    std::optional<std::string> telAcudiente;
};

struct GuardianContact {
    Id codUsu;
    std::string nomUsu;
    std::string telUsu;
};

// A match as the live screens and the state machine read it.
struct MatchState {
    Id codPar;
    Id codEqu;
    std::optional<Id> codCat;
    std::string tipoEvento;
    std::string estado; // "PROGRAMADO", "EN_VIVO" or "FINALIZADO"
    std::optional<Id> codUsuCronista;
    std::optional<std::string> horaInicioReal; // UTC "yyyy-MM-dd HH:mm:ss"
    std::int64_t marcadorLocal;
    std::int64_t marcadorVis;
    std::string nomRivalExt;
    std::optional<std::string> horaFinReal; // UTC, once finished
};

struct MatchEvent {
    Id idEvento;
    std::string tipo;
    std::int64_t minuto;
    std::optional<Id> codUsu; // none: the rival team
    std::string descripcion;
    std::optional<std::string> idCliente;
};

struct NewMatchEvent {
    Id codPar;
    std::string tipo;
    std::int64_t minuto;
    std::optional<Id> codUsu;
    std::string descripcion;
    std::optional<std::string> idCliente;
};

// An event the player was called up to, with what the attendance says.
struct CallUpHistoryEntry {
    Id codPar;
    std::string tipoEvento;
    std::string nomRivalExt;
    std::string fecPar;
    bool presente;
    std::optional<std::int64_t> codEstAsi; // the attendance record's status, none without one
};

} // namespace fulvane::store
