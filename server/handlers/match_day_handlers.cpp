/*
 * Serves the staff's lists for calling up a category's players, and the record of a player's
 * call-ups. Both category lists pass through requireStaffCategory, and the category it returns is
 * the one read from the store. The candidates are joined with the current week on the club's clock
 * and, when an event code is sent, with the families' answers to it. The history takes another
 * way: it is a GET, its user id comes from the query string, and players may read their own.
 */
#include "handlers/match_day_handlers.h"

#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/event_notice_texts.h"
#include "handlers/match_day_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/store.h"

#include <fmt/format.h>

#include <map>

namespace fulvane::handlers {

using http::Json;

namespace {

std::string dayText(std::chrono::year_month_day day) {
    // Zero padding keeps month and day at two digits, so text order is date order: the 5th is "05"
    // and sorts before "12".
    return fmt::format("{:04}-{:02}-{:02}", int(day.year()), unsigned(day.month()),
                       unsigned(day.day()));
}

// Monday to Sunday of the club's current week, on the club's clock.
std::pair<std::string, std::string> currentWeek(std::chrono::year_month_day clubToday) {
    using namespace std::chrono;
    const sys_days today{clubToday};
    // Subtracting weekdays counts round the week and gives 0 to 6 days, never a negative number: a
    // Wednesday goes back 2 days and a Sunday 6, to the Monday that began its week.
    const sys_days monday = today - (weekday(today) - Monday);
    return {dayText(year_month_day{monday}), dayText(year_month_day{monday + days(6)})};
}

// The two lists send the club under different keys, hence clubKey. The checks go from role to
// category scope, then club, then staff of the category, so a returned category has got past them
// all.
store::CategoryRef requireStaffCategory(http::RequestContext& request, const char* clubKey) {
    const auto& caller = request.who();
    caller.requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
    const store::Id codCat = http::requireId(request.body, "codCategoria");
    const auto category = requireCategoryInScope(request.store, caller, codCat);
    // The dispatcher has refused a club other than the caller's; the
    // administrator's club must still be the category's.
    if (const auto club = http::optionalId(request.body, clubKey);
        club && *club != category.codEqu) {
        throw http::notFound("La categoría no existe.");
    }
    requireCategoryStaff(request.store, caller, codCat);
    return category;
}

http::Reply listCallUpCandidates(http::RequestContext& request) {
    const auto category = requireStaffCategory(request, "codEqu");
    // The week is that of the category's club, which for an administrator need not be the
    // caller's.
    const auto [monday, sunday] = currentWeek(clubTodayOf(request.store, category.codEqu));
    // With the match's code each candidate carries the family's answer, so
    // the call-up can propose who comes first.
    std::map<store::Id, store::AvailabilityLine> answers;
    if (const auto codPar = http::optionalId(request.body, "codPar")) {
        const auto event = requireClubEvent(request.store, request.who(), *codPar);
        // An event of another category is answered like an unknown one.
        if (event.codCat != category.codCat) {
            throw http::notFound("El evento no existe.");
        }
        for (auto& line : request.store.listEventAvailability(*codPar, event.codCat, event.codEqu)) {
            answers.emplace(line.codUsu, std::move(line));
        }
    }
    Json rows = Json::array();
    for (const auto& player : request.store.listCallUpCandidates(category.codCat, monday, sunday)) {
        // A player without an answer and a request without codPar look the same: disponibilidad 0
        // and an empty motivoDisponibilidad.
        const auto answer = answers.find(player.codUsu);
        rows.push_back(
            {{"codUsu", player.codUsu},
             {"nomUsu", player.nomUsu},
             {"nomPos", player.nomPos},
             {"fotUsu", player.fotUsu},
             {"asistencias_semana", player.asistenciasSemana},
             {"docUsu", player.docUsu},
             {"nomAcudiente", player.nomAcudiente ? Json(*player.nomAcudiente) : Json(nullptr)},
             {"telAcudiente", player.telAcudiente ? Json(*player.telAcudiente) : Json(nullptr)},
             {"disponibilidad", answer == answers.end() ? 0 : answer->second.estado},
             {"motivoDisponibilidad", answer == answers.end() ? "" : answer->second.motivo}});
    }
    return http::answer(http::okBody({{"jugadores", std::move(rows)}}));
}

http::Reply listGuardians(http::RequestContext& request) {
    const auto category = requireStaffCategory(request, "codequ");
    Json rows = Json::array();
    for (const auto& guardian : request.store.listCategoryGuardians(category.codCat)) {
        rows.push_back({{"codUsu", guardian.codUsu},
                        {"nomUsu", guardian.nomUsu},
                        {"telUsu", guardian.telUsu}});
    }
    return http::answer(http::okBody({{"acudientes", std::move(rows)}}));
}

// The history screen's chip: 2 attended, 3 absent or excused, 1 not known
// yet. The attendance records say 1 present, 2 absent, 3 excused, so they
// are translated here rather than sent as they are.
int historyStatus(const store::CallUpHistoryEntry& entry) {
    if (entry.codEstAsi) {
        // Any recorded code but 1 becomes 3. The numbers overlap: a 2 in the store means absent,
        // while a 2 sent means attended.
        return *entry.codEstAsi == 1 ? 2 : 3;
    }
    // Without an attendance record the presente flag decides, and false means not known yet rather
    // than absent.
    return entry.presente ? 2 : 1;
}

std::string historyText(const store::CallUpHistoryEntry& entry) {
    if (entry.tipoEvento == "PARTIDO") {
        // The rival is added only when there is one, so the text never ends in a bare "vs".
        return entry.nomRivalExt.empty() ? "Partido" : "Partido vs " + entry.nomRivalExt;
    }
    return entry.tipoEvento == "ENTRENAMIENTO" ? "Entrenamiento" : "Evento del club";
}

http::Reply listCallUpHistory(http::RequestContext& request) {
    // requireId reads from JSON, so the query parameters are copied into an object first.
    Json query = Json::object();
    for (const auto& [key, value] : request.query) {
        query[key] = value;
    }
    const store::Id codUsu = http::requireId(query, "codUsu");
    // Without one of the listed roles the caller may ask only for their own codUsu.
    request.who().requireSelfOrRole(codUsu,
                                    {domain::kManager, domain::kCoach, domain::kAdministrator});
    Json rows = Json::array();
    for (const auto& entry : request.store.listCallUpHistory(codUsu)) {
        // Only the first 10 characters of fecPar are sent, the length of a yyyy-MM-dd day; a
        // shorter text goes out whole.
        rows.push_back({{"codPar", entry.codPar},
                        {"codEstAsi", historyStatus(entry)},
                        {"infEveAsi", historyText(entry)},
                        {"fecEveAsi", entry.fecPar.substr(0, 10)}});
    }
    return http::answer(http::okBody({{"data", std::move(rows)}}));
}

} // namespace

void registerMatchDayHandlers(http::EndpointRegistry& api) {
    api.post("obtener_jugadores_categoria.php", listCallUpCandidates);
    api.post("obtener_acudientes.php", listGuardians);
    api.get("get_convocatorias.php", listCallUpHistory);
}

} // namespace fulvane::handlers
