#pragma once

// What the notices about an event say, and the rules its changes, reminders
// and availability answers share.
#include "http/json.h"
#include "store/club_structure_records.h"
#include "store/event_change_records.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::http {
class Caller;
struct RequestContext;
} // namespace fulvane::http
namespace fulvane::store {
class ClubStore;
class EventStore;
}

namespace fulvane::handlers {

// Kinds (`tipo`) of the notices the server writes about one event; the
// app offers the availability question on the ones `asksAvailability` names.
inline constexpr std::string_view kNoticeNewEvent = "NUEVO_EVENTO";
inline constexpr std::string_view kNoticeEventChanged = "CAMBIO_EVENTO";
inline constexpr std::string_view kNoticeEventCancelled = "EVENTO_CANCELADO";
inline constexpr std::string_view kNoticeReminder = "RECORDATORIO";
bool asksAvailability(std::string_view tipo);

// "Entrenamiento Sub 11", "Partido Sub 13 vs Club Los Pinos", "Actividad".
std::string eventLabel(std::string_view tipoEvento, std::string_view nomCat,
                       const std::optional<std::string>& nomRivalExt);
std::string eventLabel(const store::EventDetails& event);
// "08/03/2031 16:30" of a stored "2031-03-08 16:30:00".
std::string shownMoment(std::string_view fecPar);
// "el 08/03/2031 a las 16:30 en Cancha Norte".
std::string whenAndWhere(std::string_view fecPar, std::string_view lugar);

// A stored UTC "yyyy-MM-dd HH:mm:ss" on the club's clock (`clubZone`).
std::string clubTimeOfUtc(const std::string& utc, std::string_view clubZone);

// The moment an event starts: its stored text is a wall-clock time of the
// club's zone; none when the text names no moment there.
std::optional<std::time_t> eventStart(std::string_view fecPar, std::string_view clubZone);
bool hasStarted(std::string_view fecPar, std::string_view clubZone, std::time_t now);

// The event, of the caller's club (the administrator: any); 404 otherwise,
// so another club's codes stay unseen.
store::EventDetails requireClubEvent(store::EventStore& store, const http::Caller& caller,
                                     store::Id codPar);
// Who plans the club's events: the scheduler, the manager, the administrator
// and the coaches of the event's category.
void requireEventStaff(store::ClubStore& store, const http::Caller& caller,
                       const store::EventDetails& event);
void requireEventStaffRole(const http::Caller& caller);

// A family notice about the event, to its category's families (the whole
// club's when it has none).
store::NewFamilyNotice noticeAbout(const store::EventDetails& event, std::string titulo,
                                   std::string mensaje, std::string_view tipo,
                                   store::Id createdBy);

// An optional text of at most `maxCharacters`, trimmed; "" when absent or null.
std::string optionalShortText(const http::Json& input, const char* key,
                              std::size_t maxCharacters);

// The query's values as a JSON object, or the body of a POST.
http::Json inputOf(const http::RequestContext& request);

} // namespace fulvane::handlers
