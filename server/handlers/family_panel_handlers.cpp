/*
 * Answers the requests behind a player's panel: attendance, match progress, results by competition
 * and the medical file. The handlers for one player first pass requirePanelAccess, which settles
 * whether the caller reads as family or as staff; the category alerts check role and category
 * instead. The three sporting views are computed from stored marks and match logs on each request,
 * with no totals saved. The medical file is kept as one sealed JSON text, opened by
 * openMedicalFile and sealed again on saving, and kMedicalFields decides which keys it holds.
 * Staff reads of that file are recorded, and guardians get the list of them.
 */
#include "handlers/family_panel_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/match_score.h"
#include "domain/playing_time.h"
#include "domain/roles.h"
#include "domain/secret_sealing.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace fulvane::handlers {

using http::Json;

namespace {

// Who reads a player's panel: the family (the player, or one of their
// guardians) or the staff that looks after the player.
enum class Reader { Family, Staff };

// What requirePanelAccess hands back once it lets the caller in. The medical file handlers act on
// `reader`; the sporting views drop the whole result, since family and staff get the same answer
// there.
struct PanelAccess {
    store::UserProfile player;
    Reader reader;
};

// One shared category is enough; a player without categories has no coach here.
bool coachesPlayer(store::Store& store, store::Id coach, const store::UserProfile& player) {
    return std::any_of(player.categorias.begin(), player.categorias.end(),
                       [&](store::Id codCat) { return store.isCategoryCoach(codCat, coach); });
}

// The player whose panel is asked for, and whether the caller reads it as
// family or as staff. The player himself and his guardians read it; of the
// staff, the coaches of his categories and his club's manager (and, where
// `administratorReads`, the administrator). A player of another club is
// answered like an unknown one, so codes of other clubs stay unseen.
PanelAccess requirePanelAccess(http::RequestContext& request, store::Id codUsu,
                               bool administratorReads) {
    const auto& caller = request.who();
    const auto player = request.store.findUserProfile(codUsu);
    // Built once so that a missing player, a user who is not a player and a player of another club
    // all get the very same answer.
    const auto unknown = http::notFound("El jugador no existe.");
    if (!player || player->codRol != domain::kPlayer) {
        throw unknown;
    }
    // Family is settled before the club is compared, so a guardian whose own club differs from the
    // player's still gets in.
    if (caller.userId() == codUsu ||
        (caller.role() == domain::kGuardian && request.store.isGuardianOf(caller.userId(), codUsu))) {
        return {*player, Reader::Family};
    }
    // A player without a club matches no caller's club, which leaves only the administrator to go
    // on past this check.
    const bool sameClub = player->codEqu && *player->codEqu == caller.club();
    if (!sameClub && !caller.isAdministrator()) {
        throw unknown;
    }
    // The club check above already ties a manager to the player's club, so the role is enough
    // here. An administrator with `administratorReads` false falls through to the 403, not the
    // 404.
    if (caller.role() == domain::kManager ||
        (caller.role() == domain::kAdministrator && administratorReads) ||
        (caller.role() == domain::kCoach && coachesPlayer(request.store, caller.userId(), *player))) {
        return {*player, Reader::Staff};
    }
    throw http::forbidden();
}

// A season is a calendar year: 2031 runs from "2031-01-01" to "2031-12-31".
std::string seasonStart(std::int64_t season) {
    return std::to_string(season) + "-01-01";
}
std::string seasonEnd(std::int64_t season) {
    return std::to_string(season) + "-12-31";
}

// Rounded to one decimal by scaling to thousandths first: 2 of 3 gives 666.67, rounded to 667,
// then 66.7. An empty whole gives 0.0 instead of a division by zero.
double percentage(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? std::round(1000.0 * double(part) / double(whole)) / 10.0 : 0.0;
}

// ---- Attendance ----

struct AttendanceCount {
    std::int64_t present = 0;
    std::int64_t absent = 0;
    std::int64_t excused = 0;

