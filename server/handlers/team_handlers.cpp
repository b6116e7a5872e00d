/*
 * Serves the requests that list, register, edit and archive clubs and set their time zone. Reading
 * is scoped by the caller's role, while each change first requires the administrator. Registration
 * and editing take the same path: the multipart form is parsed, its fields are checked, the logo
 * is written to disk, and one transaction checks for duplicates and saves the row. The logo is
 * kept only after that transaction returns, so the order of these steps matters. A failed check
 * throws an http error, which skips the steps that follow it.
 */
#include "handlers/team_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/logo_upload.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/multipart_form.h"
#include "http/request_context.h"
#include "http/stored_upload.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <charconv>
#include <chrono>

namespace fulvane::handlers {

using http::Json;

namespace {

// Passed as maxBodyBytes, so it bounds the whole request: the text fields share this allowance
// with the logo.
constexpr std::size_t kMaxTeamFormBytes = kMaxLogoFormBytes;
constexpr std::string_view kLogoFolder = "equipos";
// Used in replies when a club has no logo. The handlers here never write this name to the store.
constexpr std::string_view kNoLogo = "default.png";
// Inclusive: a club founded on 1900-01-01 itself passes.
constexpr std::chrono::year_month_day kEarliestFounding{std::chrono::year(1900),
                                                        std::chrono::January, std::chrono::day(1)};
// Raw field bytes are bounded generously; the character limits below decide.
constexpr std::size_t kMaxFieldBytes = 1024;

// Tells storeTeamLogo whether a form without a logo is an error or simply yields no upload.
enum class LogoRule { Required, Optional };

Json teamJson(const store::Team& team) {
    // The app builds the logo's address itself from "fotEqu"; "fotoUrl" is
    // only carried for the record's shape.
    return {{"codEqu", team.codEqu},       {"nomEqu", team.nomEqu}, {"fotEqu", team.fotEqu},
            {"nitEqu", team.nitEqu},       {"repEqu", team.repEqu}, {"lugEqu", team.lugEqu},
            {"anoCreEqu", team.anoCreEqu}, {"zonaHoraria", team.zonaHoraria},
            {"fotoUrl", ""}};
}

// An IANA zone name of the server's database; the club's event times are
// wall-clock times there.
std::string requireKnownZone(std::string_view text) {
    const std::string zone(http::trimmedText(text));
    if (!domain::isKnownTimeZone(zone)) {
        throw http::badRequest("La zona horaria no es válida: usa un nombre como America/Bogota.");
    }
    return zone;
}

http::Reply listTeams(http::RequestContext& request) {
    // The administrator keeps every club; anyone else (the registration
    // form of a manager or coach) sees only their own.
    std::vector<store::Team> teams;
    // The role decides the query: a caller who is not an administrator never reaches
    // listActiveTeams. When that caller's club is not found among the active ones, the answer is
    // an empty list, not an error.
    if (request.who().isAdministrator()) {
        teams = request.store.listActiveTeams();
    } else if (auto own = request.store.findActiveTeam(request.who().club())) {
        teams.push_back(std::move(*own));
    }
    Json list = Json::array();
    for (const auto& team : teams) {
        list.push_back(teamJson(team));
    }
    // The same array goes out under both keys, so a change to one must be made to the other.
    return http::answer(http::okBody({{"equipos", list}, {"data", list}}));
}

// Trimming comes first, so a field of blanks counts as empty and gets `emptyMessage`, and outer
// blanks do not count towards `maxCharacters`. `label` opens the Spanish sentence about length, so
// it needs its article, as in "La sede".
std::string requireTrimmedField(const http::MultipartForm& form, const char* name,
                                std::size_t maxCharacters, const std::string& emptyMessage,
                                const std::string& label) {
    const std::string text(http::trimmedText(form.requireText(name, kMaxFieldBytes)));
    if (text.empty()) {
        throw http::badRequest(emptyMessage);
    }
    if (http::characterCount(text) > maxCharacters) {
        throw http::badRequest(label + " admite como máximo " + std::to_string(maxCharacters) +
                               " caracteres.");
    }
    return text;
}

std::int64_t requireNit(const http::MultipartForm& form) {
    const std::string_view text = http::trimmedText(form.requireText("nitEqu", kMaxFieldBytes));
    std::int64_t nit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), nit);
    // from_chars stops at the first character it cannot use, so the end must be compared: "12a"
    // parses as 12 but stops before the "a" and is refused. "+5" fails because from_chars takes no
    // plus sign, "-3" parses but is below 1, and a number too large for 64 bits sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || nit < 1) {
        throw http::badRequest("El NIT debe ser un número entero mayor o igual a 1.");
    }
    return nit;
}

