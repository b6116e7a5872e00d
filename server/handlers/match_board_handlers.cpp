/*
 * Builds the JSON replies for reading matches: the live ones of a club or a family, the summary of
 * one match, and the minutes of a category over a season. Each handler first settles who is asking
 * and what they may see, then reads the store and shapes the rows. The two live replies share one
 * row shape. The summary and the season table both take a match's length from its log through
 * domain::finalMinuteOf and hand it to domain::playingMinutes, so both reckon with the same
 * duration. No state is kept between requests.
 */
#include "handlers/match_board_handlers.h"

#include "domain/match_report.h"
#include "domain/playing_time.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/store.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace fulvane::handlers {

using http::Json;

namespace {

Json optionalCode(const std::optional<store::Id>& code) {
    // An empty code goes out as an explicit null, so the key is there in every row.
    return code ? Json(*code) : Json(nullptr);
}

Json liveMatchJson(const store::MatchHeader& match) {
    Json row = {{"codPar", match.codPar},
                {"codCategoria", optionalCode(match.codCat)},
                {"codUsuCronista", optionalCode(match.codUsuCronista)},
                {"nomEqu", match.nomEqu},
                {"nomRivalExt", match.nomRivalExt},
                {"marcadorLocal", match.marcadorLocal},
                {"marcadorVis", match.marcadorVis},
                {"nomCategoria", match.nomCat},
                {"horaInicioReal", match.horaInicioReal ? Json(*match.horaInicioReal) : Json()}};
    // Left out when unknown, so the board shows its own default.
    if (!match.nomCancha.empty()) {
        row["nomCancha"] = match.nomCancha;
    }
    return row;
}

// The board sends "codEqu" and "codequ", the dashboards "codEqu"; the
// dispatcher has already held each against the token.
store::Id requestedClub(const http::RequestContext& request) {
    // The first spelling present wins: when both are sent, codEqu decides and codequ is not looked
    // at. With neither, the token's club is used.
    for (const char* key : {"codEqu", "codequ"}) {
        if (const auto club = http::optionalId(request.body, key)) {
            return *club;
        }
    }
    return request.who().club();
}

http::Reply listClubLiveMatches(http::RequestContext& request) {
    const store::Id club = requestedClub(request);
    request.who().requireClub(club);
    Json rows = Json::array();
    for (const auto& match : request.store.listLiveMatches(club)) {
        rows.push_back(liveMatchJson(match));
    }
    return http::answer(http::okBody({{"partidos", std::move(rows)}}));
}

http::Reply familyLiveMatch(http::RequestContext& request) {
    request.who().requireRole({domain::kGuardian, domain::kPlayer});
    // Only one's own family: the token says who, the body may only agree.
    if (const auto asked = http::optionalId(request.body, "codUsu")) {
        // The empty role list names no role that may ask for someone else, so only the caller's
        // own id gets past.
        request.who().requireSelfOrRole(*asked, {});
    }
    const auto matches =
        request.store.listFamilyLiveMatches(request.who().club(), request.who().userId());
    // Having no live match is an ordinary reply, not an error: the same four keys, with false
    // flags and a null match.
    if (matches.empty()) {
        return http::answer(http::okBody({{"partido_activos", false},
                                          {"partido_activo", false},
                                          {"partido", nullptr},
                                          {"soy_cronista", false}}));
    }
    // With several live matches only the first in the store's order is shown, and soy_cronista
    // speaks of that one alone. An empty codUsuCronista equals no user id and gives false.
    const auto& match = matches.front();
    return http::answer(
        http::okBody({{"partido_activos", true},
                      {"partido_activo", true},
                      {"partido", liveMatchJson(match)},
                      {"soy_cronista", match.codUsuCronista == request.who().userId()}}));
}

// Players of the match: those called up, in the call-up's order.
std::vector<store::Id> squadOf(store::Store& store, store::Id codPar,
                               std::map<store::Id, std::string>& names) {
    std::vector<store::Id> squad;
    for (const auto& player : store.listCallUps(codPar)) {
        squad.push_back(player.codUsu);
        // emplace leaves a name that is already in the map alone, so what the caller collected
        // from the log wins over the call-up's.
        names.emplace(player.codUsu, player.nomUsu);
    }
    return squad;
}

Json minutesJson(const std::vector<domain::PlayerMinutes>& minutes,
                 const std::map<store::Id, std::string>& names) {
    Json rows = Json::array();
    for (const auto& player : minutes) {
        const auto name = names.find(player.codUsu);
        // A player with minutes but no known name still gets a row, with an empty name.
        rows.push_back({{"codUsu", player.codUsu},
                        {"nomUsu", name == names.end() ? "" : name->second},
                        {"minutos", player.minutos}});
    }
    return rows;
}

http::Reply matchSummary(http::RequestContext& request) {
    const store::Id codPar = http::requireId(request.body, "codPar");
    const auto match = request.store.findMatch(codPar);
    // Another club's match is answered like an unknown one.
    if (!match || (!request.who().isAdministrator() && match->codEqu != request.who().club())) {
        throw http::notFound("El partido no existe.");
    }
    const auto log = request.store.listMatchLog(codPar);

    Json events = Json::array();
    std::map<store::Id, std::string> names;
    for (const auto& entry : log) {
        events.push_back({{"idEvento", entry.idEvento},
                          {"tipo", entry.tipo},
                          {"minuto", entry.minuto},
                          {"codUsu", entry.codUsu.value_or(0)},
                          {"nomUsu", entry.nomUsu},
                          {"descripcion", entry.descripcion}});
        // Entries without a player or a name are passed over, so an empty text never takes the
        // place that the call-up's name could fill later.
        if (entry.codUsu && !entry.nomUsu.empty()) {
            names.emplace(*entry.codUsu, entry.nomUsu);
        }
    }

    // Minutes and the chronicle describe a match that has ended.
    const bool finished = match->estado == "FINALIZADO";
    // Both keep these start values unless the match is finished, so the reply has the same keys in
    // every state: duracion 0, minutos_jugados empty and cronica an empty text.
    Json minutes = Json::array();
    std::int64_t duration = 0;
    if (finished) {
        // This has to run before minutesJson, because it also adds the names the log did not give.
        const auto squad = squadOf(request.store, codPar, names);
        duration = domain::finalMinuteOf(*match, log);
        minutes = minutesJson(domain::playingMinutes(log, duration, squad), names);
    }
    return http::answer(
        http::okBody({{"partido",
                       {{"codPar", match->codPar},
                        {"estado", match->estado},
                        {"nomEqu", match->nomEqu},
                        {"nomRivalExt", match->nomRivalExt},
                        {"nomCategoria", match->nomCat},
                        {"fecPar", match->fecPar},
                        {"marcadorLocal", match->marcadorLocal},
                        {"marcadorVis", match->marcadorVis},
                        {"duracion", duration},
                        {"eventos", std::move(events)},
                        {"minutos_jugados", std::move(minutes)},
                        {"cronica", finished ? domain::matchReport(*match, log) : ""}}}}));
}

struct SeasonLine {
    std::string nomUsu;
    std::int64_t minutos = 0;
    std::int64_t partidos = 0; // matches with at least one minute on the pitch
};

// Starts a line for each player of the category, adds the minutes of each finished match of the
// year, and sorts at the end. The category is resolved first, since its club gives the date passed
// to requireSeason.
http::Reply seasonMinutes(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
    const auto category = requireCategoryInScope(request.store, request.who(),
                                                 http::requireId(request.body, "codCat"));
    const std::int64_t season =
        requireSeason(request.body, clubTodayOf(request.store, category.codEqu));
    const std::string year = std::to_string(season);

    std::map<store::Id, SeasonLine> lines;
    for (const auto& player : request.store.listCategoryPlayers(category.codCat)) {
        // Set before any match is read, so players without a single minute still appear, with
        // zeros.
        lines[player.codUsu].nomUsu = player.nomUsu;
    }
    const auto matches =
        request.store.listFinishedMatches(category.codCat, year + "-01-01", year + "-12-31");
    std::int64_t possible = 0;
    for (const auto& match : matches) {
        const auto log = request.store.listMatchLog(match.codPar);
        const std::int64_t duration = domain::finalMinuteOf(match, log);
        // The full length of each match counts for everyone, whether they played or not: matches
        // of 60 and 70 minutes give 130, so 91 minutes played are 70 percent.
        possible += duration;
        for (const auto& player : domain::playingMinutes(log, duration)) {
            // A player with minutes who is not in the category's list gets a new line here. Its
            // name is still empty and is looked for in the log below.
            SeasonLine& line = lines[player.codUsu];
            line.minutos += player.minutos;
            line.partidos += player.minutos > 0 ? 1 : 0;
        }
        for (const auto& entry : log) {
            // contains comes first because operator[] would add a line, and so a table row, for
            // any player the log mentions.
            if (entry.codUsu && lines.contains(*entry.codUsu) &&
                lines[*entry.codUsu].nomUsu.empty()) {
                lines[*entry.codUsu].nomUsu = entry.nomUsu;
            }
        }
    }

    // A map keeps the order of its keys, so the lines are copied into a vector. They arrive by
    // ascending codUsu, and the stable sort keeps that order where minutes and name are equal.
    std::vector<std::pair<store::Id, SeasonLine>> sorted(lines.begin(), lines.end());
    // Least played first: who needs minutes heads the table.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.second.minutos != b.second.minutos) {
            return a.second.minutos < b.second.minutos;
        }
        return a.second.nomUsu < b.second.nomUsu;
    });
    Json rows = Json::array();
    for (const auto& [codUsu, line] : sorted) {
        // The test avoids dividing by zero when there are no minutes to share. One decimal is
        // sent: 95 of 270 minutes is 35.185, which times 10 rounds to 352 and goes out as 35.2.
        const double share = possible > 0 ? 100.0 * double(line.minutos) / double(possible) : 0.0;
        rows.push_back({{"codUsu", codUsu},
                        {"nomUsu", line.nomUsu},
                        {"minutos", line.minutos},
                        {"partidos", line.partidos},
                        {"porcentaje", std::round(share * 10.0) / 10.0}});
    }
    return http::answer(http::okBody({{"anio", season},
                                      {"partidos", matches.size()},
                                      {"minutosPosibles", possible},
                                      {"jugadores", std::move(rows)}}));
}

} // namespace

void registerMatchBoardHandlers(http::EndpointRegistry& api) {
    api.post("get_partidos_activos_club.php", listClubLiveMatches);
    api.post("get_partido_acudiente.php", familyLiveMatch);
    api.post("get_resumen_partido.php", matchSummary);
    api.post("get_minutos_temporada.php", seasonMinutes);
}

} // namespace fulvane::handlers
