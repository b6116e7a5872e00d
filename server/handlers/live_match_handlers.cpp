/*
 * Runs a match from kick-off to final whistle and serves the answer that followers poll. Each
 * writing handler reads the match inside a transaction, checks the caller's rights and then the
 * match's state, and writes the change together with the families' notice, so neither is kept
 * without the other. Requests sent twice are expected: a repeated start, finish or event with a
 * client id finds the earlier result and answers with it. The polling handler writes nothing to
 * the database; it derives a version from the match row and its events' mark, and lets one shared
 * LiveMatchAnswerCache decide whether the body must be built again.
 */
#include "handlers/live_match_handlers.h"

#include "domain/match_score.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/live_match_answer_cache.h"
#include "handlers/match_day_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/stores.h"

#include <algorithm>
#include <map>
#include <memory>

namespace fulvane::handlers {

using http::Json;

namespace {

// These states are compared with the stored estado and sent to clients as they are, so a changed
// spelling has to change in the stored rows and the clients too.
constexpr std::string_view kScheduled = "PROGRAMADO";
constexpr std::string_view kLive = "EN_VIVO";
constexpr std::string_view kFinished = "FINALIZADO";
// The refusals in readEvent spell out 200 as text for both the minute and the description; a new
// limit has to be written there as well.
constexpr std::int64_t kLastMinute = 200;
constexpr std::size_t kMaxDescription = 200;
constexpr std::size_t kMaxClientId = 64;
constexpr std::size_t kStartingEleven = 11;

// A code where 0 means "nobody" (the rival team, no chronicler): a JSON
// integer or a text of digits, at least 0.
store::Id requireCodeOrZero(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        throw http::badRequest(std::string("Falta el campo obligatorio ") + key + ".");
    }
    // The number 0 and the text "0" are both settled before optionalId is asked, so the meaning
    // "nobody" does not depend on how that function treats zero. Other forms, such as the text
    // "42", are left to it.
    if (found->is_number_integer() && found->get<store::Id>() >= 0) {
        return found->get<store::Id>();
    }
    if (found->is_string() && found->get_ref<const std::string&>() == "0") {
        return 0;
    }
    if (const auto code = http::optionalId(body, key)) {
        return *code;
    }
    throw http::badRequest(std::string("El campo ") + key + " no es válido.");
}

// An event without a player goes out as codUsu 0, the same code requireCodeOrZero accepts on the
// way in, while a missing client id goes out as null.
Json eventJson(const store::MatchEvent& event) {
    return {{"idEvento", event.idEvento},
            {"tipo", event.tipo},
            {"minuto", event.minuto},
            {"codUsu", event.codUsu.value_or(0)},
            {"descripcion", event.descripcion},
            {"idCliente", event.idCliente ? Json(*event.idCliente) : Json(nullptr)}};
}

// Expects the events oldest first, since it reverses them. A field added here that can change on
// its own also has to go into answerVersion, or followers keep getting a cached body with the old
// value.
Json matchJson(const store::MatchState& match, const std::vector<store::MatchEvent>& events) {
    Json eventos = Json::array();
    // Newest first: the log shows the latest event on top.
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        eventos.push_back(eventJson(*event));
    }
    return {
        {"codPar", match.codPar},
        {"codCategoria", match.codCat.value_or(0)},
        {"estado_juego", match.estado},
        {"codUsuCronista", match.codUsuCronista.value_or(0)},
        {"hora_inicio_real", match.horaInicioReal ? Json(*match.horaInicioReal) : Json(nullptr)},
        {"hora_fin_real", match.horaFinReal ? Json(*match.horaFinReal) : Json(nullptr)},
        {"marcadorLocal", match.marcadorLocal},
        {"marcadorVis", match.marcadorVis},
        {"nomRivalExt", match.nomRivalExt},
        {"eventos", std::move(eventos)}};
}

