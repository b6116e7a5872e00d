/*
 * Implements the store interface in SQL for both SQLite and PostgreSQL. It owns one connection,
 * used by the queries and the transaction wrapper alike, so a method called inside the wrapper's
 * work takes part in that transaction. Two private helpers carry what the queries share: picking
 * the text for the engine in use and reading back a generated key. Family notices add the rest of
 * the state: a borrowed signal, a flag for the open transaction and the ids waiting for its
 * commit. Set the signal before notices are committed, since one committed without it wakes no
 * waiter in this process.
 */
#pragma once

#include "store/sql_connection.h"
#include "store/store.h"

#include <memory>
#include <string>
#include <vector>

namespace fulvane::store {

// A forward declaration is enough because the header only holds a pointer; code that publishes
// through it needs the full type.
class NoticeSignal;

// The store on either engine. Each query is written once where SQLite and
// PostgreSQL agree, and as a pair side by side (`forEngine`) where they
// differ, so both are read and changed together.
class SqlStore : public Store {
public:
    // Takes over the connection and dereferences it at once, so the pointer must not be null. The
    // initialisation relies on connection_ being declared before db_: members are set up in
    // declaration order, and the other way round db_ would be bound through a pointer not yet set.
    explicit SqlStore(std::unique_ptr<SqlConnection> connection)
        : connection_(std::move(connection)), db_(*connection_) {}

    // The work takes no argument: it calls this same store, and its statements join the
    // transaction because they share the connection. To abandon the transaction, throw from the
    // work; returning normally commits it.
    void inTransaction(const std::function<void()>& work) override;

    std::vector<Role> listRoles() override;
    std::vector<Position> listPositions() override;

    // Needs a stored password as well as an active user. The result carries the hash and the token
    // version; comparing the password is the caller's part.
    std::optional<Credentials> findActiveCredentials(std::string_view email) override;
    // Unlike findActiveCredentials it asks for no stored password, only an active user whose club
    // is not archived. The club in the result may be empty.
    std::optional<CallerRecord> findActiveCaller(Id codUsu) override;
    // Lets a caller tell a deactivated account from an unknown one after findActiveCredentials has
    // come back empty.
    std::optional<Credentials> findInactiveCredentials(std::string_view email) override;
    // An id that matches no user updates no row, and nothing reports it to the caller.
    void replaceLegacyPasswordHash(Id codUsu, std::string_view passHash) override;
    // Made of two reads, the user's row and then the categories. They see one state of the data
    // only as far as the surrounding transaction provides it.
    std::optional<UserProfile> findUserProfile(Id codUsu) override;
    std::optional<Id> findUserClub(Id codUsu) override;
    // There is one id per user, so a later call replaces the former one.
    void setPushId(Id codUsu, std::string_view oneSignalId) override;

    // Times are plain integers supplied by the caller. The same unit and starting point must be
    // used here, in recordLoginFailure and in forgetLoginFailuresBefore, because the stored and
    // given values are compared directly.
    int countLoginFailures(std::string_view scope, std::string_view subject,
                           std::int64_t since) override;
    // Adds a row for each failure, never a counter, so a limit can look at any span of time:
    // failures at 100, 200 and 300 count as two since 150.
    void recordLoginFailure(std::string_view scope, std::string_view subject,
                            std::int64_t at) override;
    // Removes the failures of this one pair whatever their age; the same subject under another
    // scope keeps its own.
    void clearLoginFailures(std::string_view scope, std::string_view subject) override;
    void forgetLoginFailuresBefore(std::int64_t before) override;

    // Archived clubs count as well, since the query has no condition.
    bool hasAnyClub() override;
    // Gives 0 when the version table is empty, but the table itself has to exist.
    int schemaVersion() override;
    // An empty zonaHoraria means that none was chosen, not a zone with an empty name.
    Id createClub(const NewClub& club) override;
    Id createUser(const NewUser& user) override;
    // The guardian comes first. Both parameters have the same type, so swapped arguments would
    // compile and store the link backwards.
    void linkGuardian(Id guardian, Id player) override;
    Id createCategory(const NewCategory& category) override;
    // Coaches and players are kept in separate tables, so one user can be both in the same
    // category. Adding someone a second time has no effect.
    void addCategoryCoach(Id codCat, Id codUsu) override;
    // The category comes first and the user second, as in addCategoryCoach; the compiler cannot
    // catch a swap.
    void addCategoryPlayer(Id codCat, Id codUsu) override;
    Id createCompetition(const NewCompetition& competition) override;
    Id createEvent(const NewEvent& event) override;

