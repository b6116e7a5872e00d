/*
 * Lets club staff edit or cancel a planned event, read its history, and schedule, list or remove
 * its reminders. The handlers check the caller's role before they read the input; those that write
 * then load the record, check the caller against it and write, inside one inTransaction call. An
 * edit that changes something, like a cancellation, leaves history records and creates one family
 * notice in that same transaction, and a new date also moves the reminders. Wall-clock times
 * belong to the time zone of the event's club, while a reminder's send time is computed in
 * seconds. The handlers keep no state between requests.
 */
#include "handlers/event_change_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/local_date_time.h"
#include "handlers/event_handlers.h"
#include "handlers/event_notice_texts.h"
#include "handlers/match_day_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/stores.h"

#include <charconv>
#include <ctime>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxReasonCharacters = 200;
constexpr std::size_t kMaxReminderMessageCharacters = 200;
// Thirty days ahead at most: more than any club plans a reminder for.
constexpr std::int64_t kMaxMinutesBefore = 30 * 24 * 60;
// Counts only reminders not yet sent; those already sent leave room for new ones.
constexpr std::size_t kMaxPendingReminders = 10;
constexpr std::time_t kMinute = 60;

// Builds the 409 answer for a well-formed request that clashes with what is already stored, such
// as a cancelled event or a duplicate reminder. It only returns the error, so callers must throw
// it.
http::ApiError conflict(const std::string& message) {
    return {409, message};
}

// A live or finished match, or a cancelled event, is no longer planned.
void requireStillPlanned(const store::EventDetails& event, const char* action) {
    // Cancellation is a flag of its own, apart from estado, so both have to be checked. The action
    // is an infinitive phrase that completes the sentence: "modificar" gives "no se puede
    // modificar."
    if (event.cancelado) {
        throw conflict(std::string("El evento está cancelado; no se puede ") + action + '.');
    }
    if (event.estado == "EN_VIVO") {
        throw conflict(std::string("El partido está en juego; no se puede ") + action + '.');
    }
    if (event.estado == "FINALIZADO") {
        throw conflict(std::string("El partido ya terminó; no se puede ") + action + '.');
    }
}

// Only a training session with a category can have attendance here. The lookup goes by category
// and day, the first ten characters of fecPar: "2025-03-14 18:00:00" asks about "2025-03-14".
// Other kinds of event, and events without a category, give false without a query.
bool attendanceTaken(store::AttendanceStore& store, const store::EventDetails& event) {
    return event.tipoEvento == "ENTRENAMIENTO" && event.codCat &&
           store.hasAttendanceOn(*event.codCat, std::string_view(event.fecPar).substr(0, 10));
}