// The chronicler named at the start: nobody (0), the caller, or a guardian
// or coach of the match's category.
std::optional<store::Id> chroniclerOf(http::RequestContext& request, store::Id codCat) {
    const store::Id code = requireCodeOrZero(request.body, "codUsuCronista");
    if (code == 0) {
        return std::nullopt;
    }
    // The caller is accepted without the two lookups, because startMatch has already required them
    // to be staff of the category.
    if (code != request.who().userId() &&
        !request.stores.matchDay.isCategoryGuardian(codCat, code) &&
        !request.stores.clubs.isCategoryCoach(codCat, code)) {
        throw http::badRequest("El cronista debe ser un acudiente o formador de la categoría.");
    }
    return code;
}

// The called-up players the coach marked present; each must be called up.
void requireCalledUp(http::RequestContext& request, store::Id codPar,
                     const std::vector<store::Id>& present) {
    // Stops at the first player not called up and names the code. It runs before the first write,
    // so a bad list leaves the match unstarted.
    for (const store::Id player : present) {
        if (!request.stores.matchDay.isCalledUp(codPar, player)) {
            throw http::badRequest("El jugador " + std::to_string(player) +
                                   " no está convocado para este partido.");
        }
    }
}

// The families hear of the kick-off once, when the match goes live.
store::NewFamilyNotice kickOffNotice(http::RequestContext& request, const store::MatchState& match,
                                     std::optional<store::Id> chronicler) {
    std::string message = "El formador ha iniciado el panel. Mantente al tanto de los resultados "
                          "y estadísticas en tiempo real.";
    // The default text speaks of the coach's panel, so it serves when nobody is named or the
    // caller keeps the log. Another chronicler is announced by name, or as "El cronista" if the
    // profile is not found.
    if (chronicler && *chronicler != request.who().userId()) {
        const auto profile = request.stores.people.findUserProfile(*chronicler);
        message = (profile ? profile->nomUsu : std::string("El cronista")) +
                  " transmitirá el partido hoy. ¡Sigue los eventos!";
    }
    return {.codEqu = match.codEqu,
            .codCat = match.codCat,
            .codPar = match.codPar,
            .titulo = "¡Partido en Vivo! ⚽",
            .mensaje = std::move(message),
            .tipo = "INICIO",
            .createdBy = request.who().userId()};
}

http::Reply startMatch(http::RequestContext& request) {
    const auto& caller = request.who();
    const store::Id codPar = http::requireId(request.body, "codPar");
    const store::Id codCat = http::requireId(request.body, "codCategoria");
    const std::vector<store::Id> present = http::optionalIdList(request.body, "presentes");
    store::MatchState started{};
    bool already = false;
    // The checks all come before the first write, startMatch, and a failed one leaves the lambda
    // by throwing, so no answer is put together for a refused start.
    request.stores.inTransaction([&] {
        auto match = requireMatchInScope(request.stores.matchDay, caller, codPar);
        requireCategoryStaff(request.stores.clubs, caller, *match.codCat);
        // The category sent by the client is only compared; rights, chronicler and notice all use
        // the stored one.
        if (codCat != *match.codCat) {
            throw http::badRequest("La categoría no corresponde al partido.");
        }
        if (request.stores.events.isEventCancelled(codPar)) {
            throw http::ApiError(409, "El partido fue cancelado: no puede iniciarse.");
        }
        const auto chronicler = chroniclerOf(request, *match.codCat);
        requireCalledUp(request, codPar, present);
        if (match.estado == kFinished) {
            throw http::ApiError(409, "El partido ya finalizó: no puede iniciarse de nuevo.");
        }
        // Both chroniclers are optionals, so nobody equals nobody. With 7 stored, a second start
        // naming 7 is answered with the stored state, while one naming 0 gets the 409.
        if (match.estado == kLive) {
            // A second start (a retry whose answer was lost, another device,
            // an old pre-match screen) changes nothing: the same request gets
            // the stored state, another chronicler a clear refusal.
            if (chronicler != match.codUsuCronista) {
                throw http::ApiError(
                    409, "El partido ya está en vivo: su cronista no cambia al iniciarlo de nuevo.");
            }
            already = true;
        } else {
            request.stores.matchDay.startMatch(codPar, chronicler, utcNow());
            // An absent key and an empty list differ: without the key the call-ups are left
            // untouched, with an empty list the store is told that no one is present.
            if (request.body.contains("presentes")) {
                request.stores.matchDay.markCallUpsPresent(codPar, present);
            }
            request.stores.notices.createFamilyNotice(kickOffNotice(request, match, chronicler));
        }
        // Read again so that the answer shows what is stored. After a repeated start this gives
        // the hour of the first one, not the hour of the retry.
        started = *request.stores.matchDay.findMatchState(codPar);
    });
    return http::answer(http::okBody({{"msg", already ? "El partido ya estaba en vivo"
                                                      : "Partido iniciado"},
                                      {"ya_en_vivo", already},
                                      {"estado_juego", started.estado},
                                      {"codUsuCronista", started.codUsuCronista.value_or(0)},
                                      {"hora_inicio_real", *started.horaInicioReal}}));
}

