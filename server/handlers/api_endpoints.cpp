#include "handlers/api_endpoints.h"

#include "handlers/announcement_handlers.h"
#include "handlers/attendance_handlers.h"
#include "handlers/auth_handlers.h"
#include "handlers/call_up_handlers.h"
#include "handlers/category_handlers.h"
#include "handlers/event_export_handlers.h"
#include "handlers/player_handlers.h"
#include "handlers/reference_handlers.h"
#include "handlers/roster_handlers.h"
#include "handlers/staff_handlers.h"
#include "handlers/team_handlers.h"

namespace fulvane::handlers {

void registerApiEndpoints(http::EndpointRegistry& api) {
    registerAuthHandlers(api);
    registerReferenceHandlers(api);
    registerAnnouncementHandlers(api);
    registerCategoryHandlers(api);
    registerPlayerHandlers(api);
    registerRosterHandlers(api);
    registerCallUpHandlers(api);
    registerTeamHandlers(api);
    registerStaffHandlers(api);
    registerAttendanceHandlers(api);
    registerEventExportHandlers(api);
}

} // namespace fulvane::handlers
