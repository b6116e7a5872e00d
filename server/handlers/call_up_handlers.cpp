/*
 * Answers the calendar of events, the call-up of a match and the saving of that call-up. The
 * handlers run their checks first, and a check that fails throws, so the code below it can rely on
 * what it established. Reading a call-up takes two steps: the match must be in the caller's scope,
 * then the caller must be one of its readers. Saving checks the role and the sender first, then
 * opens a transaction in which the match is read, judged and written together with a notice to the
 * families.
 */
#include "handlers/call_up_handlers.h"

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

namespace fulvane::handlers {

using http::Json;

namespace {

// A call-up can be saved only for an event of this type that is still in the state below;
// saveCallUp compares both texts exactly.
constexpr std::string_view kMatch = "PARTIDO";
constexpr std::string_view kScheduled = "PROGRAMADO";

// The body repeats the user's code, and a code other than the session's is refused. After this
// check the handlers work with caller.userId(), not with the number from the body.
void requireSelf(const http::Caller& caller, store::Id codUsu) {
    if (codUsu != caller.userId()) {
        throw http::forbidden();
    }
}

// A "yyyy-MM-dd" bound of the range, none when absent or blank.
std::optional<std::string> optionalDay(const Json& body, const char* key, const char* name) {
    // An explicit null counts as an absent bound. The key is looked for first, so it is indexed
    // only when it exists.
    if (!body.contains(key) || body[key].is_null()) {
        return std::nullopt;
    }
    // Trimming comes before both checks, so " 2025-03-09 " is that day and a text of blanks alone
    // is no bound.
    const std::string text(http::trimmedText(http::requireText(body, key, 64)));
    if (text.empty()) {
        return std::nullopt;
    }
    // The parsed day is used only as a test, since the filter takes the text itself. "2025-02-30"
    // and "2025-3-9" both end here: the first is no real day, the second is not ten characters
    // long.
    if (!parseCalendarDate(text)) {
        throw http::badRequest(std::string("La fecha ") + name + " no es válida (AAAA-MM-DD).");
    }
    return text;
}

// Several keys differ from the record's fields: codEqu leaves as "codEquLocal" and estado as
// "estado_juego". An event without a category carries null in "codCategoria", so the key is
// present in every row.
Json eventRow(const store::EventSummary& event) {
    return {{"codPar", event.codPar},
            {"tipoEvento", event.tipoEvento},
            {"codEquLocal", event.codEqu},
            {"nomEquipo", event.nomEqu},
            {"nomRivalExt", event.nomRivalExt},
            {"estado_juego", event.estado},
            {"marcadorLocal", event.marcadorLocal},
            {"marcadorVis", event.marcadorVis},
            {"lugar", event.lugar},
            {"codCategoria", event.codCat ? Json(*event.codCat) : Json(nullptr)},
            {"nomCategoria", event.nomCat},
            {"fecPar", event.fecPar}};
}

// A family reads the events of its own categories only: the ones asked for
// among them, or all of them when none is asked for.
std::vector<store::Id> familyCategories(store::ClubStore& store, const http::Caller& caller,
                                        const std::vector<store::Id>& asked) {
    const auto own = store.listFamilyCategories(caller.userId());
    if (asked.empty()) {
        return own;
    }
    // Categories that are not the family's are dropped without an error: asking for 3 and 9 when
    // the family has 3 and 5 gives 3. The result may be empty, and the caller has to stop then,
    // because an empty list in the filter does not restrict the categories.
    std::vector<store::Id> kept;
    for (const store::Id category : asked) {
        if (std::find(own.begin(), own.end(), category) != own.end()) {
            kept.push_back(category);
        }
    }
    return kept;
}

http::Reply listEvents(http::RequestContext& request) {
    const auto& caller = request.who();
    caller.requireRole({domain::kManager, domain::kCoach, domain::kScheduler,
                        domain::kAdministrator, domain::kGuardian, domain::kPlayer});
    requireSelf(caller, http::requireId(request.body, "codUsu"));
    const auto clubs = http::optionalIdList(request.body, "equipos");
    // Each team named must be open to the caller, even though the list does not widen the query:
    // one club is read per request, and for anyone but the administrator it is their own.
    for (const store::Id club : clubs) {
        caller.requireClub(club);
    }
    // The administrator belongs to no club of their own: the first team named
    // says which club's events they read.
    const store::Id club =
        caller.isAdministrator() && !clubs.empty() ? clubs.front() : caller.club();
    // A malformed date throws while the filter is being built, before the store is asked for
    // events.
    store::EventFilter filter{.codEqu = club,
                              .categories = http::optionalIdList(request.body, "categorias"),
                              .from = optionalDay(request.body, "desde", "desde"),
                              .to = optionalDay(request.body, "hasta", "hasta")};
    Json rows = Json::array();
    // For families the categories asked for are replaced by the narrowed list. For the other roles
    // the list stays as it was sent.
    if (caller.hasRole({domain::kGuardian, domain::kPlayer})) {
        filter.categories = familyCategories(request.stores.clubs, caller, filter.categories);
        if (filter.categories.empty()) {
            // No child in any category: nothing, not "every category".
            return http::answer(http::okBody({{"eventos", std::move(rows)}}));
        }
    }
    for (const auto& event : request.stores.events.listEvents(filter)) {
        rows.push_back(eventRow(event));
    }
    return http::answer(http::okBody({{"eventos", std::move(rows)}}));
}

// Narrower than the roles of listEvents: a scheduler sees the calendar but does not save call-ups.
void requireMatchStaff(const http::Caller& caller) {
    caller.requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
}

// Who reads a match's call-up: the staff, the guardian recording the match,
// and the families of its category (the live screen shows them the players
// on the pitch).
void requireCallUpReader(store::Stores& stores, const http::Caller& caller,
                         const store::EventRef& match) {
    // Only the role is tested here, not the club. The match must already have passed
    // requireEventInScope, as it has in listCalledUp.
    if (caller.hasRole({domain::kManager, domain::kCoach, domain::kAdministrator})) {
        return;
    }
    // A match without a category is closed to families, and the dereference of codCat further down
    // depends on this test.
    if (caller.hasRole({domain::kGuardian, domain::kPlayer}) && match.codCat) {
        // The match may have no state yet, hence the test before its field is read. The user
        // recorded there passes without belonging to the match's category.
        const auto state = stores.matchDay.findMatchState(match.codPar);
        if (state && state->codUsuCronista == caller.userId()) {
            return;
        }
        const auto own = stores.clubs.listFamilyCategories(caller.userId());
        if (std::find(own.begin(), own.end(), *match.codCat) != own.end()) {
            return;
        }
    }
    throw http::forbidden();
}

// Scope is settled before reading rights, so a match of another club is answered as not found,
// while one of the caller's club that they may not read is answered as forbidden.
http::Reply listCalledUp(http::RequestContext& request) {
    const auto match = requireEventInScope(request.stores.events, request.who(),
                                           http::requireId(request.body, "codPar"));
    requireCallUpReader(request.stores, request.who(), match);
    Json rows = Json::array();
    for (const auto& player : request.stores.matchDay.listCallUps(match.codPar)) {
        rows.push_back({{"codUsu", player.codUsu},
                        {"nomUsu", player.nomUsu},
                        {"nomPos", player.nomPos},
                        {"fotUsu", player.fotUsu},
                        {"presente", player.presente}});
    }
    return http::answer(http::okBody({{"data", std::move(rows)}}));
}

// The date is cut to 16 characters, which drops the seconds: for one player and the rival Norte,
// "2025-03-09 16:30:00" gives "Convocatoria para el partido contra Norte del 2025-03-09 16:30: 1
// jugador convocado." Without a rival the "contra" part is left out.
std::string noticeText(const store::EventRef& match, std::size_t players) {
    std::string text = "Convocatoria para el partido";
    if (!match.nomRivalExt.empty()) {
        text += " contra " + match.nomRivalExt;
    }
    text += " del " + match.fecPar.substr(0, 16) + ": " + std::to_string(players) +
            (players == 1 ? " jugador convocado." : " jugadores convocados.");
    return text;
}

http::Reply saveCallUp(http::RequestContext& request) {
    const auto& caller = request.who();
    requireMatchStaff(caller);
    requireSelf(caller, http::requireId(request.body, "codUsuEmisor"));
    const store::Id codPar = http::requireId(request.body, "codPar");

    // Declared outside the transaction because the answer at the end counts it.
    std::vector<store::Id> players;
    // Every check reads the match and its players under the write lock, so a
    // match that starts or a player who leaves meanwhile gives the usual 4xx.
    request.stores.inTransaction([&] {
        const auto match = requireEventInScope(request.stores.events, caller, codPar);
        // A coach calls up only for a category they lead; the manager and
        // the administrator for any of the club.
        if (caller.hasRole({domain::kCoach}) &&
            (!match.codCat ||
             !request.stores.clubs.isCategoryCoach(*match.codCat, caller.userId()))) {
            // A coach meets this refusal for a match without a category too, since there is
            // nothing they could lead. A manager with the same match gets as far as the 400 about
            // the missing category below.
            throw http::ApiError(403, "Solo los entrenadores de la categoría, el gerente y el "
                                      "administrador pueden guardar esta convocatoria.");
        }
        // Tested apart from the empty list below, so a form that left the field out gets a
        // different message from one where nobody was selected.
        if (!request.body.contains("jugadores")) {
            throw http::badRequest("Falta el campo obligatorio jugadores.");
        }
        players = http::optionalIdList(request.body, "jugadores");
        // Comes before the tests of type and state, so a cancelled event is reported as cancelled
        // whatever those two hold.
        if (request.stores.events.isEventCancelled(codPar)) {
            throw http::ApiError(409, "El partido fue cancelado: su convocatoria ya no cambia.");
        }
        if (match.tipoEvento != kMatch) {
            throw http::badRequest("Solo los partidos tienen convocatoria.");
        }
        if (match.estado != kScheduled) {
            throw http::ApiError(409,
                                 "El partido ya comenzó o terminó: su convocatoria no cambia.");
        }
        if (!match.codCat) {
            throw http::badRequest("El partido no tiene categoría: no hay jugadores que convocar.");
        }
        if (players.empty()) {
            throw http::badRequest("Selecciona al menos un jugador.");
        }
        // Both conditions must hold for each player: being in the match's category, and being an
        // active player of its club. The first one who fails ends the request, and as the writes
        // come after the loop, no part of the list is stored.
        for (const store::Id player : players) {
            if (!request.stores.clubs.isCategoryPlayer(*match.codCat, player)) {
                throw http::badRequest("El jugador " + std::to_string(player) +
                                       " no pertenece a la categoría del partido.");
            }
            requireActivePlayerOf(request.stores.people, player, match.codEqu,
                                  "El jugador " + std::to_string(player) +
                                      " no existe en el club.");
        }
        // The notice belongs to the same transaction as the call-up, so families are not told of
        // one that was not stored. Each successful save creates a notice, also when an earlier
        // call-up is being changed.
        request.stores.matchDay.replaceCallUps(match.codPar, players);
        request.stores.notices.createFamilyNotice({.codEqu = match.codEqu,
                                                   .codCat = match.codCat,
                                                   .codPar = match.codPar,
                                                   .titulo = "Convocatoria",
                                                   .mensaje = noticeText(match, players.size()),
                                                   .tipo = "convocatoria",
                                                   .createdBy = caller.userId()});
    });
    return http::answer(
        http::okBody({{"msg", "Convocatoria guardada"}, {"convocados", players.size()}}));
}

} // namespace

// The two readings are POST as well, because they take their fields from the request's body.
void registerCallUpHandlers(http::EndpointRegistry& api) {
    api.post("obtener_partidos.php", listEvents);
    api.post("obtener_convocados.php", listCalledUp);
    api.post("guardar_convocatoria.php", saveCallUp);
}

} // namespace fulvane::handlers
