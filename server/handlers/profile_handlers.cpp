/*
 * Lets a signed-in user change their own profile and photo, and lets managers and administrators
 * set a club's video. updateUser gathers the checked changes in one ProfileChanges, asks for the
 * current password when the e-mail or password changes, and only then writes and answers with the
 * stored profile. The two uploads share one path: parse the multipart body, check the sender, size
 * and content, write the file, record its name in a transaction, keep the file, and last remove
 * the one it replaced.
 */
#include "handlers/profile_handlers.h"

#include "domain/login_throttle.h"
#include "domain/password_hasher.h"
#include "domain/password_rules.h"
#include "domain/roles.h"
#include "handlers/auth_handlers.h"
#include "handlers/club_structure_rules.h"
#include "handlers/people_rules.h"
#include "handlers/user_json.h"
#include "handlers/video_content.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/image_content.h"
#include "http/json_fields.h"
#include "http/multipart_form.h"
#include "http/request_context.h"
#include "http/stored_upload.h"
#include "http/text_checks.h"
#include "http/token_service.h"
#include "store/store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxPhotoBytes = 2 * 1024 * 1024;
// The extra 64 KB leave room for the multipart boundaries, headers and the code field, so a photo
// slightly over 2 MB can still reach uploadPhoto and get its own message.
constexpr std::size_t kMaxPhotoFormBytes = kMaxPhotoBytes + 64 * 1024;
// The connection reads at most 16 times the server's --max-body (16 MB by
// default), so the video limit stays below that with room for the form.
constexpr std::size_t kMaxVideoBytes = 15 * 1024 * 1024;
constexpr std::size_t kMaxVideoFormBytes = kMaxVideoBytes + 64 * 1024;
constexpr std::string_view kPhotoFolder = "usuarios";
constexpr std::string_view kVideoFolder = "equipos";

// Who may change name and birth date in their own profile: not players,
// coaches, guardians or schedulers.
bool editsPersonalData(store::Id role) {
    return role != domain::kPlayer && role != domain::kCoach && role != domain::kGuardian &&
           role != domain::kScheduler;
}

std::optional<std::string> optionalTrimmed(const Json& body, const char* key,
                                           std::size_t maxLength) {
    // nullopt means the field was not sent, while a blank text comes back as an empty string.
    // updateUser depends on the difference: a blank e-mail or name is refused, a blank birth date
    // is skipped.
    if (!body.contains(key) || body[key].is_null()) {
        return std::nullopt;
    }
    return std::string(http::trimmedText(http::requireText(body, key, maxLength)));
}

std::optional<std::string> optionalPassword(const Json& body, const char* key) {
    if (!body.contains(key) || body[key].is_null()) {
        return std::nullopt;
    }
    // Returned with its edge spaces, which callers strip. The ceiling of 4 × 128 = 512 is a coarse
    // one; passwordProblem sets the exact limit for a new password.
    return http::requireText(body, key, 4 * kMaxPasswordCharacters);
}

// The current password is a login of its own: the login brake counts its
// failures for this account from this address, and refuses as it would.
void requireCurrentPassword(http::RequestContext& request, const store::UserProfile& current) {
    const auto typed = optionalPassword(request.body, "passActual");
    if (!typed || domain::passwordWithoutEdgeSpaces(*typed).empty()) {
        throw http::badRequest("Ingresa tu contraseña actual para cambiar el correo o la "
                               "contraseña.");
    }
    // The throttle is keyed on the stored e-mail, not on a new one from the request, and is asked
    // before the password is verified, so a refused attempt ends without a comparison.
    domain::LoginThrottle throttle(request.store, request.services.loginThrottle);
    const auto verdict = throttle.assess(current.emaUsu, request.clientAddress);
    if (verdict.refused) {
        throw http::ApiError(429, "Demasiados intentos fallidos. Espera unos minutos e "
                                  "inténtalo de nuevo.");
    }
    const auto credentials = request.store.findActiveCredentials(current.emaUsu);
    if (!credentials || credentials->codUsu != current.codUsu ||
        !passwordMatches(request, *credentials, *typed)) {
        // Recorded before the pause, so attempts that arrive during the delay can already be
        // judged with this failure counted.
        throttle.recordFailure(current.emaUsu, request.clientAddress);
        std::this_thread::sleep_for(verdict.delayOnFailure);
        throw http::ApiError(403, "La contraseña actual no es correcta.");
    }
    throttle.recordSuccess(current.emaUsu, request.clientAddress);
}

