/*
 * Runs one background thread that turns PostgreSQL notifications into publish() calls. The
 * constructor makes the first connection itself and hands it to the thread, which delivers until a
 * drop, then pauses, reconnects and delivers again. Its waits for a socket or a pause also watch
 * stopEvent_. The destructor writes to that event and no code reads it back, so it stays readable
 * and whichever wait comes next sees the stop.
 */
#include "store/postgresql/pg_notice_signal.h"

#include "http/server_log.h"
#include "store/sql_connection.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace fulvane::store {

namespace {

constexpr std::chrono::milliseconds kFirstPause{100};
// Failed attempts double the pause: 100, 200, 400, 800, 1600, 3200, then 5000 ms, as 6400 is cut
// to this limit.
constexpr std::chrono::milliseconds kLongestPause{5000};

// Shown in pg_stat_activity, so the listening connection is told apart
// from the workers'.
constexpr const char* kListenerName = "fulvane-notice-listener";

// Owns one PGconn so that exceptions and early returns close it; null means no connection, and
// PQfinish accepts it.
class Connection {
public:
    explicit Connection(PGconn* conn) : conn_(conn) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { PQfinish(conn_); }
    PGconn* get() const { return conn_; }
    PGconn* release() { return std::exchange(conn_, nullptr); }
    void reset(PGconn* next) { PQfinish(std::exchange(conn_, next)); }

private:
    PGconn* conn_;
};

} // namespace

PgNoticeSignal::PgNoticeSignal(std::string conninfo)
    : conninfo_(std::move(conninfo)), stopEvent_(::eventfd(0, EFD_CLOEXEC)) {
    if (stopEvent_ < 0) {
        throw DatabaseError(std::string("notice listener: eventfd: ") + std::strerror(errno));
    }
    PGconn* first = nullptr;
    try {
        // Not null here, as only the destructor signals a stop.
        first = connectAndListen();
    } catch (...) {
        ::close(stopEvent_);
        throw;
    }
    listener_ = std::thread([this, first] { listenUntilStopped(first); });
}

PgNoticeSignal::~PgNoticeSignal() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(stopEvent_, &one, sizeof one);
    // The thread polls stopEvent_ and calls publish(), so it must end before the descriptor is
    // closed and the base class is destroyed.
    listener_.join();
    ::close(stopEvent_);
    // This is NoticeSignal::close(), which ends the waits; the system call is the one written
    // `::close`.
    close();
}

PGconn* PgNoticeSignal::connectAndListen() {
    // Keep-alives find a connection that died without a word (a dropped
    // network) in about two minutes; the keywords before `dbname` are
    // defaults the connection string may change, the name after it is ours.
    const char* const keywords[] = {"keepalives_idle", "keepalives_interval", "keepalives_count",
                                    "dbname",          "application_name",    nullptr};
    const char* const values[] = {"60", "20", "3", conninfo_.c_str(), kListenerName, nullptr};
    Connection connection(PQconnectStartParams(keywords, values, 1));
    if (connection.get() == nullptr) {
        throw DatabaseError("notice listener: out of memory");
    }
    // Connects without blocking, so a stop is not held up by a database
    // that does not answer.
    auto state = PGRES_POLLING_WRITING;
    // libpq expects a wait for writability before the first PQconnectPoll, hence the starting
    // state.
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED || PQstatus(connection.get()) == CONNECTION_BAD) {
            throw DatabaseError(std::string("notice listener: cannot connect to PostgreSQL: ") +
                                PQerrorMessage(connection.get()));
        }
        const short events = state == PGRES_POLLING_READING ? POLLIN : POLLOUT;
        // The socket is asked for anew each round, as libpq may switch to another one while
        // connecting.
        if (!awaitSocket(PQsocket(connection.get()), events)) {
            return nullptr;
        }
        state = PQconnectPoll(connection.get());
    }
    // LISTEN lasts only as long as its session, so each new connection repeats it.
    PGresult* result = PQexec(connection.get(), (std::string("LISTEN ") + kNoticeChannel).c_str());
    const bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!listening) {
        throw DatabaseError(std::string("notice listener: LISTEN failed: ") +
                            PQerrorMessage(connection.get()));
    }
    return connection.release();
}

void PgNoticeSignal::listenUntilStopped(PGconn* first) {
    Connection connection(first);
    auto pauseLength = kFirstPause;
    for (;;) {
        try {
            if (connection.get() == nullptr) {
                if (!pause(pauseLength)) {
                    return;
                }
                // LISTEN is in force before publishAll() runs below, so a notice committed between
                // the two is still heard; the other order would leave a gap.
                connection.reset(connectAndListen());
                if (connection.get() == nullptr) {
                    return;
                }
                http::logMessage("notice listener: listening again");
                pauseLength = kFirstPause;
                // Notices committed while no one listened were not heard.
                publishAll();
            }
            if (!deliverUntilDropped(connection.get())) {
                return;
            }
            http::logMessage("notice listener: the connection to PostgreSQL dropped; reconnecting");
        } catch (const DatabaseError& error) {
            http::logMessage(error.what());
            pauseLength = std::min(pauseLength * 2, kLongestPause);
        }
        // Null sends the next round through the reconnect branch, after a drop and after an error
        // alike.
        connection.reset(nullptr);
    }
}

bool PgNoticeSignal::deliverUntilDropped(PGconn* connection) {
    for (;;) {
        if (!awaitSocket(PQsocket(connection), POLLIN)) {
            return false;
        }
        if (PQconsumeInput(connection) == 0) {
            return true;
        }
        // One read may bring several notifications, and those already buffered would not make the
        // socket readable again, so the queue is emptied before the next wait.
        while (PGnotify* notification = PQnotifies(connection)) {
            Id codEqu = 0;
            const char* payload = notification->extra;
            const char* end = payload + std::strlen(payload);
            const auto [parsed, error] = std::from_chars(payload, end, codEqu);
            // `42` wakes club 42; an empty payload, `42x` or a number too large for Id is ignored.
            if (error == std::errc() && parsed == end) {
                publish(codEqu);
            }
            PQfreemem(notification);
        }
        if (PQstatus(connection) == CONNECTION_BAD) {
            return true;
        }
    }
}

bool PgNoticeSignal::awaitSocket(int socket, short events) {
    if (socket < 0) {
        throw DatabaseError("notice listener: the connection to PostgreSQL is closed");
    }
    for (;;) {
        pollfd watched[] = {{stopEvent_, POLLIN, 0}, {socket, events, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw DatabaseError(std::string("notice listener: poll: ") + std::strerror(errno));
        }
        // Checked first, so a stop wins when both descriptors are ready.
        if (watched[0].revents != 0) {
            return false;
        }
        if (watched[1].revents != 0) {
            return true; // ready, or an error libpq reports on its next call
        }
    }
}

bool PgNoticeSignal::pause(std::chrono::milliseconds length) {
    pollfd watched{stopEvent_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, static_cast<int>(length.count()));
    } while (ready < 0 && errno == EINTR);
    // Zero means the full time passed; the stop event gives 1. An interrupted poll starts the full
    // length again.
    return ready == 0;
}

} // namespace fulvane::store
