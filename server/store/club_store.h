#pragma once

#include "store/club_structure_records.h"
#include "store/database.h"
#include "store/match_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::store {

// The club's structure: clubs (teams) and their staff, categories with
// their coaches and players, the roster and the competitions.
class ClubStore : public DomainStore {
public:
    explicit ClubStore(Database& database) : DomainStore(database) {}

    bool hasAnyClub();
    Id createClub(const NewClub& club);
    bool clubExists(Id codEqu);

    // Teams (clubs) and their coaching staff. Archived teams are kept with
    // all their data but left out of every list.
    std::vector<Team> listActiveTeams();
    std::optional<Team> findActiveTeam(Id codEqu);

    // Among all teams, archived ones too; names compare case-insensitively.
    bool teamNameTaken(std::string_view nomEqu);

    bool teamNitTaken(std::int64_t nitEqu);

    // The same, leaving out the team `codEqu` itself (an edit keeps its own).
    bool teamNameTakenByOther(Id codEqu, std::string_view nomEqu);
    bool teamNitTakenByOther(Id codEqu, std::int64_t nitEqu);

    // New fields of an active team (an empty zone keeps the one it has);
    // false when it is unknown or archived.
    bool updateClub(Id codEqu, const NewClub& club);

    void setTeamLogo(Id codEqu, std::string_view fotEqu);
    void setTeamVideo(Id codEqu, std::string_view vidEqu);

    // The zone the club's wall-clock times are in (the default zone for a
    // club that does not exist), and a new one for it; false when the club
    // does not exist or is archived.
    std::string clubTimeZone(Id codEqu);

    bool setClubTimeZone(Id codEqu, std::string_view zonaHoraria);

    // Whether an active team was archived (false: unknown or already archived).
    bool archiveTeam(Id codEqu, std::string_view at);

    // Active coaches of the club, by name.
    std::vector<StaffMember> listActiveCoaches(Id codEqu);

    // Names of the categories a coach leads, by name.
    std::vector<std::string> listCoachCategoryNames(Id codUsu);

    // Categories, their coaches and players, and the roster.
    Id createCategory(const NewCategory& category);
    void addCategoryCoach(Id codCat, Id codUsu);
    void addCategoryPlayer(Id codCat, Id codUsu);
    std::optional<CategoryRef> findCategory(Id codCat);

    // Case-insensitive, as names are shown and searched.
    bool categoryNameTaken(Id codEqu, std::string_view nomCat);

    // Youngest first (birth year descending), then by name.
    std::vector<CategorySummary> listClubCategories(Id codEqu);

    std::vector<CategoryPlayer> listCategoryPlayers(Id codCat);
    bool isCategoryPlayer(Id codCat, Id codUsu);

    // Whether a link was removed.
    bool removeCategoryPlayer(Id codCat, Id codUsu);

    bool isCategoryCoach(Id codCat, Id codUsu);

    // Categories a coach leads.
    std::vector<Id> listCoachCategories(Id codUsu);

    // The categories of a player, or of a guardian's children.
    std::vector<Id> listFamilyCategories(Id codUsu);

    std::vector<RosterEntry> listClubRoster(Id codEqu);

    // Competitions, each of the club and optionally for one category.
    Id createCompetition(const NewCompetition& competition);

    // Oldest first, with the category's name and birth year.
    std::vector<Competition> listClubCompetitions(Id codEqu);
    std::optional<Competition> findCompetition(Id codCom);
    void setCompetitionLogo(Id codCom, std::string_view fotCom);
    void updateCompetitionText(Id codCom, const CompetitionText& text);

    // Events that named it keep their row without it; whether it existed.
    bool deleteCompetition(Id codCom);
};

} // namespace fulvane::store
