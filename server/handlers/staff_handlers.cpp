#include "handlers/staff_handlers.h"

#include "domain/roles.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/stores.h"

namespace fulvane::handlers {

using http::Json;

namespace {

// The staff screens read the "status" envelope, and the app's other readers
// of these answers look for "ok" as well.
Json withOk(Json body) {
    body["ok"] = true;
    return body;
}

Json queryJson(const http::RequestContext& request) {
    Json query = Json::object();
    for (const auto& [key, value] : request.query) {
        query[key] = value;
    }
    return query;
}

void requireStaff(const http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
}

http::Reply listStaff(http::RequestContext& request) {
    requireStaff(request);
    // The dispatcher has already refused a club other than the caller's
    // (the administrator may name any).
    const store::Id codEqu = http::requireId(queryJson(request), "codEqu");
    if (!request.stores.clubs.findActiveTeam(codEqu)) {
        throw http::notFound("El equipo no existe.");
    }
    Json rows = Json::array();
    for (const auto& coach : request.stores.clubs.listActiveCoaches(codEqu)) {
        rows.push_back({{"codUsu", coach.codUsu},
                        {"nomUsu", coach.nomUsu},
                        {"docUsu", coach.docUsu},
                        {"emaUsu", coach.emaUsu},
                        {"fotUsu", coach.fotUsu},
                        {"nomEqu", coach.nomEqu},
                        {"fotEqu", coach.fotEqu}});
    }
    if (rows.empty()) {
        return http::answer(withOk(http::statusEmpty("No hay formadores asignados.")));
    }
    return http::answer(withOk(http::statusSuccess(std::move(rows))));
}

http::Reply listCoachCategories(http::RequestContext& request) {
    requireStaff(request);
    const store::Id codUsu = http::requireId(queryJson(request), "codUsu");
    // Unknown users, non-coaches and coaches of another club get one answer,
    // so the codes of other clubs' people cannot be probed.
    const auto coach = request.stores.people.findActiveCaller(codUsu);
    if (!coach || coach->codRol != domain::kCoach ||
        (!request.who().isAdministrator() && coach->codEqu != request.who().club())) {
        throw http::notFound("El formador no existe en este club.");
    }
    Json names = Json::array();
    for (auto& name : request.stores.clubs.listCoachCategoryNames(codUsu)) {
        names.push_back(std::move(name));
    }
    if (names.empty()) {
        return http::answer(withOk(http::statusEmpty("No tiene categorías asignadas.")));
    }
    return http::answer(withOk(http::statusSuccess(std::move(names))));
}

} // namespace

void registerStaffHandlers(http::EndpointRegistry& api) {
    const http::EndpointOptions statusEnvelope{.envelope = http::Envelope::Status};
    api.get("get_staff.php", listStaff, statusEnvelope);
    api.get("get_categorias_formador.php", listCoachCategories, statusEnvelope);
}

} // namespace fulvane::handlers
