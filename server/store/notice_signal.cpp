/*
 * Lets callers wait for a club's version to move. Publishing raises a counter and takes the
 * affected wakes out of waiters_ under mutex_, then calls them once the lock is released.
 * Subscribing compares versions under the same mutex, so a change falls either before the check or
 * after the registration and is not lost between them. The blocking wait is built on that
 * subscription.
 */
#include "store/notice_signal.h"

#include <condition_variable>
#include <memory>

namespace fulvane::store {

void NoticeSignal::wakeAll(Waiters& waiters) {
    for (auto& [ticket, wake] : waiters) {
        wake();
    }
}

void NoticeSignal::publish(Id codEqu) {
    Waiters woken;
    {
        std::lock_guard lock(mutex_);
        ++clubVersions_[codEqu];
        const auto found = waiters_.find(codEqu);
        if (found != waiters_.end()) {
            // Moving the waiters out and erasing the entry means each wake runs at most once.
            woken = std::move(found->second);
            waiters_.erase(found);
        }
    }
    // Outside the lock: a wake may subscribe again.
    wakeAll(woken);
}

void NoticeSignal::publishAll() {
    wakeEveryClub([this] { ++everyClub_; });
}

void NoticeSignal::wakeEveryClub(const std::function<void()>& changeLocked) {
    std::unordered_map<Id, Waiters> woken;
    {
        std::lock_guard lock(mutex_);
        changeLocked();
        woken.swap(waiters_);
    }
    for (auto& [club, waiters] : woken) {
        wakeAll(waiters);
    }
}

NoticeSignal::Version NoticeSignal::version(Id codEqu) const {
    std::lock_guard lock(mutex_);
    return versionLocked(codEqu);
}

NoticeSignal::Version NoticeSignal::versionLocked(Id codEqu) const {
    const auto found = clubVersions_.find(codEqu);
    // With everyClub_ at 2 and a club count of 3 the version is 5; publishAll makes it 6.
    return everyClub_ + (found == clubVersions_.end() ? 0 : found->second);
}

NoticeSignal::Ticket NoticeSignal::subscribe(Id codEqu, Version seen, Wake wake) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_ && versionLocked(codEqu) == seen) {
            const Ticket ticket = ++lastTicket_;
            waiters_[codEqu].emplace(ticket, std::move(wake));
            return ticket;
        }
    }
    wake();
    // Real tickets start at 1, so unsubscribing 0 removes nothing.
    return 0;
}

void NoticeSignal::unsubscribe(Id codEqu, Ticket ticket) {
    std::lock_guard lock(mutex_);
    const auto found = waiters_.find(codEqu);
    if (found != waiters_.end()) {
        found->second.erase(ticket);
        if (found->second.empty()) {
            waiters_.erase(found);
        }
    }
}

std::size_t NoticeSignal::waiting(Id codEqu) const {
    std::lock_guard lock(mutex_);
    const auto found = waiters_.find(codEqu);
    return found == waiters_.end() ? 0 : found->second.size();
}

NoticeSignal::WaitResult NoticeSignal::waitForChange(Id codEqu, Version seen,
                                                     std::chrono::milliseconds timeout) {
    struct Woken {
        std::mutex mutex;
        std::condition_variable changed;
        bool woken = false;
    };
    // Shared with the wake, which a publisher may still be running after this wait has timed out
    // and returned.
    const auto state = std::make_shared<Woken>();
    const Ticket ticket = subscribe(codEqu, seen, [state] {
        {
            std::lock_guard lock(state->mutex);
            state->woken = true;
        }
        state->changed.notify_all();
    });
    {
        std::unique_lock lock(state->mutex);
        state->changed.wait_for(lock, timeout, [&] { return state->woken; });
    }
    unsubscribe(codEqu, ticket);
    std::lock_guard lock(mutex_);
    if (closed_) {
        return WaitResult::Closed;
    }
    // Judged by the version, not by the woken flag, so a change landing just as the timeout passes
    // still counts as Changed.
    return versionLocked(codEqu) != seen ? WaitResult::Changed : WaitResult::TimedOut;
}

void NoticeSignal::close() {
    wakeEveryClub([this] { closed_ = true; });
}

} // namespace fulvane::store
