/*
 * Serves a club's treasury: the movement ledger with its totals, the players' accounts, new
 * charges and the keys of the payment gateway. A request is first tied to one club and checked by
 * requireTreasurer, and the store is read or written after that. GET handlers take the club from
 * codEqu in the query, POST handlers from cod_equipo in the body, and both writes run inside a
 * transaction. The handlers keep no state of their own between requests. The charges created here
 * and the keys saved here are what createPaymentLink and receiveGatewayEvent later work from.
 */
#include "handlers/finance_handlers.h"

#include "domain/money.h"
#include "domain/roles.h"
#include "domain/secret_sealing.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/stores.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace fulvane::handlers {

using http::Json;

namespace {

// Counted in characters after trimming, not in bytes, so accented letters cost the same as plain
// ones; see requireTrimmed.
constexpr std::size_t kMaxConceptLength = 150;
// The desk lists the latest movements only ("Últimos Movimientos"); the
// totals cover the whole ledger, summed by the database, so a club with
// years of movements still answers at once.
constexpr int kLatestMovements = 200;
constexpr std::size_t kMaxGatewayKeyLength = 200;
// "Ver todo": every movement, a page at a time.
constexpr int kMovementsPerPage = 50;
// Six digits long, which requirePage relies on when it refuses longer texts before converting
// them. Raise both together.
constexpr std::int64_t kMaxPage = 100000;

// The rows of the desk and of "Ver todo" alike.
Json movementRows(const std::vector<store::LedgerMovement>& movements) {
    // Starts as an array, so a club without movements yields [] and not null.
    Json rows = Json::array();
    for (const auto& movement : movements) {
        rows.push_back({{"tipo", movement.tipo},
                        {"monto", movement.monto},
                        {"concepto", movement.concepto},
                        {"fecha", movement.fecha}});
    }
    return rows;
}

// Turns the query into an object, so the field helpers that read a JSON body can read a GET
// request too. Without parameters it is an empty object, on which find still works.
Json queryJson(const http::RequestContext& request) {
    Json query = Json::object();
    for (const auto& [key, value] : request.query) {
        query[key] = value;
    }
    return query;
}

// Money and the gateway: the manager of the club, or the administrator.
store::Id requireTreasurer(const http::RequestContext& request, store::Id club) {
    // The role comes first, then the club, so a player or guardian is refused whatever club the
    // request names. The checked id is returned so that callers can take the club straight from
    // this call.
    request.who().requireRole({domain::kManager, domain::kAdministrator});
    request.who().requireClub(club);
    return club;
}

// For the GET handlers that need nothing from the query but the club; getAllMovements builds the
// query itself because it also reads the filter and the page.
store::Id queriedClub(const http::RequestContext& request) {
    return requireTreasurer(request, http::requireId(queryJson(request), "codEqu"));
}

// Money the gateway approved twice for one charge: owed back to families,
// so it is listed apart and never counted in the balance.
void addDuplicatePayments(http::RequestContext& request, store::Id club, Json& body) {
    // Both fields are written even when there is nothing to refund: duplicados as [] and
    // duplicados_total as 0. The sum is in pesos, since receiveGatewayEvent divides the gateway's
    // cents by 100 before recording a duplicate.
    Json rows = Json::array();
    std::int64_t total = 0;
    for (const auto& duplicate : request.stores.finances.listDuplicatePayments(club)) {
        total += duplicate.monto;
        rows.push_back({{"nomUsu", duplicate.nomUsu},
                        {"concepto", duplicate.concepto},
                        {"monto", duplicate.monto},
                        {"fecha", duplicate.fecha},
                        {"referencia", duplicate.referencia},
                        {"transaccion", duplicate.transactionId}});
    }
    body["duplicados"] = std::move(rows);
    body["duplicados_total"] = total;
}

http::Reply getFinances(http::RequestContext& request) {
    const store::Id club = queriedClub(request);
    const auto ledger = request.stores.finances.clubLedger(club, kLatestMovements);
    // The totals are set to 0 here so the reply has the same fields as a full one. Duplicates are
    // still added, because they are listed apart from the ledger and may exist without any
    // movement.
    if (ledger.movements.empty()) {
        Json body = http::statusEmpty("No hay movimientos registrados.");
        body["balance"] = 0;
        body["ingresos"] = 0;
        body["gastos"] = 0;
        addDuplicatePayments(request, club, body);
        return http::answer(std::move(body));
    }
    Json rows = movementRows(ledger.movements);
    Json body = http::statusSuccess(std::move(rows));
    body["balance"] = ledger.balance;
    body["ingresos"] = ledger.ingresos;
    body["gastos"] = ledger.gastos;
    addDuplicatePayments(request, club, body);
    return http::answer(std::move(body));
}

// A query value as the filter takes it: absent is "".
std::string queryText(const Json& query, const char* key) {
    const auto found = query.find(key);
    return found == query.end() || !found->is_string() ? std::string() : found->get<std::string>();
}

// Accepts exactly YYYY-MM from 1900 on: "2024-07" passes, while "2024-7", "2024-13" and "1899-12"
// do not.
bool isMonth(std::string_view text) {
    if (text.size() != 7 || text[4] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    // The digits were checked above, so "07" gives 0 * 10 + 7 = 7. The year can be compared as
    // text because both sides have four digits.
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    return text.substr(0, 4) >= "1900" && month >= 1 && month <= 12;
}

// An absent or empty pagina means the first page; anything else must be plain digits within the
// range, so "-1", "+2" and "1.5" are refused.
std::int64_t requirePage(const Json& query) {
    const std::string text = queryText(query, "pagina");
    if (text.empty()) {
        return 1;
    }
    const auto bad = http::badRequest("La página debe ser un número entre 1 y " +
                                      std::to_string(kMaxPage) + ".");
    // The length is checked before std::stoll runs, so a long run of digits gets this 400 and not
    // an out-of-range exception. The unsigned char parameter keeps bytes above 127 from reaching
    // std::isdigit as negative values, which is undefined.
    if (text.size() > 6 || !std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c); })) {
        throw bad;
    }
    const std::int64_t page = std::stoll(text);
    // Still needed after the digit check: "0" and "999999" both get this far.
    if (page < 1 || page > kMaxPage) {
        throw bad;
    }
    return page;
}

