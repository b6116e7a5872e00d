#include "handlers/family_payment_handlers.h"

#include "domain/payment_gateway.h"
#include "domain/roles.h"
#include "domain/secret_sealing.h"
#include "handlers/club_structure_rules.h"
#include "handlers/signup_page.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/server_log.h"
#include "store/store.h"

#include <ctime>
#include <string_view>

namespace fulvane::handlers {

using http::Json;

namespace {

// Lets the field readers written for JSON bodies read query parameters too. Starting from an
// object matters: with no parameters the result is an empty object, where a default Json would be
// null.
Json queryJson(const http::RequestContext& request) {
    Json query = Json::object();
    for (const auto& [key, value] : request.query) {
        query[key] = value;
    }
    return query;
}

// Turns an absent id into a bad request that names the key, so callers can go on with a plain id.
store::Id requireDocument(const Json& query, const char* key) {
    const auto document = http::optionalId(query, key);
    if (!document) {
        throw http::badRequest(std::string("Falta el campo obligatorio ") + key + ".");
    }
    return *document;
}

http::Reply getGuardianChildren(http::RequestContext& request) {
    request.who().requireRole({domain::kGuardian});
    const store::Id document = requireDocument(queryJson(request), "codAcudiente");
    // The children are always the token's guardian's; naming another
    // document is refused rather than answered.
    const auto self = request.store.findUserProfile(request.who().userId());
    if (!self || self->docUsu != document) {
        throw http::forbidden();
    }
    Json rows = Json::array();
    // Listed by the token's user id; the document in the query has served its purpose once it
    // matched.
    for (const auto& child : request.store.listGuardianChildren(request.who().userId())) {
        rows.push_back({{"codUsu", child.codUsu},
                        {"nomUsu", child.nomUsu},
                        {"docUsu", child.docUsu},
                        {"nomEqu", child.nomEqu},
                        {"nomCat", child.nomCat ? Json(*child.nomCat) : Json(nullptr)},
                        {"saldoPendiente", child.saldoPendiente}});
    }
    // No children is a normal answer with its own body, not an error.
    if (rows.empty()) {
        return http::answer(http::statusEmpty("No tienes deportistas asignados."));
    }
    return http::answer(http::statusSuccess(std::move(rows)));
}

// Whose charges the caller may read: a guardian their children's, a player
// their own, the manager and the administrator those of the club's players.
// Anything else, unknown documents included, is one refusal.
store::Id readableChargeHolder(const http::RequestContext& request, store::Id document) {
    // Works from the document to the person first, because each rule below compares against that
    // person's user id or club. Returns the user id, which is the key the charges are listed by.
    const auto& who = request.who();
    const auto holder = request.store.findActivePersonByDocument(document);
    // The holder must be a player, so a manager's document is refused even when the administrator
    // asks.
    if (!holder || holder->codRol != domain::kPlayer) {
        throw http::forbidden();
    }
    // One alternative per role. The role is tested before the relation, so the guardianship lookup
    // runs for guardians alone.
    const bool allowed = (who.role() == domain::kGuardian &&
                          request.store.isGuardianOf(who.userId(), holder->codUsu)) ||
                         (who.role() == domain::kPlayer && who.userId() == holder->codUsu) ||
                         (who.role() == domain::kManager && holder->codEqu == who.club()) ||
                         who.isAdministrator();
    if (!allowed) {
        throw http::forbidden();
    }
    return holder->codUsu;
}

http::Reply getUserCharges(http::RequestContext& request) {
    const store::Id document = requireDocument(queryJson(request), "docUsu");
    const store::Id holder = readableChargeHolder(request, document);
    Json rows = Json::array();
    for (const auto& charge : request.store.listUserCharges(holder)) {
        rows.push_back({{"id_obligacion", charge.idObligacion},
                        {"concepto", charge.concepto},
                        {"monto", charge.monto},
                        {"fecha", charge.fecha},
                        {"estado", charge.estado},
                        {"fecha_pago", charge.fechaPago ? Json(*charge.fechaPago) : Json(nullptr)}});
    }
    if (rows.empty()) {
        return http::answer(http::statusEmpty("No hay obligaciones registradas."));
    }
    return http::answer(http::statusSuccess(std::move(rows)));
}

http::Reply createPaymentLink(http::RequestContext& request) {
    request.who().requireRole({domain::kGuardian});
    const auto idObligacion = http::optionalId(queryJson(request), "id_obligacion");
    // Only a pending charge of one's own child: every other code, existing
    // or not, gets the same 404, so no one can probe others' charges.
    const auto charge = idObligacion ? request.store.findCharge(*idObligacion) : std::nullopt;
    if (!charge || !request.store.isGuardianOf(request.who().userId(), charge->codUsu)) {
        throw http::notFound("La obligación no existe o ya está pagada.");
    }
    // A paid charge gets no new link: paying it again would only be money
    // the club has to give back.
    if (charge->estado != "pendiente") {
        throw http::ApiError(409, "Esta obligación ya está pagada.");
    }
    const auto credentials = request.store.findGatewayCredentials(charge->codEqu);
    const auto integritySecret =
        credentials ? request.services.sealer.open(credentials->sealedIntegritySecret)
                    : std::nullopt;
    if (!integritySecret) {
        return http::answer(http::errorBody(
            http::Envelope::Status, "El club aún no tiene configurada la pasarela de pagos."));
    }
    const std::string reference = domain::newPaymentReference(charge->idObligacion);
    request.store.inTransaction([&] {
        request.store.createPaymentAttempt(charge->idObligacion, reference, charge->monto);
    });
    // The family comes back to a page that tells how this payment went.
    const std::string& back = request.services.paymentRedirectUrl;
    const std::string redirect =
        back + (back.find('?') == std::string::npos ? "?" : "&") + "referencia=" + reference;
    const std::string url = domain::checkoutUrl(
        {credentials->publicKey, reference, charge->monto * 100, redirect, *integritySecret});
    return http::answer(
        {{"status", "success"}, {"message", ""}, {"url", url}, {"referencia", reference}});
}

http::Reply refuseEvent(int status, const std::string& why, std::string_view reference) {
    // The gateway retries what it is refused; the reason stays in our log,
    // the body never does.
    http::logMessage("gateway event refused (" + why + ") for reference " +
                     domain::loggableReference(reference));
    return {.status = status, .body = {{"ok", false}, {"error", why}}};
}

http::Reply receiveGatewayEvent(http::RequestContext& request) {
    // The reference only finds the club whose events secret checks the
    // signature; it is trusted no further than the stored link it names.
    const auto reference = domain::eventReference(request.body);
    if (!reference) {
        return refuseEvent(400, "evento no reconocido", "-");
    }
    const auto attempt = request.store.findPaymentAttempt(*reference);
    if (!attempt) {
        return refuseEvent(404, "referencia desconocida", *reference);
    }
    const auto credentials = request.store.findGatewayCredentials(attempt->codEqu);
    const auto eventsSecret =
        credentials ? request.services.sealer.open(credentials->sealedEventsSecret) : std::nullopt;
    if (!eventsSecret) {
        return refuseEvent(409, "el club no tiene secreto de eventos", *reference);
    }
    domain::TransactionEvent event;
    switch (domain::verifyEvent(request.body, *eventsSecret, std::time(nullptr), event)) {
    case domain::EventCheck::Valid:
        break;
    case domain::EventCheck::Unsigned:
        return refuseEvent(401, "evento sin firma", *reference);
    case domain::EventCheck::BadChecksum:
        return refuseEvent(401, "firma del evento no válida", *reference);
    case domain::EventCheck::Stale:
        return refuseEvent(400, "evento vencido", *reference);
    case domain::EventCheck::Malformed:
        return refuseEvent(400, "evento mal formado", *reference);
    }
    // The signed amount must be the link's; the link was made in pesos, so
    // any currency the event names must be that one too.
    if (event.amountInCents != attempt->monto * 100 ||
        (!event.currency.empty() && event.currency != domain::kCurrency)) {
        return refuseEvent(422, "monto o moneda distintos de la obligación", *reference);
    }
    // The moment the payment is recorded, on the clock of the charge's club.
    const std::string now = clubNowOf(request.store, attempt->codEqu);
    std::string outcome = "ignorado";
    request.store.inTransaction([&] {
        // Read again inside the write lock, so two deliveries of one event
        // at the same moment settle it once.
        if (const auto settled = request.store.settledTransactionReference(event.transactionId)) {
            outcome = *settled == *reference ? "repetido" : "otra referencia";
            return;
        }
        const auto current = request.store.findPaymentAttempt(*reference);
        if (event.status == "APPROVED") {
            // The family paid: either this is the charge's payment, or the
            // money is owed back to them.
            const bool payable = current->estado != "aprobado" && !current->anulado &&
                                 current->chargeEstado == "pendiente";
            if (payable &&
                request.store.approvePayment(*current, event.transactionId, now)) {
                outcome = "aprobado";
            } else {
                request.store.recordDuplicatePayment(*current, event.transactionId,
                                                     event.amountInCents / 100, now);
                outcome = "duplicado";
            }
        } else if ((event.status == "DECLINED" || event.status == "VOIDED" ||
                    event.status == "ERROR") &&
                   current->estado == "pendiente") {
            request.store.declinePayment(current->id, event.transactionId, now);
            outcome = "rechazado";
        }
    });
    if (outcome == "otra referencia") {
        return refuseEvent(409, "la transacción ya fue registrada con otra referencia",
                           *reference);
    }
    if (outcome == "duplicado") {
        http::logMessage("gateway approved a second payment of one charge for reference " +
                         domain::loggableReference(*reference) + ": kept to refund");
    }
    return http::answer(http::okBody({{"resultado", outcome}}));
}

// Where the gateway's checkout sends the family back: a page of the club
// that says how the payment went, as far as the gateway has told us.
http::Reply showPaymentResult(http::RequestContext& request) {
    const auto found = request.query.find("referencia");
    const auto attempt = found == request.query.end()
                             ? std::nullopt
                             : request.store.findPaymentAttempt(found->second);
    int status = 200;
    std::string card;
    if (!attempt) {
        status = 404;
        card = "<div class=\"notice\" role=\"alert\"><h2>No encontramos este pago</h2><p>Abre "
               "la app y revisa tus finanzas: allí verás el estado de tus obligaciones.</p></div>";
    } else if (attempt->estado == "aprobado") {
        card = "<div class=\"ok\" role=\"status\"><h2>¡Pago recibido!</h2><p>La pasarela "
               "aprobó tu pago. Vuelve a la app: verás la obligación como pagada.</p></div>";
    } else if (attempt->duplicado) {
        card = "<div class=\"ok\" role=\"status\"><h2>¡Pago recibido!</h2><p>Esta obligación "
               "ya estaba pagada, así que el club te devolverá este pago.</p></div>";
    } else if (attempt->estado == "rechazado") {
        card = "<div class=\"notice\" role=\"alert\"><h2>Pago rechazado</h2><p>La pasarela "
               "no aprobó el pago y no se hizo ningún cobro. Vuelve a la app para intentarlo de "
               "nuevo.</p></div>";
    } else {
        card = "<div class=\"ok\" role=\"status\"><h2>Pago en proceso</h2><p>Estamos "
               "esperando la confirmación de la pasarela. Vuelve a la app en unos minutos para "
               "ver el estado de tu obligación.</p></div>";
    }
    http::Reply reply{.status = status, .body = nullptr};
    reply.serializedBody = publicPage("Pago", "Tu pago al club", card);
    reply.contentType = "text/html; charset=utf-8";
    reply.headers = publicPageHeaders();
    return reply;
}

} // namespace

void registerFamilyPaymentHandlers(http::EndpointRegistry& api) {
    const http::EndpointOptions statusEnvelope{.envelope = http::Envelope::Status};
    api.get("get_hijos_acudiente.php", getGuardianChildren, statusEnvelope);
    api.get("get_obligaciones_usuario.php", getUserCharges, statusEnvelope);
    api.get("generar_pago_wompi.php", createPaymentLink, statusEnvelope);
    // The gateway signs its events itself: no token, the checksum decides.
    api.post("wompi_eventos.php", receiveGatewayEvent, {.access = http::Access::Public});
    api.get("pago.html", showPaymentResult, {.access = http::Access::Public});
}

} // namespace fulvane::handlers
