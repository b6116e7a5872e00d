#pragma once

#include "store/notice_signal.h"

#include <atomic>
#include <chrono>
#include <libpq-fe.h>
#include <string>
#include <thread>

namespace fulvane::store {

// The channel every instance listens on; the payload is the club's code.
// The store sends `pg_notify` inside the transaction that stores a notice,
// and PostgreSQL delivers it only when that transaction commits.
inline constexpr const char* kNoticeChannel = "fulvane_avisos";

// The wake-up for several instances on one PostgreSQL database: besides the
// publishes of this instance's own store, one connection of its own listens
// on the channel and wakes this instance's waiters for the notices any
// instance committed. A thread waits on that connection's socket; when the
// connection drops it reconnects with a growing pause and then wakes every
// waiter, as notices committed meanwhile were not heard.
class PgNoticeSignal final : public NoticeSignal {
public:
    // Connects and listens before it returns, so nothing committed after
    // the construction is missed; throws DatabaseError when it cannot.
    explicit PgNoticeSignal(std::string conninfo);
    // Ends the listening thread (it is waiting on its socket or its pause)
    // and every wait.
    ~PgNoticeSignal() override;

private:
    // The listening connection, or nullptr once stopping; throws
    // DatabaseError when the connection or the LISTEN fails.
    PGconn* connectAndListen();
    void listenUntilStopped(PGconn* connection);
    // Delivers notifications until the connection drops (true) or the
    // signal stops (false).
    bool deliverUntilDropped(PGconn* connection);
    // Waits for `events` on `socket`; false when stopping instead.
    bool awaitSocket(int socket, short events);
    // Pauses; false when stopping instead.
    bool pause(std::chrono::milliseconds length);

    std::string conninfo_;
    int stopEvent_ = -1; // an eventfd, readable once stopping
    std::thread listener_;
};

} // namespace fulvane::store
