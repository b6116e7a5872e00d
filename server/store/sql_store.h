#pragma once

#include "store/sql_connection.h"
#include "store/store.h"

#include <memory>
#include <string>
#include <vector>

namespace fulvane::store {

class NoticeSignal;

// The store on either engine. Each query is written once where SQLite and
// PostgreSQL agree, and as a pair side by side (`forEngine`) where they
// differ, so both are read and changed together.
class SqlStore : public Store {
public:
    explicit SqlStore(std::unique_ptr<SqlConnection> connection)
        : connection_(std::move(connection)), db_(*connection_) {}

    void inTransaction(const std::function<void()>& work) override;

    std::vector<Role> listRoles() override;
    std::vector<Position> listPositions() override;

    std::optional<Credentials> findActiveCredentials(std::string_view email) override;
    std::optional<CallerRecord> findActiveCaller(Id codUsu) override;
    std::optional<UserProfile> findUserProfile(Id codUsu) override;
    std::optional<Id> findUserClub(Id codUsu) override;
    void setPushId(Id codUsu, std::string_view oneSignalId) override;

    int countLoginFailures(std::string_view scope, std::string_view subject,
                           std::int64_t since) override;
    void recordLoginFailure(std::string_view scope, std::string_view subject,
                            std::int64_t at) override;
    void clearLoginFailures(std::string_view scope, std::string_view subject) override;
    void forgetLoginFailuresBefore(std::int64_t before) override;

    bool hasAnyClub() override;
    Id createClub(const NewClub& club) override;
    Id createUser(const NewUser& user) override;
    void linkGuardian(Id guardian, Id player) override;
    Id createCategory(const NewCategory& category) override;
    void addCategoryCoach(Id codCat, Id codUsu) override;
    void addCategoryPlayer(Id codCat, Id codUsu) override;
    Id createCompetition(const NewCompetition& competition) override;
    Id createEvent(const NewEvent& event) override;

    std::vector<Team> listActiveTeams() override;
    std::optional<Team> findActiveTeam(Id codEqu) override;
    bool teamNameTaken(std::string_view nomEqu) override;
    bool teamNitTaken(std::int64_t nitEqu) override;
    void setTeamLogo(Id codEqu, std::string_view fotEqu) override;
    bool archiveTeam(Id codEqu, std::string_view at) override;
    std::vector<StaffMember> listActiveCoaches(Id codEqu) override;
    std::vector<std::string> listCoachCategoryNames(Id codUsu) override;

    Id createAnnouncement(const NewAnnouncement& announcement) override;
    std::vector<Announcement> listActiveAnnouncements(Id codRol, std::string_view now) override;

    bool clubExists(Id codEqu) override;
    std::optional<CategoryRef> findCategory(Id codCat) override;
    bool categoryNameTaken(Id codEqu, std::string_view nomCat) override;
    std::vector<CategorySummary> listClubCategories(Id codEqu) override;
    std::vector<CategoryPlayer> listCategoryPlayers(Id codCat) override;
    bool isCategoryPlayer(Id codCat, Id codUsu) override;
    bool removeCategoryPlayer(Id codCat, Id codUsu) override;
    bool documentInUse(Id docUsu) override;
    bool emailInUse(std::string_view email) override;
    std::vector<RosterEntry> listClubRoster(Id codEqu) override;
    std::vector<EventSummary> listEvents(const EventFilter& filter) override;
    std::optional<EventRef> findEvent(Id codPar) override;
    std::vector<CalledUpPlayer> listCallUps(Id codPar) override;
    void replaceCallUps(Id codPar, const std::vector<Id>& players) override;
    Id createFamilyNotice(const NewFamilyNotice& notice) override;

    std::vector<Id> categoriesHoldingPlayers(Id codEqu, const std::vector<Id>& players) override;
    void replaceTrainingAttendance(const TrainingAttendance& training) override;
    std::vector<TrainingSummary> listTrainingSummaries(Id codCat) override;
    std::vector<TrainingAttendanceLine> listTrainingAttendance(Id codCat,
                                                               std::string_view fecha) override;
    std::vector<ExportedEvent> listEventsForExport(const EventExportFilter& filter) override;

    SqlConnection& connection() { return db_; }
    // Where the family notices this store commits are published; none
    // (nullptr) when no one in this process waits for them.
    void publishNoticesTo(NoticeSignal* notices) { notices_ = notices; }

private:
    const char* forEngine(const char* sqlite, const char* postgresql) const {
        return db_.engine() == Engine::Sqlite ? sqlite : postgresql;
    }
    // Reads the key an `INSERT … RETURNING` gave and finishes the statement.
    static Id returnedId(Statement& insert) {
        insert.step();
        const Id id = insert.integer(0);
        insert.run();
        return id;
    }

    // A family notice of the club was stored: on PostgreSQL every instance
    // hears it when the transaction commits; this instance's waiters are
    // woken once it has committed.
    void noticesChanged(Id codEqu);

    std::unique_ptr<SqlConnection> connection_;
    SqlConnection& db_;
    NoticeSignal* notices_ = nullptr;
    bool inTransaction_ = false;
    std::vector<Id> committedNoticeClubs_; // of the open transaction, published on commit
};

} // namespace fulvane::store