http::Reply getAllMovements(http::RequestContext& request) {
    const Json query = queryJson(request);
    const store::Id club = requireTreasurer(request, http::requireId(query, "codEqu"));
    store::LedgerFilter filter{queryText(query, "tipo"), queryText(query, "mes")};
    // An empty tipo or mes means no filter on that field, so both checks let it through.
    if (!filter.tipo.empty() && filter.tipo != "ingreso" && filter.tipo != "egreso") {
        throw http::badRequest("El tipo debe ser ingreso o egreso.");
    }
    if (!filter.mes.empty() && !isMonth(filter.mes)) {
        throw http::badRequest("El mes debe tener la forma AAAA-MM.");
    }
    const std::int64_t page = requirePage(query);
    // The last argument is the number of movements to skip: page 1 skips 0, page 3 skips 100.
    const auto ledger = request.stores.finances.pageLedger(club, filter, kMovementsPerPage,
                                                           (page - 1) * kMovementsPerPage);
    Json rows = movementRows(ledger.movements);
    Json months = Json::array();
    // Asked for by club alone, so the list of months does not shrink when the caller filters by
    // month or type.
    for (const auto& month : request.stores.finances.ledgerMonths(club)) {
        months.push_back({{"mes", month.mes}, {"ingresos", month.ingresos}, {"gastos", month.gastos}});
    }
    // Decided by the total and not by this page's rows, so a page past the end is still a success,
    // with an empty list.
    Json body = ledger.total == 0 ? http::statusEmpty("No hay movimientos registrados.")
                                  : http::statusSuccess(std::move(rows));
    // Puts an empty array in data, so the client reads a list in both cases.
    if (ledger.total == 0) {
        body["data"] = Json::array();
    }
    body["pagina"] = page;
    body["por_pagina"] = kMovementsPerPage;
    body["total"] = ledger.total;
    // Rounds up: 100 movements make 2 pages, 101 make 3, and 0 make 0.
    body["paginas"] = (ledger.total + kMovementsPerPage - 1) / kMovementsPerPage;
    body["meses"] = std::move(months);
    return http::answer(std::move(body));
}

// The docUsu sent here is the value createCharge expects back to name the player.
http::Reply getFinancePlayers(http::RequestContext& request) {
    const store::Id club = queriedClub(request);
    Json rows = Json::array();
    for (const auto& player : request.stores.finances.listFinancePlayers(club)) {
        rows.push_back({{"nomUsu", player.nomUsu}, {"docUsu", player.docUsu}});
    }
    if (rows.empty()) {
        return http::answer(http::statusEmpty("No hay jugadores en el club."));
    }
    return http::answer(http::statusSuccess(std::move(rows)));
}

http::Reply getPlayerAccounts(http::RequestContext& request) {
    const store::Id club = queriedClub(request);
    Json rows = Json::array();
    for (const auto& account : request.stores.finances.listPlayerAccounts(club)) {
        rows.push_back({{"nomUsu", account.nomUsu},
                        {"docUsu", account.docUsu},
                        {"total_pagado", account.totalPagado},
                        {"total_pendiente", account.totalPendiente}});
    }
    if (rows.empty()) {
        return http::answer(http::statusEmpty("Aún no hay obligaciones registradas."));
    }
    return http::answer(http::statusSuccess(std::move(rows)));
}

// The first limit is four times the real one, as a UTF-8 character takes up to four bytes. The
// exact limit is applied after trimming, so surrounding spaces don't count against it, and a text
// of spaces alone is refused as empty.
std::string requireTrimmed(const Json& body, const char* key, std::size_t maxLength) {
    const std::string text(http::trimmedText(http::requireText(body, key, maxLength * 4)));
    if (text.empty()) {
        throw http::badRequest(std::string("El campo ") + key + " no puede estar vacío.");
    }
    if (http::characterCount(text) > maxLength) {
        throw http::badRequest(std::string("El campo ") + key + " admite como máximo " +
                               std::to_string(maxLength) + " caracteres.");
    }
    return text;
}