// "YYYY-MM-DD", a real day between 1900-01-01 and today on the new club's
// own clock (`zone`).
std::string requireFoundingDate(const http::MultipartForm& form, std::string_view zone) {
    const std::string text(http::trimmedText(form.requireText("anoCreEqu", kMaxFieldBytes)));
    const auto day = parseCalendarDate(text);
    if (!day) {
        throw http::badRequest("La fecha de creación debe ser una fecha válida con la forma "
                               "AAAA-MM-DD.");
    }
    // Both ends are allowed, so a club founded today passes. Around midnight the date differs
    // between zones, which is why the club's zone has to be settled before this check.
    if (*day < kEarliestFounding || *day > domain::clubToday(zone)) {
        throw http::badRequest("La fecha de creación debe estar entre el 1900-01-01 y hoy.");
    }
    return text;
}

// A code sent as a form field: digits only, at least 1.
store::Id requireFormId(const http::MultipartForm& form, const char* name) {
    // The view points into text owned by the form, so the form must outlive the parsing below.
    const std::string_view text = http::trimmedText(form.requireText(name, 32));
    store::Id code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || code < 1) {
        throw http::badRequest(std::string("El campo ") + name + " no es válido.");
    }
    return code;
}

// `zoneWhenMissing`: the zone a form without one takes (the default for a
// new club, its own for a club being edited); the founding date is checked
// on that clock.
store::NewClub readTeamFields(const http::MultipartForm& form, std::string_view zoneWhenMissing) {
    // Only an absent field takes the fallback; one that is sent has to name a known zone. This
    // runs before the other fields because the founding date needs the result. The initializers
    // below run in the order written, so a form with several mistakes reports the first of them.
    const std::string zone = form.find("zonaHoraria") == nullptr
                                 ? std::string(zoneWhenMissing)
                                 : requireKnownZone(form.requireText(
                                       "zonaHoraria", domain::kMaxTimeZoneNameBytes));
    return {
        .nomEqu = requireTrimmedField(form, "nomEqu", 100, "Ingresa el nombre del equipo.",
                                      "El nombre del equipo"),
        .nitEqu = requireNit(form),
        .repEqu = requireTrimmedField(form, "repEqu", 100, "Ingresa el representante legal.",
                                      "El representante legal"),
        .lugEqu = requireTrimmedField(form, "lugEqu", 150, "Ingresa la sede o lugar del equipo.",
                                      "La sede"),
        .anoCreEqu = requireFoundingDate(form, zone),
        .zonaHoraria = zone,
    };
}

// Returns nothing when an optional logo is absent. Otherwise the caller owns the stored upload and
// must call keep() once the row that names it is committed.
std::optional<http::StoredUpload> storeTeamLogo(const http::MultipartForm& form, LogoRule rule,
                                                const std::string& uploadsDir) {
    const http::FormPart* logo = form.file("fotEqu");
    if (logo == nullptr) {
        if (rule == LogoRule::Required) {
            throw http::badRequest("Selecciona una imagen del equipo.");
        }
        return std::nullopt;
    }
    return storeLogo(*logo, kLogoFolder, uploadsDir);
}

http::Reply registerTeam(http::RequestContext& request, LogoRule rule) {
    request.who().requireRole({domain::kAdministrator});
    const auto form = http::MultipartForm::parse(request.contentType, request.rawBody);
    const store::NewClub club = readTeamFields(form, domain::kDefaultClubTimeZone);
    // Written before the row and removed again unless the row is committed.
    auto logo = storeTeamLogo(form, rule, request.services.uploadsDir);

    store::Id codEqu = 0;
    // The duplicate checks share a transaction with the insert they protect. A throw from inside
    // leaves the function before keep() is reached.
    request.store.inTransaction([&] {
        if (request.store.teamNitTaken(club.nitEqu)) {
            throw http::badRequest("Ya existe un equipo con el NIT " + std::to_string(club.nitEqu) +
                                   ".");
        }
        if (request.store.teamNameTaken(club.nomEqu)) {
            throw http::badRequest("Ya existe un equipo llamado \"" + club.nomEqu + "\".");
        }
        codEqu = request.store.createClub(club);
        if (logo) {
            request.store.setTeamLogo(codEqu, logo->relativeName());
        }
    });
    // Calling this before the transaction returns could leave a file on disk that no row names if
    // the commit failed.
    if (logo) {
        logo->keep();
    }
    return http::answer(http::okBody({{"msg", "Equipo registrado"},
                                      {"codEqu", codEqu},
                                      {"fotEqu", logo ? logo->relativeName() : kNoLogo}}));
}

