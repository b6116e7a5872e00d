/*
 * Records whether a player will come to a club event and reads those answers back. Both handlers
 * refuse by throwing, so a success reply is built only once the checks have passed. Saving makes
 * its event, player and timing checks in the transaction that writes the answer, while reading
 * filters the rows by caller as it builds the JSON. The estado number links it all: it is
 * validated on input, stored, and used as the index into both the answer texts and the counts.
 */
#include "handlers/availability_handlers.h"

#include "domain/roles.h"
#include "handlers/event_notice_texts.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/stores.h"

#include <array>
#include <ctime>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxReasonCharacters = 200;
// 0 is "no answer yet"; 1, 2 and 3 are the answers families give.
constexpr std::array<const char*, 4> kAnswerTexts{"Sin respuesta", "Asistiré", "No asistiré",
                                                  "Tal vez"};

// Takes estado as a JSON integer or a one-character string: "2" gives '2' - '0' = 2. A missing
// field, a longer string or another JSON type leaves 0, and a character such as "x" gives 72, so
// the range check below refuses them all. A sent 0 is refused too, so a family cannot go back to
// "no answer yet".
std::int64_t requireAnswer(const Json& body) {
    const auto found = body.find("estado");
    std::int64_t estado = 0;
    if (found != body.end() && found->is_number_integer()) {
        estado = found->get<std::int64_t>();
    } else if (found != body.end() && found->is_string() && found->get_ref<const std::string&>().size() == 1) {
        estado = found->get_ref<const std::string&>()[0] - '0';
    }
    if (estado < 1 || estado > 3) {
        throw http::badRequest("estado debe ser 1 (Asistiré), 2 (No asistiré) o 3 (Tal vez).");
    }
    return estado;
}

// The at() lookup throws for an estado outside 0 to 3 instead of reading past the texts. A player
// who has not answered gets an empty fecha.
Json answerRow(const store::AvailabilityLine& line, std::string_view clubZone) {
    return {{"codUsu", line.codUsu},
            {"nomUsu", line.nomUsu},
            {"estado", line.estado},
            {"estadoTexto", kAnswerTexts.at(static_cast<std::size_t>(line.estado))},
            {"motivo", line.motivo},
            {"respondidoPor", line.nomRespondio},
            {"fecha", line.answeredAt.empty() ? "" : clubTimeOfUtc(line.answeredAt, clubZone)}};
}

http::Reply saveAvailability(http::RequestContext& request) {
    const auto& caller = request.who();
    caller.requireRole({domain::kGuardian, domain::kPlayer});
    const Json& body = request.body;
    const store::Id codPar = http::requireId(body, "codPar");
    const store::Id child = http::requireId(body, "codUsu");
    const std::int64_t estado = requireAnswer(body);
    const std::string reason = optionalShortText(body, "motivo", kMaxReasonCharacters);
    // A player answers for himself; a guardian for her own children.
    if (caller.role() == domain::kPlayer
            ? child != caller.userId()
            : !request.stores.people.isGuardianOf(caller.userId(), child)) {
        throw http::forbidden();
    }
    // The checks run inside the transaction, next to the write they guard. Each one throws out of
    // the lambda, so saveAvailability is reached only when all have passed.
    request.stores.inTransaction([&] {
        const auto event = requireClubEvent(request.stores.events, caller, codPar);
        const auto player = request.stores.people.findActiveCaller(child);
        // The child must be an active player of the event's own club. An event without codCat is
        // open to the whole club, so the category is checked only when there is one.
        if (!player || player->codRol != domain::kPlayer || player->codEqu != event.codEqu ||
            (event.codCat && !request.stores.clubs.isCategoryPlayer(*event.codCat, child))) {
            throw http::notFound("El jugador no pertenece a la categoría del evento.");
        }
        if (event.cancelado) {
            throw http::ApiError(409, "El evento está cancelado.");
        }
        // Either sign closes the answers: a status other than PROGRAMADO, or a start time already
        // past in the club's zone even if the status still says PROGRAMADO.
        if (event.estado != "PROGRAMADO" ||
            hasStarted(event.fecPar, request.stores.clubs.clubTimeZone(event.codEqu),
                       std::time(nullptr))) {
            throw http::ApiError(409,
                                 "El evento ya empezó; la disponibilidad ya no se puede cambiar.");
        }
        // The caller is passed along with the child because the two differ when a guardian
        // answers.
        request.stores.events.saveAvailability(codPar, child, estado, reason, caller.userId());
    });
    return http::answer(
        http::okBody({{"msg", "Disponibilidad guardada"},
                      {"disponibilidad",
                       {{"codPar", codPar},
                        {"codUsu", child},
                        {"estado", estado},
                        {"estadoTexto", kAnswerTexts.at(static_cast<std::size_t>(estado))},
                        {"motivo", reason}}}}));
}

// Staff get every expected player with the counts; a family only its own
// children's answers (a player: his own).
http::Reply eventAvailability(http::RequestContext& request) {
    const auto& caller = request.who();
    const store::Id codPar = http::requireId(inputOf(request), "codPar");
    const bool family = caller.hasRole({domain::kGuardian, domain::kPlayer});
    // The role check comes first because it needs no event; the check against this particular
    // event has to wait until it is loaded. Families skip both and are limited by the row filter
    // in the loop.
    if (!family) {
        requireEventStaffRole(caller);
    }
    const auto event = requireClubEvent(request.stores.events, caller, codPar);
    if (!family) {
        requireEventStaff(request.stores.clubs, caller, event);
    }
    const auto lines =
        request.stores.events.listEventAvailability(codPar, event.codCat, event.codEqu);
    const std::string zone = request.stores.clubs.clubTimeZone(event.codEqu);
    Json rows = Json::array();
    Json missing = Json::array();
    std::array<std::int64_t, 4> counts{};
    for (const auto& line : lines) {
        // Skipping comes before counting and listing, so other children's names and answers never
        // enter a family's reply.
        if (family && (caller.role() == domain::kPlayer
                           ? line.codUsu != caller.userId()
                           : !request.stores.people.isGuardianOf(caller.userId(), line.codUsu))) {
            continue;
        }
        ++counts.at(static_cast<std::size_t>(line.estado));
        rows.push_back(answerRow(line, zone));
        if (line.estado == 0) {
            missing.push_back({{"codUsu", line.codUsu}, {"nomUsu", line.nomUsu}});
        }
    }
    Json answer = {{"codPar", codPar}, {"cancelado", event.cancelado}};
    // Staff skip no line, so the four counts add up to total: estados 1, 1, 2, 0 and 3 give 2, 1,
    // 1 and 1 of 5.
    if (!family) {
        answer["resumen"] = {{"asistire", counts[1]},
                             {"noAsistire", counts[2]},
                             {"talVez", counts[3]},
                             {"sinRespuesta", counts[0]},
                             {"total", static_cast<std::int64_t>(lines.size())}};
        answer["sinResponder"] = std::move(missing);
    }
    answer["jugadores"] = std::move(rows);
    return http::answer(http::okBody(std::move(answer)));
}

} // namespace

void registerAvailabilityHandlers(http::EndpointRegistry& api) {
    api.post("disponibilidad_guardar.php", saveAvailability);
    api.get("disponibilidad_evento.php", eventAvailability);
}

} // namespace fulvane::handlers
