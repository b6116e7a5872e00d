#pragma once

#include "store/attendance_records.h"
#include "store/club_structure_records.h"
#include "store/database.h"
#include "store/event_change_records.h"
#include "store/event_notice_records.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fulvane::store {

// Events: registering, listing, changing and cancelling them, their
// reminders, the families' availability, the monthly export and the
// private calendar feeds.
class EventStore : public DomainStore {
public:
    explicit EventStore(Database& database) : DomainStore(database) {}

    Id createEvent(const NewEvent& event);

    // Ordered by date, then code.
    std::vector<EventSummary> listEvents(const EventFilter& filter);

    std::optional<EventRef> findEvent(Id codPar);

    // A cancelled event stays stored (its history, the feed's struck entry).
    bool isEventCancelled(Id codPar);

    // Changing and cancelling events.
    std::optional<EventDetails> findEventDetails(Id codPar);
    void updateEventFields(Id codPar, const EventFields& fields);

    // The history line of one changed field, or of the cancellation.
    void recordEventChange(Id codPar, std::string_view accion, std::string_view campo,
                           const std::optional<std::string>& antes,
                           const std::optional<std::string>& despues, Id changedBy);

    // Oldest first.
    std::vector<EventChange> listEventChanges(Id codPar);

    // Kept with its reason and the moment (UTC); its unsent reminders go.
    void cancelEvent(Id codPar, std::string_view motivo, std::string_view atUtc);

    // Reminders of an event, sent to the families when their time comes.
    Id createReminder(const NewReminder& reminder);

    // By sending time.
    std::vector<Reminder> listReminders(Id codPar);
    std::optional<Reminder> findReminder(Id id);
    void deleteReminder(Id id);

    // Unsent reminders follow the event's new start (seconds since the epoch).
    void rescheduleReminders(Id codPar, std::int64_t eventStart);

    // Marks at most `limit` unsent reminders due at `now` (of events not
    // cancelled) as sent by `instance` and returns them; a reminder another
    // instance claimed first is not returned.
    std::vector<Reminder> claimDueReminders(std::int64_t now, std::string_view instance,
                                            std::string_view atUtc, int limit);

    void setReminderOutcome(Id id, std::string_view resultado);

    // Whether any unsent reminder is due at `now`: a read, so a pass with
    // nothing to send takes no write lock.
    bool hasDueReminders(std::int64_t now);

    // The families' answers: whether their player comes.
    void saveAvailability(Id codPar, Id codUsu, std::int64_t estado, std::string_view motivo,
                          Id answeredBy);

    // The active players of the category (none: of the club) with their
    // answers, by name.
    std::vector<AvailabilityLine> listEventAvailability(Id codPar, std::optional<Id> codCat,
                                                        Id codEqu);

    // The month's events as exported, by day, then pitch, then time.
    std::vector<ExportedEvent> listEventsForExport(const EventExportFilter& filter);

    // Private calendar feeds. The user's one feed address becomes the one with this secret hash;
    // the previous one stops answering.
    void replaceCalendarFeed(Id codUsu, std::string_view secretHash);

    std::optional<Id> findCalendarFeedOwner(std::string_view secretHash);

    // By date, then code; cancelled events too.
    std::vector<FeedEvent> listFeedEvents(const FeedScope& scope);

    // Raised by the database on every change a subscribed calendar of the
    // club would show; 0 before the first.
    std::int64_t calendarVersion(Id codEqu);
};

} // namespace fulvane::store
