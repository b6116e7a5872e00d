/*
 * Lists, registers, edits and deletes a club's competitions, including the logo file that goes
 * with a row. Registration takes a multipart form, while editing and deleting take a JSON body and
 * start from the same scope check. File and database are kept in step by order: a new logo is
 * written before its row and kept only after the transaction, and an old one is removed only after
 * its row is gone.
 */
#include "handlers/competition_handlers.h"

#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/logo_upload.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/multipart_form.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/stores.h"

#include <charconv>
#include <filesystem>
#include <limits>

namespace fulvane::handlers {

using http::Json;

namespace {

// The subfolder of the uploads directory. Registration strips it from the stored name and deletion
// puts it back, so both must use this same value.
constexpr std::string_view kLogoFolder = "competiciones";
// These limits count characters of the trimmed text.
constexpr std::size_t kMaxNameCharacters = 120;
constexpr std::size_t kMaxOrganiserCharacters = 120;
constexpr std::size_t kMaxInformationCharacters = 2000;
// Raw field bytes are bounded generously; the character limits decide.
constexpr std::size_t kMaxFieldBytes = 16 * 1024;

// An absent category field is sent as null, so each row has the same keys.
Json competitionJson(const store::Competition& competition) {
    return {{"codCom", competition.codCom},
            {"nomCom", competition.nomCom},
            {"orgCom", competition.orgCom},
            {"infCom", competition.infCom},
            {"fotCom", competition.fotCom},
            {"codCat", competition.codCat ? Json(*competition.codCat) : Json()},
            {"nomCat", competition.nomCat ? Json(*competition.nomCat) : Json()},
            {"anoCat", competition.anoCat ? Json(*competition.anoCat) : Json()}};
}

// A trimmed text of at most `maxCharacters`; empty only when `required` is false.
std::string checkedText(std::string_view raw, std::size_t maxCharacters, bool required,
                        const std::string& emptyMessage, const std::string& label) {
    // Trimmed before both tests, so a text of blanks counts as empty and outer blanks do not use
    // up the limit. The label opens the message about length, as in "El nombre admite como máximo
    // 120 caracteres."
    const std::string text(http::trimmedText(raw));
    if (required && text.empty()) {
        throw http::badRequest(emptyMessage);
    }
    if (http::characterCount(text) > maxCharacters) {
        throw http::badRequest(label + " admite como máximo " + std::to_string(maxCharacters) +
                               " caracteres.");
    }
    return text;
}

store::Id formCode(const http::MultipartForm& form, const char* name, const std::string& message) {
    const std::string_view text = http::trimmedText(form.requireText(name, kMaxFieldBytes));
    store::Id code = 0;
    // from_chars stops at the first character that is not part of the number, so the comparison of
    // the end pointer is what refuses "12a". A number too large for the type sets the error, and
    // "0" fails the test for being below 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || code < 1) {
        throw http::badRequest(message);
    }
    return code;
}

// The competition the caller may change: a manager of its club or the
// administrator; another club's is answered like an unknown one.
store::Competition requireCompetitionInScope(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kAdministrator});
    // The record is read outside any transaction, so it may have changed by the time a handler
    // writes; deleteCompetition checks for that afterwards.
    const auto competition =
        request.stores.clubs.findCompetition(http::requireId(request.body, "codCom"));
    if (!competition ||
        (!request.who().isAdministrator() && competition->codEqu != request.who().club())) {
        throw http::notFound("La competición no existe.");
    }
    return *competition;
}

http::Reply listCompetitions(http::RequestContext& request) {
    request.who().requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    const Json query(request.query);
    // Either spelling of the club's code is accepted, and the club is then checked against the
    // caller before anything is listed.
    const auto named = http::optionalId(query, "codEqui");
    const store::Id club = named ? *named : http::requireId(query, "codEqu");
    request.who().requireClub(club);
    Json rows = Json::array();
    for (const auto& competition : request.stores.clubs.listClubCompetitions(club)) {
        rows.push_back(competitionJson(competition));
    }
    return http::answer(http::okBody({{"data", std::move(rows)}}));
}

