/*
 * Runs the SQL behind a club's events and what belongs to them: change history, reminders,
 * availability answers, the export list and the calendar feed. Each method prepares its statement
 * on the worker's connection, binds the values and copies the rows into plain records, so no
 * result depends on an open statement. No method here opens a transaction; a caller whose writes
 * must stand or fall together wraps the calls in inTransaction. A cancelled event keeps its row:
 * listEvents, the export and the reminder claim skip it, while the single-event lookups and the
 * feed still return it. A reminder is pending while its sent_at is null, and rescheduling,
 * claiming and cancelling all rely on that.
 */
#include "store/event_store.h"

#include <nlohmann/json.hpp>

namespace fulvane::store {

namespace {

// The order is a contract with reminderOf, which reads by position. Three statements share the
// list, one of them as its RETURNING clause, so a new column goes at the end here and gets its own
// read there.
constexpr const char* kReminderColumns =
    "id, cod_par, minutos_antes, mensaje, send_at, sent_at, resultado, created_by";

// The query must stand on a row, that is, its last step() returned true. sentAt and resultado are
// read as optional because a reminder nobody has claimed has neither.
Reminder reminderOf(const Statement& query) {
    return {.id = query.integer(0),
            .codPar = query.integer(1),
            .minutosAntes = query.integer(2),
            .mensaje = query.text(3),
            .sendAt = query.integer(4),
            .sentAt = query.optionalText(5),
            .resultado = query.optionalText(6),
            .createdBy = query.optionalInteger(7)};
}

} // namespace

// The ten values are bound in the order of the column list, so a new column must take the same
// place in the list, the placeholders and bindAll. RETURNING hands back the key from the insert
// itself, with no second query that could pick up another row.
Id EventStore::createEvent(const NewEvent& event) {
    auto insert = db_.prepare(
        "INSERT INTO events (cod_equ, cod_cat, cod_com, tipo_evento, nom_rival_ext, lugar, "
        "fec_par, notas, cod_usu_cronista, created_by) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING cod_par");
    insert.bindAll(event.codEqu, event.codCat, event.codCom, event.tipoEvento, event.nomRivalExt,
                   event.lugar, event.fecPar, event.notas, event.codUsuCronista, event.createdBy);
    return returnedId(insert);
}

// Events of one club that are not cancelled, oldest first. The dates compare only the first ten
// characters of fec_par: with to = "2025-03-31", an event at "2025-03-31 20:00:00" is kept, while
// comparing the whole text would drop it as the greater string. The casts give PostgreSQL a type
// for parameters that may be null.
std::vector<EventSummary> EventStore::listEvents(const EventFilter& filter) {
    // The category list travels as one JSON array parameter, so the statement
    // text (and its cache entry) is the same whatever the list's length.
    auto query = db_.prepare(
        std::string(
            "SELECT v.cod_par, v.tipo_evento, v.cod_equ, e.nom_equ, COALESCE(v.nom_rival_ext, ''), "
            "       v.estado, v.marcador_local, v.marcador_vis, v.lugar, v.cod_cat, v.fec_par, "
            "       COALESCE(c.nom_cat, '') "
            "FROM events v JOIN clubs e ON e.cod_equ = v.cod_equ "
            "LEFT JOIN categories c ON c.cod_cat = v.cod_cat "
            "WHERE v.cod_equ = ?1 AND v.cancelado_at IS NULL ") +
        forEngine(
            "AND (json_array_length(?2) = 0 OR v.cod_cat IN (SELECT value FROM json_each(?2))) ",
            "AND (jsonb_array_length(?2::jsonb) = 0 "
            "     OR v.cod_cat IN (SELECT value::bigint FROM "
            "jsonb_array_elements_text(?2::jsonb))) ") +
        "  AND (CAST(?3 AS TEXT) IS NULL OR substr(v.fec_par, 1, 10) >= CAST(?3 AS TEXT)) "
        "  AND (CAST(?4 AS TEXT) IS NULL OR substr(v.fec_par, 1, 10) <= CAST(?4 AS TEXT)) "
        "ORDER BY v.fec_par, v.cod_par");
    // No categories dump as "[]", whose length 0 turns the category test off, so events without a
    // category are listed too. With [3,7] those events drop out, because a null cod_cat is never
    // IN a list. An absent date has to arrive as NULL to switch its bound off.
    query.bindAll(filter.codEqu, nlohmann::json(filter.categories).dump(), filter.from, filter.to);
    std::vector<EventSummary> events;
    while (query.step()) {
        // Filled by position, so the SELECT must follow the field order of EventSummary. The two
        // scores are neighbours of the same type: swapping them would still compile.
        events.push_back({query.integer(0), query.text(1), query.integer(2), query.text(3),
                          query.text(4), query.text(5), query.integer(6), query.integer(7),
                          query.text(8), query.optionalInteger(9), query.text(10), query.text(11)});
    }
    return events;
}

// Finds cancelled events as well, and estado does not reveal it, since cancelEvent leaves that
// column alone. Callers that care ask isEventCancelled or read findEventDetails.
std::optional<EventRef> EventStore::findEvent(Id codPar) {
    auto query = db_.prepare("SELECT cod_par, cod_equ, cod_cat, tipo_evento, estado, "
                             "       COALESCE(nom_rival_ext, ''), fec_par "
                             "FROM events WHERE cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return EventRef{query.integer(0), query.integer(1), query.optionalInteger(2),
                    query.text(3),    query.text(4),    query.text(5),
                    query.text(6)};
}

// False means either that the event is active or that it does not exist; a caller that must tell
// these apart looks the event up first.
bool EventStore::isEventCancelled(Id codPar) {
    auto query = db_.prepare("SELECT 1 FROM events WHERE cod_par = ? AND cancelado_at IS NOT NULL");
    query.bind(1, codPar);
    return query.step();
}

// The LEFT JOIN matters: with an inner join an event without a category would seem not to exist.
// Unlike findEvent, the rival stays optional here, as do the notes, so a missing text and an empty
// one remain distinct.
std::optional<EventDetails> EventStore::findEventDetails(Id codPar) {
    auto query = db_.prepare(
        "SELECT v.cod_par, v.cod_equ, v.cod_cat, COALESCE(c.nom_cat, ''), v.tipo_evento, "
        "       v.nom_rival_ext, v.lugar, v.fec_par, v.notas, v.estado, "
        "       CASE WHEN v.cancelado_at IS NULL THEN 0 ELSE 1 END, "
        "       COALESCE(v.motivo_cancelacion, '') "
        "FROM events v LEFT JOIN categories c ON c.cod_cat = v.cod_cat WHERE v.cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return EventDetails{.codPar = query.integer(0),
                        .codEqu = query.integer(1),
                        .codCat = query.optionalInteger(2),
                        .nomCat = query.text(3),
                        .tipoEvento = query.text(4),
                        .nomRivalExt = query.optionalText(5),
                        .lugar = query.text(6),
                        .fecPar = query.text(7),
                        .notas = query.optionalText(8),
                        .estado = query.text(9),
                        .cancelado = query.integer(10) != 0,
                        .motivoCancelacion = query.text(11)};
}

// Writes all four columns every time, so a caller changing one field passes the current values of
// the others. An unknown id changes nothing and is not reported.
void EventStore::updateEventFields(Id codPar, const EventFields& fields) {
    // The database raises the event's sequence and the club's calendar
    // version (the feed's cache key) when any of these really changes.
    db_.prepare("UPDATE events SET fec_par = ?2, lugar = ?3, nom_rival_ext = ?4, notas = ?5 "
                "WHERE cod_par = ?1")
        .bindAll(codPar, fields.fecPar, fields.lugar, fields.nomRivalExt, fields.notas)
        .run();
}

// Only adds the history line and does not touch the event. Call it in the same transaction as the
// edit it describes, or a failure between the two leaves one without the other.
void EventStore::recordEventChange(Id codPar, std::string_view accion, std::string_view campo,
                                   const std::optional<std::string>& antes,
                                   const std::optional<std::string>& despues, Id changedBy) {
    db_.prepare("INSERT INTO event_changes (cod_par, accion, campo, antes, despues, changed_by) "
                "VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(codPar, accion, campo, antes, despues, changedBy)
        .run();
}

// Ordering by id gives lines recorded within the same second a fixed order, which changed_at alone
// could not. The LEFT JOIN keeps the lines whose author's account is gone.
std::vector<EventChange> EventStore::listEventChanges(Id codPar) {
    auto query = db_.prepare("SELECT h.id, h.accion, h.campo, h.antes, h.despues, h.changed_by, "
                             "       COALESCE(u.nom_usu, ''), h.changed_at "
                             "FROM event_changes h LEFT JOIN users u ON u.cod_usu = h.changed_by "
                             "WHERE h.cod_par = ? ORDER BY h.id");
    query.bind(1, codPar);
    std::vector<EventChange> changes;
    while (query.step()) {
        changes.push_back({.id = query.integer(0),
                           .accion = query.text(1),
                           .campo = query.text(2),
                           .antes = query.optionalText(3),
                           .despues = query.optionalText(4),
                           .changedBy = query.optionalInteger(5),
                           .nomUsu = query.text(6),
                           .changedAt = query.text(7)});
    }
    return changes;
}

// Marks the event instead of deleting it, so its history and answers remain. The time is bound
// before the reason, the reverse of the parameter order. Cancelling again overwrites both. The two
// statements need the caller's transaction to take effect together.
void EventStore::cancelEvent(Id codPar, std::string_view motivo, std::string_view atUtc) {
    db_.prepare("UPDATE events SET cancelado_at = ?2, motivo_cancelacion = ?3 WHERE cod_par = ?1")
        .bindAll(codPar, atUtc, motivo)
        .run();
    // Reminders already sent stay as a record. Pending ones must go: claimDueReminders would pass
    // over them because of the cancelled event, yet hasDueReminders looks only at the reminders
    // and would keep answering true.
    db_.prepare("DELETE FROM event_reminders WHERE cod_par = ? AND sent_at IS NULL")
        .bind(1, codPar)
        .run();
}

// send_at is stored as given, not worked out from minutos_antes. It should equal the event's start
// minus minutosAntes * 60, the formula rescheduleReminders applies when the event moves.
Id EventStore::createReminder(const NewReminder& reminder) {
    auto insert = db_.prepare("INSERT INTO event_reminders (cod_par, minutos_antes, mensaje, "
                              "send_at, created_by) VALUES (?, ?, ?, ?, ?) RETURNING id");
    insert.bindAll(reminder.codPar, reminder.minutosAntes, reminder.mensaje, reminder.sendAt,
                   reminder.createdBy);
    return returnedId(insert);
}

// Sent and pending reminders alike, in sending order; the id settles ties.
std::vector<Reminder> EventStore::listReminders(Id codPar) {
    auto query = db_.prepare(std::string("SELECT ") + kReminderColumns +
                             " FROM event_reminders WHERE cod_par = ? ORDER BY send_at, id");
    query.bind(1, codPar);
    std::vector<Reminder> reminders;
    while (query.step()) {
        reminders.push_back(reminderOf(query));
    }
    return reminders;
}

std::optional<Reminder> EventStore::findReminder(Id id) {
    auto query = db_.prepare(std::string("SELECT ") + kReminderColumns +
                             " FROM event_reminders WHERE id = ?");
    query.bind(1, id);
    if (!query.step()) {
        return std::nullopt;
    }
    return reminderOf(query);
}

// Removes the reminder whether or not it was sent; an unknown id is a no-op.
void EventStore::deleteReminder(Id id) {
    db_.prepare("DELETE FROM event_reminders WHERE id = ?").bind(1, id).run();
}

// Call it after an event's time changes. eventStart is in epoch seconds while fec_par is local
// text, so the caller converts. For a start of 1700000000 and 90 minutes before, send_at becomes
// 1700000000 - 5400 = 1699994600. If that is already past, the next claim takes the reminder at
// once. Sent reminders keep their old time.
void EventStore::rescheduleReminders(Id codPar, std::int64_t eventStart) {
    db_.prepare("UPDATE event_reminders SET send_at = ?2 - minutos_antes * 60 "
                "WHERE cod_par = ?1 AND sent_at IS NULL")
        .bindAll(codPar, eventStart)
        .run();
}

// Marks and returns the rows in one statement, leaving no gap between reading and claiming. The
// result is set to 'enviado' before anything is sent, so a reminder whose sending then fails is
// not claimed again. The inner ORDER BY makes the longest overdue go first when there are more
// than the limit: 120 due with a limit of 50 take three calls, of 50, 50 and 20. FOR UPDATE OF r
// locks the reminders but not their events.
std::vector<Reminder> EventStore::claimDueReminders(std::int64_t now, std::string_view instance,
                                                    std::string_view atUtc, int limit) {
    // The claim is the guard: a row is taken only while it is unsent, so of
    // two instances (or a retry after a restart) one gets it. PostgreSQL
    // also skips rows another instance holds instead of waiting for them.
    auto query = db_.prepare(
        std::string("UPDATE event_reminders SET sent_at = ?3, claimed_by = ?2, "
                    "resultado = 'enviado' "
                    "WHERE sent_at IS NULL AND id IN (SELECT r.id FROM event_reminders r "
                    "  JOIN events v ON v.cod_par = r.cod_par "
                    "  WHERE r.sent_at IS NULL AND r.send_at <= ?1 AND v.cancelado_at IS NULL "
                    "  ORDER BY r.send_at, r.id LIMIT ?4") +
        forEngine(")", " FOR UPDATE OF r SKIP LOCKED)") + " RETURNING " + kReminderColumns);
    // now is compared with send_at in epoch seconds, while atUtc is the text stored in sent_at;
    // the caller supplies both forms.
    query.bindAll(now, instance, atUtc, std::int64_t{limit});
    std::vector<Reminder> claimed;
    // Read to the end: a row skipped here is already marked as sent, and no later claim would
    // return it. RETURNING promises no order, so the rows may not come out by send_at.
    while (query.step()) {
        claimed.push_back(reminderOf(query));
    }
    return claimed;
}

// Meant for after the claim, to replace the 'enviado' it wrote. sent_at stays set, so a reminder
// marked as omitted does not become pending again.
void EventStore::setReminderOutcome(Id id, std::string_view resultado) {
    db_.prepare("UPDATE event_reminders SET resultado = ?2 WHERE id = ?1")
        .bindAll(id, resultado)
        .run();
}

// A plain read that lets a caller avoid the claim's write when nothing is due. True is only a
// hint: another instance may claim the rows first, and the claim then returns none.
bool EventStore::hasDueReminders(std::int64_t now) {
    auto query =
        db_.prepare("SELECT 1 FROM event_reminders WHERE sent_at IS NULL AND send_at <= ? LIMIT 1");
    query.bind(1, now);
    return query.step();
}

// Keeps one answer per player and event: a later one overwrites the state, the reason and who
// answered. The update sets answered_at itself, since otherwise it would keep the time of the
// first answer. The two versions differ only in how they write the current UTC time, in the same
// text format, so any other change belongs in both.
void EventStore::saveAvailability(Id codPar, Id codUsu, std::int64_t estado,
                                  std::string_view motivo, Id answeredBy) {
    db_.prepare(
           forEngine("INSERT INTO event_availability (cod_par, cod_usu, estado, motivo, "
                     "answered_by) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT (cod_par, cod_usu) DO UPDATE SET estado = excluded.estado, "
                     "motivo = excluded.motivo, answered_by = excluded.answered_by, "
                     "answered_at = datetime('now')",
                     "INSERT INTO event_availability (cod_par, cod_usu, estado, motivo, "
                     "answered_by) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT (cod_par, cod_usu) DO UPDATE SET estado = excluded.estado, "
                     "motivo = excluded.motivo, answered_by = excluded.answered_by, "
                     "answered_at = to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')"))
        .bindAll(codPar, codUsu, estado, motivo, answeredBy)
        .run();
}

// Starts from the players, not the answers, so those who have not replied appear with estado 0.
// The event condition sits in the join for that reason; in the WHERE it would drop them. Without a
// category the whole club is expected. EXISTS tests membership without multiplying rows. A player
// who is no longer active is left out even after answering.
std::vector<AvailabilityLine> EventStore::listEventAvailability(Id codPar, std::optional<Id> codCat,
                                                                Id codEqu) {
    auto query = db_.prepare(
        "SELECT u.cod_usu, u.nom_usu, COALESCE(a.estado, 0), COALESCE(a.motivo, ''), "
        "       a.answered_by, COALESCE(r.nom_usu, ''), COALESCE(a.answered_at, '') "
        "FROM users u "
        "LEFT JOIN event_availability a ON a.cod_par = ?1 AND a.cod_usu = u.cod_usu "
        "LEFT JOIN users r ON r.cod_usu = a.answered_by "
        "WHERE u.cod_rol = 2 AND u.estado = 'activo' AND u.cod_equ = ?3 "
        "  AND (CAST(?2 AS BIGINT) IS NULL OR EXISTS (SELECT 1 FROM category_players cp "
        "       WHERE cp.cod_usu = u.cod_usu AND cp.cod_cat = CAST(?2 AS BIGINT))) "
        "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bindAll(codPar, codCat, codEqu);
    std::vector<AvailabilityLine> lines;
    while (query.step()) {
        lines.push_back({.codUsu = query.integer(0),
                         .nomUsu = query.text(1),
                         .estado = query.integer(2),
                         .motivo = query.text(3),
                         .answeredBy = query.optionalInteger(4),
                         .nomRespondio = query.text(5),
                         .answeredAt = query.text(6)});
    }
    return lines;
}

// Both dates must be set: unlike in listEvents, a null bound would match no row. A place typed as
// " Campo Norte " finds the pitch "campo norte", because both sides are trimmed and lowercased;
// MIN settles on one name if several match, as the subquery may yield only one row. The outer
// SELECT exists so that the ORDER BY can use cancha inside an expression, which PostgreSQL does
// not allow for an alias of the same SELECT.
std::vector<ExportedEvent> EventStore::listEventsForExport(const EventExportFilter& filter) {
    // The pitch is the one booked for the event, else the club's pitch whose
    // name the place is (the form has a free text place): the files list by
    // day, then pitch (the place when there is none), then time.
    auto query = db_.prepare(
        std::string(
            "SELECT fec_par, tipo_evento, nom_cat, nom_rival_ext, cancha, lugar, estado, "
            "       marcador_local, marcador_vis FROM ("
            "SELECT v.cod_par, v.fec_par, v.tipo_evento, COALESCE(c.nom_cat, '') AS nom_cat, "
            "       COALESCE(v.nom_rival_ext, '') AS nom_rival_ext, "
            "       COALESCE(p.nombre, (SELECT MIN(q.nombre) FROM pitches q "
            "                           WHERE q.cod_equ = v.cod_equ "
            "                             AND lower(trim(q.nombre)) = lower(trim(v.lugar))), "
            "                '') AS cancha, "
            "       v.lugar, v.estado, v.marcador_local, v.marcador_vis "
            "FROM events v "
            "LEFT JOIN categories c ON c.cod_cat = v.cod_cat "
            "LEFT JOIN pitches p ON p.id_cancha = v.id_cancha "
            "WHERE v.cod_equ = ?1 AND v.cancelado_at IS NULL ") +
        forEngine(
            "AND (json_array_length(?2) = 0 OR v.cod_cat IN (SELECT value FROM json_each(?2))) ",
            "AND (jsonb_array_length(?2::jsonb) = 0 "
            "     OR v.cod_cat IN (SELECT value::bigint FROM "
            "jsonb_array_elements_text(?2::jsonb))) ") +
        "  AND substr(v.fec_par, 1, 10) >= ?3 AND substr(v.fec_par, 1, 10) <= ?4 "
        ") listed "
        "ORDER BY substr(fec_par, 1, 10), "
        "         lower(CASE WHEN cancha <> '' THEN cancha ELSE lugar END), fec_par, cod_par");
    query.bindAll(filter.codEqu, nlohmann::json(filter.categories).dump(), filter.from, filter.to);
    std::vector<ExportedEvent> events;
    while (query.step()) {
        // Seven texts in a row are filled by position, so a change to the outer SELECT's order
        // would compile and put values in the wrong fields.
        events.push_back({query.text(0), query.text(1), query.text(2), query.text(3), query.text(4),
                          query.text(5), query.text(6), query.integer(7), query.integer(8)});
    }
    return events;
}

// One feed per user: a new hash takes the place of the old one, and findCalendarFeedOwner stops
// finding the user by the previous secret from then on.
void EventStore::replaceCalendarFeed(Id codUsu, std::string_view secretHash) {
    db_.prepare("INSERT INTO calendar_feeds (cod_usu, secret_hash) VALUES (?1, ?2) "
                "ON CONFLICT (cod_usu) DO UPDATE SET secret_hash = excluded.secret_hash")
        .bindAll(codUsu, secretHash)
        .run();
}

// Matches the stored hash exactly, so the caller must hash the secret the same way as for
// replaceCalendarFeed. A replaced or unknown one gives nullopt.
std::optional<Id> EventStore::findCalendarFeedOwner(std::string_view secretHash) {
    auto query = db_.prepare("SELECT cod_usu FROM calendar_feeds WHERE secret_hash = ?");
    query.bind(1, secretHash);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.integer(0);
}

// Cancelled events are included with their flag, so a subscribed calendar can show the
// cancellation. An empty category list means the opposite of what it does in listEvents: without
// wholeClub it yields no events. Events without a category reach only a feed of the whole club.
std::vector<FeedEvent> EventStore::listFeedEvents(const FeedScope& scope) {
    auto query = db_.prepare(
        std::string(
            "SELECT v.cod_par, v.tipo_evento, e.nom_equ, COALESCE(v.nom_rival_ext, ''), v.lugar, "
            "       v.fec_par, COALESCE(v.notas, ''), v.estado, COALESCE(c.nom_cat, ''), "
            "       v.secuencia, COALESCE(v.updated_at, v.created_at), "
            "       CASE WHEN v.cancelado_at IS NULL THEN 0 ELSE 1 END "
            "FROM events v JOIN clubs e ON e.cod_equ = v.cod_equ "
            "LEFT JOIN categories c ON c.cod_cat = v.cod_cat "
            "WHERE v.cod_equ = ?1 AND (?2 = 1 OR v.cod_cat IN ") +
        forEngine("(SELECT value FROM json_each(?3))) ",
                  "(SELECT value::bigint FROM jsonb_array_elements_text(?3::jsonb))) ") +
        "ORDER BY v.fec_par, v.cod_par");
    // The flag travels as the integer 1 or 0 because the SQL tests ?2 = 1, which reads the same on
    // both engines.
    query.bindAll(scope.codEqu, std::int64_t{scope.wholeClub ? 1 : 0},
                  nlohmann::json(scope.categories).dump());
    std::vector<FeedEvent> events;
    while (query.step()) {
        events.push_back({.codPar = query.integer(0),
                          .tipoEvento = query.text(1),
                          .nomEqu = query.text(2),
                          .nomRivalExt = query.text(3),
                          .lugar = query.text(4),
                          .fecPar = query.text(5),
                          .notas = query.text(6),
                          .estado = query.text(7),
                          .nomCat = query.text(8),
                          .secuencia = query.integer(9),
                          .modifiedAt = query.text(10),
                          .cancelado = query.integer(11) != 0});
    }
    return events;
}

// A club with no version row reads as 0, so callers need no special case. This class only reads
// the number; the database raises it.
std::int64_t EventStore::calendarVersion(Id codEqu) {
    auto query = db_.prepare("SELECT version FROM calendar_versions WHERE cod_equ = ?");
    query.bind(1, codEqu);
    return query.step() ? query.integer(0) : 0;
}

} // namespace fulvane::store
