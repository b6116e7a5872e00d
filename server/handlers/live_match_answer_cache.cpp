/*
 * Looks for the match's answer under the lock, builds a new one when the version differs, and
 * takes the lock again to store it.
 */
#include "handlers/live_match_answer_cache.h"

namespace fulvane::handlers {

std::shared_ptr<const http::CachedBody>
LiveMatchAnswerCache::answerOf(store::Id codPar, const std::string& version,
                               const std::function<std::string()>& build) {
    {
        std::lock_guard lock(mutex_);
        const auto found = answers_.find(codPar);
        if (found != answers_.end() && found->second.version == version) {
            return found->second.body;
        }
    }
    auto body = http::makeCachedBody(build());
    // Two workers may build the same match at once; each returns its own body and the last one
    // stored stays.
    std::lock_guard lock(mutex_);
    if (answers_.size() >= kMostMatches && !answers_.contains(codPar)) {
        answers_.erase(answers_.begin());
    }
    answers_[codPar] = {version, body};
    return body;
}

} // namespace fulvane::handlers
