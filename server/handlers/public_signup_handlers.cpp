#include "handlers/public_signup_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/password_hasher.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/people_rules.h"
#include "handlers/signup_page.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/form_urlencoded.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <chrono>
#include <sodium.h>

namespace fulvane::handlers {

namespace {

// The form's token travels twice: in a cookie only this site can set and in
// a hidden field; a form posted from another site has neither the cookie's
// value nor the ability to read it.
constexpr std::string_view kCsrfCookie = "__Host-fulvane_registro";
constexpr std::size_t kCsrfBytes = 32;
// Attempts per address (successful or not) in the window.
constexpr int kMaxAttemptsPerAddress = 10;
// Serves both to delete old attempts and to count recent ones; 3600 seconds, the hour named in the
// notice.
constexpr std::int64_t kAttemptWindowSeconds = 60 * 60;
constexpr std::size_t kMaxFieldBytes = 4096;

// 32 random bytes become 64 hex digits. The buffer has one byte more for the terminating zero,
// where the conversion to std::string stops.
std::string newCsrfToken() {
    unsigned char bytes[kCsrfBytes];
    randombytes_buf(bytes, sizeof bytes);
    char hex[kCsrfBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

// Walks the pairs of a Cookie header, such as "a=1; b=2", and returns the value of the first with
// this name. A missing cookie gives an empty text, which sameToken refuses by its length.
std::string cookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const auto end = header.find(';');
        std::string_view pair = http::trimmedText(header.substr(0, end));
        // The size test protects the index after it, and the "=" must follow at once, so a longer
        // cookie name with the same beginning does not match.
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
            return std::string(pair.substr(name.size() + 1));
        }
        if (end == std::string_view::npos) {
            break;
        }
        header.remove_prefix(end + 1);
    }
    return {};
}

// Demanding the full 64 characters keeps a missing cookie and a missing field, both empty, from
// counting as equal. sodium_memcmp takes the same time wherever the texts differ, and it needs
// equal lengths.
bool sameToken(const std::string& a, const std::string& b) {
    return a.size() == kCsrfBytes * 2 && a.size() == b.size() &&
           sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

http::Reply page(int status, const SignupPageState& state) {
    http::Reply reply{.status = status, .body = nullptr};
    reply.serializedBody = signupPage(state);
    reply.contentType = "text/html; charset=utf-8";
    reply.headers = publicPageHeaders();
    reply.headers.emplace_back("Set-Cookie", std::string(kCsrfCookie) + "=" + state.csrfToken +
                                                 "; Path=/; Secure; HttpOnly; SameSite=Strict; "
                                                 "Max-Age=7200");
    return reply;
}

// The new token overwrites the cookie, so a form still open in another tab no longer matches and
// gets the expired notice.
SignupPageState freshState(http::RequestContext& request) {
    return {.clubs = request.store.listActiveTeams(), .csrfToken = newCsrfToken()};
}

http::Reply showForm(http::RequestContext& request) {
    return page(200, freshState(request));
}

// A missing field reads as empty. Long text is cut to kMaxFieldBytes before it is trimmed.
std::string fieldOf(const std::map<std::string, std::string>& form, const char* name) {
    const auto found = form.find(name);
    if (found == form.end()) {
        return {};
    }
    return std::string(http::trimmedText(found->second.substr(0, kMaxFieldBytes)));
}

// Whether the address may try again now; every attempt is counted.
bool withinAttemptLimit(http::RequestContext& request) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    bool allowed = false;
    request.store.inTransaction([&] {
        request.store.forgetPublicFormAttemptsBefore(now - kAttemptWindowSeconds);
        const int attempts = request.store.countPublicFormAttempts(request.clientAddress,
                                                                   now - kAttemptWindowSeconds);
        // Nine earlier attempts allow a tenth; with ten, the next is refused until the oldest
        // leaves the window. Refused tries are not recorded, so repeating them does not lengthen
        // the wait.
        allowed = attempts < kMaxAttemptsPerAddress;
        if (allowed) {
            request.store.recordPublicFormAttempt(request.clientAddress, now);
        }
    });
    return allowed;
}

// What the person typed, back in the page's fields (never the password).
void keepTyped(SignupPageState& state, const std::map<std::string, std::string>& form) {
    for (const char* name :
         {"nombre", "documento", "fecha_nacimiento", "correo", "telefono", "rol", "club"}) {
        const std::string value = fieldOf(form, name);
        state.values[name] = http::isValidUtf8(value) ? value : std::string();
    }
}

http::Reply submitForm(http::RequestContext& request) {
    std::map<std::string, std::string> form;
    try {
        form = http::parseFormUrlEncoded(request.rawBody);
    } catch (const http::ApiError&) {
        // A broken body gets the page with a notice, like any other fault.
    }
    SignupPageState state = freshState(request);
    if (!sameToken(cookieValue(request.cookie, kCsrfCookie), fieldOf(form, "csrf"))) {
        state.notice = "El formulario caducó. Revisa los datos y envíalo de nuevo.";
        keepTyped(state, form);
        return page(403, state);
    }
    // A robot filled the hidden field: it is told what a person would be.
    if (!fieldOf(form, "sitio_web").empty()) {
        state.sent = true;
        return page(200, state);
    }
    const PersonForm typed{.nombre = fieldOf(form, "nombre"),
                           .documento = fieldOf(form, "documento"),
                           .fechaNacimiento = fieldOf(form, "fecha_nacimiento"),
                           .telefono = fieldOf(form, "telefono"),
                           .correo = fieldOf(form, "correo"),
                           .password = form.contains("password")
                                           ? form.at("password").substr(0, kMaxFieldBytes)
                                           : std::string()};
    const std::string clubText = fieldOf(form, "club");
    std::optional<store::Id> club;
    for (const auto& team : state.clubs) {
        if (std::to_string(team.codEqu) == clubText) {
            club = team.codEqu;
        }
    }
    // Born no later than today on the chosen club's clock (the default
    // zone's while none is chosen).
    const auto today = club ? clubTodayOf(request.store, *club)
                            : domain::clubToday(domain::kDefaultClubTimeZone);
    state.problems = personProblems(typed, today);
    const std::string role = fieldOf(form, "rol");
    if (role != "2" && role != "4") {
        state.problems["rol"] = "Elige si te registras como jugador o como acudiente.";
    }
    if (role == "4" && !state.problems.contains("fecha_nacimiento")) {
        if (auto problem = guardianAgeProblem(typed.fechaNacimiento, today)) {
            state.problems["fecha_nacimiento"] = std::move(*problem);
        }
    }
    if (!club) {
        state.problems["club"] = "Selecciona tu club.";
    }
    if (!state.problems.empty()) {
        keepTyped(state, form);
        return page(400, state);
    }
    // Only forms that would be accepted count towards the brake: a family
    // mending typos is not braked, and a braked one keeps what it typed.
    if (!withinAttemptLimit(request)) {
        state.notice = "Demasiados intentos desde esta conexión. Inténtalo de nuevo en una hora.";
        keepTyped(state, form);
        return page(429, state);
    }
    const PersonData person = checkedPerson(typed);
    const std::string hash = request.services.hasher.hash(person.password);
    request.store.inTransaction([&] {
        // An existing document or e-mail is answered exactly like a new one,
        // and its owner is left unchanged: the page must not tell who has an
        // account.
        if (request.store.documentInUse(person.docUsu) || request.store.emailInUse(person.emaUsu)) {
            return;
        }
        const store::Id codUsu = request.store.createUser(
            {.docUsu = person.docUsu,
             .nomUsu = person.nomUsu,
             .emaUsu = person.emaUsu,
             .passHash = hash,
             .codRol = role == "2" ? store::Id{domain::kPlayer} : store::Id{domain::kGuardian},
             .codEqu = club,
             .fecNacUsu = person.fecNacUsu,
             .telUsu = person.telUsu,
             .codPos = std::nullopt,
             .dorsal = std::nullopt});
        request.store.setUserState(codUsu, "pendiente");
    });
    state.sent = true;
    return page(200, state);
}

} // namespace

void registerPublicSignupHandlers(http::EndpointRegistry& api) {
    api.get("registro.html", showForm, {.access = http::Access::Public});
    api.post(
        "registro.html", submitForm,
        {.access = http::Access::Public, .body = http::BodyKind::Raw, .hashesPasswords = true});
}

} // namespace fulvane::handlers
