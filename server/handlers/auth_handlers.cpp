#include "handlers/auth_handlers.h"

#include "domain/login_throttle.h"
#include "domain/password_hasher.h"
#include "domain/password_rules.h"
#include "handlers/user_json.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/token_service.h"
#include "store/store.h"

#include <thread>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxCredentialLength = 256;

http::ApiError tooManyAttempts() {
    return http::ApiError(429, "Demasiados intentos fallidos. Espera unos minutos e inténtalo "
                               "de nuevo.");
}

http::Reply login(http::RequestContext& request) {
    const std::string email = http::requireText(request.body, "emaUsu", kMaxCredentialLength);
    const std::string typed = http::requireText(request.body, "passUsu", kMaxCredentialLength);
    if (email.empty() || domain::passwordWithoutEdgeSpaces(typed).empty()) {
        throw http::badRequest("Ingresa tu correo y tu contraseña.");
    }

    domain::LoginThrottle throttle(request.store, request.services.loginThrottle);
    const auto verdict = throttle.assess(email, request.clientAddress);
    if (verdict.refused) {
        throw tooManyAttempts();
    }

    const auto credentials = request.store.findActiveCredentials(email);
    bool accepted = false;
    if (credentials) {
        accepted = passwordMatches(request, *credentials, typed);
    } else if (const auto pending = request.store.findPendingCredentials(email)) {
        // Only someone who knows the password learns that the sign-up waits.
        if (passwordMatches(request, *pending, typed)) {
            throw http::ApiError(403, "Tu registro aún no ha sido aprobado por el club. Podrás "
                                      "iniciar sesión cuando lo aprueben.");
        }
    } else if (const auto inactive = request.store.findInactiveCredentials(email)) {
        // Likewise, only the owner learns that the account is off; knowing
        // the password is no failure to count.
        if (passwordMatches(request, *inactive, typed)) {
            throw http::ApiError(403, "Tu cuenta está desactivada. Comunícate con el club si "
                                      "necesitas volver a usarla.");
        }
    } else {
        // The two checks a known account's refusal costs.
        request.services.hasher.verifyAgainstDummy(domain::passwordWithoutEdgeSpaces(typed));
        request.services.hasher.verifyAgainstDummy(domain::passwordWithoutEdgeSpaces(typed));
    }
    if (!accepted) {
        throttle.recordFailure(email, request.clientAddress);
        // Short and capped: it holds this worker, never the right password.
        std::this_thread::sleep_for(verdict.delayOnFailure);
        // One message for an unknown e-mail and a wrong password.
        throw http::ApiError(401, "Correo o contraseña incorrectos.");
    }
    throttle.recordSuccess(email, request.clientAddress);

    const auto user = request.store.findUserProfile(credentials->codUsu);
    if (!user) {
        throw http::ApiError(401, "Correo o contraseña incorrectos.");
    }
    return http::answer(http::okBody(
        {{"token", request.services.tokens.issue(user->codUsu, credentials->tokenVersion)},
         {"usuario", userJson(request.store, *user)}}));
}

http::Reply updatePushId(http::RequestContext& request) {
    const store::Id user = http::requireId(request.body, "codUsu");
    const std::string pushId = http::requireText(request.body, "oneSignalId", 200);
    if (pushId.empty()) {
        throw http::badRequest("El campo oneSignalId no es válido.");
    }
    // A device is linked to the person who logged in on it, never to another.
    if (user != request.who().userId()) {
        throw http::forbidden();
    }
    request.store.setPushId(user, pushId);
    return http::answer(http::okBody());
}

} // namespace

bool passwordMatches(http::RequestContext& request, const store::Credentials& credentials,
                     std::string_view typed) {
    const auto& hasher = request.services.hasher;
    const std::string_view password = domain::passwordWithoutEdgeSpaces(typed);
    if (hasher.verify(credentials.passHash, password)) {
        if (credentials.mayHoldEdgeSpaces) {
            request.store.replaceLegacyPasswordHash(credentials.codUsu, credentials.passHash);
        }
        return true;
    }
    // Every refusal costs two checks, whatever the account, so the time of
    // a wrong answer tells nothing about it.
    if (!credentials.mayHoldEdgeSpaces) {
        hasher.verifyAgainstDummy(password);
        return false;
    }
    if (hasher.verify(credentials.passHash, domain::legacyEdgeSpaceForm(password))) {
        request.store.replaceLegacyPasswordHash(credentials.codUsu, hasher.hash(password));
        return true;
    }
    return false;
}

void registerAuthHandlers(http::EndpointRegistry& api) {
    api.post("login.php", login, {.access = http::Access::Public, .hashesPasswords = true});
    api.post("actualizar_onesignal.php", updatePushId);
}

} // namespace fulvane::handlers
