/*
 * Looks an answer up under the lock, builds it with the lock released and locks again to store it.
 * Two callers that miss together both build, and the later store replaces the earlier one.
 */
#include "handlers/live_match_answer_cache.h"

namespace fulvane::handlers {

std::string LiveMatchAnswerCache::answerOf(store::Id codPar, const std::string& version,
                                           const std::function<std::string()>& build) {
    {
        std::lock_guard lock(mutex_);
        const auto found = answers_.find(codPar);
        if (found != answers_.end() && found->second.version == version) {
            return found->second.body;
        }
    }
    std::string body = build();
    std::lock_guard lock(mutex_);
    if (answers_.size() >= kMostMatches && !answers_.contains(codPar)) {
        answers_.erase(answers_.begin());
    }
    answers_[codPar] = {version, body};
    return body;
}

} // namespace fulvane::handlers