http::Reply createCharge(http::RequestContext& request) {
    const store::Id club = requireTreasurer(request, http::requireId(request.body, "cod_equipo"));
    const auto document = http::optionalId(request.body, "docUsu");
    if (!document) {
        throw http::badRequest("Falta el campo obligatorio docUsu.");
    }
    const std::string concepto = requireTrimmed(request.body, "concepto", kMaxConceptLength);
    const auto amountKey = request.body.find("monto");
    if (amountKey == request.body.end() || amountKey->is_null()) {
        throw http::badRequest("Falta el campo obligatorio monto.");
    }
    const auto amount = domain::chargeAmount(*amountKey);
    if (!amount) {
        throw http::badRequest("El monto debe ser un número entero de pesos mayor que 0 y menor "
                               "que " +
                               std::to_string(domain::kChargeAmountLimit) + ".");
    }
    // Filled in by the lambda through its reference capture and read once the transaction is over.
    store::Id id = 0;
    // The player is looked up in the same transaction that stores the charge, so the club checked
    // is the one the charge is written under. A refusal throws before createCharge, leaving
    // nothing to store.
    request.stores.inTransaction([&] {
        const auto player = request.stores.people.findActivePersonByDocument(*document);
        // Unknown documents and other clubs' players get one answer.
        if (!player || player->codRol != domain::kPlayer || player->codEqu != club) {
            throw http::notFound("El jugador no pertenece a este club.");
        }
        id = request.stores.finances.createCharge(
            {club, player->codUsu, concepto, *amount, clubNowOf(request.stores.clubs, club)});
    });
    Json body = {
        {"status", "success"}, {"message", "Cobro guardado exitosamente."}, {"id_obligacion", id}};
    return http::answer(std::move(body));
}

// One matching prefix is enough. The key must be longer than the prefix, so a bare "pub_" is
// refused.
void requirePrefix(std::string_view key, std::initializer_list<std::string_view> prefixes,
                   const std::string& message) {
    for (const std::string_view prefix : prefixes) {
        if (key.size() > prefix.size() && key.starts_with(prefix)) {
            return;
        }
    }
    throw http::badRequest(message);
}

http::Reply saveGatewayCredentials(http::RequestContext& request) {
    const store::Id club = requireTreasurer(request, http::requireId(request.body, "cod_equipo"));
    const std::string publicKey = requireTrimmed(request.body, "public_key", kMaxGatewayKeyLength);
    const std::string eventsSecret =
        requireTrimmed(request.body, "event_secret", kMaxGatewayKeyLength);
    const std::string integritySecret =
        requireTrimmed(request.body, "integrity_secret", kMaxGatewayKeyLength);
    // Each kind of key of the gateway begins with its own prefix (test and
    // production keys alike): a private key or a secret pasted into the wrong
    // field would otherwise be stored, and the public key is sent in every
    // family's link.
    requirePrefix(publicKey, {"pub_"}, "La llave pública de Wompi debe empezar por pub_.");
    requirePrefix(eventsSecret, {"prod_events_", "test_events_"},
                  "El secreto de eventos de Wompi debe empezar por prod_events_ o test_events_.");
    requirePrefix(integritySecret, {"prod_integrity_", "test_integrity_"},
                  "El secreto de integridad de Wompi debe empezar por prod_integrity_ o "
                  "test_integrity_.");
    const auto& sealer = request.services.sealer;
    // The two secrets are sealed before they reach the store, and the payment handlers open them
    // with the same sealer. The public key is stored as it came, since createPaymentLink puts it
    // in the checkout link.
    request.stores.inTransaction([&] {
        request.stores.finances.saveGatewayCredentials(
            {club, publicKey, sealer.seal(eventsSecret), sealer.seal(integritySecret)});
    });
    return http::answer({{"status", "success"},
                         {"message", "Credenciales encriptadas correctamente."},
                         {"data", nullptr}});
}

} // namespace

// Access is decided inside the handlers, through requireTreasurer; a handler added here must call
// it before touching the store.
void registerFinanceHandlers(http::EndpointRegistry& api) {
    const http::EndpointOptions statusEnvelope{.envelope = http::Envelope::Status};
    api.get("get_finanzas.php", getFinances, statusEnvelope);
    api.get("get_movimientos.php", getAllMovements, statusEnvelope);
    api.get("get_jugadores_finanzas.php", getFinancePlayers, statusEnvelope);
    api.get("get_estado_jugadores.php", getPlayerAccounts, statusEnvelope);
    api.post("crear_obligacion.php", createCharge, statusEnvelope);
    api.post("guardar_credenciales_wompi.php", saveGatewayCredentials, statusEnvelope);
}

} // namespace fulvane::handlers