void requireNoProblem(const std::optional<std::string>& problem) {
    if (problem) {
        throw http::badRequest(*problem);
    }
}

http::Reply updateUser(http::RequestContext& request) {
    // Only one's own profile: the code in the body must be the caller's.
    if (http::requireId(request.body, "codUsu") != request.who().userId()) {
        throw http::forbidden();
    }
    const auto current = request.store.findUserProfile(request.who().userId());
    if (!current) {
        throw http::unauthorized();
    }
    store::ProfileChanges changes{.codUsu = current->codUsu};
    bool needsCurrentPassword = false;
    if (const auto email = optionalTrimmed(request.body, "emaUsu", kMaxEmailBytes + 64)) {
        requireNoProblem(emailProblem(*email));
        if (!std::equal(email->begin(), email->end(), current->emaUsu.begin(),
                        current->emaUsu.end(), [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) ==
                                   std::tolower(static_cast<unsigned char>(b));
                        })) {
            changes.emaUsu = *email;
            needsCurrentPassword = true;
        }
    }
    // A blank passUsu means the password stays as it is. The hash is made here, ahead of the
    // transaction, so the work does not hold the write lock.
    if (const auto password = optionalPassword(request.body, "passUsu");
        password && !domain::passwordWithoutEdgeSpaces(*password).empty()) {
        requireNoProblem(passwordProblem(*password));
        changes.passHash =
            request.services.hasher.hash(domain::passwordWithoutEdgeSpaces(*password));
        needsCurrentPassword = true;
    }
    // Name and birth date only where the profile offers them; the role, the
    // club, the document and the photo are never changed here (the photo has
    // its own upload, checked by its bytes).
    if (editsPersonalData(request.who().role())) {
        // For the other roles these two fields are ignored rather than refused, so a request that
        // includes them still gets its other changes through.
        if (const auto name =
                optionalTrimmed(request.body, "nomUsu", 4 * kMaxPersonNameCharacters)) {
            requireNoProblem(nameProblem(*name));
            changes.nomUsu = *name;
        }
        if (const auto birth = optionalTrimmed(request.body, "fecNacUsu", 64);
            birth && !birth->empty()) {
            requireNoProblem(birthDateProblem(
                birth->substr(0, 10), clubTodayOf(request.store, request.who().club())));
            changes.fecNacUsu = birth->substr(0, 10);
        }
    }
    // Asked once for both kinds of change, and before the transaction, so the delay after a wrong
    // password does not hold the write lock.
    if (needsCurrentPassword) {
        requireCurrentPassword(request, *current);
    }
    request.store.inTransaction([&] {
        // The test shares the transaction with the update, so another request cannot take the
        // address between the two. An unchanged e-mail is not in changes, so the user's own
        // address is no conflict.
        if (changes.emaUsu && request.store.emailInUse(*changes.emaUsu)) {
            throw http::ApiError(409, "Ya existe un usuario con ese correo.");
        }
        request.store.updateProfile(changes);
    });
    const auto updated = request.store.findUserProfile(current->codUsu);
    Json body = http::okBody({{"msg", "Perfil actualizado"}, {"data", userJson(request.store, *updated)}});
    // A new e-mail or password voided every earlier token, this request's
    // too: the app goes on with the one issued here.
    if (needsCurrentPassword) {
        // Read after the commit, so the token is issued with the token version now stored.
        if (const auto caller = request.store.findActiveCaller(current->codUsu)) {
            body["token"] = request.services.tokens.issue(caller->codUsu, caller->tokenVersion);
        }
    }
    return http::answer(std::move(body));
}

// The replaced file is removed once the new name is committed; a name that
// is not a plain file name of the folder is left alone.
void removeReplaced(const std::string& uploadsDir, std::string_view folder,
                    const std::string& name) {
    // A slash or a leading dot, as in "..", could lead out of the folder, and an empty name would
    // make the path the folder itself. default.png is not deleted either.
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with('.') ||
        name == "default.png") {
        return;
    }
    std::error_code ignored;
    // The error_code overload keeps a failed removal, for example for lack of permission, from
    // throwing once the new name is already committed.
    std::filesystem::remove(std::filesystem::path(uploadsDir) / folder / name, ignored);
}

