#pragma once

#include "store/records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fulvane::store {

// An event with everything its changes, cancellation and notices read.
struct EventDetails {
    Id codPar;
    Id codEqu;
    std::optional<Id> codCat;
    std::string nomCat; // empty without a category
    std::string tipoEvento;
    std::optional<std::string> nomRivalExt;
    std::string lugar;
    std::string fecPar; // local "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> notas;
    std::string estado;
    bool cancelado;
    std::string motivoCancelacion;
};

// What an edit leaves in the event's fields; absent texts are cleared.
struct EventFields {
    std::string fecPar;
    std::string lugar;
    std::optional<std::string> nomRivalExt;
    std::optional<std::string> notas;
};

// One line of an event's history: a field changed, or the cancellation.
struct EventChange {
    Id id;
    std::string accion; // "cambio" or "cancelacion"
    std::string campo;
    std::optional<std::string> antes;
    std::optional<std::string> despues;
    std::optional<Id> changedBy;
    std::string nomUsu; // who changed it; empty when the account is gone
    std::string changedAt; // UTC "yyyy-MM-dd HH:mm:ss"
};

struct NewReminder {
    Id codPar;
    std::int64_t minutosAntes;
    std::string mensaje;
    std::int64_t sendAt; // seconds since the epoch
    Id createdBy;
};

struct Reminder {
    Id id;
    Id codPar;
    std::int64_t minutosAntes;
    std::string mensaje;
    std::int64_t sendAt;
    std::optional<std::string> sentAt; // UTC, once an instance claimed it
    std::optional<std::string> resultado; // "enviado" or "omitido"
    std::optional<Id> createdBy;
};

// A player expected at an event with the family's answer (estado 0: none).
struct AvailabilityLine {
    Id codUsu;
    std::string nomUsu;
    std::int64_t estado;
    std::string motivo;
    std::optional<Id> answeredBy;
    std::string nomRespondio;
    std::string answeredAt; // UTC; empty without an answer
};

} // namespace fulvane::store