// What the answer of a live match is made of, as read now: its row and the
// mark of its events.
std::string answerVersion(const store::MatchState& match, std::pair<std::int64_t, store::Id> mark) {
    // A JSON array keeps the fields apart where joined text would not: scores of 1 and 12 and of
    // 11 and 2 would both read "112", but here they are "1,12" and "11,2". Quotes in the rival's
    // name are escaped for the same effect. The mark stands for the events, so they need not be
    // listed to notice a change.
    return Json::array({match.estado, match.codUsuCronista.value_or(0),
                        match.horaInicioReal.value_or(""), match.marcadorLocal, match.marcadorVis,
                        match.nomRivalExt, match.codCat.value_or(0), mark.first, mark.second})
        .dump();
}

// The match the screen follows: the one it names (live or finished, so the
// screen sees the whistle), else the category's live match.
std::optional<store::MatchState> followedMatch(http::RequestContext& request, store::Id codCat) {
    if (const auto codPar = http::optionalId(request.body, "codPar")) {
        auto match = request.stores.matchDay.findMatchState(*codPar);
        // The category must match because liveMatch checked the caller's access to codCat only; a
        // codPar of another category must not get past that check. A named match that fails here,
        // or is still scheduled, falls back to the category's live match.
        if (match && match->codCat == codCat && match->estado != kScheduled) {
            return match;
        }
    }
    return request.stores.matchDay.findLiveMatchOfCategory(codCat);
}

http::Reply liveMatch(http::RequestContext& request, LiveMatchAnswerCache& cache) {
    const store::Id codCat = http::requireId(request.body, "codCategoria");
    // Has to stay ahead of the cache: the cached body is shared by all followers of the match, so
    // access is decided for each request before it is handed out.
    requireCategoryInScope(request.stores.clubs, request.who(), codCat);
    const auto match = followedMatch(request, codCat);
    // No match to follow is a normal result for a polling screen, so it gets a null partido and
    // not an error.
    if (!match) {
        return http::answer(http::okBody({{"partido", nullptr}}));
    }
    // The version is taken before the events are listed. An event stored in between then lands in
    // a body filed under the older version, and the next request sees a new version and rebuilds.
    // In the opposite order an old body could be filed under the new version and stay there.
    const std::string version =
        answerVersion(*match, request.stores.matchDay.matchEventsMark(match->codPar));
    // The lambda runs only when the cache has no body for this version, so an unchanged match
    // costs no event listing. It is called before answerOf returns, which keeps its captures by
    // reference valid.
    return http::cachedAnswer(cache.answerOf(match->codPar, version, [&] {
        return http::serialized(http::okBody(
            {{"partido",
              matchJson(*match, request.stores.matchDay.listMatchEvents(match->codPar))}}));
    }));
}

// One event as sent, already checked. A codUsu of 0 means no player of the club, and without an
// idCliente a repeated request cannot be told from a new event.
struct EventInput {
    std::int64_t minuto;
    std::string tipo;
    store::Id codUsu;
    std::string descripcion;
    std::optional<std::string> idCliente;
};

