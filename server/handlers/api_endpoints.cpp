/*
 * Connects every group of handlers to the one registry it is given. Each included header supplies
 * a register function, and each of those adds its own paths and handlers to the registry, so this
 * code knows neither paths nor handlers. Nothing is answered here: the handlers run later, when
 * the registry's owner passes requests to them.
 */
#include "handlers/api_endpoints.h"

#include "handlers/announcement_handlers.h"
#include "handlers/attendance_handlers.h"
#include "handlers/auth_handlers.h"
#include "handlers/calendar_feed_handlers.h"
#include "handlers/call_up_handlers.h"
#include "handlers/category_handlers.h"
#include "handlers/availability_handlers.h"
#include "handlers/event_change_handlers.h"
#include "handlers/event_handlers.h"
#include "handlers/family_notice_handlers.h"
#include "handlers/family_panel_handlers.h"
#include "handlers/health_handlers.h"
#include "handlers/competition_handlers.h"
#include "handlers/match_board_handlers.h"
#include "handlers/family_payment_handlers.h"
#include "handlers/finance_handlers.h"
#include "handlers/infrastructure_handlers.h"
#include "handlers/live_match_handlers.h"
#include "handlers/match_day_handlers.h"
#include "handlers/event_export_handlers.h"
#include "handlers/player_handlers.h"
#include "handlers/reference_handlers.h"
#include "handlers/roster_handlers.h"
#include "handlers/staff_handlers.h"
#include "handlers/team_handlers.h"
#include "handlers/people_handlers.h"
#include "handlers/profile_handlers.h"
#include "handlers/account_request_handlers.h"
#include "handlers/public_signup_handlers.h"

namespace fulvane::handlers {

// A new group needs two edits, its include above and its call here; with the include alone the
// code still compiles, but this function leaves its endpoints unregistered. The registry is only
// passed along by reference, so its full definition is not needed here. It has to outlive no more
// than this call as far as this function is concerned, since no reference to it is kept.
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
    registerEventHandlers(api);
    registerEventChangeHandlers(api);
    registerAvailabilityHandlers(api);
    registerFamilyNoticeHandlers(api);
    registerCalendarFeedHandlers(api);
    registerCompetitionHandlers(api);
    registerMatchBoardHandlers(api);
    registerFinanceHandlers(api);
    registerFamilyPaymentHandlers(api);
    registerInfrastructureHandlers(api);
    registerPeopleHandlers(api);
    registerProfileHandlers(api);
    registerAccountRequestHandlers(api);
    registerPublicSignupHandlers(api);
    registerMatchDayHandlers(api);
    registerLiveMatchHandlers(api);
    registerAttendanceHandlers(api);
    registerEventExportHandlers(api);
    registerHealthHandlers(api);
    registerFamilyPanelHandlers(api);
}

} // namespace fulvane::handlers
