#include "store/notice_signal.h"

namespace fulvane::store {

void NoticeSignal::publish(Id codEqu) {
    {
        std::lock_guard lock(mutex_);
        ++clubVersions_[codEqu];
    }
    // One condition for all clubs: notices are a few a minute, so waking
    // the waiters of other clubs to check their version costs little.
    changed_.notify_all();
}

void NoticeSignal::publishAll() {
    {
        std::lock_guard lock(mutex_);
        ++everyClub_;
    }
    changed_.notify_all();
}

NoticeSignal::Version NoticeSignal::version(Id codEqu) const {
    std::lock_guard lock(mutex_);
    return versionLocked(codEqu);
}

NoticeSignal::Version NoticeSignal::versionLocked(Id codEqu) const {
    const auto found = clubVersions_.find(codEqu);
    return everyClub_ + (found == clubVersions_.end() ? 0 : found->second);
}

NoticeSignal::WaitResult NoticeSignal::waitForChange(Id codEqu, Version seen,
                                                     std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const bool woken =
        changed_.wait_for(lock, timeout, [&] { return closed_ || versionLocked(codEqu) != seen; });
    if (closed_) {
        return WaitResult::Closed;
    }
    return woken ? WaitResult::Changed : WaitResult::TimedOut;
}

void NoticeSignal::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

} // namespace fulvane::store
