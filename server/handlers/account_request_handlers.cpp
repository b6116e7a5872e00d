/*
 * Handles two kinds of request that wait for a decision: new sign-ups and account deletions. Each
 * handler first checks the caller's role or identity against the token, then validates the fields,
 * and looks up and changes the pending request inside one transaction. An approved deletion only
 * deactivates the account and sets a deadline 30 days ahead. The erasure itself happens later,
 * when somebody lists or decides deletion requests after that deadline has passed. Deadlines are
 * written and compared in UTC, so both sides must keep using the same clock.
 */
#include "handlers/account_request_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/form_urlencoded.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/store.h"

#include <ctime>
#include <filesystem>

namespace fulvane::handlers {

using http::Json;

namespace {

// How long a deactivated account keeps its personal data before they are
// erased (server/README.md, "Account deletion").
constexpr std::time_t kErasureGraceSeconds = 30 * 24 * 60 * 60;

// Coaches may decide sign-ups, while deletions are left to the narrower requireDeletionDecider.
void requireClubStaff(const http::Caller& caller) {
    caller.requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
}

// A form field that must repeat what the token already says: a different
// value is refused, a missing one is taken from the token.
void requireSameAsToken(const Json& form, const char* key, store::Id fromToken) {
    // The comparison is between texts, not numbers: for a token value of 7, "7" passes and "07" is
    // refused.
    if (form.contains(key) && http::requireText(form, key, 32) != std::to_string(fromToken)) {
        throw http::forbidden();
    }
}

// The club whose requests the caller decides: their own; the administrator
// names one.
store::Id clubOfRequests(const Json& form, const http::Caller& caller) {
    if (caller.isAdministrator()) {
        return http::requireId(form, "codEqu");
    }
    // Staff may leave codEqu out, but naming another club is an error rather than being quietly
    // replaced by their own.
    requireSameAsToken(form, "codEqu", caller.club());
    return caller.club();
}

http::Reply listSignUps(http::RequestContext& request) {
    requireClubStaff(request.who());
    // The endpoint is registered with a raw body, so the form is decoded here and its values are
    // read through the same JSON field helpers as other bodies.
    const Json form(http::parseFormUrlEncoded(request.rawBody));
    requireSameAsToken(form, "rol_solicitante", request.who().role());
    const store::Id club = clubOfRequests(form, request.who());
    Json rows = Json::array();
    for (const auto& signUp : request.store.listPendingSignUps(club)) {
        rows.push_back({{"codUsu", signUp.codUsu},
                        {"nomUsu", signUp.nomUsu},
                        {"docUsu", signUp.docUsu},
                        {"codRol", signUp.codRol},
                        {"fotUsu", signUp.fotUsu},
                        {"fecha", signUp.createdAt}});
    }
    return http::answer(http::okBody({{"solicitudes", std::move(rows)}}));
}

http::Reply decideSignUp(http::RequestContext& request) {
    requireClubStaff(request.who());
    const Json form(http::parseFormUrlEncoded(request.rawBody));
    // The role field is accepted under both spellings, and each one that is present has to match
    // the token.
    requireSameAsToken(form, "rolSolicitante", request.who().role());
    requireSameAsToken(form, "rol_solicitante", request.who().role());
    if (!request.who().isAdministrator()) {
        requireSameAsToken(form, "codEqu", request.who().club());
    }
    const store::Id codUsu = http::requireId(form, "codUsu");
    const std::string action = http::requireText(form, "accion", 16);
    // Settled before the transaction opens, so that further down anything other than "aprobar" can
    // only be "rechazar".
    if (action != "aprobar" && action != "rechazar") {
        throw http::badRequest("La acción debe ser \"aprobar\" o \"rechazar\".");
    }
    request.store.inTransaction([&] {
        // The lookup shares the transaction with the change, and a refusal leaves it before
        // anything is written. A sign-up without a club counts as club 0, so it does not match
        // staff whose club has any other code.
        const auto signUp = request.store.findPendingSignUp(codUsu);
        // Another club's sign-ups are answered like unknown ones.
        if (!signUp || (!request.who().isAdministrator() &&
                        signUp->codEqu.value_or(0) != request.who().club())) {
            throw http::notFound("La solicitud no existe o ya fue procesada.");
        }
        if (action == "aprobar") {
            request.store.setUserState(codUsu, "activo");
        } else {
            request.store.discardPendingSignUp(codUsu);
        }
    });
    return http::answer(http::okBody(
        {{"mensaje", action == "aprobar" ? "Usuario aprobado" : "Solicitud rechazada"}}));
}

http::Reply requestDeletion(http::RequestContext& request) {
    const Json form(http::parseFormUrlEncoded(request.rawBody));
    // The account is always the caller's own.
    if (http::requireId(form, "codUsu") != request.who().userId()) {
        throw http::forbidden();
    }
    bool alreadyWaiting = false;
    request.store.inTransaction([&] {
        // Check and insert share one transaction. Asking again while a request waits creates no
        // second one and still gets an ok answer, only with a different message.
        alreadyWaiting = request.store.hasPendingDeletionRequest(request.who().userId());
        if (!alreadyWaiting) {
            request.store.createDeletionRequest(request.who().userId());
        }
    });
    return http::answer(http::okBody(
        {{"mensaje", alreadyWaiting ? "Ya tienes una solicitud de eliminación en revisión."
                                    : "Solicitud de eliminación registrada."}}));
}

// Erasure deadlines of every club are compared with one now: they are kept
// on one clock, UTC, so each account falls due at its own moment whatever
// the zones of the clubs and of the server.
constexpr std::string_view kErasureClock = "UTC";

std::string erasureClockNow() {
    // Must give the same zone and text form as the deadline written in decideDeletion, since the
    // store is handed this text to find the accounts that are due.
    return domain::clubDateTimeNow(kErasureClock);
}

void requireDeletionDecider(const http::Caller& caller) {
    caller.requireRole({domain::kManager, domain::kAdministrator});
}

// Erases the accounts whose grace period is over. It runs whenever the
// deletion requests are read or decided, so no timer of its own is needed.
void eraseDueAccounts(http::RequestContext& request) {
    // The store returns the photo names of the erased accounts. The files go only after the
    // transaction has ended, because a rollback could not bring a removed file back.
    std::vector<std::string> photos;
    request.store.inTransaction(
        [&] { photos = request.store.eraseAccountsDue(erasureClockNow()); });
    for (const auto& photo : photos) {
        // Only a bare file name is followed, so the removal stays inside "usuarios"; "default.png"
        // is never removed.
        if (photo.find('/') == std::string::npos && !photo.starts_with('.') &&
            photo != "default.png") {
            // With an error code the removal does not throw: a photo that is already gone must not
            // fail the request that happened to trigger the erasure.
            std::error_code ignored;
            std::filesystem::remove(
                std::filesystem::path(request.services.uploadsDir) / "usuarios" / photo, ignored);
        }
    }
}

// An account without a club is sent with codEqu 0, not null.
Json deletionRequestJson(const store::DeletionRequest& r) {
    return {{"id", r.id},         {"codUsu", r.codUsu},
            {"nomUsu", r.nomUsu}, {"emaUsu", r.emaUsu},
            {"docUsu", r.docUsu}, {"codRol", r.codRol},
            {"nomRol", r.nomRol}, {"codEqu", r.codEqu.value_or(0)},
            {"nomEqu", r.nomEqu}, {"fecha", r.createdAt}};
}

http::Reply listDeletionRequests(http::RequestContext& request) {
    requireDeletionDecider(request.who());
    // Runs before the query, so the list is read after the due accounts have been erased.
    eraseDueAccounts(request);
    // The administrator passes no club at all, while a manager is held to the one in their token.
    const std::optional<store::Id> club =
        request.who().isAdministrator() ? std::nullopt : std::optional(request.who().club());
    Json rows = Json::array();
    for (const auto& pending : request.store.listPendingDeletionRequests(club)) {
        rows.push_back(deletionRequestJson(pending));
    }
    return http::answer(http::okBody({{"solicitudes", std::move(rows)}}));
}

http::Reply decideDeletion(http::RequestContext& request) {
    requireDeletionDecider(request.who());
    // Unlike the form endpoints above, this one reads the already parsed request body.
    const store::Id id = http::requireId(request.body, "id");
    const std::string action = http::requireText(request.body, "accion", 16);
    if (action != "aprobar" && action != "rechazar") {
        throw http::badRequest("La acción debe ser \"aprobar\" o \"rechazar\".");
    }
    request.store.inTransaction([&] {
        const auto pending = request.store.findPendingDeletionRequest(id);
        if (!pending || (!request.who().isAdministrator() &&
                         pending->codEqu.value_or(0) != request.who().club())) {
            throw http::notFound("La solicitud no existe o ya fue procesada.");
        }
        // Applies to the administrator as well: nobody approves or rejects their own deletion.
        if (pending->codUsu == request.who().userId()) {
            throw http::badRequest("Tu propia solicitud la decide otra persona del club.");
        }
        // The time of the decision follows the club's clock, unlike the erasure deadline below; a
        // request without a club borrows the club of the person deciding.
        const std::string now =
            clubNowOf(request.store, pending->codEqu.value_or(request.who().club()));
        request.store.decideDeletionRequest(id, action == "aprobar" ? "aprobada" : "rechazada",
                                            request.who().userId(), now);
        if (action == "aprobar") {
            // The deadline is now plus 2,592,000 seconds, in UTC: approved on 1 March at 12:00,
            // the account falls due on 31 March at 12:00.
            request.store.deactivateAccount(
                pending->codUsu,
                domain::formatClubDateTime(std::time(nullptr) + kErasureGraceSeconds,
                                           kErasureClock));
        }
    });
    // Called after the block above because it opens a transaction of its own.
    eraseDueAccounts(request);
    return http::answer(http::okBody(
        {{"mensaje", action == "aprobar" ? "Cuenta desactivada" : "Solicitud rechazada"}}));
}

} // namespace

void registerAccountRequestHandlers(http::EndpointRegistry& api) {
    // The first three endpoints parse their own form text and need the raw body; the last two keep
    // the default options.
    const http::EndpointOptions form{.body = http::BodyKind::Raw};
    api.post("obtener_solicitudes.php", listSignUps, form);
    api.post("procesar_solicitud.php", decideSignUp, form);
    api.post("api_solicitar_eliminacion.php", requestDeletion, form);
    api.get("obtener_solicitudes_eliminacion.php", listDeletionRequests);
    api.post("procesar_eliminacion.php", decideDeletion);
}

} // namespace fulvane::handlers