// Keeps an absent value as JSON null, so a client can tell it from an empty text.
Json optionalJson(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// The event the query's (or body's) `codPar` names, for its planners.
store::EventDetails requireStaffEventOfQuery(http::RequestContext& request) {
    // The role is checked before the id is read and the event looked up, so a caller without a
    // staff role learns nothing about which events exist. The check against the event itself can
    // only follow once it is loaded.
    const auto& caller = request.who();
    requireEventStaffRole(caller);
    const store::Id codPar = http::requireId(inputOf(request), "codPar");
    auto event = requireClubEvent(request.stores.events, caller, codPar);
    requireEventStaff(request.stores.clubs, caller, event);
    return event;
}

// One edited field with its old and new value; no value means the field was empty on that side.
// The same list feeds the history records and the reply.
struct FieldChange {
    const char* campo;
    std::optional<std::string> antes;
    std::optional<std::string> despues;
};

// Works out the event's new fields from the keys sent, compares them with the stored ones and
// writes only if something differs. Text fields are validated before the transaction, but the date
// has to wait until the event is loaded, because its club's time zone decides whether it is still
// to come.
http::Reply changeEvent(http::RequestContext& request) {
    const auto& caller = request.who();
    requireEventStaffRole(caller);
    const Json& body = request.body;
    const store::Id codPar = http::requireId(body, "codPar");
    // Presence of the key is what counts, not its value: a key sent as null is still a change,
    // which is how a rival or notes are cleared.
    auto given = [&](const char* key) { return body.contains(key); };
    if (!given("fecPar") && !given("lugar") && !given("nomRivalExt") && !given("notas")) {
        throw http::badRequest("No hay cambios: envía fecPar, lugar, nomRivalExt o notas.");
    }
    // Stays empty when no date was sent, which later means both "keep the old date" and "the event
    // must not have started yet".
    std::optional<std::string> when;
    std::optional<std::string> place;
    if (given("lugar")) {
        place = optionalEventText(body, "lugar", kMaxEventPlaceCharacters);
        // The place may be left out of the request but not emptied: a null or blank lugar is
        // refused here, whereas the same input clears nomRivalExt or notas.
        if (!place) {
            throw http::badRequest("El lugar del evento es obligatorio.");
        }
    }
    const auto rival = optionalEventText(body, "nomRivalExt", kMaxEventRivalCharacters);
    const auto notes = optionalEventText(body, "notas", kMaxEventNotesCharacters);

    std::vector<FieldChange> changes;
    std::int64_t recipients = 0;
    request.stores.inTransaction([&] {
        const auto event = requireClubEvent(request.stores.events, caller, codPar);
        requireEventStaff(request.stores.clubs, caller, event);
        requireStillPlanned(event, "modificar");
        // Times are the event's club's wall-clock times.
        const std::string zone = request.stores.clubs.clubTimeZone(event.codEqu);
        if (given("fecPar")) {
            when = requireComingEventMoment(body, zone);
        }
        const std::time_t now = std::time(nullptr);
        // Once the event has started, an edit must bring a new date along. Sending only a new
        // place is refused, while a place together with a valid fecPar goes through.
        if (!when && hasStarted(event.fecPar, zone, now)) {
            throw conflict("El evento ya empezó; para moverlo indica una fecha nueva.");
        }
        // The full set of fields is passed on, so those not sent must carry their stored values.
        // For rival and notes the test is on the key, since an empty optional there may mean
        // "clear it"; value_or would wrongly bring the old text back.
        store::EventFields fields{.fecPar = when.value_or(event.fecPar),
                                  .lugar = place.value_or(event.lugar),
                                  .nomRivalExt = given("nomRivalExt") ? rival : event.nomRivalExt,
                                  .notas = given("notas") ? notes : event.notas};
        if (fields.fecPar != event.fecPar) {
            changes.push_back({"fecPar", event.fecPar, fields.fecPar});
        }
        if (fields.lugar != event.lugar) {
            changes.push_back({"lugar", event.lugar, fields.lugar});
        }
        if (fields.nomRivalExt != event.nomRivalExt) {
            changes.push_back({"nomRivalExt", event.nomRivalExt, fields.nomRivalExt});
        }
        if (fields.notas != event.notas) {
            changes.push_back({"notas", event.notas, fields.notas});
        }
        // Sending the values already stored is no error: nothing is written, no notice goes out,
        // and the reply says "Sin cambios" with an empty list and 0 notificados.
        if (changes.empty()) {
            return;
        }
        // Attendance is found by day, so moving the session would separate it from the attendance
        // already taken. The whole fecPar is compared, so a new hour on the same day is refused
        // too, while a new place or new notes are still allowed.
        if (fields.fecPar != event.fecPar && attendanceTaken(request.stores.attendance, event)) {
            throw conflict("Ya se tomó asistencia de este entrenamiento; no se puede mover.");
        }
        request.stores.events.updateEventFields(codPar, fields);
        // One history record per changed field, so moving an event and changing its place in one
        // request leaves two.
        for (const auto& change : changes) {
            request.stores.events.recordEventChange(codPar, "cambio", change.campo, change.antes,
                                                    change.despues, caller.userId());
        }
        if (fields.fecPar != event.fecPar) {
            // Reminders are set as minutes before the start, so a new date gives them new send
            // times. They are left as they are if the new date yields no start moment.
            if (const auto start = eventStart(fields.fecPar, zone)) {
                request.stores.events.rescheduleReminders(codPar, *start);
            }
        }
        // The label comes from the event as it was, so families recognise the one they knew. Both
        // dates and places appear even if only one of them changed.
        std::string message = eventLabel(event) + " cambia. Antes: " +
                              whenAndWhere(event.fecPar, event.lugar) + ". Ahora: " +
                              whenAndWhere(fields.fecPar, fields.lugar) + '.';
        if (fields.nomRivalExt != event.nomRivalExt) {
            message += " Rival: " + fields.nomRivalExt.value_or("por definir") + '.';
        }
        // Removed notes are recorded in the history, but the message does not mention them; a
        // removed rival, by contrast, is announced as "por definir".
        if (fields.notas != event.notas && fields.notas) {
            message += " Notas: " + *fields.notas;
        }
        // The count only feeds the reply's notificados; it takes the same event's club and
        // category as its audience.
        recipients = request.stores.notices.countNoticeRecipients(event.codEqu, event.codCat);
        request.stores.notices.createFamilyNotice(noticeAbout(
            event, "Cambio de evento", std::move(message), kNoticeEventChanged, caller.userId()));
    });
    Json rows = Json::array();
    for (const auto& change : changes) {
        rows.push_back({{"campo", change.campo},
                        {"antes", optionalJson(change.antes)},
                        {"despues", optionalJson(change.despues)}});
    }
    return http::answer(http::okBody({{"msg", changes.empty() ? "Sin cambios" : "Evento actualizado"},
                                      {"codPar", codPar},
                                      {"cambios", std::move(rows)},
                                      {"notificados", recipients}}));
}

// Marks the event as cancelled with a mandatory reason, records that reason in the history and
// tells the families. The event is not deleted, so its history can still be read afterwards.
http::Reply cancelEvent(http::RequestContext& request) {
    const auto& caller = request.who();
    requireEventStaffRole(caller);
    const store::Id codPar = http::requireId(request.body, "codPar");
    if (!request.body.contains("motivo")) {
        throw http::badRequest("Falta el campo obligatorio motivo.");
    }
    const std::string reason = optionalShortText(request.body, "motivo", kMaxReasonCharacters);
    // A reason that comes back empty counts as not given, because the text is shown to the
    // families and stored with the event.
    if (reason.empty()) {
        throw http::badRequest("Indica el motivo de la cancelación.");
    }
    std::int64_t recipients = 0;
    request.stores.inTransaction([&] {
        const auto event = requireClubEvent(request.stores.events, caller, codPar);
        requireEventStaff(request.stores.clubs, caller, event);
        // Tested ahead of requireStillPlanned, which would also refuse a cancelled event but with
        // a message ending in "no se puede cancelar".
        if (event.cancelado) {
            throw conflict("El evento ya está cancelado.");
        }
        requireStillPlanned(event, "cancelar");
        // A session with attendance has taken place as far as the club's records go, so it can no
        // longer be cancelled.
        if (attendanceTaken(request.stores.attendance, event)) {
            throw conflict("Ya se tomó asistencia de este entrenamiento; no se puede cancelar.");
        }
        request.stores.events.cancelEvent(codPar, reason, utcNow());
        request.stores.events.recordEventChange(codPar, "cancelacion", "motivo", std::nullopt,
                                                reason, caller.userId());
        recipients = request.stores.notices.countNoticeRecipients(event.codEqu, event.codCat);
        request.stores.notices.createFamilyNotice(
            noticeAbout(event, "Evento cancelado",
                        eventLabel(event) + ' ' + whenAndWhere(event.fecPar, event.lugar) +
                            " fue cancelado. Motivo: " + reason,
                        kNoticeEventCancelled, caller.userId()));
    });
    return http::answer(http::okBody(
        {{"msg", "Evento cancelado"}, {"codPar", codPar}, {"notificados", recipients}}));
}

// Returns the recorded changes with the cancellation state, for cancelled and finished events as
// well, since no check on the event's state is made.
http::Reply eventHistory(http::RequestContext& request) {
    const auto event = requireStaffEventOfQuery(request);
    const store::Id codPar = event.codPar;
    const std::string zone = request.stores.clubs.clubTimeZone(event.codEqu);
    Json rows = Json::array();
    for (const auto& change : request.stores.events.listEventChanges(codPar)) {
        // A change with no known author is sent with codUsu 0. Change times are stored in UTC and
        // converted to the club's clock here.
        rows.push_back({{"accion", change.accion},
                        {"campo", change.campo},
                        {"antes", optionalJson(change.antes)},
                        {"despues", optionalJson(change.despues)},
                        {"codUsu", change.changedBy.value_or(0)},
                        {"nomUsu", change.nomUsu},
                        {"fecha", clubTimeOfUtc(change.changedAt, zone)}});
    }
    return http::answer(http::okBody({{"codPar", codPar},
                                      {"cancelado", event.cancelado},
                                      {"motivo", event.motivoCancelacion},
                                      {"cambios", std::move(rows)}}));
}

// Minutes as a JSON integer or a text of digits, 0 to kMaxMinutesBefore.
std::int64_t requireMinutesBefore(const Json& body) {
    const auto found = body.find("minutosAntes");
    // Starts out of range, so a missing key, a null, a fraction such as 15.5 or any other type
    // falls through to the single refusal below.
    std::int64_t minutes = -1;
    if (found != body.end() && found->is_number_integer()) {
        minutes = found->get<std::int64_t>();
    } else if (found != body.end() && found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
        // The whole text must be digits: "15" gives 15, but "15 min" stops at the space and is
        // refused, as is an empty text. A parsed "-5" gets past this test and fails the range
        // check.
        if (error != std::errc() || end != text.data() + text.size()) {
            minutes = -1;
        }
    }
    if (minutes < 0 || minutes > kMaxMinutesBefore) {
        throw http::badRequest("minutosAntes debe ser un número entero de minutos entre 0 y " +
                               std::to_string(kMaxMinutesBefore) + '.');
    }
    return minutes;
}

// The one shape of a reminder for both the schedule and list answers. A reminder without a result
// yet shows as "pendiente", and enviadoEn is null until it has been sent.
Json reminderRow(const store::Reminder& reminder, std::string_view clubZone) {
    return {{"idRecordatorio", reminder.id},
            {"codPar", reminder.codPar},
            {"minutosAntes", reminder.minutosAntes},
            {"mensaje", reminder.mensaje},
            {"enviarEn",
             domain::formatClubDateTime(static_cast<std::time_t>(reminder.sendAt), clubZone)},
            {"estado", reminder.resultado.value_or("pendiente")},
            {"enviadoEn",
             reminder.sentAt ? Json(clubTimeOfUtc(*reminder.sentAt, clubZone)) : Json(nullptr)}};
}

// Creates a reminder a number of minutes before the event's start and answers with the stored row.
// The limits are checked in the same transaction as the insert, since they depend on the reminders
// that already exist.
http::Reply scheduleReminder(http::RequestContext& request) {
    const auto& caller = request.who();
    requireEventStaffRole(caller);
    const Json& body = request.body;
    const store::Id codPar = http::requireId(body, "codPar");
    const std::int64_t minutes = requireMinutesBefore(body);
    const std::string message =
        optionalShortText(body, "mensaje", kMaxReminderMessageCharacters);
    // Both are filled inside the transaction and read after it, to build the reply.
    std::optional<store::Reminder> made;
    std::string zone;
    request.stores.inTransaction([&] {
        const auto event = requireClubEvent(request.stores.events, caller, codPar);
        requireEventStaff(request.stores.clubs, caller, event);
        requireStillPlanned(event, "programar un recordatorio");
        zone = request.stores.clubs.clubTimeZone(event.codEqu);
        const auto start = eventStart(event.fecPar, zone);
        if (!start) {
            throw conflict("El evento no tiene una fecha válida.");
        }
        // For a start at 18:00 and 90 minutes, the subtraction takes 5400 seconds and gives 16:30.
        const std::int64_t sendAt = *start - minutes * kMinute;
        // Compared in whole minutes, so a reminder due in the current minute is still accepted: at
        // 16:30:40 one for 16:30:00 passes, and at 16:31:00 it does not.
        if (sendAt / kMinute < std::time(nullptr) / kMinute) {
            throw http::badRequest("La hora del recordatorio ya pasó.");
        }
        std::size_t pending = 0;
        for (const auto& existing : request.stores.events.listReminders(codPar)) {
            // Checked against sent reminders too, so a lead time can be used once per event,
            // although only unsent ones count towards the maximum.
            if (existing.minutosAntes == minutes) {
                throw conflict("Ya hay un recordatorio a esa hora para este evento.");
            }
            pending += existing.sentAt ? 0 : 1;
        }
        if (pending >= kMaxPendingReminders) {
            throw conflict("Un evento admite como máximo " + std::to_string(kMaxPendingReminders) +
                           " recordatorios pendientes.");
        }
        const store::Id id = request.stores.events.createReminder({.codPar = codPar,
                                                                   .minutosAntes = minutes,
                                                                   .mensaje = message,
                                                                   .sendAt = sendAt,
                                                                   .createdBy = caller.userId()});
        // Read back so that the reply shows the row as stored.
        made = request.stores.events.findReminder(id);
    });
    return http::answer(
        http::okBody({{"msg", "Recordatorio programado"}, {"recordatorio", reminderRow(*made, zone)}}));
}

http::Reply listReminders(http::RequestContext& request) {
    const auto event = requireStaffEventOfQuery(request);
    const store::Id codPar = event.codPar;
    Json rows = Json::array();
    const std::string zone = request.stores.clubs.clubTimeZone(event.codEqu);
    for (const auto& reminder : request.stores.events.listReminders(codPar)) {
        rows.push_back(reminderRow(reminder, zone));
    }
    return http::answer(http::okBody({{"codPar", codPar}, {"recordatorios", std::move(rows)}}));
}

// Deletes a reminder that has not been sent. The request names only the reminder, so the event,
// and through it the club, has to be looked up from there.
http::Reply removeReminder(http::RequestContext& request) {
    const auto& caller = request.who();
    requireEventStaffRole(caller);
    const store::Id id = http::requireId(request.body, "idRecordatorio");
    request.stores.inTransaction([&] {
        const auto reminder = request.stores.events.findReminder(id);
        const auto event =
            reminder ? request.stores.events.findEventDetails(reminder->codPar) : std::nullopt;
        // An unknown reminder and one of another club get the same answer, so ids of other clubs
        // cannot be told apart. An event found here also implies that the reminder was found,
        // which the later uses of reminder rely on.
        if (!event || (!caller.isAdministrator() && event->codEqu != caller.club())) {
            throw http::notFound("El recordatorio no existe.");
        }
        requireEventStaff(request.stores.clubs, caller, *event);
        // A sent reminder stays as a record of what went out, so only pending ones can be removed.
        if (reminder->sentAt) {
            throw conflict("El recordatorio ya fue enviado.");
        }
        request.stores.events.deleteReminder(id);
    });
    return http::answer(http::okBody({{"msg", "Recordatorio eliminado"}}));
}

} // namespace

// The reading endpoints are GET and those that change something are POST.
void registerEventChangeHandlers(http::EndpointRegistry& api) {
    api.post("editar_evento.php", changeEvent);
    api.post("cancelar_evento.php", cancelEvent);
    api.get("historial_evento.php", eventHistory);
    api.post("programar_recordatorio.php", scheduleReminder);
    api.get("recordatorios_evento.php", listReminders);
    api.post("eliminar_recordatorio.php", removeReminder);
}

} // namespace fulvane::handlers
