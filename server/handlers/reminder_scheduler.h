#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace fulvane::store {
class Stores;
}

namespace fulvane::handlers {

// Sends the reminders staff scheduled when their time comes, whether or not
// any app is open. The reminders wait in the database, so a restart loses
// none; each is claimed in the transaction that stores its notice, so with
// several instances on one database each reminder reaches the families once.
class ReminderScheduler {
public:
    struct Settings {
        // How often the database is asked for due reminders.
        std::chrono::milliseconds tick{std::chrono::seconds(5)};
        // The scheduler's clock runs this far ahead of the real one (tests).
        std::chrono::seconds clockAhead{0};
        // Who claimed a reminder, as kept with it: host and process.
        std::string instance;
    };
    using StoreFactory = std::function<std::unique_ptr<store::Stores>()>;

    ReminderScheduler(StoreFactory openStores, Settings settings);
    ReminderScheduler(const ReminderScheduler&) = delete;
    ReminderScheduler& operator=(const ReminderScheduler&) = delete;
    // Stops the thread; a pass under way finishes (or rolls back) first.
    ~ReminderScheduler();

    // One pass: every reminder due at `now` is claimed and its notice stored;
    // how many notices were stored.
    static int sendDue(store::Stores& stores, std::time_t now, const std::string& instance);

private:
    void run();

    StoreFactory openStores_;
    Settings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

// "host:pid" of this process.
std::string thisInstanceName();

} // namespace fulvane::handlers
