#include "handlers/api_endpoints.h"

#include "handlers/announcement_handlers.h"
#include "handlers/auth_handlers.h"
#include "handlers/reference_handlers.h"
#include "handlers/staff_handlers.h"
#include "handlers/team_handlers.h"

namespace fulvane::handlers {

void registerApiEndpoints(http::EndpointRegistry& api) {
    registerAuthHandlers(api);
    registerReferenceHandlers(api);
    registerAnnouncementHandlers(api);
    registerTeamHandlers(api);
    registerStaffHandlers(api);
}

} // namespace fulvane::handlers
