/*
 * Lists guardians for the registration form and registers new people from a multipart form that
 * may carry a photo. Both registration addresses run registerPerson and differ only in the roles
 * they take. Fields, role, club and a player's placement are settled first; then the password is
 * hashed and the photo written; at last one transaction creates the user with its photo name,
 * category and guardian link. Refusals are thrown, so a later step sees only input that got past
 * the earlier ones.
 */
#include "handlers/people_handlers.h"

#include "domain/password_hasher.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/people_rules.h"
#include "handlers/user_json.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/image_content.h"
#include "http/json_fields.h"
#include "http/multipart_form.h"
#include "http/request_context.h"
#include "http/stored_upload.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <algorithm>
#include <charconv>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxPhotoBytes = 2 * 1024 * 1024;
// Room for a photo at its limit plus 65,536 bytes of fields and part headers, 2,162,688 in all. A
// photo slightly over its own limit can still arrive whole and get the 413 from storePhoto.
constexpr std::size_t kMaxRegistrationFormBytes = kMaxPhotoBytes + 64 * 1024;
constexpr std::string_view kPhotoFolder = "usuarios";
constexpr int kDefaultGuardianLimit = 60;
constexpr int kMaxGuardianLimit = 100;
constexpr std::size_t kMaxSearchBytes = 100;
// Raw field bytes are bounded generously; each field's own check decides.
constexpr std::size_t kMaxFieldBytes = 4096;

// Which form registers which roles: the app sends players and family
// members to one address and staff to the other.
enum class Form { Family, Staff };

bool formTakes(Form form, store::Id role) {
    // Any role but player and guardian counts as staff, so a role belongs to exactly one of the
    // two forms.
    const bool family = role == domain::kPlayer || role == domain::kGuardian;
    return form == Form::Family ? family : !family;
}

// Who may give which role, exactly as the app's form offers it.
bool mayGiveRole(const http::Caller& caller, store::Id role) {
    switch (caller.role()) {
    case domain::kAdministrator:
        return true;
    case domain::kManager:
        // Everything below administrator, so a manager may also register another manager.
        return role != domain::kAdministrator;
    case domain::kCoach:
        return role == domain::kPlayer || role == domain::kGuardian;
    default:
        return false;
    }
}

void requireRegistrar(const http::Caller& caller) {
    caller.requireRole({domain::kAdministrator, domain::kManager, domain::kCoach});
}

http::Reply listGuardians(http::RequestContext& request) {
    requireRegistrar(request.who());
    const auto q = request.query.find("q");
    // Trimmed before the length check, so outer blanks do not count. A missing q becomes an empty
    // search.
    const std::string query(
        http::trimmedText(q == request.query.end() ? std::string_view() : q->second));
    if (query.size() > kMaxSearchBytes || !http::isValidUtf8(query)) {
        throw http::badRequest("La búsqueda no es válida.");
    }
    int limit = kDefaultGuardianLimit;
    if (const auto text = request.query.find("limit"); text != request.query.end()) {
        const auto& value = text->second;
        // from_chars skips no blanks and takes no plus sign, and end must reach the last
        // character: "20" passes, while "20x", " 20" and an empty text get the 400. A number too
        // big for an int sets error.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
        if (error != std::errc() || end != value.data() + value.size() || limit < 1) {
            throw http::badRequest("El límite debe ser un número entero mayor que 0.");
        }
        // Too large a limit is lowered, not refused: 500 becomes 100.
        limit = std::min(limit, kMaxGuardianLimit);
    }
    // The administrator registers for any club, so may search every club or
    // the one chosen ("codEqu"); the others search their own club, and name
    // no other.
    std::optional<store::Id> club =
        request.who().isAdministrator() ? std::nullopt : std::optional(request.who().club());
    if (const auto text = request.query.find("codEqu"); text != request.query.end()) {
        const auto& value = text->second;
        store::Id chosen = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), chosen);
        if (error != std::errc() || end != value.data() + value.size() || chosen < 1) {
            throw http::badRequest("El campo codEqu no es válido.");
        }
        // Checked before the assignment, so a refused club never reaches the search.
        request.who().requireClub(chosen);
        club = chosen;
    }
    Json rows = Json::array();
    for (const auto& guardian : request.store.searchGuardians(club, query, limit)) {
        rows.push_back({{"codUsu", guardian.codUsu},
                        {"docUsu", guardian.docUsu},
                        {"nomUsu", guardian.nomUsu},
                        {"emaUsu", guardian.emaUsu},
                        {"telUsu", guardian.telUsu},
                        {"fotUsu", guardian.fotUsu},
                        {"codRol", domain::kGuardian},
                        {"codEqu", guardian.codEqu.value_or(0)}});
    }
    return http::answer(http::okBody({{"acudientes", std::move(rows)}}));
}

std::string trimmedField(const http::MultipartForm& form, const char* name) {
    return std::string(http::trimmedText(form.requireText(name, kMaxFieldBytes)));
}

