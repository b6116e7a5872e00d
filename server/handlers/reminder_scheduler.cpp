/*
 * Runs one background thread that turns due reminders into family notices. The thread opens its
 * stores on the first pass and keeps them until a pass throws; each pass calls sendDue, which
 * claims reminders in batches, one transaction per batch. Between passes the thread sleeps for one
 * tick or until the destructor wakes it. The mutex guards the stopping flag, not the stores, which
 * run() keeps to itself.
 */
#include "handlers/reminder_scheduler.h"

#include "handlers/event_notice_texts.h"
#include "handlers/match_day_rules.h"
#include "http/server_log.h"
#include "store/stores.h"

#include <unistd.h>

namespace fulvane::handlers {

namespace {
// Reminders claimed per transaction; a pass goes on while batches are full.
constexpr int kBatch = 50;
} // namespace

std::string thisInstanceName() {
    char host[256] = {};
    // A name that is too long may come back without its terminator; offering one byte less than
    // the zeroed buffer keeps the last byte zero.
    if (gethostname(host, sizeof host - 1) != 0) {
        host[0] = '\0';
    }
    return std::string(host) + ':' + std::to_string(getpid());
}

ReminderScheduler::ReminderScheduler(StoreFactory openStores, Settings settings)
    : openStores_(std::move(openStores)), settings_(std::move(settings)) {
    if (settings_.instance.empty()) {
        settings_.instance = thisInstanceName();
    }
    thread_ = std::thread([this] { run(); });
}

ReminderScheduler::~ReminderScheduler() {
    {
        // Changed under the mutex so that it cannot fall between run()'s test of the flag and its
        // sleep, which would lose the wake-up and delay the join by a tick.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

int ReminderScheduler::sendDue(store::Stores& stores, std::time_t now,
                               const std::string& instance) {
    int sent = 0;
    if (!stores.events.hasDueReminders(now)) {
        return sent;
    }
    for (;;) {
        std::size_t claimed = 0;
        stores.inTransaction([&] {
            const auto due = stores.events.claimDueReminders(now, instance, utcNow(), kBatch);
            claimed = due.size();
            for (const auto& reminder : due) {
                const auto event = stores.events.findEventDetails(reminder.codPar);
                // Found only after the event began (the server was down at
                // its time): telling families to come is no use any more.
                if (!event || event->cancelado || event->estado != "PROGRAMADO" ||
                    hasStarted(event->fecPar, stores.clubs.clubTimeZone(event->codEqu), now)) {
                    stores.events.setReminderOutcome(reminder.id, "omitido");
                    continue;
                }
                const std::string details =
                    eventLabel(*event) + ' ' + whenAndWhere(event->fecPar, event->lugar) + '.';
                stores.notices.createFamilyNotice(noticeAbout(
                    *event, "Recordatorio: " + eventLabel(*event),
                    reminder.mensaje.empty() ? details + " ¿Asistirá?"
                                             : reminder.mensaje + "\n" + details + " ¿Asistirá?",
                    kNoticeReminder, reminder.createdBy.value_or(0)));
                ++sent;
            }
        });
        // Skipped reminders count as claimed too. With 120 due the claims are 50, 50 and 20, and
        // the third ends the pass; with exactly 100, a third and empty claim ends it.
        if (claimed < static_cast<std::size_t>(kBatch)) {
            return sent;
        }
    }
}

void ReminderScheduler::run() {
    std::unique_ptr<store::Stores> stores;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        try {
            if (!stores) {
                stores = openStores_();
            }
            const std::time_t now = std::time(nullptr) + settings_.clockAhead.count();
            const int sent = sendDue(*stores, now, settings_.instance);
            if (sent > 0) {
                http::logMessage("reminders sent: " + std::to_string(sent));
            }
        } catch (const std::exception& error) {
            // A busy or lost database: the next pass tries again, on a new
            // connection.
            http::logMessage(std::string("reminder pass failed: ") + error.what());
            stores.reset();
        }
        lock.lock();
        // The flag is tested before sleeping, so a stop asked for during the pass ends the loop at
        // once.
        wake_.wait_for(lock, settings_.tick, [this] { return stopping_; });
    }
}

} // namespace fulvane::handlers
