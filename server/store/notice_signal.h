#pragma once

#include "store/records.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace fulvane::store {

// Wakes the requests of this instance that wait for a club's family notices
// once a notice of that club is committed. Each club has a version that
// grows with every change; a waiter reads it before it reads the notices
// and then waits for it to move, so a notice committed between the read and
// the wait is not missed. Versions belong to one instance and are not
// shown to clients: what a client has seen is said by the notices' ids.
// A wake may come without a new notice (one instance sees its own commit
// twice on PostgreSQL, a reconnection wakes every club): waiters read again.
//
// Each waiter is filed under its club: a club's notice wakes that club's
// waiters only, however many other clubs' families wait meanwhile.
//
// This class is the in-process wake-up (SQLite: one instance per database);
// PgNoticeSignal also hears the other instances on the same PostgreSQL
// database. The store publishes after its commit, never before or on a
// rollback; `openNoticeSignal` (open_store.h) picks the one `--db` needs.
class NoticeSignal {
public:
    using Version = std::uint64_t;
    using Ticket = std::uint64_t;
    // Called once, on the thread that publishes (or in `subscribe` itself);
    // it must only hand the work on, never block.
    using Wake = std::function<void()>;
    enum class WaitResult { Changed, TimedOut, Closed };

    NoticeSignal() = default;
    NoticeSignal(const NoticeSignal&) = delete;
    NoticeSignal& operator=(const NoticeSignal&) = delete;
    virtual ~NoticeSignal() = default;

    // A notice of the club is committed.
    void publish(Id codEqu);
    // Any club's notices may have changed (notices that may have been
    // missed): every waiter reads again.
    void publishAll();
    Version version(Id codEqu) const;
    // Blocks the calling thread until the club's version differs from
    // `seen`, `timeout` passes or the signal is closed, and says which.
    // Always bounded, so a worker thread is never held for good.
    WaitResult waitForChange(Id codEqu, Version seen, std::chrono::milliseconds timeout);
    // Calls `wake` once when the club's version differs from `seen` (at
    // once, before returning, if it already does), on `publishAll` or on
    // `close`. The ticket withdraws it; a wake already called is not undone.
    Ticket subscribe(Id codEqu, Version seen, Wake wake);
    void unsubscribe(Id codEqu, Ticket ticket);
    // Waiters of the club not yet woken.
    std::size_t waiting(Id codEqu) const;
    // The server is stopping: every wait, now and later, ends at once with
    // Closed, so queued work drains without sitting out its time-outs.
    void close();

private:
    using Waiters = std::unordered_map<Ticket, Wake>;
    Version versionLocked(Id codEqu) const;
    static void wakeAll(Waiters& waiters);
    // Runs `changeLocked` under the lock, then wakes every waiter.
    void wakeEveryClub(const std::function<void()>& changeLocked);

    mutable std::mutex mutex_;
    std::unordered_map<Id, Version> clubVersions_;
    std::unordered_map<Id, Waiters> waiters_;
    Ticket lastTicket_ = 0;
    Version everyClub_ = 0; // added to every club's version
    bool closed_ = false;
};

} // namespace fulvane::store
