/*
 * Keeps one serialized feed per role and judges it by its age and by a generation number that
 * publishing raises. freshFeedOf only looks and may return null, while feedOf builds what is
 * lacking.
 */
#include "handlers/announcement_feed_cache.h"

namespace fulvane::handlers {

std::shared_ptr<const http::CachedBody> AnnouncementFeedCache::freshFeedOf(store::Id codRol) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    const auto found = feeds_.find(codRol);
    if (found == feeds_.end() || found->second.generation != generation_ ||
        now - found->second.madeAt >= kLifetime) {
        return nullptr;
    }
    // From 500 ms on, the flag lets one caller through to rebuild; the others keep the old body
    // until it is a second old.
    if (now - found->second.madeAt >= kRenewAfter && !found->second.renewalSent) {
        found->second.renewalSent = true;
        return nullptr;
    }
    return found->second.body;
}

std::shared_ptr<const http::CachedBody>
AnnouncementFeedCache::feedOf(store::Id codRol, const std::function<std::string()>& build) {
    const auto now = Clock::now();
    {
        std::lock_guard lock(mutex_);
        const auto found = feeds_.find(codRol);
        if (found != feeds_.end() && found->second.generation == generation_ &&
            now - found->second.madeAt < kRenewAfter) {
            return found->second.body;
        }
    }
    // Read before the query: a change committed while it runs makes this
    // entry stale at once.
    const unsigned long generation = generation_;
    auto body = http::makeCachedBody(build());
    std::lock_guard lock(mutex_);
    // Replacing the whole entry also resets renewalSent, and its age counts from before the build.
    feeds_[codRol] = {body, now, generation};
    return body;
}

} // namespace fulvane::handlers
