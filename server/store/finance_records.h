#pragma once

#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace fulvane::store {

// Club money, in whole pesos.
struct LedgerMovement {
    std::string tipo; // "ingreso" or "egreso"
    std::int64_t monto;
    std::string concepto;
    std::string fecha;
};

struct ClubLedger {
    // Summed by the database over the whole ledger.
    std::int64_t ingresos;
    std::int64_t gastos;
    std::int64_t balance;                  // ingresos - gastos
    std::vector<LedgerMovement> movements; // the newest ones, newest first
};

// Which movements a page lists; an empty value lists every one.
struct LedgerFilter {
    std::string tipo; // "ingreso", "egreso" or ""
    std::string mes;  // "yyyy-MM" or ""
};

struct LedgerPage {
    std::int64_t total; // movements that match the filter, in all pages
    std::vector<LedgerMovement> movements; // this page's, newest first
};

// Income and expenses of one month of the ledger.
struct LedgerMonth {
    std::string mes; // "yyyy-MM"
    std::int64_t ingresos;
    std::int64_t gastos;
};

struct FinancePlayer {
    std::string nomUsu;
    Id docUsu;
};

struct PlayerAccount {
    std::string nomUsu;
    Id docUsu;
    std::int64_t totalPagado;
    std::int64_t totalPendiente;
};

struct NewCharge {
    Id codEqu;
    Id codUsu;
    std::string concepto;
    std::int64_t monto;
    std::string fecha;
};

struct ChargeRow {
    Id idObligacion;
    std::string concepto;
    std::int64_t monto;
    std::string fecha;
    std::string estado; // "pendiente" or "pagado"
    std::optional<std::string> fechaPago; // when its payment was approved
};

struct ChargeRef {
    Id idObligacion;
    Id codEqu;
    Id codUsu;
    std::string concepto;
    std::int64_t monto;
    std::string estado;
};

// Who a document number names.
struct PersonRef {
    Id codUsu;
    Id codRol;
    std::optional<Id> codEqu;
};

struct GuardianChild {
    Id codUsu;
    std::string nomUsu;
    Id docUsu;
    std::string nomEqu;
    std::optional<std::string> nomCat;
    std::int64_t saldoPendiente;
};

// The gateway secrets as stored: sealed (domain::SecretSealer), never clear.
struct SealedGatewayCredentials {
    Id codEqu;
    std::string publicKey;
    std::string sealedEventsSecret;
    std::string sealedIntegritySecret;
};

struct PaymentAttempt {
    Id id;
    Id idObligacion;
    Id codEqu;
    std::string referencia;
    std::int64_t monto;
    std::string estado; // "pendiente", "aprobado" or "rechazado"
    std::optional<std::string> transactionId;
    std::string concepto;
    std::string chargeEstado;
    bool anulado;    // void: another payment of the charge was approved
    bool duplicado;  // approved by the gateway, but kept as a duplicate to refund
};

// Money the gateway approved for a charge that was already paid (or through
// one of its void links): the club owes it back to the family.
struct DuplicatePayment {
    Id id;
    std::string nomUsu; // the player whose charge it was
    std::string concepto;
    std::int64_t monto;
    std::string fecha; // when it was approved
    std::string referencia;
    std::string transactionId;
};

// Pitches and material.
struct Pitch {
    Id idCancha;
    Id codEqu;
    std::string nombre;
    std::string ubicacion;
    std::string estado;
    std::string colorHex;
    std::vector<std::string> horarios;
};

struct Material {
    Id idMaterial;
    Id codEqu;
    std::string nombre;
    std::int64_t stockActual;
    std::int64_t stockTotal;
    std::string colorHex;
    std::string icono;
};

// Units of a material that came in or went out, and the count at hand after.
struct MaterialMovement {
    Id id;
    Id idMaterial;
    std::string tipo; // "ingreso" or "egreso"
    std::int64_t cantidad;
    std::int64_t stockActual;
    std::optional<Id> codUsu;
    std::string responsable; // the name of who recorded it, empty once removed
    std::string fecha;       // the club's local date and time
};

struct InfrastructureCounts {
    std::int64_t canchas;
    std::int64_t materiales; // units owned, all kinds together
};

} // namespace fulvane::store
