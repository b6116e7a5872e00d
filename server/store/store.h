#pragma once

#include "store/attendance_records.h"
#include "store/club_structure_records.h"
#include "store/records.h"
#include "store/store_errors.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::store {

// Everything the handlers ask of storage. Each worker thread owns one
// instance, so implementations need no locking of their own; a PostgreSQL
// backend implements the same interface.
class Store {
public:
    virtual ~Store() = default;

    // Runs `work` in one transaction: all of it is stored or none of it.
    // The write lock is taken before `work` starts, so what it reads stays
    // true until it commits. Throws StoreBusy when the lock is not free in
    // time, StoreConflict on a broken uniqueness rule.
    virtual void inTransaction(const std::function<void()>& work) = 0;

    virtual std::vector<Role> listRoles() = 0;
    virtual std::vector<Position> listPositions() = 0;

    virtual std::optional<Credentials> findActiveCredentials(std::string_view email) = 0;
    virtual std::optional<CallerRecord> findActiveCaller(Id codUsu) = 0;
    virtual std::optional<UserProfile> findUserProfile(Id codUsu) = 0;
    virtual std::optional<Id> findUserClub(Id codUsu) = 0;
    virtual void setPushId(Id codUsu, std::string_view oneSignalId) = 0;

    virtual int countLoginFailures(std::string_view scope, std::string_view subject,
                                   std::int64_t since) = 0;
    virtual void recordLoginFailure(std::string_view scope, std::string_view subject,
                                    std::int64_t at) = 0;
    virtual void clearLoginFailures(std::string_view scope, std::string_view subject) = 0;
    virtual void forgetLoginFailuresBefore(std::int64_t before) = 0;

    virtual bool hasAnyClub() = 0;
    virtual Id createClub(const NewClub& club) = 0;
    virtual Id createUser(const NewUser& user) = 0;
    virtual void linkGuardian(Id guardian, Id player) = 0;
    virtual Id createCategory(const NewCategory& category) = 0;
    virtual void addCategoryCoach(Id codCat, Id codUsu) = 0;
    virtual void addCategoryPlayer(Id codCat, Id codUsu) = 0;
    virtual Id createCompetition(const NewCompetition& competition) = 0;
    virtual Id createEvent(const NewEvent& event) = 0;

    // Teams (clubs) and their coaching staff. Archived teams are kept with
    // all their data but left out of every list.
    virtual std::vector<Team> listActiveTeams() = 0;
    virtual std::optional<Team> findActiveTeam(Id codEqu) = 0;
    // Among all teams, archived ones too; names compare case-insensitively.
    virtual bool teamNameTaken(std::string_view nomEqu) = 0;
    virtual bool teamNitTaken(std::int64_t nitEqu) = 0;
    virtual void setTeamLogo(Id codEqu, std::string_view fotEqu) = 0;
    // Whether an active team was archived (false: unknown or already archived).
    virtual bool archiveTeam(Id codEqu, std::string_view at) = 0;
    // Active coaches of the club, by name.
    virtual std::vector<StaffMember> listActiveCoaches(Id codEqu) = 0;
    // Names of the categories a coach leads, by name.
    virtual std::vector<std::string> listCoachCategoryNames(Id codUsu) = 0;

    virtual Id createAnnouncement(const NewAnnouncement& announcement) = 0;
    // Platform announcements for `codRol` that expire after `now` (or never),
    // newest first.
    virtual std::vector<Announcement> listActiveAnnouncements(Id codRol, std::string_view now) = 0;

    // Categories, players, roster and call-ups.
    virtual bool clubExists(Id codEqu) = 0;
    virtual std::optional<CategoryRef> findCategory(Id codCat) = 0;
    // Case-insensitive, as names are shown and searched.
    virtual bool categoryNameTaken(Id codEqu, std::string_view nomCat) = 0;
    // Youngest first (birth year descending), then by name.
    virtual std::vector<CategorySummary> listClubCategories(Id codEqu) = 0;
    virtual std::vector<CategoryPlayer> listCategoryPlayers(Id codCat) = 0;
    virtual bool isCategoryPlayer(Id codCat, Id codUsu) = 0;
    // Whether a link was removed.
    virtual bool removeCategoryPlayer(Id codCat, Id codUsu) = 0;
    virtual bool documentInUse(Id docUsu) = 0;
    virtual bool emailInUse(std::string_view email) = 0;
    virtual std::vector<RosterEntry> listClubRoster(Id codEqu) = 0;
    // Ordered by date, then code.
    virtual std::vector<EventSummary> listEvents(const EventFilter& filter) = 0;
    virtual std::optional<EventRef> findEvent(Id codPar) = 0;
    virtual std::vector<CalledUpPlayer> listCallUps(Id codPar) = 0;
    // The call-up of the match becomes exactly `players`.
    virtual void replaceCallUps(Id codPar, const std::vector<Id>& players) = 0;
    // The requests waiting for the club's notices (on every instance, on
    // PostgreSQL) are woken once the transaction that stores it commits.
    virtual Id createFamilyNotice(const NewFamilyNotice& notice) = 0;

    // Attendance and event export.
    // Categories of the club that hold every one of `players`, by code.
    virtual std::vector<Id> categoriesHoldingPlayers(Id codEqu, const std::vector<Id>& players) = 0;
    // The day's attendance of the category becomes exactly `training`'s lines.
    virtual void replaceTrainingAttendance(const TrainingAttendance& training) = 0;
    // Newest day first.
    virtual std::vector<TrainingSummary> listTrainingSummaries(Id codCat) = 0;
    // By player name.
    virtual std::vector<TrainingAttendanceLine> listTrainingAttendance(Id codCat,
                                                                       std::string_view fecha) = 0;
    // By day, then pitch, then time.
    virtual std::vector<ExportedEvent> listEventsForExport(const EventExportFilter& filter) = 0;
};

} // namespace fulvane::store