http::Reply uploadPhoto(http::RequestContext& request) {
    const auto form = http::MultipartForm::parse(request.contentType, request.rawBody);
    const std::string code(http::trimmedText(form.requireText("codUsu", 32)));
    if (code != std::to_string(request.who().userId())) {
        throw http::forbidden();
    }
    const http::FormPart* photo = form.file("foto");
    if (photo == nullptr) {
        throw http::badRequest("Selecciona una foto.");
    }
    if (photo->content.size() > kMaxPhotoBytes) {
        throw http::ApiError(413, "La foto no puede superar los 2 MB.");
    }
    // The type comes from the bytes and the stored extension from that type, so the file name sent
    // by the client plays no part.
    const auto kind = http::detectImage(photo->content);
    if (!kind) {
        throw http::badRequest("La foto debe ser una imagen PNG o JPEG.");
    }
    auto stored = http::StoredUpload::write(request.services.uploadsDir, kPhotoFolder,
                                            photo->content, http::fileExtension(*kind));
    const std::string name = fileNameOf(stored.relativeName());
    std::string replaced;
    // "oldFilename" is the app's idea of the replaced photo; the server
    // knows it and ignores the field.
    request.store.inTransaction([&] {
        // Read inside the transaction, so of two uploads at once each removes the photo it really
        // replaced.
        replaced = request.store.findUserProfile(request.who().userId())->fotUsu;
        request.store.setUserPhoto(request.who().userId(), name);
    });
    stored.keep();
    removeReplaced(request.services.uploadsDir, kPhotoFolder, replaced);
    return http::answer(
        http::okBody({{"filename", name}, {"url", "/fulvane_api/uploads/usuarios/" + name}}));
}

http::Reply uploadVideo(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kAdministrator});
    const auto form = http::MultipartForm::parse(request.contentType, request.rawBody);
    const std::string code(http::trimmedText(form.requireText("codEqu", 32)));
    // std::atoll stops at the first character that is no digit, so the number is turned back into
    // text and compared: "12abc" and "012" both become "12" and fail. "-3" survives that, hence
    // the test for club < 1.
    const store::Id club = code.empty() ? 0 : std::atoll(code.c_str());
    if (code.empty() || code != std::to_string(club) || club < 1) {
        throw http::badRequest("El campo codEqu no es válido.");
    }
    request.who().requireClub(club);
    const auto team = request.store.findActiveTeam(club);
    if (!team) {
        throw http::notFound("El equipo no existe.");
    }
    const http::FormPart* video = form.file("video");
    if (video == nullptr) {
        throw http::badRequest("Selecciona un video.");
    }
    if (video->content.size() > kMaxVideoBytes) {
        throw http::ApiError(413, "El video no puede superar los 15 MB.");
    }
    const auto kind = detectVideo(video->content);
    if (!kind) {
        throw http::badRequest("El video debe ser MP4 o WebM.");
    }
    auto stored = http::StoredUpload::write(request.services.uploadsDir, kVideoFolder,
                                            video->content, videoExtension(*kind));
    const std::string name = fileNameOf(stored.relativeName());
    std::string replaced;
    request.store.inTransaction([&] {
        // The caller's profile names their own club's video only.
        if (request.who().club() == club) {
            // For another club replaced stays empty, and removeReplaced then deletes nothing.
            replaced = request.store.findUserProfile(request.who().userId())->vidEqu;
        }
        request.store.setTeamVideo(club, name);
    });
    stored.keep();
    removeReplaced(request.services.uploadsDir, kVideoFolder, replaced);
    return http::answer(http::okBody({{"vidEqu", name}}));
}

} // namespace

void registerProfileHandlers(http::EndpointRegistry& api) {
    api.post("update_user.php", updateUser, {.hashesPasswords = true});
    // Both uploads take the raw body because the handlers parse it with MultipartForm, and each
    // sets a body limit to fit its own kind of file.
    api.post("upload_foto.php", uploadPhoto,
             {.body = http::BodyKind::Raw, .maxBodyBytes = kMaxPhotoFormBytes});
    api.post("upload_video.php", uploadVideo,
             {.body = http::BodyKind::Raw, .maxBodyBytes = kMaxVideoFormBytes});
}

} // namespace fulvane::handlers
