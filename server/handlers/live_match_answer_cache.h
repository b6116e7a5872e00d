#pragma once

#include "http/cached_body.h"
#include "store/records.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace fulvane::handlers {

// The serialized answer of "get_partido_envivo.php" per match. Every family
// following a match polls the same answer every few seconds; building it
// means reading and writing every event, so it is built once per change of
// the match. The version is read from the database on each request (the
// match's row and its events' mark), never kept in this process, so a write
// through any instance makes the next answer here fresh.
class LiveMatchAnswerCache {
public:
    // Matches live at once in the whole club server; past it the answer of
    // the lowest match code (the oldest match) is dropped.
    static constexpr std::size_t kMostMatches = 256;

    // The answer of `codPar` at `version`, from the cache or made by `build`
    // (outside the lock, so matches and workers never wait on each other),
    // with its gzip bytes made once beside it.
    std::shared_ptr<const http::CachedBody> answerOf(store::Id codPar, const std::string& version,
                                                     const std::function<std::string()>& build);

private:
    struct Entry {
        std::string version;
        std::shared_ptr<const http::CachedBody> body;
    };

    std::mutex mutex_;
    std::map<store::Id, Entry> answers_;
};

} // namespace fulvane::handlers