EventInput readEvent(const Json& body) {
    EventInput input;
    const auto minute = body.find("minuto");
    // Only a JSON integer is taken: 45 passes, 45.0 and "45" are refused. Testing the type first
    // also keeps get from converting a fraction silently.
    if (minute == body.end() || !minute->is_number_integer()) {
        throw http::badRequest("El campo minuto debe ser un número entero.");
    }
    input.minuto = minute->get<std::int64_t>();
    if (input.minuto < 0 || input.minuto > kLastMinute) {
        throw http::badRequest("El minuto debe estar entre 0 y 200.");
    }
    input.tipo = http::requireText(body, "tipo", 32);
    if (!domain::isMatchEventKind(input.tipo)) {
        throw http::badRequest("El tipo de evento no es válido.");
    }
    input.codUsu = requireCodeOrZero(body, "codUsu");
    // The first limit leaves room for four bytes per character, 800 in all; the count below
    // applies the real limit of 200 characters. The text is not trimmed, so blanks at its ends
    // count.
    input.descripcion = http::requireText(body, "descripcion", kMaxDescription * 4);
    if (http::characterCount(input.descripcion) > kMaxDescription) {
        throw http::badRequest("La descripción admite como máximo 200 caracteres.");
    }
    // Absent and null both mean that the device sent no id. An empty one is refused because every
    // event sent that way would look like a retry of the first.
    if (body.contains("idCliente") && !body["idCliente"].is_null()) {
        input.idCliente = http::requireText(body, "idCliente", kMaxClientId);
        if (input.idCliente->empty()) {
            throw http::badRequest("El campo idCliente no es válido.");
        }
    }
    return input;
}

