/*
 * Saves the attendance of a training day and reads it back as a history per category or as the
 * detail of one day. A save checks who is calling, turns the body into validated lines, and then,
 * in one transaction, works out the category from the players and merges the marks. The merge
 * hands back the marks that stood before, from which the answer derives the players who have just
 * become absent. Both reading endpoints pass through the same category check before they touch the
 * attendance store.
 */
#include "handlers/attendance_handlers.h"

#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/stores.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace fulvane::handlers {

using http::Json;

namespace {

// More lines than any category has players; a longer list is refused before
// anything is looked up.
constexpr std::size_t kMaxLines = 200;
// Counted in characters. The text reader limits bytes, so it is given four times as much, 2000,
// the most that 500 UTF-8 characters can take.
constexpr std::size_t kMaxExcuseLength = 500;
// Handed straight to the text reader, so this one counts bytes: an accented letter such as "ó"
// uses two of the 1000.
constexpr std::size_t kMaxInfoLength = 1000;

void requireAttendanceStaff(const http::Caller& caller) {
    caller.requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
}

// A coach keeps the attendance of the categories they lead only.
void requireLeads(store::PeopleStore& store, const http::Caller& caller, store::Id codCat) {
    // Other roles pass without a lookup, so this check does not replace requireAttendanceStaff,
    // which has to run as well.
    if (caller.role() != domain::kCoach) {
        return;
    }
    const auto profile = store.findUserProfile(caller.userId());
    // A coach whose profile is not found is refused just like one who does not lead the category.
    if (!profile || std::find(profile->categorias.begin(), profile->categorias.end(), codCat) ==
                        profile->categorias.end()) {
        throw http::forbidden();
    }
}

// The date is parsed only to validate it; what is returned is the trimmed text, and that text is
// what the store receives.
std::string requireDay(const Json& body, const char* key) {
    const std::string text(http::trimmedText(http::requireText(body, key, 64)));
    if (!parseCalendarDate(text)) {
        throw http::badRequest(std::string("El campo ") + key +
                               " debe ser una fecha válida (AAAA-MM-DD).");
    }
    return text;
}

// Accepts the list as a whole or not at all: the first bad line throws, and nothing has been
// stored by then. The lines keep the order in which they were sent, which saveTraining relies on
// for its list of absences.
std::vector<store::AttendanceLine> readLines(const Json& body) {
    const auto found = body.find("asistencias");
    if (found == body.end() || !found->is_array()) {
        throw http::badRequest("El campo asistencias debe ser una lista.");
    }
    if (found->empty()) {
        throw http::badRequest("La lista de asistencias está vacía.");
    }
    if (found->size() > kMaxLines) {
        throw http::badRequest("Una asistencia admite como máximo " + std::to_string(kMaxLines) +
                               " jugadores.");
    }
    std::vector<store::AttendanceLine> lines;
    std::unordered_set<store::Id> seen;
    for (const Json& item : *found) {
        if (!item.is_object()) {
            throw http::badRequest("Cada asistencia debe ser un objeto.");
        }
        const store::Id player = http::requireId(item, "codUsu");
        // insert reports false for a code already seen. One line per player matters later, when
        // each line is compared with the player's single earlier mark.
        if (!seen.insert(player).second) {
            throw http::badRequest("El jugador " + std::to_string(player) +
                                   " aparece más de una vez.");
        }
        const auto state = item.find("codEstAsi");
        // Only a JSON integer from 1 to 3 passes; "2" as text and 2.0 are both refused.
        if (state == item.end() || !state->is_number_integer() || state->get<std::int64_t>() < 1 ||
            state->get<std::int64_t>() > 3) {
            throw http::badRequest("El estado de asistencia del jugador " + std::to_string(player) +
                                   " no es válido (1, 2 o 3).");
        }
        // The excuse starts empty and is read for state 3 alone, so one sent with state 1 or 2 is
        // dropped without an error.
        store::AttendanceLine line{player, state->get<std::int64_t>(), ""};
        if (line.codEstAsi == 3) {
            // The type is tested first so that a missing, null or non-text excuse ends in the
            // message below, which names the player. An excuse made only of spaces is trimmed to
            // nothing and ends there too.
            const bool hasExcuse = item.contains("excusaObs") && item["excusaObs"].is_string();
            line.excusa = hasExcuse ? std::string(http::trimmedText(http::requireText(
                                          item, "excusaObs", kMaxExcuseLength * 4)))
                                    : std::string();
            if (line.excusa.empty()) {
                throw http::badRequest("Falta la excusa del jugador " + std::to_string(player) +
                                       ".");
            }
            if (http::characterCount(line.excusa) > kMaxExcuseLength) {
                throw http::badRequest("La excusa admite como máximo " +
                                       std::to_string(kMaxExcuseLength) + " caracteres.");
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The body names no category: it is the one of the caller's club that holds
// every listed player (and, for a coach, that they lead). A body may name it
// as `codCategoria` when the players share more than one.
store::Id trainingCategory(store::Stores& stores, const http::Caller& caller, const Json& body,
                           const std::vector<store::AttendanceLine>& lines) {
    std::vector<store::Id> players;
    players.reserve(lines.size());
    for (const auto& line : lines) {
        players.push_back(line.codUsu);
    }
    // The search is limited to the caller's own club, and what follows can only narrow this list,
    // never add to it.
    auto candidates = stores.attendance.categoriesHoldingPlayers(caller.club(), players);
    if (const auto named = http::optionalId(body, "codCategoria")) {
        // Scope is checked before membership, so a category the caller may not touch is refused
        // without a word about its players.
        requireCategoryInScope(stores.clubs, caller, *named);
        if (std::find(candidates.begin(), candidates.end(), *named) == candidates.end()) {
            throw http::badRequest("Hay jugadores que no pertenecen a la categoría.");
        }
        candidates = {*named};
    }
    if (candidates.empty()) {
        throw http::badRequest("Hay jugadores que no pertenecen a una misma categoría del club.");
    }
    if (caller.role() == domain::kCoach) {
        // requireLeads serves as a filter here: its refusal is caught and means "drop this one".
        // If the players share categories 4 and 9 and the coach leads only 9, then 9 is left;
        // other kinds of exception still pass through.
        std::erase_if(candidates, [&](store::Id codCat) {
            try {
                requireLeads(stores.people, caller, codCat);
                return false;
            } catch (const http::ApiError&) {
                return true;
            }
        });
        if (candidates.empty()) {
            throw http::forbidden();
        }
    }
    // More than one match is never settled by a guess: the marks could land in the wrong category,
    // so the app has to name it.
    if (candidates.size() > 1) {
        throw http::badRequest("Los jugadores están en varias categorías: indica codCategoria.");
    }
    return candidates.front();
}

http::Reply saveTraining(http::RequestContext& request) {
    const auto& caller = request.who();
    requireAttendanceStaff(caller);
    // The registering user is the caller: codes in the body must say so.
    if (http::requireId(request.body, "codReg") != caller.userId()) {
        throw http::forbidden();
    }
    const store::Id docReg = http::requireId(request.body, "docReg");
    const auto profile = request.stores.people.findUserProfile(caller.userId());
    // The document number sent must equal the one in the caller's stored profile; a missing
    // profile is refused the same way.
    if (!profile || docReg != profile->docUsu) {
        throw http::forbidden();
    }
    // The category stays 0 until the transaction fills it in. Members are initialised in the order
    // written, so a bad date is reported before a bad line.
    store::TrainingAttendance training{.codEqu = caller.club(),
                                       .codCat = 0,
                                       .fecha = requireDay(request.body, "fecEveAsi"),
                                       .info = {},
                                       .recordedBy = caller.userId(),
                                       .lines = readLines(request.body)};
    // A missing note and a null one both leave `info` empty.
    if (request.body.contains("infEveAsi") && !request.body["infEveAsi"].is_null()) {
        training.info = std::string(
            http::trimmedText(http::requireText(request.body, "infEveAsi", kMaxInfoLength)));
    }
    // Read and written under the write lock: a player who leaves the category
    // meanwhile gives the usual 400. A day saved again (attendance reopened,
    // or taken on two devices) takes each mark sent for its player and keeps
    // every other player's: nothing saved earlier is reset unseen.
    std::map<store::Id, std::int64_t> before;
    request.stores.inTransaction([&] {
        training.codCat = trainingCategory(request.stores, caller, request.body, training.lines);
        // Needs the category found on the line above. The marks it returns are those from before
        // this save, keyed by player; an empty map is reported as a day not registered earlier.
        before = request.stores.attendance.mergeTrainingAttendance(training);
    });
    // The families to tell about an absence: those whose player is absent now
    // and was not before this save (already told otherwise), in the order sent.
    Json newlyAbsent = Json::array();
    for (const auto& line : training.lines) {
        const auto earlier = before.find(line.codUsu);
        // State 2 is the absence. A player going from 1 to 2, or with no earlier mark and now 2,
        // is listed; one going from 2 to 2 is not, so saving the same list twice names nobody the
        // second time.
        if (line.codEstAsi == 2 && (earlier == before.end() || earlier->second != 2)) {
            newlyAbsent.push_back(line.codUsu);
        }
    }
    return http::answer(http::okBody(
        {{"msg", "Asistencia registrada para " + std::to_string(training.lines.size()) +
                     (training.lines.size() == 1 ? " jugador." : " jugadores.")},
         {"codCategoria", training.codCat},
         {"fecha", training.fecha},
         {"yaRegistrada", !before.empty()},
         {"nuevosAusentes", std::move(newlyAbsent)}}));
}

store::CategoryRef requireReadableCategory(http::RequestContext& request) {
    const auto& caller = request.who();
    requireAttendanceStaff(caller);
    const store::Id club = http::requireId(request.body, "codEqu");
    const auto category = requireCategoryInScope(request.stores.clubs, caller,
                                                 http::requireId(request.body, "codCategoria"));
    // The club in the body must be the category's own, for the administrator too; a mismatch is
    // answered as if the category did not exist.
    if (category.codEqu != club) {
        throw http::notFound("La categoría no existe.");
    }
    // Comes last because it needs the category already found; it narrows a coach from the club's
    // categories to those they lead.
    requireLeads(request.stores.people, caller, category.codCat);
    return category;
}

http::Reply trainingHistory(http::RequestContext& request) {
    const auto category = requireReadableCategory(request);
    Json rows = Json::array();
    for (const auto& training : request.stores.attendance.listTrainingSummaries(category.codCat)) {
        rows.push_back({{"fecha", training.fecha},
                        {"total", training.total},
                        {"asistieron", training.asistieron},
                        {"faltaron", training.faltaron},
                        {"excusados", training.excusados}});
    }
    return http::answer(http::okBody({{"data", std::move(rows)}}));
}

http::Reply trainingDetail(http::RequestContext& request) {
    // The access check runs before the day is validated, so a caller without rights learns nothing
    // from the date they send.
    const auto category = requireReadableCategory(request);
    const std::string day = requireDay(request.body, "fecha");
    // The app reads this answer as a bare list.
    Json rows = Json::array();
    for (const auto& line :
         request.stores.attendance.listTrainingAttendance(category.codCat, day)) {
        rows.push_back({{"codUsu", line.codUsu},
                        {"nomUsu", line.nomUsu},
                        {"estado", line.estado},
                        {"excusa", line.excusa}});
    }
    return http::answer(std::move(rows));
}

} // namespace

void registerAttendanceHandlers(http::EndpointRegistry& api) {
    // All three are POST, the two reading endpoints included, because they take their category and
    // club from the request body.
    api.post("guardar_asistencia_masiva.php", saveTraining);
    api.post("get_historial_asistencia.php", trainingHistory);
    api.post("get_detalle_asistencia.php", trainingDetail);
}

} // namespace fulvane::handlers