    std::vector<Team> listActiveTeams() override;
    std::optional<Team> findActiveTeam(Id codEqu) override;
    bool teamNameTaken(std::string_view nomEqu) override;
    bool teamNitTaken(std::int64_t nitEqu) override;
    void setTeamLogo(Id codEqu, std::string_view fotEqu) override;
    bool teamNameTakenByOther(Id codEqu, std::string_view nomEqu) override;
    bool teamNitTakenByOther(Id codEqu, std::int64_t nitEqu) override;
    bool updateClub(Id codEqu, const NewClub& club) override;
    std::string clubTimeZone(Id codEqu) override;
    bool setClubTimeZone(Id codEqu, std::string_view zonaHoraria) override;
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
    bool isEventCancelled(Id codPar) override;
    std::vector<CalledUpPlayer> listCallUps(Id codPar) override;
    void replaceCallUps(Id codPar, const std::vector<Id>& players) override;
    void markCallUpsPresent(Id codPar, const std::vector<Id>& present) override;
    Id createFamilyNotice(const NewFamilyNotice& notice) override;

    bool isCategoryCoach(Id codCat, Id codUsu) override;
    bool isLiveMatchChronicler(Id codCat, Id codUsu) override;
    std::vector<Id> listFamilyCategories(Id codUsu) override;
    std::int64_t countNoticeRecipients(Id codEqu, std::optional<Id> codCat) override;
    std::vector<FamilyNotice> listGuardianNotices(Id guardian, Id codEqu, Id afterId, int limit,
                                                  NoticeOrder order) override;
    std::vector<Id> listCoachCategories(Id codUsu) override;
    void replaceCalendarFeed(Id codUsu, std::string_view secretHash) override;
    std::optional<Id> findCalendarFeedOwner(std::string_view secretHash) override;
    std::vector<FeedEvent> listFeedEvents(const FeedScope& scope) override;
    std::vector<Competition> listClubCompetitions(Id codEqu) override;
    std::optional<Competition> findCompetition(Id codCom) override;
    void setCompetitionLogo(Id codCom, std::string_view fotCom) override;
    void updateCompetitionText(Id codCom, const CompetitionText& text) override;
    bool deleteCompetition(Id codCom) override;
    std::vector<MatchHeader> listLiveMatches(Id codEqu) override;
    std::vector<MatchHeader> listFamilyLiveMatches(Id codEqu, Id codUsu) override;
    std::optional<MatchHeader> findMatch(Id codPar) override;
    std::vector<MatchLogEntry> listMatchLog(Id codPar) override;
    std::vector<MatchHeader> listFinishedMatches(Id codCat, std::string_view from,
                                                 std::string_view to) override;
    ClubLedger clubLedger(Id codEqu, int latest) override;
    LedgerPage pageLedger(Id codEqu, const LedgerFilter& filter, int limit,
                          std::int64_t offset) override;
    std::vector<LedgerMonth> ledgerMonths(Id codEqu) override;
    std::vector<FinancePlayer> listFinancePlayers(Id codEqu) override;
    std::vector<PlayerAccount> listPlayerAccounts(Id codEqu) override;
    std::optional<PersonRef> findActivePersonByDocument(Id docUsu) override;
    Id createCharge(const NewCharge& charge) override;
    void saveGatewayCredentials(const SealedGatewayCredentials& credentials) override;
    std::optional<SealedGatewayCredentials> findGatewayCredentials(Id codEqu) override;
    std::vector<GuardianChild> listGuardianChildren(Id guardian) override;
    bool isGuardianOf(Id guardian, Id player) override;
    std::vector<ChargeRow> listUserCharges(Id codUsu) override;
    std::optional<ChargeRef> findCharge(Id idObligacion) override;
    Id createPaymentAttempt(Id idObligacion, std::string_view referencia,
                            std::int64_t monto) override;
    std::optional<PaymentAttempt> findPaymentAttempt(std::string_view referencia) override;
    std::optional<std::string> settledTransactionReference(
        std::string_view transactionId) override;
    bool approvePayment(const PaymentAttempt& attempt, std::string_view transactionId,
                        std::string_view at) override;
    void recordDuplicatePayment(const PaymentAttempt& attempt, std::string_view transactionId,
                                std::int64_t monto, std::string_view at) override;
    std::vector<DuplicatePayment> listDuplicatePayments(Id codEqu) override;
    void declinePayment(Id paymentId, std::string_view transactionId, std::string_view at) override;
    std::vector<Pitch> listPitches(Id codEqu) override;
    std::vector<Material> listMaterials(Id codEqu) override;
    InfrastructureCounts infrastructureCounts(Id codEqu) override;
    Id createPitch(const Pitch& pitch) override;
    Id createMaterial(const Material& material) override;
    std::optional<Material> findMaterial(Id idMaterial) override;
    Material addMaterialStock(Id idMaterial, std::int64_t cantidad) override;
    Material removeMaterialStock(Id idMaterial, std::int64_t cantidad) override;
    void recordMaterialMovement(const MaterialMovement& movement) override;
    std::vector<MaterialMovement> listMaterialMovements(Id idMaterial,
                                                        std::int64_t limit) override;
    // People and accounts (sql_store_people.cpp).
    std::vector<GuardianMatch> searchGuardians(std::optional<Id> codEqu, std::string_view query,
                                               int limit) override;
    std::optional<GuardianMatch> findActiveGuardianByDocument(Id docUsu) override;
    void setUserState(Id codUsu, std::string_view estado) override;
    void setUserPhoto(Id codUsu, std::string_view fotUsu) override;
    void updateProfile(const ProfileChanges& changes) override;
    void setTeamVideo(Id codEqu, std::string_view vidEqu) override;
    std::optional<Credentials> findPendingCredentials(std::string_view email) override;
    std::vector<SignUpRequest> listPendingSignUps(Id codEqu) override;
    std::optional<SignUpRequest> findPendingSignUp(Id codUsu) override;
    void discardPendingSignUp(Id codUsu) override;
    int countPublicFormAttempts(std::string_view subject, std::int64_t since) override;
    void recordPublicFormAttempt(std::string_view subject, std::int64_t at) override;
    void forgetPublicFormAttemptsBefore(std::int64_t before) override;
    bool hasPendingDeletionRequest(Id codUsu) override;
    Id createDeletionRequest(Id codUsu) override;
    std::vector<DeletionRequest> listPendingDeletionRequests(std::optional<Id> codEqu) override;
    std::optional<DeletionRequest> findPendingDeletionRequest(Id id) override;
    void decideDeletionRequest(Id id, std::string_view estado, Id decidedBy,
                               std::string_view at) override;
    void deactivateAccount(Id codUsu, std::string_view eraseAfter) override;
    std::vector<std::string> eraseAccountsDue(std::string_view now) override;
    // Match day.
    std::vector<CallUpCandidate> listCallUpCandidates(Id codCat, std::string_view firstDay,
                                                      std::string_view lastDay) override;
    std::vector<GuardianContact> listCategoryGuardians(Id codCat) override;
    bool isCategoryGuardian(Id codCat, Id codUsu) override;
    bool isCalledUp(Id codPar, Id codUsu) override;
    std::optional<MatchState> findMatchState(Id codPar) override;
    std::optional<MatchState> findLiveMatchOfCategory(Id codCat) override;
    void startMatch(Id codPar, std::optional<Id> codUsuCronista,
                    std::string_view kickOffUtc) override;
    void setMatchChronicler(Id codPar, std::optional<Id> codUsuCronista) override;
    void finishMatch(Id codPar, std::string_view endUtc) override;
    void setMatchScore(Id codPar, std::int64_t local, std::int64_t rival) override;
    std::vector<MatchEvent> listMatchEvents(Id codPar) override;
    std::optional<MatchEvent> findMatchEventByClientId(Id codPar,
                                                       std::string_view idCliente) override;
    Id addMatchEvent(const NewMatchEvent& event) override;
    std::vector<CallUpHistoryEntry> listCallUpHistory(Id codUsu) override;
    std::vector<PlayerAttendanceMark> listPlayerAttendance(Id codUsu, std::string_view from,
                                                           std::string_view to) override;
    std::vector<PlayerMatch> listPlayerFinishedMatches(Id codUsu, std::string_view from,
                                                       std::string_view to) override;
    std::optional<StoredMedicalFile> findMedicalFile(Id codUsu) override;
    void saveMedicalFile(Id codUsu, std::string_view sealed, Id updatedBy,
                         std::string_view at) override;
    void recordMedicalFileRead(Id codUsu, Id reader, std::string_view at) override;
    std::vector<MedicalFileRead> listMedicalFileReads(Id codUsu) override;
    // Gives the club's categories that hold all the listed players, not just some of them. The ids
    // must be distinct, because the number of matches is compared with the length of the list.
    std::vector<Id> categoriesHoldingPlayers(Id codEqu, const std::vector<Id>& players) override;
    // Returns the marks as they stood before the call, keyed by user, so a caller can compare old
    // with new. A user missing from the map had no mark that day.
    std::map<Id, std::int64_t> mergeTrainingAttendance(const TrainingAttendance& training) override;
    // One entry for each day that has at least one mark; a day without marks does not appear.
    std::vector<TrainingSummary> listTrainingSummaries(Id codCat) override;
    std::vector<TrainingAttendanceLine> listTrainingAttendance(Id codCat,
                                                               std::string_view fecha) override;
    // An empty category list in the filter means all of the club's events, not none. Cancelled
    // events are left out either way.
    std::vector<ExportedEvent> listEventsForExport(const EventExportFilter& filter) override;
    std::int64_t calendarVersion(Id codEqu) override;
    std::pair<std::int64_t, Id> matchEventsMark(Id codPar) override;
    std::optional<EventDetails> findEventDetails(Id codPar) override;
    void updateEventFields(Id codPar, const EventFields& fields) override;
    void recordEventChange(Id codPar, std::string_view accion, std::string_view campo,
                           const std::optional<std::string>& antes,
                           const std::optional<std::string>& despues, Id changedBy) override;
    std::vector<EventChange> listEventChanges(Id codPar) override;
    void cancelEvent(Id codPar, std::string_view motivo, std::string_view atUtc) override;
    bool hasAttendanceOn(Id codCat, std::string_view day) override;
    Id createReminder(const NewReminder& reminder) override;
    std::vector<Reminder> listReminders(Id codPar) override;
    std::optional<Reminder> findReminder(Id id) override;
    void deleteReminder(Id id) override;
    void rescheduleReminders(Id codPar, std::int64_t eventStart) override;
    std::vector<Reminder> claimDueReminders(std::int64_t now, std::string_view instance,
                                            std::string_view atUtc, int limit) override;
    void setReminderOutcome(Id id, std::string_view resultado) override;
    bool hasDueReminders(std::int64_t now) override;
    void saveAvailability(Id codPar, Id codUsu, std::int64_t estado, std::string_view motivo,
                          Id answeredBy) override;
    std::vector<AvailabilityLine> listEventAvailability(Id codPar, std::optional<Id> codCat,
                                                        Id codEqu) override;

