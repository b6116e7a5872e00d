#pragma once

#include "http/cached_body.h"
#include "store/records.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace fulvane::handlers {

// The serialized announcements feed of each role. Every user of a role gets
// the same answer, and families' phones ask for it every few seconds, so it
// is built once and served for up to a second: announcements published here
// show at once (publishing clears the cache), those published through another
// instance and expiries show within that second.
class AnnouncementFeedCache {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kLifetime = std::chrono::seconds(1);
    // A feed this old is made again by the next worker that asks for it.
    static constexpr auto kRenewAfter = std::chrono::milliseconds(kLifetime) / 2;

    // The feed of `codRol`, from the cache or made by `build` (outside the
    // lock, so roles and workers never wait on each other's queries), with
    // its gzip bytes made once beside it.
    std::shared_ptr<const http::CachedBody> feedOf(store::Id codRol,
                                                   const std::function<std::string()>& build);
    // The feed of `codRol` if it is in the cache and fresh; else nothing
    // (and nothing is built). Past `kRenewAfter` one caller (the first to
    // ask) gets nothing, so that a worker makes it again while the others
    // keep being answered from memory.
    std::shared_ptr<const http::CachedBody> freshFeedOf(store::Id codRol);
    // Called once a change of the announcements is committed.
    void clear() { ++generation_; }

private:
    struct Entry {
        std::shared_ptr<const http::CachedBody> body;
        Clock::time_point madeAt;
        unsigned long generation = 0;
        bool renewalSent = false;
    };

    std::mutex mutex_;
    std::map<store::Id, Entry> feeds_;
    std::atomic<unsigned long> generation_{0};
};

} // namespace fulvane::handlers
