/*
 * Answers two GET requests with lookup lists, the roles and the playing positions, read from the
 * people store on each call and wrapped by okBody under the keys "roles" and "posiciones".
 */
#include "handlers/reference_handlers.h"

#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/request_context.h"
#include "store/stores.h"

namespace fulvane::handlers {

using http::Json;

namespace {

http::Reply listRoles(http::RequestContext& request) {
    // Started as an array, so that an empty list goes out as [] and not as null.
    Json roles = Json::array();
    for (const auto& role : request.stores.people.listRoles()) {
        roles.push_back({{"codRol", role.codRol}, {"nomRol", role.nomRol}});
    }
    return http::answer(http::okBody({{"roles", std::move(roles)}}));
}

http::Reply listPositions(http::RequestContext& request) {
    Json positions = Json::array();
    for (const auto& position : request.stores.people.listPositions()) {
        positions.push_back({{"codPos", position.codPos}, {"nomPos", position.nomPos}});
    }
    return http::answer(http::okBody({{"posiciones", std::move(positions)}}));
}

} // namespace

void registerReferenceHandlers(http::EndpointRegistry& api) {
    api.get("get_roles.php", listRoles);
    api.get("positions.php", listPositions);
}

} // namespace fulvane::handlers
