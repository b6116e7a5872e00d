/*
 * Serves a club's pitches and its stock of material: listing them, adding either one, and
 * recording units that come in or go out. The handlers turn body fields into checked values
 * through small require functions that throw an http error at the first bad field, so a write
 * starts only once the whole input is valid. Each write runs in a store transaction, and a stock
 * change shares its transaction with the movement row that explains it. Reading is open to more
 * roles than changing, and both are tied to the club that owns the data.
 */
#include "handlers/infrastructure_handlers.h"

#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_body.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace fulvane::handlers {

using http::Json;

namespace {

// Counted in characters after trimming, not in bytes; see requireName.
constexpr std::size_t kMaxNameLength = 80;
constexpr std::size_t kMaxPlaceLength = 120;
// Units owned of one kind, and units one entry may add: far above a club's
// store, and small enough that no sum overflows.
constexpr std::int64_t kMaxStockUnits = 100'000;

// Matched exactly, capitals included: "disponible" is refused.
constexpr std::array<std::string_view, 3> kPitchStates{"Disponible", "Ocupada", "Mantenimiento"};
constexpr std::array<std::string_view, 9> kSlots{"06:00 AM", "08:00 AM", "10:00 AM",
                                                 "12:00 PM", "02:00 PM", "04:00 PM",
                                                 "06:00 PM", "08:00 PM", "10:00 PM"};
constexpr std::array<std::string_view, 5> kIcons{"sports_soccer_rounded", "change_history_rounded",
                                                 "checkroom_rounded", "fitness_center_rounded",
                                                 "inventory_2_rounded"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& allowed, std::string_view value) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// The role is checked before the club, so a caller without one of these roles is refused for the
// role whichever club was named.
void requireReader(const http::RequestContext& request, store::Id club) {
    request.who().requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    request.who().requireClub(club);
}

// Narrower than requireReader: coaches and schedulers may look at the pitches and material but not
// change them.
void requireKeeper(const http::RequestContext& request, store::Id club) {
    request.who().requireRole({domain::kManager, domain::kAdministrator});
    request.who().requireClub(club);
}

// Reads a text in two steps. requireText gets four times the limit (320 for a limit of 80),
// because one UTF-8 character can take four bytes; the real limit is then applied to the trimmed
// text, in characters. A text of blanks alone is therefore empty, and refused unless mayBeEmpty is
// set.
std::string requireName(const Json& body, const char* key, std::size_t maxLength,
                        bool mayBeEmpty = false) {
    const std::string text(http::trimmedText(http::requireText(body, key, maxLength * 4)));
    if (!mayBeEmpty && text.empty()) {
        throw http::badRequest(std::string("El campo ") + key + " no puede estar vacío.");
    }
    if (http::characterCount(text) > maxLength) {
        throw http::badRequest(std::string("El campo ") + key + " admite como máximo " +
                               std::to_string(maxLength) + " caracteres.");
    }
    return text;
}

// Six digits without a leading "#": "1A2b3C" passes and keeps its case, "#1A2B3" is refused. The
// lambda takes an unsigned char because std::isxdigit is undefined for negative values, which the
// bytes of a non-ASCII character can be where char is signed.
std::string requireColour(const Json& body) {
    const std::string colour = http::requireText(body, "color_hex", 6);
    if (colour.size() != 6 || !std::all_of(colour.begin(), colour.end(),
                                           [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        throw http::badRequest("El campo color_hex debe tener seis dígitos hexadecimales.");
    }
    return colour;
}

// A whole number of units in [minimum, kMaxStockUnits]: a JSON integer, or
// a number without fraction (what a number field may send).
std::int64_t requireUnits(const Json& body, const char* key, std::int64_t minimum) {
    // A missing key and an explicit null get the same refusal; a 0 is a value and goes on to the
    // range check.
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        throw http::badRequest(std::string("Falta el campo obligatorio ") + key + ".");
    }
    // Only builds the error, the callers throw it. The text carries the bounds in force, so it
    // reads "entre 1" for a movement and "entre 0" for a new material.
    const auto outOfRange = [&] {
        return http::badRequest(std::string("El campo ") + key +
                                " debe ser un número entero entre " + std::to_string(minimum) +
                                " y " + std::to_string(kMaxStockUnits) + ".");
    };
    if (!found->is_number()) {
        throw outOfRange();
    }
    // Compared as a double first, so 1e30 or -1e30 never reach an integer.
    const double value = found->get<double>();
    // 3.0 passes and becomes 3; 2.5 fails the std::trunc comparison. The accepted range ends at
    // 100000, which a double holds exactly, so the cast below loses nothing.
    if (!std::isfinite(value) || std::trunc(value) != value ||
        value < static_cast<double>(minimum) || value > static_cast<double>(kMaxStockUnits)) {
        throw outOfRange();
    }
    return static_cast<std::int64_t>(value);
}

// The app sends the slots as the JSON text of a list; a real list is read too.
std::vector<std::string> requireSlots(const Json& body) {
    // Slots are optional: a missing or null field gives a pitch without any.
    const auto found = body.find("horarios");
    if (found == body.end() || found->is_null()) {
        return {};
    }
    // Text that cannot be parsed ends as a null value, so the list check below refuses it with the
    // same message as a number or an object.
    Json list = *found;
    if (found->is_string()) {
        // Text from the body is parsed under the body's own limits.
        list = http::parseLimitedJson(found->get<std::string>()).value_or(Json());
    }
    // The size is limited before duplicates are removed: ten entries are refused even if they all
    // repeat one slot.
    if (!list.is_array() || list.size() > kSlots.size()) {
        throw http::badRequest("El campo horarios debe ser una lista de horarios.");
    }
    std::vector<std::string> slots;
    for (const auto& slot : list) {
        // The type is tested first because get<std::string>() throws the JSON library's own error
        // on a value that is not a string, which would replace the message meant for the caller.
        if (!slot.is_string() || !oneOf(kSlots, slot.get<std::string>())) {
            throw http::badRequest("El campo horarios tiene un horario no ofrecido.");
        }
        slots.push_back(slot.get<std::string>());
    }
    // std::unique drops only equal neighbours, so the sort has to come first. The result is in
    // text order, not clock order: "02:00 PM" comes before "06:00 AM".
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return slots;
}

// The one shape of a material in the listing, in the answers to stock changes and beside its
// movements, so a client can replace its copy with whichever it receives last.
Json materialJson(const store::Material& material) {
    return {{"id_material", material.idMaterial},
            {"cod_equ", material.codEqu},
            {"nombre", material.nombre},
            {"stock_actual", material.stockActual},
            {"stock_total", material.stockTotal},
            {"color_hex", material.colorHex},
            {"icono", material.icono}};
}

http::Reply getInfrastructure(http::RequestContext& request) {
    // requireId reads a Json object, so the query parameters are copied into one and pass the same
    // check as a body field.
    Json query = Json::object();
    for (const auto& [key, value] : request.query) {
        query[key] = value;
    }
    const store::Id club = http::requireId(query, "cod_equ");
    // Comes before the lists are read, so a refused caller costs no queries for them.
    requireReader(request, club);
    Json pitches = Json::array();
    for (const auto& pitch : request.store.listPitches(club)) {
        pitches.push_back({{"id_cancha", pitch.idCancha},
                           {"cod_equ", pitch.codEqu},
                           {"nombre", pitch.nombre},
                           {"ubicacion", pitch.ubicacion},
                           {"estado", pitch.estado},
                           {"color_hex", pitch.colorHex},
                           {"horarios", pitch.horarios}});
    }
    Json materials = Json::array();
    for (const auto& material : request.store.listMaterials(club)) {
        materials.push_back(materialJson(material));
    }
    // The totals come from a query of their own, not from the sizes of the two arrays above.
    const auto counts = request.store.infrastructureCounts(club);
    return http::answer(
        http::okBody({{"resumen", {{"canchas", counts.canchas}, {"materiales", counts.materiales}}},
                      {"canchas", std::move(pitches)},
                      {"inventario", std::move(materials)}}));
}

http::Reply addPitch(http::RequestContext& request) {
    const store::Id club = http::requireId(request.body, "cod_equ");
    // Rights come before the remaining fields: a caller who may not keep this club's pitches is
    // refused without hearing what is wrong with the rest of the body.
    requireKeeper(request, club);
    // A braced list is evaluated from left to right, so the first bad field in this order is the
    // one reported. The leading 0 stands in for the id, which createPitch returns.
    store::Pitch pitch{0,
                       club,
                       requireName(request.body, "nombre", kMaxNameLength),
                       requireName(request.body, "ubicacion", kMaxPlaceLength),
                       http::requireText(request.body, "estado", 20),
                       requireColour(request.body),
                       requireSlots(request.body)};
    if (!oneOf(kPitchStates, pitch.estado)) {
        throw http::badRequest("El campo estado no es válido.");
    }
    // Declared outside the lambda so that the new id is still there for the answer once the
    // transaction has ended.
    store::Id id = 0;
    request.store.inTransaction([&] { id = request.store.createPitch(pitch); });
    return http::answer(http::okBody({{"message", "Cancha registrada."}, {"id_cancha", id}}));
}

http::Reply addMaterial(http::RequestContext& request) {
    const store::Id club = http::requireId(request.body, "cod_equ");
    requireKeeper(request, club);
    // A minimum of 0 lets a material be registered before its first units arrive.
    const std::int64_t total = requireUnits(request.body, "stock_total", 0);
    // The total is given twice because a new material starts with every owned unit at hand: a
    // stock_total of 12 is stored as 12 at hand and 12 owned.
    store::Material material{0,
                             club,
                             requireName(request.body, "nombre", kMaxNameLength),
                             total,
                             total,
                             requireColour(request.body),
                             http::requireText(request.body, "icono", 40)};
    if (!oneOf(kIcons, material.icono)) {
        throw http::badRequest("El campo icono no es válido.");
    }
    store::Id id = 0;
    request.store.inTransaction([&] { id = request.store.createMaterial(material); });
    return http::answer(http::okBody({{"message", "Material registrado."}, {"id_material", id}}));
}

// Passed to the store as the limit of one listing, so the answer stays bounded however long a
// material's history grows.
constexpr std::int64_t kMaxMovementsListed = 200;

// The material of the body's "id_material", checked to be one the caller
// keeps; another club's material is answered like a missing one.
store::Material requireKeptMaterial(http::RequestContext& request, store::Id idMaterial) {
    const auto material = request.store.findMaterial(idMaterial);
    // The administrator is exempt from the club comparison. The test for a missing material must
    // stay first, since the rest dereferences it.
    if (!material ||
        (!request.who().isAdministrator() && material->codEqu != request.who().club())) {
        // The role is checked before the 404, so a coach gets the same refusal whether the
        // material exists or not, and only a keeper is told that it does not.
        request.who().requireRole({domain::kManager, domain::kAdministrator});
        throw http::notFound("El material no existe.");
    }
    requireKeeper(request, material->codEqu);
    return *material;
}

// Must be given the material as it stands after the change, and be called in the same transaction:
// its stockActual is stored as the balance this movement left. With 10 at hand, an exit of 3 is
// recorded as quantity 3 and balance 7. The quantity is positive in both directions; tipo tells
// which way the units went.
void recordMovement(http::RequestContext& request, const store::Material& after, const char* tipo,
                    std::int64_t quantity) {
    request.store.recordMaterialMovement({0,
                                          after.idMaterial,
                                          tipo,
                                          quantity,
                                          after.stockActual,
                                          request.who().userId(),
                                          {},
                                          clubNowOf(request.store, request.who().club())});
}

// An entry of units that arrive (returned or bought): they add to the units
// at hand, and the units owned rise with them when the entry brings more
// than were missing, so at hand never exceeds owned.
http::Reply addStock(http::RequestContext& request) {
    const store::Id idMaterial = http::requireId(request.body, "id_material");
    const std::int64_t quantity = requireUnits(request.body, "cantidad", 1);
    store::Material updated{};
    request.store.inTransaction([&] {
        const store::Material material = requireKeptMaterial(request, idMaterial);
        // Checked against the stock read in this same transaction. With 99990 at hand an entry of
        // 10 passes and one of 11 is refused.
        if (material.stockActual + quantity > kMaxStockUnits) {
            throw http::badRequest("El stock no puede superar " + std::to_string(kMaxStockUnits) +
                                   " unidades.");
        }
        // The store's returned state feeds both the movement and the answer, so the balance
        // recorded and the one shown are the same.
        updated = request.store.addMaterialStock(idMaterial, quantity);
        recordMovement(request, updated, "ingreso", quantity);
    });
    return http::answer(
        http::okBody({{"message", "Ingreso registrado."}, {"material", materialJson(updated)}}));
}

// An exit of units (lent, worn out, lost): they leave the units at hand,
// never more than are there; the units owned stay.
http::Reply removeStock(http::RequestContext& request) {
    const store::Id idMaterial = http::requireId(request.body, "id_material");
    const std::int64_t quantity = requireUnits(request.body, "cantidad", 1);
    store::Material updated{};
    request.store.inTransaction([&] {
        const store::Material material = requireKeptMaterial(request, idMaterial);
        // Taking exactly what is there is allowed: with 7 at hand, 7 leaves 0 and 8 is refused.
        // The status is 409 and not 400 because the request is well formed and only conflicts with
        // the current stock.
        if (quantity > material.stockActual) {
            throw http::ApiError(409, "No hay suficientes unidades de " + material.nombre +
                                          ": hay " + std::to_string(material.stockActual) +
                                          " disponibles.");
        }
        updated = request.store.removeMaterialStock(idMaterial, quantity);
        recordMovement(request, updated, "egreso", quantity);
    });
    return http::answer(
        http::okBody({{"message", "Egreso registrado."}, {"material", materialJson(updated)}}));
}

// A material's entries and exits, newest first; whoever may see the
// material may see them.
http::Reply listMovements(http::RequestContext& request) {
    Json query = Json::object();
    for (const auto& [key, value] : request.query) {
        query[key] = value;
    }
    const store::Id idMaterial = http::requireId(query, "id_material");
    const auto material = request.store.findMaterial(idMaterial);
    // The same order as in requireKeptMaterial, but with the reading roles: a caller without one
    // is refused for the role, a reader of another club gets the 404.
    if (!material ||
        (!request.who().isAdministrator() && material->codEqu != request.who().club())) {
        request.who().requireRole(
            {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
        throw http::notFound("El material no existe.");
    }
    requireReader(request, material->codEqu);
    Json movements = Json::array();
    for (const auto& movement :
         request.store.listMaterialMovements(idMaterial, kMaxMovementsListed)) {
        movements.push_back({{"id", movement.id},
                             {"tipo", movement.tipo},
                             {"cantidad", movement.cantidad},
                             {"stock_actual", movement.stockActual},
                             {"responsable", movement.responsable},
                             {"fecha", movement.fecha}});
    }
    // The material goes along with its history, so the screen has the current stock without asking
    // for the whole listing.
    return http::answer(http::okBody(
        {{"material", materialJson(*material)}, {"movimientos", std::move(movements)}}));
}

} // namespace

// The paths are the contract with the clients, ".php" included, and cannot be renamed here alone.
// The GET handlers take their input from the query and the POST handlers from the body, so
// changing the verb of one means changing how it reads its fields.
void registerInfrastructureHandlers(http::EndpointRegistry& api) {
    api.get("infrastructure/get_infrastructure.php", getInfrastructure);
    api.post("infrastructure/add_cancha.php", addPitch);
    api.post("infrastructure/add_inventario.php", addMaterial);
    api.post("infrastructure/ingreso_inventario.php", addStock);
    api.post("infrastructure/egreso_inventario.php", removeStock);
    api.get("infrastructure/movimientos_inventario.php", listMovements);
}

} // namespace fulvane::handlers