// The notice title of a recorded kind; none for the kinds the families are
// not told about one by one (starters, the first half of a substitution).
std::optional<std::string> noticeTitleOf(const store::MatchEvent& stored, const EventInput& input) {
    // A penalty is one kind with three outcomes. The stored event tells whether it was a goal;
    // otherwise the marker "(ATAJADA)" in the description separates a saved penalty from a missed
    // one, so the recording client has to keep writing that exact text.
    if (input.tipo == "PENAL") {
        if (domain::isGoal(stored)) {
            return "¡Gol de Penal!";
        }
        return input.descripcion.find("(ATAJADA)") != std::string::npos ? "Penal Atajado"
                                                                          : "Penal Fallado";
    }
    // Built once, on the first call, and only read afterwards. A kind added to the domain stays
    // without a notice until it gets a title here.
    static const std::map<std::string, std::string, std::less<>> titles = {
        {"GOL", "¡GOL!"},
        {"TARJETA_AMARILLA", "Tarjeta Amarilla"},
        {"TARJETA_ROJA", "Tarjeta Roja Directa"},
        {"INGRESO", "Sustitución"},
        {"CAMBIO", "Sustitución"},
        {"LESION", "Asistencia Médica"},
        {"FUERA_JUEGO", "Fuera de Juego"},
        {"FALTA", "Falta Cometida"}};
    const auto found = titles.find(input.tipo);
    if (found == titles.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Returns the rival's name for an empty code and also for a code not found in the squad, so
// callers need no check of their own.
std::string playerName(const std::vector<store::CalledUpPlayer>& squad, std::optional<store::Id> code) {
    for (const auto& player : squad) {
        if (code && player.codUsu == *code) {
            return player.nomUsu;
        }
    }
    return "Equipo Rival";
}

// What the families read of one stored event, made with the event in its
// transaction: exactly one notice per stored event, however often the
// recorder's device sends it.
std::optional<store::NewFamilyNotice> eventNotice(http::RequestContext& request,
                                                  const store::MatchState& match,
                                                  const std::vector<store::MatchEvent>& events,
                                                  const EventInput& input) {
    // The last entry must be the event just stored, so the caller has to append it to the list
    // before calling.
    const auto title = noticeTitleOf(events.back(), input);
    if (!title) {
        return std::nullopt;
    }
    std::string message = input.descripcion;
    std::string kind = input.tipo;
    if (input.tipo == "INGRESO") {
        // The player going off is the substitution's first half, just before.
        const auto squad = request.stores.matchDay.listCallUps(match.codPar);
        std::optional<store::Id> off;
        // Starts one before the event itself and walks back to the nearest SALIDA. For SALIDA of
        // player 7, GOL of 9, INGRESO of 12, it passes the goal and pairs 12 coming on with 7
        // going off. If there is no SALIDA, off stays empty.
        for (auto event = events.rbegin() + 1; event != events.rend(); ++event) {
            if (event->tipo == "SALIDA") {
                off = event->codUsu;
                break;
            }
        }
        message = "Entra: " + playerName(squad, events.back().codUsu) +
                  " | Sale: " + playerName(squad, off);
        // The notice has the same kind whether the recorder sent a CAMBIO or the two halves of a
        // substitution.
        kind = "CAMBIO";
    }
    // A goal in minute 37 is titled "⏱️ 37' - ¡GOL!".
    return store::NewFamilyNotice{.codEqu = match.codEqu,
                                  .codCat = match.codCat,
                                  .codPar = match.codPar,
                                  .titulo = "⏱️ " + std::to_string(input.minuto) + "' - " + *title,
                                  .mensaje = std::move(message),
                                  .tipo = std::move(kind),
                                  .createdBy = request.who().userId()};
}

// Compares what the recorder entered. A stored event without a player counts as code 0, the form
// the input uses; idCliente is left out because the lookup already matched it.
bool sameEvent(const store::MatchEvent& stored, const EventInput& input) {
    return stored.tipo == input.tipo && stored.minuto == input.minuto &&
           stored.codUsu.value_or(0) == input.codUsu && stored.descripcion == input.descripcion;
}

// Expects the events as they were before the new one is added: with 10 starters stored the next is
// accepted, with 11 it is refused. A player already in the eleven gets the same 409, which stops a
// second device from entering the line-up again.
void checkStarter(const std::vector<store::MatchEvent>& events, const EventInput& input) {
    if (input.codUsu == 0) {
        throw http::badRequest("El rival no tiene titulares en este registro.");
    }
    const auto starters = std::count_if(events.begin(), events.end(),
                                        [](const auto& event) { return event.tipo == "TITULAR"; });
    const bool already = std::any_of(events.begin(), events.end(), [&](const auto& event) {
        return event.tipo == "TITULAR" && event.codUsu == input.codUsu;
    });
    if (already || starters >= std::int64_t(kStartingEleven)) {
        throw http::ApiError(409, "El XI inicial ya está registrado para este partido.");
    }
}

http::Reply recordEvent(http::RequestContext& request) {
    const auto& caller = request.who();
    const store::Id codPar = http::requireId(request.body, "codPar");
    // Parsed before the transaction opens, so a malformed event never starts one.
    const EventInput input = readEvent(request.body);
    Json stored;
    store::MatchState after{};
    request.stores.inTransaction([&] {
        const auto match = requireMatchInScope(request.stores.matchDay, caller, codPar);
        requireRecorder(request.stores.clubs, caller, match);
        // A retry of an event already stored answers with it and adds
        // nothing, whatever happened to the match since.
        if (input.idCliente) {
            if (const auto known =
                    request.stores.matchDay.findMatchEventByClientId(codPar, *input.idCliente)) {
                if (!sameEvent(*known, input)) {
                    throw http::ApiError(409, "El idCliente ya se usó para otro evento.");
                }
                // The return leaves only the lambda; the answer below is still built. It carries
                // the stored event with the match's current score, which may have moved on since
                // that event. Nothing was written, so the match read above can serve as the
                // result.
                stored = eventJson(*known);
                after = match;
                return;
            }
        }
        if (match.estado == kScheduled) {
            throw http::ApiError(409, "El partido aún no ha comenzado.");
        }
        if (match.estado != kLive) {
            throw http::ApiError(409, "El partido ya finalizó: no admite más eventos.");
        }
        // Code 0 skips the lookup, since the rival's players are not among the call-ups.
        if (input.codUsu != 0 && !request.stores.matchDay.isCalledUp(codPar, input.codUsu)) {
            throw http::badRequest("El jugador no está convocado para este partido.");
        }
        auto events = request.stores.matchDay.listMatchEvents(codPar);
        if (input.tipo == "TITULAR") {
            checkStarter(events, input);
        }
        const store::NewMatchEvent event{codPar,
                                         input.tipo,
                                         input.minuto,
                                         input.codUsu == 0 ? std::nullopt
                                                           : std::optional(input.codUsu),
                                         input.descripcion,
                                         input.idCliente};
        const store::Id id = request.stores.matchDay.addMatchEvent(event);
        // Appended to the list already read, so the score and the notice see the new event without
        // a second query. The fields are given by position and must keep the order of
        // store::MatchEvent.
        events.push_back(
            {id, event.tipo, event.minuto, event.codUsu, event.descripcion, event.idCliente});
        // The score is worked out again from the whole list, new event included, and not by adding
        // to the stored one, so the two numbers cannot drift away from the events.
        const auto score = domain::scoreOf(events);
        request.stores.matchDay.setMatchScore(codPar, score.local, score.rival);
        if (auto notice = eventNotice(request, match, events, input)) {
            request.stores.notices.createFamilyNotice(*notice);
        }
        stored = eventJson(events.back());
        // The match read at the top still has the old score, so it is read again after
        // setMatchScore.
        after = *request.stores.matchDay.findMatchState(codPar);
    });
    return http::answer(http::okBody({{"evento", std::move(stored)},
                                      {"marcadorLocal", after.marcadorLocal},
                                      {"marcadorVis", after.marcadorVis}}));
}

http::Reply finishMatch(http::RequestContext& request) {
    const auto& caller = request.who();
    const store::Id codPar = http::requireId(request.body, "codPar");
    store::MatchState finished{};
    request.stores.inTransaction([&] {
        const auto match = requireMatchInScope(request.stores.matchDay, caller, codPar);
        // Whoever may record events may also end the match, while starting it asks for staff of
        // the category.
        requireRecorder(request.stores.clubs, caller, match);
        // With this refusal in place, only a live match reaches the write below; a finished one
        // passes by it to the same answer, without a second notice to the families.
        if (match.estado == kScheduled) {
            throw http::ApiError(409, "El partido aún no ha comenzado: no puede finalizarse.");
        }
        // Finishing a finished match again (a retry whose answer was lost)
        // changes nothing and answers the same.
        if (match.estado == kLive) {
            request.stores.matchDay.finishMatch(codPar, utcNow());
            request.stores.notices.createFamilyNotice(
                {.codEqu = match.codEqu,
                 .codCat = match.codCat,
                 .codPar = match.codPar,
                 .titulo = "🏁 Final del Partido",
                 .mensaje = "El encuentro ha terminado. Revisa el resultado final.",
                 .tipo = "FINALIZADO",
                 .createdBy = caller.userId()});
        }
        // Read in both cases, so the first finish and a repeated one are answered from the stored
        // row.
        finished = *request.stores.matchDay.findMatchState(codPar);
    });
    return http::answer(http::okBody({{"msg", "Partido finalizado"},
                                      {"estado_juego", finished.estado},
                                      {"marcadorLocal", finished.marcadorLocal},
                                      {"marcadorVis", finished.marcadorVis}}));
}

} // namespace

void registerLiveMatchHandlers(http::EndpointRegistry& api) {
    api.post("iniciar_partido.php", startMatch);
    // The registered lambda outlives this function, so it holds the cache through a shared
    // pointer; copies of the lambda then still use one cache. Its own mutex lets requests on
    // several threads share it.
    const auto answers = std::make_shared<LiveMatchAnswerCache>();
    // Registered as a POST although it only reads, because liveMatch takes codCategoria and codPar
    // from the body.
    api.post("get_partido_envivo.php",
             [answers](http::RequestContext& request) { return liveMatch(request, *answers); });
    api.post("registrar_evento_vivo.php", recordEvent);
    api.post("finalizar_partido.php", finishMatch);
}

} // namespace fulvane::handlers