    // Code 1 is present and 2 absent; any other code lands in excused, so the three counts
    // together match the number of marks added.
    void add(std::int64_t codEstAsi) {
        (codEstAsi == 1 ? present : codEstAsi == 2 ? absent : excused) += 1;
    }
    // An excused day does not count against the player: the rate is over
    // the days the player was expected.
    Json json() const {
        // With 8 present, 2 absent and 3 excused the total is 13, but the rate is 8 of 10, so
        // 80.0.
        return {{"presente", present},
                {"ausente", absent},
                {"excusado", excused},
                {"total", present + absent + excused},
                {"porcentaje", percentage(present, present + absent)}};
    }
};

// One pass over the season's marks feeds both the season total and the month each mark falls in,
// so the months add up to the summary.
http::Reply playerAttendance(http::RequestContext& request) {
    const Json query = request.query;
    const store::Id codUsu = http::requireId(query, "codUsu");
    // The season's year on the caller's club clock (the player's own, but
    // for the administrator), read before the player so a bad year is a 400.
    const std::int64_t season =
        requireSeason(query, clubTodayOf(request.store, request.who().club()));
    requirePanelAccess(request, codUsu, true);

    AttendanceCount total;
    // The map sorts by its "yyyy-MM" key, which makes the month list chronological whatever order
    // the marks arrive in.
    std::map<std::string, std::pair<AttendanceCount, Json>> months; // "yyyy-MM"
    for (const auto& mark : request.store.listPlayerAttendance(codUsu, seasonStart(season),
                                                               seasonEnd(season))) {
        total.add(mark.codEstAsi);
        // The first mark of a month creates its entry, with zero counts and a null Json that
        // becomes the array below. Both names are references, so changes reach the map.
        auto& [count, days] = months[mark.fecha.substr(0, 7)];
        count.add(mark.codEstAsi);
        if (days.is_null()) {
            days = Json::array();
        }
        // The note goes out as an excuse only for code 3; a note on another mark is left out of
        // the answer.
        days.push_back({{"fecha", mark.fecha},
                        {"estado", mark.codEstAsi},
                        {"excusa", mark.codEstAsi == 3 ? mark.info : ""},
                        {"nomCat", mark.nomCat}});
    }
    Json monthList = Json::array();
    for (auto& [month, entry] : months) {
        Json line = entry.first.json();
        line["mes"] = month;
        line["dias"] = std::move(entry.second);
        monthList.push_back(std::move(line));
    }
    return http::answer(http::okBody(
        {{"anio", season}, {"resumen", total.json()}, {"meses", std::move(monthList)}}));
}

// ---- Progress ----

struct MatchFigures {
    // One player's figures in one match, also used for season sums. `started` has meaning for a
    // single match only; playerProgress counts the starts in a variable of its own.
    std::int64_t goals = 0;
    std::int64_t penalties = 0;
    std::int64_t yellow = 0;
    std::int64_t red = 0;
    std::int64_t injuries = 0;
    bool started = false;
};

// Entries of other players are skipped. The checks are independent, so one entry can raise several
// figures: a "PENAL" counts as a penalty, and also as a goal when isGoal accepts its kind and
// description.
MatchFigures figuresOf(const std::vector<store::MatchLogEntry>& log, store::Id codUsu) {
    MatchFigures figures;
    for (const auto& entry : log) {
        if (entry.codUsu != codUsu) {
            continue;
        }
        figures.goals += domain::isGoal(entry.tipo, entry.descripcion) ? 1 : 0;
        figures.penalties += entry.tipo == "PENAL" ? 1 : 0;
        figures.yellow += entry.tipo == "TARJETA_AMARILLA" ? 1 : 0;
        figures.red += entry.tipo == "TARJETA_ROJA" ? 1 : 0;
        figures.injuries += entry.tipo == "LESION" ? 1 : 0;
        figures.started = figures.started || entry.tipo == "TITULAR";
    }
    return figures;
}

// Each finished match the player was called up for is worked out from its log, read once and used
// for both the minutes and the figures. A match without minutes for the player stays in the list
// and in "convocatorias".
http::Reply playerProgress(http::RequestContext& request) {
    const Json query = request.query;
    const store::Id codUsu = http::requireId(query, "codUsu");
    // The season's year on the caller's club clock (the player's own, but
    // for the administrator), read before the player so a bad year is a 400.
    const std::int64_t season =
        requireSeason(query, clubTodayOf(request.store, request.who().club()));
    requirePanelAccess(request, codUsu, true);

    std::int64_t minutes = 0;
    std::int64_t started = 0;
    MatchFigures totals;
    Json matches = Json::array();
    const auto calledUp =
        request.store.listPlayerFinishedMatches(codUsu, seasonStart(season), seasonEnd(season));
    for (const auto& entry : calledUp) {
        const auto log = request.store.listMatchLog(entry.match.codPar);
        const auto played = domain::playingMinutes(log, domain::finalMinuteOf(entry.match, log));
        std::int64_t mine = 0;
        std::int64_t everyone = 0;
        std::int64_t onThePitch = 0;
        // The player's own minutes and the average come from the same list. Players with 0 minutes
        // stay out of the average: 90, 60, 30 and 0 give 180 over 3, so 60.0.
        for (const auto& player : played) {
            mine += player.codUsu == codUsu ? player.minutos : 0;
            if (player.minutos > 0) {
                everyone += player.minutos;
                ++onThePitch;
            }
        }
        const auto figures = figuresOf(log, codUsu);
        minutes += mine;
        started += figures.started ? 1 : 0;
        totals.goals += figures.goals;
        totals.penalties += figures.penalties;
        totals.yellow += figures.yellow;
        totals.red += figures.red;
        totals.injuries += figures.injuries;
        matches.push_back(
            {{"codPar", entry.match.codPar},
             {"fecPar", entry.match.fecPar},
             {"nomRivalExt", entry.match.nomRivalExt},
             {"nomCat", entry.match.nomCat},
             {"minutos", mine},
             // The average of the players who were on the pitch in that match.
             {"promedioCategoria",
              onThePitch > 0 ? std::round(10.0 * double(everyone) / double(onThePitch)) / 10.0
                             : 0.0},
             {"titular", figures.started},
             {"goles", figures.goals}});
    }
    return http::answer(http::okBody({{"anio", season},
                                      {"convocatorias", calledUp.size()},
                                      {"titular", started},
                                      {"minutos", minutes},
                                      {"goles", totals.goals},
                                      {"penales", totals.penalties},
                                      {"amarillas", totals.yellow},
                                      {"rojas", totals.red},
                                      {"lesiones", totals.injuries},
                                      {"partidos", std::move(matches)}}));
}

// ---- Palmarés ----

const char* resultOf(const store::MatchHeader& match) {
    // Read from the local side, which stands for the player's team: 3-1 is "G", 1-1 is "E" and 0-2
    // is "P".
    if (match.marcadorLocal > match.marcadorVis) {
        return "G";
    }
    return match.marcadorLocal == match.marcadorVis ? "E" : "P";
}

// Covers the player's whole history, not one season, and groups it by competition. The overall
// goal count is raised together with the group's, so the groups add up to it.
http::Reply playerHonours(http::RequestContext& request) {
    const Json query = request.query;
    const store::Id codUsu = http::requireId(query, "codUsu");
    requirePanelAccess(request, codUsu, true);

    struct Group {
        // Empty for matches outside any competition. Two empty values compare equal, so all of
        // those share the one group "Amistosos".
        std::optional<store::Id> codCom;
        std::string nomCom;
        Json matches = Json::array();
        std::int64_t won = 0, drawn = 0, lost = 0, goals = 0;
    };
    std::vector<Group> groups; // in the order of each competition's first match
    std::int64_t goals = 0;
    // Bounds wide enough to take in every four-digit year, since the query asks for a range.
    for (const auto& entry : request.store.listPlayerFinishedMatches(codUsu, "0000-01-01",
                                                                     "9999-12-31")) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& g) { return g.codCom == entry.codCom; });
        if (group == groups.end()) {
            // The counters and the match array take their defaults. push_back may move the
            // vector's elements and invalidate `group`, so the iterator is taken again from the
            // end.
            groups.push_back({entry.codCom, entry.codCom ? entry.nomCom : "Amistosos"});
            group = std::prev(groups.end());
        }
        // Held as a std::string so that the comparisons below look at the text; on the bare
        // pointers they would compare addresses.
        const std::string result = resultOf(entry.match);
        const std::int64_t mine = figuresOf(request.store.listMatchLog(entry.match.codPar), codUsu).goals;
        (result == "G" ? group->won : result == "E" ? group->drawn : group->lost) += 1;
        group->goals += mine;
        goals += mine;
        group->matches.push_back({{"codPar", entry.match.codPar},
                                  {"fecPar", entry.match.fecPar},
                                  {"nomCat", entry.match.nomCat},
                                  {"nomEqu", entry.match.nomEqu},
                                  {"nomRivalExt", entry.match.nomRivalExt},
                                  {"marcadorLocal", entry.match.marcadorLocal},
                                  {"marcadorVis", entry.match.marcadorVis},
                                  {"resultado", result},
                                  {"goles", mine}});
    }
    Json competitions = Json::array();
    for (auto& group : groups) {
        // Friendlies go out with a null "codCom". The match array is moved out, so the group is
        // spent after this.
        competitions.push_back({{"codCom", group.codCom ? Json(*group.codCom) : Json(nullptr)},
                                {"nomCom", group.nomCom},
                                {"ganados", group.won},
                                {"empatados", group.drawn},
                                {"perdidos", group.lost},
                                {"goles", group.goals},
                                {"partidos", std::move(group.matches)}});
    }
    return http::answer(
        http::okBody({{"goles", goals}, {"competiciones", std::move(competitions)}}));
}

