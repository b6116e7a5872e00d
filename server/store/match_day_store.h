#pragma once

#include "store/club_structure_records.h"
#include "store/database.h"
#include "store/family_panel_records.h"
#include "store/match_day_records.h"
#include "store/match_records.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace fulvane::store {

// Match day: call-ups and their candidates, the live match, its events and
// chronicler, and the summaries of finished matches.
class MatchDayStore : public DomainStore {
public:
    explicit MatchDayStore(Database& database) : DomainStore(database) {}

    // The call-up of a match.
    std::vector<CalledUpPlayer> listCallUps(Id codPar);

    // The call-up of the match becomes exactly `players`.
    void replaceCallUps(Id codPar, const std::vector<Id>& players);

    // Exactly `present` of the called-up players are marked present.
    void markCallUpsPresent(Id codPar, const std::vector<Id>& present);

    // Players of the category with their attendances (status 1) on the days
    // from `firstDay` to `lastDay` ("yyyy-MM-dd", inclusive), by name.
    std::vector<CallUpCandidate> listCallUpCandidates(Id codCat, std::string_view firstDay,
                                                      std::string_view lastDay);

    // Active guardians of the category's active players, each once, by name.
    std::vector<GuardianContact> listCategoryGuardians(Id codCat);

    bool isCategoryGuardian(Id codCat, Id codUsu);
    bool isCalledUp(Id codPar, Id codUsu);

    // Whether the user records a live match of the category.
    bool isLiveMatchChronicler(Id codCat, Id codUsu);

    // The live match and its events.
    std::optional<MatchState> findMatchState(Id codPar);

    // The category's live match, the latest started when there are several.
    std::optional<MatchState> findLiveMatchOfCategory(Id codCat);

    void startMatch(Id codPar, std::optional<Id> codUsuCronista, std::string_view kickOffUtc);
    void setMatchChronicler(Id codPar, std::optional<Id> codUsuCronista);
    void finishMatch(Id codPar, std::string_view endUtc);
    void setMatchScore(Id codPar, std::int64_t local, std::int64_t rival);

    // In the order they were stored.
    std::vector<MatchEvent> listMatchEvents(Id codPar);

    std::optional<MatchEvent> findMatchEventByClientId(Id codPar, std::string_view idCliente);
    Id addMatchEvent(const NewMatchEvent& event);

    // Live match answers: how many events the match holds and the newest
    // one's id. Events are only ever added, so with the match's own row this
    // tells whether an answer built earlier (by any instance) still holds.
    std::pair<std::int64_t, Id> matchEventsMark(Id codPar);

    // Newest event first.
    std::vector<CallUpHistoryEntry> listCallUpHistory(Id codUsu);

    // The club's live matches and the summaries of its matches.
    // Matches of the club "EN_VIVO", earliest start first.
    std::vector<MatchHeader> listLiveMatches(Id codEqu);

    // The live matches of the categories of `codUsu` or of their children,
    // and those they record as chronicler; theirs to record first.
    std::vector<MatchHeader> listFamilyLiveMatches(Id codEqu, Id codUsu);

    std::optional<MatchHeader> findMatch(Id codPar);

    // In the order recorded.
    std::vector<MatchLogEntry> listMatchLog(Id codPar);

    // Finished matches of a category whose date falls in [from, to], by date.
    std::vector<MatchHeader> listFinishedMatches(Id codCat, std::string_view from,
                                                 std::string_view to);

    // Finished matches of [from, to] the player was called up to, by date.
    std::vector<PlayerMatch> listPlayerFinishedMatches(Id codUsu, std::string_view from,
                                                       std::string_view to);
};

} // namespace fulvane::store