http::Reply registerCompetition(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kAdministrator});
    // The route is registered with a raw body, so the form is parsed here from the bytes and the
    // content type.
    const auto form = http::MultipartForm::parse(request.contentType, request.rawBody);
    const store::Id club = formCode(form, "codEqu", "El equipo no es válido.");
    request.who().requireClub(club);
    const store::Id codCat = formCode(form, "codCat", "Selecciona una categoría.");
    // The fields are checked in the order written, so the first bad one decides the message. All
    // three are required here, unlike in editing.
    store::NewCompetition competition{
        .codEqu = club,
        .codCat = codCat,
        .nomCom = checkedText(form.requireText("nomCom", kMaxFieldBytes), kMaxNameCharacters, true,
                              "El nombre es obligatorio", "El nombre"),
        .orgCom = checkedText(form.requireText("orgCom", kMaxFieldBytes), kMaxOrganiserCharacters,
                              true, "El organizador es obligatorio", "El organizador"),
        .infCom = checkedText(form.requireText("infCom", kMaxFieldBytes), kMaxInformationCharacters,
                              true, "La información es obligatoria", "La información"),
    };
    // Looked at after the texts, so a form with a bad field is refused before any file is written.
    const http::FormPart* logo = form.file("fotCom");
    if (logo == nullptr) {
        throw http::badRequest("Por favor selecciona un logo o foto");
    }
    // Written before the row and removed again unless the row is committed.
    auto stored = storeLogo(*logo, kLogoFolder, request.services.uploadsDir);
    // The app builds the address from the folder, so only the file's name is kept.
    const std::string fotCom = stored.relativeName().substr(kLogoFolder.size() + 1);

    store::Id codCom = 0;
    request.stores.inTransaction([&] {
        // The category is compared with the club named in the form, not with the caller's, so the
        // administrator cannot join one club's competition to another club's category either.
        const auto category = request.stores.clubs.findCategory(codCat);
        if (!category || category->codEqu != club) {
            throw http::notFound("La categoría no existe.");
        }
        // The row is created first because setting the logo needs its code. Both happen in one
        // transaction.
        codCom = request.stores.clubs.createCompetition(competition);
        request.stores.clubs.setCompetitionLogo(codCom, fotCom);
    });
    // Reached only when the transaction did not throw. If it did, the file is still unclaimed and
    // is removed again as the function is left.
    stored.keep();
    return {.status = 201,
            .body = http::okBody(
                {{"message", "Competición registrada"}, {"codCom", codCom}, {"fotCom", fotCom}})};
}

// The registration form reads "message" on a refusal, where the other
// endpoints' answers say "error": this one carries both.
http::Reply registerCompetitionAnswering(http::RequestContext& request) {
    // Only refusals are reshaped, and they keep their status. Any other exception passes through
    // untouched.
    try {
        return registerCompetition(request);
    } catch (const http::ApiError& refusal) {
        Json body = http::errorBody(http::Envelope::Ok, refusal.what());
        body["message"] = refusal.what();
        return {.status = refusal.status(), .body = std::move(body)};
    }
}

http::Reply editCompetition(http::RequestContext& request) {
    const auto competition = requireCompetitionInScope(request);
    const auto text = [&request](const char* key) {
        return http::requireText(request.body, key, kMaxFieldBytes);
    };
    // The organiser and the information may be left empty here; only the name must have text. The
    // category is not among the values passed on, so an edit does not move the competition.
    const store::CompetitionText changed{
        .nomCom = checkedText(text("nomCom"), kMaxNameCharacters, true, "El nombre es obligatorio",
                              "El nombre"),
        .orgCom = checkedText(text("orgCom"), kMaxOrganiserCharacters, false, "", "El organizador"),
        .infCom =
            checkedText(text("infCom"), kMaxInformationCharacters, false, "", "La información"),
    };
    // The app always sends "fotCom" empty and never a new logo here: the
    // stored logo stays, and no name from the body ever reaches the row.
    if (const auto logo = request.body.find("fotCom");
        logo != request.body.end() && !logo->is_null() && !logo->is_string()) {
        throw http::badRequest("El campo fotCom no es válido.");
    }
    request.stores.inTransaction(
        [&] { request.stores.clubs.updateCompetitionText(competition.codCom, changed); });
    return http::answer(http::okBody({{"msg", "Competición actualizada"}}));
}

http::Reply deleteCompetition(http::RequestContext& request) {
    const auto competition = requireCompetitionInScope(request);
    // Set inside the transaction and read after it. It is false when the row went away between the
    // scope check and the deletion, and the answer is then the same 404 as for an unknown code.
    bool deleted = false;
    request.stores.inTransaction(
        [&] { deleted = request.stores.clubs.deleteCompetition(competition.codCom); });
    if (!deleted) {
        throw http::notFound("La competición no existe.");
    }
    // The logo goes with its row; names are the server's own, never paths.
    if (!competition.fotCom.empty() && competition.fotCom.find('/') == std::string::npos &&
        competition.fotCom.find("..") == std::string::npos) {
        // With an error code remove reports a failure instead of throwing, so a missing or locked
        // file does not turn a finished deletion into an error.
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(request.services.uploadsDir) /
                                    std::string(kLogoFolder) / competition.fotCom,
                                ignored);
    }
    return http::answer(http::okBody({{"msg", "Competición eliminada"}}));
}

} // namespace

// Registration goes in through the wrapper that adds "message", and needs its own options because
// its body is a form with a file, bounded by the logo form's limit.
void registerCompetitionHandlers(http::EndpointRegistry& api) {
    api.get("competiciones_listar_por_equipo.php", listCompetitions);
    api.post("insertar_competicion.php", registerCompetitionAnswering,
             {.body = http::BodyKind::Raw, .maxBodyBytes = kMaxLogoFormBytes});
    api.post("editar_competicion.php", editCompetition);
    api.post("eliminar_competicion.php", deleteCompetition);
}

} // namespace fulvane::handlers