// ---- Medical file ----

struct MedicalField {
    // `key` names the field in the request, in the sealed JSON and in the answer alike. `label`
    // opens the error messages, so it carries its article and capital.
    const char* key;
    std::size_t maxCharacters;
    const char* label;
};

// The empty file, the reading and the saving all loop over this table. A field added here reads as
// empty in files saved before it; a renamed key loses its stored value at the next save, because
// only listed keys are copied.
constexpr std::array kMedicalFields{
    MedicalField{"alergias", 1000, "Las alergias"},
    MedicalField{"condiciones", 1000, "Las condiciones"},
    MedicalField{"medicamentos", 1000, "Los medicamentos"},
    MedicalField{"tipo_sangre", 3, "El tipo de sangre"},
    MedicalField{"eps", 100, "La EPS"},
    MedicalField{"contacto_nombre", 100, "El nombre del contacto"},
    MedicalField{"contacto_telefono", 20, "El teléfono del contacto"},
    MedicalField{"contacto_parentesco", 50, "El parentesco del contacto"},
    MedicalField{"notas", 1000, "Las notas"},
};

// Compared exactly, so "a+" is refused. The longest, "AB+", just fits the field's limit of 3.
constexpr std::array kBloodTypes{"A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"};

// Every key is present as a text, which lets needsAttention read its fields without checking for
// them.
Json emptyMedicalFile() {
    Json file = Json::object();
    for (const auto& field : kMedicalFields) {
        file[field.key] = "";
    }
    return file;
}