std::string optionalField(const http::MultipartForm& form, const char* name) {
    // A missing field and a blank one both come back as empty text, so callers need only one test.
    return form.find(name) != nullptr ? trimmedField(form, name) : std::string();
}

// The whole text must be a number of at least 1: "12" gives 12, while "12a", "0" and an empty text
// throw a 400 with the caller's message.
store::Id requirePositiveNumber(std::string_view text, const std::string& message) {
    store::Id value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
        throw http::badRequest(message);
    }
    return value;
}

// The club of the new user: the administrator chooses it; anyone else
// registers into their own club, and naming another is refused.
store::Id clubOfNewUser(const http::MultipartForm& form, const http::RequestContext& request) {
    const std::string named = optionalField(form, "cod_equipo");
    const std::string again = optionalField(form, "codigo_equipo");
    // The club may come under either name. When both are filled they are compared as text, so "7"
    // and "07" do not agree.
    if (!again.empty() && !named.empty() && again != named) {
        throw http::badRequest("cod_equipo y codigo_equipo no coinciden.");
    }
    const std::string& text = named.empty() ? again : named;
    if (request.who().isAdministrator()) {
        // An administrator gets no default: a blank field or "0" is refused with this message.
        const store::Id club = requirePositiveNumber(text, "Selecciona un equipo.");
        if (!request.store.findActiveTeam(club)) {
            throw http::notFound("El equipo no existe.");
        }
        return club;
    }
    // Here a blank field or "0" means no choice was made. Anything else must be the caller's own
    // club, written just as std::to_string writes it.
    if (!text.empty() && text != "0" && text != std::to_string(request.who().club())) {
        throw http::forbidden();
    }
    return request.who().club();
}

// What only a player's registration needs. codPos goes into the user's own row; the other two
// become links to the category and the guardian once the user has a code.
struct PlayerPlacement {
    store::Id codPos = 0;
    store::Id codCat = 0;
    store::Id guardian = 0;
};

PlayerPlacement placePlayer(const http::MultipartForm& form, http::RequestContext& request,
                            store::Id club, const std::string& birthDate) {
    PlayerPlacement placement;
    const std::string position = trimmedField(form, "posicion");
    const auto positions = request.store.listPositions();
    // The form sends the position's name, which must equal a stored one exactly, upper and lower
    // case included.
    const auto found = std::find_if(positions.begin(), positions.end(),
                                    [&](const auto& p) { return p.nomPos == position; });
    if (found == positions.end()) {
        throw http::badRequest("Selecciona una posición.");
    }
    placement.codPos = found->codPos;
    placement.codCat =
        requirePositiveNumber(trimmedField(form, "codCat"), "Selecciona una categoría.");
    const auto category = request.store.findCategory(placement.codCat);
    // A category of another club gets the same 404 as one that does not exist.
    if (!category || category->codEqu != club) {
        throw http::notFound("La categoría no existe.");
    }
    if (auto problem = categoryFitProblem(birthDate, category->nomCat, category->anoCat)) {
        throw http::badRequest(*problem);
    }
    const store::Id document =
        requirePositiveNumber(trimmedField(form, "doc_acudiente"), "Selecciona un acudiente.");
    const auto guardian = request.store.findActiveGuardianByDocument(document);
    // A guardian without a club is refused too, because an empty codEqu differs from every club
    // id.
    if (!guardian || guardian->codEqu != club) {
        throw http::notFound("El acudiente no existe en el equipo.");
    }
    placement.guardian = guardian->codUsu;
    return placement;
}

std::optional<http::StoredUpload> storePhoto(const http::MultipartForm& form,
                                             const std::string& uploadsDir) {
    // The photo is optional: without this part the person is registered with none.
    const http::FormPart* photo = form.file("foto");
    if (photo == nullptr) {
        return std::nullopt;
    }
    if (photo->content.size() > kMaxPhotoBytes) {
        throw http::ApiError(413, "La foto no puede superar los 2 MB.");
    }
    // The type is read from the bytes, and the stored file's extension follows from it, not from
    // the name the sender gave.
    const auto kind = http::detectImage(photo->content);
    if (!kind) {
        throw http::badRequest("La foto debe ser una imagen PNG o JPEG.");
    }
    return http::StoredUpload::write(uploadsDir, kPhotoFolder, photo->content,
                                     http::fileExtension(*kind));
}

