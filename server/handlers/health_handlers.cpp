/*
 * Answers the public health check by reading the schema version: the read succeeding is itself the
 * proof that the database is reachable, and a std::exception from it becomes a 503 here instead of
 * leaving the handler.
 */
#include "handlers/health_handlers.h"

#include "http/endpoint_registry.h"
#include "http/request_context.h"
#include "http/server_log.h"
#include "store/stores.h"

#include <exception>

namespace fulvane::handlers {

using http::Json;

namespace {

http::Reply health(http::RequestContext& request) {
    try {
        const int schema = request.stores.database.schemaVersion();
        return http::answer({{"ok", true},
                             {"database", "ok"},
                             {"schemaVersion", schema},
                             {"version", FULVANE_VERSION}});
    } catch (const std::exception& error) {
        // The reason stays in the log: a balancer only needs to know.
        http::logMessage(std::string("health: the database did not answer: ") + error.what());
        // Has the same keys as the success answer except schemaVersion, which could not be read.
        return {.status = 503,
                .body = {{"ok", false}, {"database", "unreachable"}, {"version", FULVANE_VERSION}}};
    }
}

} // namespace

void registerHealthHandlers(http::EndpointRegistry& api) {
    api.get("health", health, {.access = http::Access::Public});
}

} // namespace fulvane::handlers