// `updatedAt` may be null when the caller does not need it. It is left untouched when the player
// has no file yet, which readMedicalFile then answers as a null date.
Json openMedicalFile(http::RequestContext& request, store::Id codUsu, std::string* updatedAt) {
    const auto stored = request.store.findMedicalFile(codUsu);
    if (!stored) {
        return emptyMedicalFile();
    }
    const auto opened = request.services.sealer.open(stored->sealed);
    if (!opened) {
        // The sealing key changed: the file cannot be read, and saying so
        // is better than showing an empty one that a save would overwrite.
        throw http::ApiError(500, "La ficha médica no se pudo leer.");
    }
    if (updatedAt) {
        *updatedAt = stored->updatedAt;
    }
    // Saved values are laid over an empty file, so a missing or non-text value reads as "" and a
    // key no longer in the table is dropped.
    Json file = emptyMedicalFile();
    const Json saved = Json::parse(*opened);
    for (const auto& field : kMedicalFields) {
        if (saved.contains(field.key) && saved[field.key].is_string()) {
            file[field.key] = saved[field.key];
        }
    }
    return file;
}

// Something the staff must know on match day.
bool needsAttention(const Json& file) {
    // Only these three raise the alert; a blood type, an emergency contact or general notes do
    // not. Blank text counts as nothing.
    for (const char* key : {"alergias", "condiciones", "medicamentos"}) {
        if (!http::trimmedText(file[key].get_ref<const std::string&>()).empty()) {
            return true;
        }
    }
    return false;
}

// Returns the trimmed text, which is what gets stored. The length is checked on that text, in
// characters, before the rules of single fields; an empty value passes them all, because it clears
// the field.
std::string checkedMedicalValue(const MedicalField& field, const Json& value) {
    if (!value.is_string()) {
        throw http::badRequest(std::string(field.label) + " debe ser un texto.");
    }
    const std::string text(http::trimmedText(value.get_ref<const std::string&>()));
    if (http::characterCount(text) > field.maxCharacters) {
        throw http::badRequest(std::string(field.label) + " admite máximo " +
                               std::to_string(field.maxCharacters) + " caracteres.");
    }
    const std::string_view key = field.key;
    if (key == "tipo_sangre" && !text.empty() &&
        std::find(kBloodTypes.begin(), kBloodTypes.end(), text) == kBloodTypes.end()) {
        throw http::badRequest("El tipo de sangre debe ser A+, A-, B+, B-, AB+, AB-, O+ u O-.");
    }
    if (key == "contacto_telefono" && !text.empty()) {
        // Digits are counted apart from the separators: "(01) 234-5678" has nine and passes,
        // "123-456" has six and is refused. The unsigned char matters, since isdigit is undefined
        // for the negative values that accented bytes can give.
        const auto digits = std::count_if(text.begin(), text.end(),
                                          [](unsigned char c) { return std::isdigit(c); });
        const bool allowed = std::all_of(text.begin(), text.end(), [](unsigned char c) {
            return std::isdigit(c) || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')';
        });
        if (!allowed || digits < 7) {
            throw http::badRequest("El teléfono del contacto no es válido.");
        }
    }
    return text;
}