http::Reply registerPerson(http::RequestContext& request, Form kind) {
    requireRegistrar(request.who());
    const auto form = http::MultipartForm::parse(request.contentType, request.rawBody);
    // The password is taken as typed: unlike the other fields it is not trimmed, so blanks at
    // either end are part of it.
    const PersonForm typed{.nombre = trimmedField(form, "nombre"),
                           .documento = trimmedField(form, "documento"),
                           .fechaNacimiento = trimmedField(form, "fecha_nacimiento"),
                           .telefono = trimmedField(form, "telefono"),
                           .correo = trimmedField(form, "correo"),
                           .password = form.requireText("password", kMaxFieldBytes)};
    // Born no later than today on the clock of the registrar's club.
    const auto problems = personProblems(typed, clubTodayOf(request.store, request.who().club()));
    if (!problems.empty()) {
        // Only the first problem is sent, even when several fields are wrong.
        throw http::badRequest(problems.begin()->second);
    }
    // Comes after the test above, so checkedPerson is given only fields without problems.
    const PersonData person = checkedPerson(typed);
    const store::Id role = requirePositiveNumber(trimmedField(form, "rol"), "Selecciona un rol.");
    const auto roles = request.store.listRoles();
    // The role must exist before the permissions are looked at: for a manager, mayGiveRole refuses
    // only the administrator's role and the staff form only the family ones, so an unknown number
    // would pass both.
    if (std::none_of(roles.begin(), roles.end(), [&](const auto& r) { return r.codRol == role; })) {
        throw http::badRequest("Selecciona un rol.");
    }
    if (!mayGiveRole(request.who(), role)) {
        throw http::ApiError(403, "No tienes permisos para este rol");
    }
    // Needed besides mayGiveRole: a manager may register a coach, but not through the family form.
    if (!formTakes(kind, role)) {
        throw http::badRequest(kind == Form::Family
                                   ? "Este formulario registra solo jugadores y acudientes."
                                   : "Este formulario registra solo personal del club.");
    }
    if (role == domain::kGuardian) {
        // Of age today on the clock of the registrar's club, like the birth date.
        if (auto problem = guardianAgeProblem(person.fecNacUsu,
                                              clubTodayOf(request.store, request.who().club()))) {
            throw http::badRequest(*problem);
        }
    }
    const store::Id club = clubOfNewUser(form, request);
    // The club has to be known by now, since the category and the guardian must belong to it.
    // Other roles get no placement, and the steps that use one are passed over.
    const auto placement =
        role == domain::kPlayer ? std::optional(placePlayer(form, request, club, person.fecNacUsu))
                                : std::nullopt;
    // Hashing and writing the photo come after the form's checks, so a refused form costs neither,
    // and before the transaction, so the write lock is not held meanwhile.
    const std::string hash = request.services.hasher.hash(person.password);
    auto photo = storePhoto(form, request.services.uploadsDir);

    store::NewUser user{.docUsu = person.docUsu,
                        .nomUsu = person.nomUsu,
                        .emaUsu = person.emaUsu,
                        .passHash = hash,
                        .codRol = role,
                        .codEqu = club,
                        .fecNacUsu = person.fecNacUsu,
                        .telUsu = person.telUsu,
                        .codPos = placement ? std::optional(placement->codPos) : std::nullopt,
                        .dorsal = std::nullopt};
    store::Id codUsu = 0;
    // Uniqueness is checked under the write lock: a concurrent registration
    // of the same person gets the same 409.
    request.store.inTransaction([&] {
        if (request.store.documentInUse(user.docUsu)) {
            throw http::ApiError(409, "Ya existe un usuario con ese documento.");
        }
        if (request.store.emailInUse(*user.emaUsu)) {
            throw http::ApiError(409, "Ya existe un usuario con ese correo.");
        }
        codUsu = request.store.createUser(user);
        if (photo) {
            request.store.setUserPhoto(codUsu, fileNameOf(photo->relativeName()));
        }
        if (placement) {
            // Both links need the codUsu that createUser has just given, and they share its
            // transaction.
            request.store.addCategoryPlayer(placement->codCat, codUsu);
            request.store.linkGuardian(placement->guardian, codUsu);
        }
    });
    // Reached only when the transaction did not throw, so after a 409 the photo is not marked to
    // be kept.
    if (photo) {
        photo->keep();
    }
    // Read back after the transaction, so the reply shows what was stored rather than what was
    // typed.
    const auto profile = request.store.findUserProfile(codUsu);
    return http::answer(http::okBody(
        {{"msg", "Usuario registrado exitosamente"}, {"usuario", userJson(request.store, *profile)}}));
}

} // namespace

void registerPeopleHandlers(http::EndpointRegistry& api) {
    api.get("acudientes_listar.php", listGuardians);
    // Shared by both addresses. The body stays raw because registerPerson parses the multipart
    // form itself.
    const http::EndpointOptions form{.body = http::BodyKind::Raw,
                                     .maxBodyBytes = kMaxRegistrationFormBytes,
                                     .hashesPasswords = true};
    // The address fixes which form applies; no field of the request can change it.
    api.post(
        "registro_usuario.php",
        [](http::RequestContext& request) { return registerPerson(request, Form::Family); }, form);
    api.post(
        "registro_personal.php",
        [](http::RequestContext& request) { return registerPerson(request, Form::Staff); }, form);
}

} // namespace fulvane::handlers