// The administrator edits a team with the registration's checks; a logo is
// optional and, when sent, replaces the stored one.
http::Reply editTeam(http::RequestContext& request) {
    request.who().requireRole({domain::kAdministrator});
    const auto form = http::MultipartForm::parse(request.contentType, request.rawBody);
    const store::Id codEqu = requireFormId(form, "codEqu");
    // This first read supplies the zone for the founding date check and turns away an unknown club
    // before any file is written.
    const auto current = request.store.findActiveTeam(codEqu);
    if (!current) {
        throw http::notFound("El equipo no existe o fue eliminado.");
    }
    store::NewClub club = readTeamFields(form, current->zonaHoraria);
    // The zone read above has served the date check. Saving it back could undo a change made
    // through setTeamTimeZone in the meantime.
    if (form.find("zonaHoraria") == nullptr) {
        club.zonaHoraria.clear(); // the club keeps its zone, whatever it is by then
    }
    auto logo = storeTeamLogo(form, LogoRule::Optional, request.services.uploadsDir);

    std::string fotEqu;
    request.store.inTransaction([&] {
        // Read again because the club may have been archived while the form was checked and the
        // logo stored. The logo name in the reply also comes from this fresh row unless a new one
        // was sent.
        const auto team = request.store.findActiveTeam(codEqu);
        if (!team) {
            throw http::notFound("El equipo no existe o fue eliminado.");
        }
        // The club's own code is passed so that its own row does not count as a duplicate;
        // otherwise saving an unchanged NIT or name would be refused.
        if (request.store.teamNitTakenByOther(codEqu, club.nitEqu)) {
            throw http::badRequest("Ya existe un equipo con el NIT " + std::to_string(club.nitEqu) +
                                   ".");
        }
        if (request.store.teamNameTakenByOther(codEqu, club.nomEqu)) {
            throw http::badRequest("Ya existe un equipo llamado \"" + club.nomEqu + "\".");
        }
        request.store.updateClub(codEqu, club);
        fotEqu = team->fotEqu;
        if (logo) {
            request.store.setTeamLogo(codEqu, logo->relativeName());
            fotEqu = logo->relativeName();
        }
    });
    if (logo) {
        logo->keep();
    }
    return http::answer(http::okBody({{"msg", "Equipo actualizado"},
                                      {"codEqu", codEqu},
                                      {"fotEqu", fotEqu.empty() ? std::string(kNoLogo) : fotEqu}}));
}

http::Reply archiveTeam(http::RequestContext& request) {
    request.who().requireRole({domain::kAdministrator});
    const store::Id codEqu = http::requireId(request.body, "codEqu");
    // Checked before the store is touched, so administrators cannot archive the club they belong
    // to themselves.
    if (codEqu == request.who().club()) {
        throw http::badRequest("No puedes eliminar el equipo al que perteneces.");
    }
    bool archived = false;
    // The archiving moment is taken on the archived club's own clock, not the caller's. A false
    // result covers both an unknown club and one already archived, and both get the same 404.
    request.store.inTransaction(
        [&] { archived = request.store.archiveTeam(codEqu, clubNowOf(request.store, codEqu)); });
    if (!archived) {
        throw http::notFound("El equipo no existe o ya fue eliminado.");
    }
    return http::answer(http::okBody({{"msg", "Equipo eliminado"}}));
}

// The administrator moves a club to another zone: its event times are then
// read, checked and published on that clock.
http::Reply setTeamTimeZone(http::RequestContext& request) {
    request.who().requireRole({domain::kAdministrator});
    const store::Id codEqu = http::requireId(request.body, "codEqu");
    // The zone is checked before the transaction opens, and the reply returns the trimmed name
    // that was stored.
    const std::string zone = requireKnownZone(
        http::requireText(request.body, "zonaHoraria", domain::kMaxTimeZoneNameBytes));
    bool changed = false;
    request.store.inTransaction([&] { changed = request.store.setClubTimeZone(codEqu, zone); });
    if (!changed) {
        throw http::notFound("El equipo no existe o fue eliminado.");
    }
    return http::answer(
        http::okBody({{"msg", "Zona horaria actualizada"}, {"zonaHoraria", zone}}));
}

} // namespace

// The three form endpoints ask for a raw body because their handlers parse the multipart data
// themselves from rawBody. The last two read JSON fields from request.body and keep the default
// options.
void registerTeamHandlers(http::EndpointRegistry& api) {
    api.get("get_equipos.php", listTeams);
    api.post(
        "agregar_equipo.php",
        [](http::RequestContext& request) { return registerTeam(request, LogoRule::Required); },
        {.body = http::BodyKind::Raw, .maxBodyBytes = kMaxTeamFormBytes});
    // Differs from the endpoint above only in the logo rule: here a club may be registered without
    // one.
    api.post(
        "crear_equipo.php",
        [](http::RequestContext& request) { return registerTeam(request, LogoRule::Optional); },
        {.body = http::BodyKind::Raw, .maxBodyBytes = kMaxTeamFormBytes});
    api.post("editar_equipo.php", editTeam,
             {.body = http::BodyKind::Raw, .maxBodyBytes = kMaxTeamFormBytes});
    api.post("eliminar_equipo.php", archiveTeam);
    api.post("zona_horaria_equipo.php", setTeamTimeZone);
}

} // namespace fulvane::handlers