http::Reply readMedicalFile(http::RequestContext& request) {
    const Json query = request.query;
    const store::Id codUsu = http::requireId(query, "codUsu");
    // With `administratorReads` false, an administrator who is not family is refused here, unlike
    // in the sporting views.
    const auto access = requirePanelAccess(request, codUsu, false);
    std::string updatedAt;
    Json file = openMedicalFile(request, codUsu, &updatedAt);
    Json answer = {{"ficha", std::move(file)},
                   {"actualizada", updatedAt.empty() ? Json(nullptr) : Json(updatedAt)}};
    if (access.reader == Reader::Staff) {
        // Recorded after the file was opened, so a failed opening leaves no entry, and before the
        // answer is returned, so a failure to record keeps the file from being sent.
        request.store.inTransaction([&] {
            // Shown to the family on the club's clock.
            request.store.recordMedicalFileRead(
                codUsu, request.who().userId(),
                domain::clubDateTimeNow(request.store.clubTimeZone(request.who().club())));
        });
    } else if (request.who().role() == domain::kGuardian) {
        // Only guardians see who on the staff read the file; a player reading their own gets no
        // "lecturas" key at all.
        Json reads = Json::array();
        for (const auto& read : request.store.listMedicalFileReads(codUsu)) {
            reads.push_back({{"nomUsu", read.nomUsu}, {"fecha", read.fecha}});
        }
        answer["lecturas"] = std::move(reads);
    }
    return http::answer(http::okBody(std::move(answer)));
}

// The request may carry just some of the fields, so the stored file is opened, the sent values are
// laid over it and the whole is sealed anew.
http::Reply saveMedicalFile(http::RequestContext& request) {
    const store::Id codUsu = http::requireId(request.body, "codUsu");
    const auto access = requirePanelAccess(request, codUsu, false);
    // The guardians keep the file; the player and the staff only read it.
    if (access.reader != Reader::Family || request.who().role() != domain::kGuardian) {
        throw http::forbidden();
    }
    // An unreadable file throws here, before anything is written, so it cannot be replaced by a
    // nearly empty one.
    Json file = openMedicalFile(request, codUsu, nullptr);
    for (const auto& field : kMedicalFields) {
        // A key left out keeps what is stored; an empty text clears it.
        if (const auto found = request.body.find(field.key);
            found != request.body.end() && !found->is_null()) {
            // A refused value throws before the store is touched, so one bad field leaves the
            // whole file as it was.
            file[field.key] = checkedMedicalValue(field, *found);
        }
    }
    const std::string sealed = request.services.sealer.seal(file.dump());
    // One reading of the clock serves both the stored date and the answer, so the two agree.
    const std::string now =
        domain::clubDateTimeNow(request.store.clubTimeZone(request.who().club()));
    request.store.inTransaction(
        [&] { request.store.saveMedicalFile(codUsu, sealed, request.who().userId(), now); });
    return http::answer(http::okBody({{"ficha", std::move(file)}, {"actualizada", now}}));
}

// Which players of a category have something in their file that the staff
// must know on match day; the file itself is read (and recorded) on a tap.
http::Reply categoryMedicalAlerts(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kCoach});
    const Json query = request.query;
    const auto category =
        requireCategoryInScope(request.store, request.who(), http::requireId(query, "codCat"));
    // Being in the category's club is not enough for a coach, who must coach this very category; a
    // manager passes on scope alone.
    if (request.who().role() == domain::kCoach &&
        !request.store.isCategoryCoach(category.codCat, request.who().userId())) {
        throw http::forbidden();
    }
    Json players = Json::array();
    for (const auto& player : request.store.listCategoryPlayers(category.codCat)) {
        // The files are opened here without recording a read, and only player codes leave the
        // server. A file that cannot be opened ends the whole request with its error instead of
        // silently leaving that player out.
        if (needsAttention(openMedicalFile(request, player.codUsu, nullptr))) {
            players.push_back(player.codUsu);
        }
    }
    return http::answer(http::okBody({{"jugadores", std::move(players)}}));
}

} // namespace

// "ficha_medica.php" is registered twice: GET reads the file and POST saves it.
void registerFamilyPanelHandlers(http::EndpointRegistry& api) {
    api.get("asistencia_jugador.php", playerAttendance);
    api.get("progreso_jugador.php", playerProgress);
    api.get("palmares_jugador.php", playerHonours);
    api.get("ficha_medica.php", readMedicalFile);
    api.post("ficha_medica.php", saveMedicalFile);
    api.get("fichas_medicas_categoria.php", categoryMedicalAlerts);
}

} // namespace fulvane::handlers