    // Hands out the connection the store itself uses, so statements run on it during a transaction
    // belong to that transaction. The reference is good only while the store lives.
    SqlConnection& connection() { return db_; }
    // Where the family notices this store commits are published; none
    // (nullptr) when no one in this process waits for them.
    void publishNoticesTo(NoticeSignal* notices) { notices_ = notices; }

private:
    // Any engine other than SQLite gets the second text. Both texts must use the same placeholder
    // numbers for the same values, because the binding that follows is shared: json_each(?2) and
    // jsonb_array_elements_text(?2::jsonb) both read one JSON array bound as ?2.
    const char* forEngine(const char* sqlite, const char* postgresql) const {
        return db_.engine() == Engine::Sqlite ? sqlite : postgresql;
    }
    // Reads the key an `INSERT … RETURNING` gave and finishes the statement.
    static Id returnedId(Statement& insert) {
        // The insert must carry a RETURNING clause with the key as its first column, as this step
        // moves to the row it gives.
        insert.step();
        // Read before the statement is finished, while its row is still the current one.
        const Id id = insert.integer(0);
        insert.run();
        return id;
    }

    // A family notice of the club was stored: on PostgreSQL every instance
    // hears it when the transaction commits; this instance's waiters are
    // woken once it has committed.
    void noticesChanged(Id codEqu);

    // Declared ahead of db_, which refers to the object it owns.
    std::unique_ptr<SqlConnection> connection_;
    // Names the same connection as connection_ and spares the methods the pointer. A reference
    // cannot be pointed elsewhere, so a store keeps one connection for life.
    SqlConnection& db_;
    // Borrowed, not owned: it must outlive its use here, or be set back to nullptr first. While it
    // is null the publishing in this process is skipped, but on PostgreSQL the notification is
    // still sent.
    NoticeSignal* notices_ = nullptr;
    // Decides whether noticesChanged publishes at once or queues the id. No lock guards this flag
    // or the list below, so a store serves one thread at a time.
    bool inTransaction_ = false;
    // May hold a club more than once. It is emptied when a transaction starts, when one fails and
    // after publishing, so ids do not carry over into the next.
    std::vector<Id> committedNoticeClubs_; // of the open transaction, published on commit
};

} // namespace fulvane::store
