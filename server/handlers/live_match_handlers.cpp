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
#include "store/store.h"

#include <algorithm>
#include <memory>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::string_view kScheduled = "PROGRAMADO";
constexpr std::string_view kLive = "EN_VIVO";
constexpr std::string_view kFinished = "FINALIZADO";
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

Json eventJson(const store::MatchEvent& event) {
    return {{"idEvento", event.idEvento},
            {"tipo", event.tipo},
            {"minuto", event.minuto},
            {"codUsu", event.codUsu.value_or(0)},
            {"descripcion", event.descripcion},
            {"idCliente", event.idCliente ? Json(*event.idCliente) : Json(nullptr)}};
}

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
    if (code != request.who().userId() && !request.store.isCategoryGuardian(codCat, code) &&
        !request.store.isCategoryCoach(codCat, code)) {
        throw http::badRequest("El cronista debe ser un acudiente o formador de la categoría.");
    }
    return code;
}

http::Reply startMatch(http::RequestContext& request) {
    const auto& caller = request.who();
    const store::Id codPar = http::requireId(request.body, "codPar");
    const store::Id codCat = http::requireId(request.body, "codCategoria");
    store::MatchState started{};
    request.store.inTransaction([&] {
        auto match = requireMatchInScope(request.store, caller, codPar);
        requireCategoryStaff(request.store, caller, *match.codCat);
        if (codCat != *match.codCat) {
            throw http::badRequest("La categoría no corresponde al partido.");
        }
        const auto chronicler = chroniclerOf(request, *match.codCat);
        if (match.estado == kFinished) {
            throw http::ApiError(409, "El partido ya finalizó: no puede iniciarse de nuevo.");
        }
        if (match.estado == kScheduled) {
            request.store.startMatch(codPar, chronicler, utcNow());
        } else {
            // Started already (the answer was lost, or the coach changed the
            // delegation): the kick-off stays, the chronicler is the new one.
            request.store.setMatchChronicler(codPar, chronicler);
        }
        started = *request.store.findMatchState(codPar);
    });
    return http::answer(http::okBody({{"msg", "Partido iniciado"},
                                      {"estado_juego", started.estado},
                                      {"hora_inicio_real", *started.horaInicioReal}}));
}

// What the answer of a live match is made of, as read now: its row and the
// mark of its events.
std::string answerVersion(const store::MatchState& match, std::pair<std::int64_t, store::Id> mark) {
    return Json::array({match.estado, match.codUsuCronista.value_or(0),
                        match.horaInicioReal.value_or(""), match.marcadorLocal, match.marcadorVis,
                        match.nomRivalExt, match.codCat.value_or(0), mark.first, mark.second})
        .dump();
}

http::Reply liveMatch(http::RequestContext& request, LiveMatchAnswerCache& cache) {
    const store::Id codCat = http::requireId(request.body, "codCategoria");
    requireCategoryInScope(request.store, request.who(), codCat);
    const auto match = request.store.findLiveMatchOfCategory(codCat);
    if (!match) {
        return http::answer(http::okBody({{"partido", nullptr}}));
    }
    const std::string version = answerVersion(*match, request.store.matchEventsMark(match->codPar));
    return http::cachedAnswer(cache.answerOf(match->codPar, version, [&] {
        return http::serialized(http::okBody(
            {{"partido", matchJson(*match, request.store.listMatchEvents(match->codPar))}}));
    }));
}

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
    input.descripcion = http::requireText(body, "descripcion", kMaxDescription * 4);
    if (http::characterCount(input.descripcion) > kMaxDescription) {
        throw http::badRequest("La descripción admite como máximo 200 caracteres.");
    }
    if (body.contains("idCliente") && !body["idCliente"].is_null()) {
        input.idCliente = http::requireText(body, "idCliente", kMaxClientId);
        if (input.idCliente->empty()) {
            throw http::badRequest("El campo idCliente no es válido.");
        }
    }
    return input;
}

bool sameEvent(const store::MatchEvent& stored, const EventInput& input) {
    return stored.tipo == input.tipo && stored.minuto == input.minuto &&
           stored.codUsu.value_or(0) == input.codUsu && stored.descripcion == input.descripcion;
}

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
    const EventInput input = readEvent(request.body);
    Json stored;
    store::MatchState after{};
    request.store.inTransaction([&] {
        const auto match = requireMatchInScope(request.store, caller, codPar);
        requireRecorder(request.store, caller, match);
        // A retry of an event already stored answers with it and adds
        // nothing, whatever happened to the match since.
        if (input.idCliente) {
            if (const auto known =
                    request.store.findMatchEventByClientId(codPar, *input.idCliente)) {
                if (!sameEvent(*known, input)) {
                    throw http::ApiError(409, "El idCliente ya se usó para otro evento.");
                }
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
        if (input.codUsu != 0 && !request.store.isCalledUp(codPar, input.codUsu)) {
            throw http::badRequest("El jugador no está convocado para este partido.");
        }
        auto events = request.store.listMatchEvents(codPar);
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
        const store::Id id = request.store.addMatchEvent(event);
        events.push_back(
            {id, event.tipo, event.minuto, event.codUsu, event.descripcion, event.idCliente});
        const auto score = domain::scoreOf(events);
        request.store.setMatchScore(codPar, score.local, score.rival);
        stored = eventJson(events.back());
        after = *request.store.findMatchState(codPar);
    });
    return http::answer(http::okBody({{"evento", std::move(stored)},
                                      {"marcadorLocal", after.marcadorLocal},
                                      {"marcadorVis", after.marcadorVis}}));
}

http::Reply finishMatch(http::RequestContext& request) {
    const auto& caller = request.who();
    const store::Id codPar = http::requireId(request.body, "codPar");
    store::MatchState finished{};
    request.store.inTransaction([&] {
        const auto match = requireMatchInScope(request.store, caller, codPar);
        requireRecorder(request.store, caller, match);
        if (match.estado == kScheduled) {
            throw http::ApiError(409, "El partido aún no ha comenzado: no puede finalizarse.");
        }
        // Finishing a finished match again (a retry whose answer was lost)
        // changes nothing and answers the same.
        if (match.estado == kLive) {
            request.store.finishMatch(codPar, utcNow());
        }
        finished = *request.store.findMatchState(codPar);
    });
    return http::answer(http::okBody({{"msg", "Partido finalizado"},
                                      {"estado_juego", finished.estado},
                                      {"marcadorLocal", finished.marcadorLocal},
                                      {"marcadorVis", finished.marcadorVis}}));
}

} // namespace

void registerLiveMatchHandlers(http::EndpointRegistry& api) {
    api.post("iniciar_partido.php", startMatch);
    const auto answers = std::make_shared<LiveMatchAnswerCache>();
    api.post("get_partido_envivo.php",
             [answers](http::RequestContext& request) { return liveMatch(request, *answers); });
    api.post("registrar_evento_vivo.php", recordEvent);
    api.post("finalizar_partido.php", finishMatch);
}

} // namespace fulvane::handlers
