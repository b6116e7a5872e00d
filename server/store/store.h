#pragma once

#include "store/attendance_records.h"
#include "store/club_structure_records.h"
#include "store/event_change_records.h"
#include "store/event_notice_records.h"
#include "store/family_panel_records.h"
#include "store/match_records.h"
#include "store/finance_records.h"
#include "store/match_day_records.h"
#include "store/people_records.h"
#include "store/records.h"
#include "store/store_errors.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // A deactivated account that still has a password, so that its owner
    // can be told why they cannot log in.
    virtual std::optional<Credentials> findInactiveCredentials(std::string_view email) = 0;
    // Stores the password's hash again without its edge spaces, once the
    // owner has logged in with it; the token version stays.
    virtual void replaceLegacyPasswordHash(Id codUsu, std::string_view passHash) = 0;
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
    // The newest migration applied; reads only (the health check asks it).
    virtual int schemaVersion() = 0;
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
    // The same, leaving out the team `codEqu` itself (an edit keeps its own).
    virtual bool teamNameTakenByOther(Id codEqu, std::string_view nomEqu) = 0;
    virtual bool teamNitTakenByOther(Id codEqu, std::int64_t nitEqu) = 0;
    // New fields of an active team (an empty zone keeps the one it has);
    // false when it is unknown or archived.
    virtual bool updateClub(Id codEqu, const NewClub& club) = 0;
    // The zone the club's wall-clock times are in (the default zone for a
    // club that does not exist), and a new one for it; false when the club
    // does not exist or is archived.
    virtual std::string clubTimeZone(Id codEqu) = 0;
    virtual bool setClubTimeZone(Id codEqu, std::string_view zonaHoraria) = 0;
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
    // A cancelled event stays stored (its history, the feed's struck entry).
    virtual bool isEventCancelled(Id codPar) = 0;
    virtual std::vector<CalledUpPlayer> listCallUps(Id codPar) = 0;
    // The call-up of the match becomes exactly `players`.
    virtual void replaceCallUps(Id codPar, const std::vector<Id>& players) = 0;
    // Exactly `present` of the called-up players are marked present.
    virtual void markCallUpsPresent(Id codPar, const std::vector<Id>& present) = 0;
    // The requests waiting for the club's notices (on every instance, on
    // PostgreSQL) are woken once the transaction that stores it commits.
    virtual Id createFamilyNotice(const NewFamilyNotice& notice) = 0;

    // Events and family notices: who registers, sends and receives them.
    virtual bool isCategoryCoach(Id codCat, Id codUsu) = 0;
    // Whether the user records a live match of the category.
    virtual bool isLiveMatchChronicler(Id codCat, Id codUsu) = 0;
    // The categories of a player, or of a guardian's children.
    virtual std::vector<Id> listFamilyCategories(Id codUsu) = 0;
    // Active guardians of the category's players (none: of the whole club).
    virtual std::int64_t countNoticeRecipients(Id codEqu, std::optional<Id> codCat) = 0;
    // The notices a guardian of the club receives with an id above `afterId`,
    // at most `limit`, taken from the newest or from the oldest.
    virtual std::vector<FamilyNotice> listGuardianNotices(Id guardian, Id codEqu, Id afterId,
                                                          int limit, NoticeOrder order) = 0;
    // Categories a coach leads.
    virtual std::vector<Id> listCoachCategories(Id codUsu) = 0;
    // The user's one feed address becomes the one with this secret hash; the
    // previous one stops answering.
    virtual void replaceCalendarFeed(Id codUsu, std::string_view secretHash) = 0;
    virtual std::optional<Id> findCalendarFeedOwner(std::string_view secretHash) = 0;
    // By date, then code; cancelled events too.
    virtual std::vector<FeedEvent> listFeedEvents(const FeedScope& scope) = 0;
    // Competitions, the club's live matches and the summaries of its matches.
    // Oldest first, with the category's name and birth year.
    virtual std::vector<Competition> listClubCompetitions(Id codEqu) = 0;
    virtual std::optional<Competition> findCompetition(Id codCom) = 0;
    virtual void setCompetitionLogo(Id codCom, std::string_view fotCom) = 0;
    virtual void updateCompetitionText(Id codCom, const CompetitionText& text) = 0;
    // Events that named it keep their row without it; whether it existed.
    virtual bool deleteCompetition(Id codCom) = 0;
    // Matches of the club "EN_VIVO", earliest start first.
    virtual std::vector<MatchHeader> listLiveMatches(Id codEqu) = 0;
    // The live matches of the categories of `codUsu` or of their children,
    // and those they record as chronicler; theirs to record first.
    virtual std::vector<MatchHeader> listFamilyLiveMatches(Id codEqu, Id codUsu) = 0;
    virtual std::optional<MatchHeader> findMatch(Id codPar) = 0;
    // In the order recorded.
    virtual std::vector<MatchLogEntry> listMatchLog(Id codPar) = 0;
    // Finished matches of a category whose date falls in [from, to], by date.
    virtual std::vector<MatchHeader> listFinishedMatches(Id codCat, std::string_view from,
                                                         std::string_view to) = 0;
    // Club money, the gateway and the club's pitches and material.
    // The totals of the whole ledger and its `latest` newest movements.
    virtual ClubLedger clubLedger(Id codEqu, int latest) = 0;
    // One page of the movements that match, newest first, and how many match.
    virtual LedgerPage pageLedger(Id codEqu, const LedgerFilter& filter, int limit,
                                  std::int64_t offset) = 0;
    // Every month with movements, oldest first.
    virtual std::vector<LedgerMonth> ledgerMonths(Id codEqu) = 0;
    virtual std::vector<FinancePlayer> listFinancePlayers(Id codEqu) = 0;
    // Players of the club with at least one charge, by name.
    virtual std::vector<PlayerAccount> listPlayerAccounts(Id codEqu) = 0;
    virtual std::optional<PersonRef> findActivePersonByDocument(Id docUsu) = 0;
    virtual Id createCharge(const NewCharge& charge) = 0;
    virtual void saveGatewayCredentials(const SealedGatewayCredentials& credentials) = 0;
    virtual std::optional<SealedGatewayCredentials> findGatewayCredentials(Id codEqu) = 0;
    virtual std::vector<GuardianChild> listGuardianChildren(Id guardian) = 0;
    virtual bool isGuardianOf(Id guardian, Id player) = 0;
    // Oldest first.
    virtual std::vector<ChargeRow> listUserCharges(Id codUsu) = 0;
    virtual std::optional<ChargeRef> findCharge(Id idObligacion) = 0;
    virtual Id createPaymentAttempt(Id idObligacion, std::string_view referencia,
                                    std::int64_t monto) = 0;
    virtual std::optional<PaymentAttempt> findPaymentAttempt(std::string_view referencia) = 0;
    // The reference of the attempt that a gateway transaction already
    // settled (approved, declined or kept as a duplicate); none when new.
    virtual std::optional<std::string> settledTransactionReference(
        std::string_view transactionId) = 0;
    // The attempt approved by the gateway's transaction: the attempt, the
    // charge and one income movement, and the charge's other links void.
    // False, with nothing written, when the charge was no longer pending.
    // Within the caller's transaction.
    virtual bool approvePayment(const PaymentAttempt& attempt, std::string_view transactionId,
                                std::string_view at) = 0;
    // Money approved for a void link or a charge already paid: kept to be
    // refunded, never as income. Within the caller's transaction.
    virtual void recordDuplicatePayment(const PaymentAttempt& attempt,
                                        std::string_view transactionId, std::int64_t monto,
                                        std::string_view at) = 0;
    // The club's duplicate payments, newest first.
    virtual std::vector<DuplicatePayment> listDuplicatePayments(Id codEqu) = 0;
    virtual void declinePayment(Id paymentId, std::string_view transactionId,
                                std::string_view at) = 0;
    virtual std::vector<Pitch> listPitches(Id codEqu) = 0;
    virtual std::vector<Material> listMaterials(Id codEqu) = 0;
    virtual InfrastructureCounts infrastructureCounts(Id codEqu) = 0;
    virtual Id createPitch(const Pitch& pitch) = 0;
    virtual Id createMaterial(const Material& material) = 0;
    virtual std::optional<Material> findMaterial(Id idMaterial) = 0;
    // Adds units at hand; the units owned rise with them when they would
    // otherwise be fewer.
    virtual Material addMaterialStock(Id idMaterial, std::int64_t cantidad) = 0;
    // Takes units at hand out (lent, worn out, lost); the units owned stay.
    // The caller has checked that as many are at hand.
    virtual Material removeMaterialStock(Id idMaterial, std::int64_t cantidad) = 0;
    // Within the caller's transaction.
    virtual void recordMaterialMovement(const MaterialMovement& movement) = 0;
    // A material's entries and exits, newest first, at most `limit`.
    virtual std::vector<MaterialMovement> listMaterialMovements(Id idMaterial,
                                                                std::int64_t limit) = 0;
    // People and accounts: staff registration, profiles, public sign-ups and
    // account deletion requests.
    // Active guardians whose name contains `query` or whose document starts
    // with it (all when empty), of one club or of every club, by name.
    virtual std::vector<GuardianMatch> searchGuardians(std::optional<Id> codEqu,
                                                       std::string_view query, int limit) = 0;
    virtual std::optional<GuardianMatch> findActiveGuardianByDocument(Id docUsu) = 0;
    virtual void setUserState(Id codUsu, std::string_view estado) = 0;
    virtual void setUserPhoto(Id codUsu, std::string_view fotUsu) = 0;
    virtual void updateProfile(const ProfileChanges& changes) = 0;
    virtual void setTeamVideo(Id codEqu, std::string_view vidEqu) = 0;
    virtual std::optional<Credentials> findPendingCredentials(std::string_view email) = 0;
    virtual std::vector<SignUpRequest> listPendingSignUps(Id codEqu) = 0;
    virtual std::optional<SignUpRequest> findPendingSignUp(Id codUsu) = 0;
    // A sign-up that was never approved has nothing attached: it is removed.
    virtual void discardPendingSignUp(Id codUsu) = 0;
    virtual int countPublicFormAttempts(std::string_view subject, std::int64_t since) = 0;
    virtual void recordPublicFormAttempt(std::string_view subject, std::int64_t at) = 0;
    virtual void forgetPublicFormAttemptsBefore(std::int64_t before) = 0;
    virtual bool hasPendingDeletionRequest(Id codUsu) = 0;
    virtual Id createDeletionRequest(Id codUsu) = 0;
    // Of one club, or of every club; oldest first.
    virtual std::vector<DeletionRequest> listPendingDeletionRequests(std::optional<Id> codEqu) = 0;
    virtual std::optional<DeletionRequest> findPendingDeletionRequest(Id id) = 0;
    virtual void decideDeletionRequest(Id id, std::string_view estado, Id decidedBy,
                                       std::string_view at) = 0;
    // The account stops working at once and leaves every list; its personal
    // data are erased once `eraseAfter` has passed.
    virtual void deactivateAccount(Id codUsu, std::string_view eraseAfter) = 0;
    // Erases the personal data of deactivated accounts whose grace period
    // ended before `now`; returns the photo file names they held.
    virtual std::vector<std::string> eraseAccountsDue(std::string_view now) = 0;
    // Match day: call-up candidates, guardians, the live match and its events.
    // Players of the category with their attendances (status 1) on the days
    // from `firstDay` to `lastDay` ("yyyy-MM-dd", inclusive), by name.
    virtual std::vector<CallUpCandidate> listCallUpCandidates(Id codCat, std::string_view firstDay,
                                                              std::string_view lastDay) = 0;
    // Active guardians of the category's active players, each once, by name.
    virtual std::vector<GuardianContact> listCategoryGuardians(Id codCat) = 0;
    virtual bool isCategoryGuardian(Id codCat, Id codUsu) = 0;
    virtual bool isCalledUp(Id codPar, Id codUsu) = 0;
    virtual std::optional<MatchState> findMatchState(Id codPar) = 0;
    // The category's live match, the latest started when there are several.
    virtual std::optional<MatchState> findLiveMatchOfCategory(Id codCat) = 0;
    virtual void startMatch(Id codPar, std::optional<Id> codUsuCronista,
                            std::string_view kickOffUtc) = 0;
    virtual void setMatchChronicler(Id codPar, std::optional<Id> codUsuCronista) = 0;
    virtual void finishMatch(Id codPar, std::string_view endUtc) = 0;
    virtual void setMatchScore(Id codPar, std::int64_t local, std::int64_t rival) = 0;
    // In the order they were stored.
    virtual std::vector<MatchEvent> listMatchEvents(Id codPar) = 0;
    virtual std::optional<MatchEvent> findMatchEventByClientId(Id codPar,
                                                               std::string_view idCliente) = 0;
    virtual Id addMatchEvent(const NewMatchEvent& event) = 0;
    // Newest event first.
    virtual std::vector<CallUpHistoryEntry> listCallUpHistory(Id codUsu) = 0;

    // A player's own panel.
    // Training days of the player whose date falls in [from, to], by date.
    virtual std::vector<PlayerAttendanceMark> listPlayerAttendance(Id codUsu, std::string_view from,
                                                                   std::string_view to) = 0;
    // Finished matches of [from, to] the player was called up to, by date.
    virtual std::vector<PlayerMatch> listPlayerFinishedMatches(Id codUsu, std::string_view from,
                                                               std::string_view to) = 0;
    virtual std::optional<StoredMedicalFile> findMedicalFile(Id codUsu) = 0;
    virtual void saveMedicalFile(Id codUsu, std::string_view sealed, Id updatedBy,
                                 std::string_view at) = 0;
    virtual void recordMedicalFileRead(Id codUsu, Id reader, std::string_view at) = 0;
    // Newest first.
    virtual std::vector<MedicalFileRead> listMedicalFileReads(Id codUsu) = 0;
    // Attendance and event export.
    // Categories of the club that hold every one of `players`, by code.
    virtual std::vector<Id> categoriesHoldingPlayers(Id codEqu, const std::vector<Id>& players) = 0;
    // Each line of `training` becomes its player's line of the category's
    // day, replacing the one saved earlier that day; players it does not
    // list keep theirs. Returns each player's state of that day before the
    // save (only players who had a line).
    virtual std::map<Id, std::int64_t> mergeTrainingAttendance(
        const TrainingAttendance& training) = 0;
    // Newest day first.
    virtual std::vector<TrainingSummary> listTrainingSummaries(Id codCat) = 0;
    // By player name.
    virtual std::vector<TrainingAttendanceLine> listTrainingAttendance(Id codCat,
                                                                       std::string_view fecha) = 0;
    // By day, then pitch, then time.
    virtual std::vector<ExportedEvent> listEventsForExport(const EventExportFilter& filter) = 0;
    // Calendar feeds.
    // Raised by the database on every change a subscribed calendar of the
    // club would show; 0 before the first.
    virtual std::int64_t calendarVersion(Id codEqu) = 0;
    // Live match answers: how many events the match holds and the newest
    // one's id. Events are only ever added, so with the match's own row this
    // tells whether an answer built earlier (by any instance) still holds.
    virtual std::pair<std::int64_t, Id> matchEventsMark(Id codPar) = 0;
    // Changing, cancelling and reminding events; families' availability.
    virtual std::optional<EventDetails> findEventDetails(Id codPar) = 0;
    virtual void updateEventFields(Id codPar, const EventFields& fields) = 0;
    // The history line of one changed field, or of the cancellation.
    virtual void recordEventChange(Id codPar, std::string_view accion, std::string_view campo,
                                   const std::optional<std::string>& antes,
                                   const std::optional<std::string>& despues, Id changedBy) = 0;
    // Oldest first.
    virtual std::vector<EventChange> listEventChanges(Id codPar) = 0;
    // Kept with its reason and the moment (UTC); its unsent reminders go.
    virtual void cancelEvent(Id codPar, std::string_view motivo, std::string_view atUtc) = 0;
    // Whether attendance was saved for the category on that day ("yyyy-MM-dd").
    virtual bool hasAttendanceOn(Id codCat, std::string_view day) = 0;
    virtual Id createReminder(const NewReminder& reminder) = 0;
    // By sending time.
    virtual std::vector<Reminder> listReminders(Id codPar) = 0;
    virtual std::optional<Reminder> findReminder(Id id) = 0;
    virtual void deleteReminder(Id id) = 0;
    // Unsent reminders follow the event's new start (seconds since the epoch).
    virtual void rescheduleReminders(Id codPar, std::int64_t eventStart) = 0;
    // Marks at most `limit` unsent reminders due at `now` (of events not
    // cancelled) as sent by `instance` and returns them; a reminder another
    // instance claimed first is not returned.
    virtual std::vector<Reminder> claimDueReminders(std::int64_t now, std::string_view instance,
                                                    std::string_view atUtc, int limit) = 0;
    virtual void setReminderOutcome(Id id, std::string_view resultado) = 0;
    // Whether any unsent reminder is due at `now`: a read, so a pass with
    // nothing to send takes no write lock.
    virtual bool hasDueReminders(std::int64_t now) = 0;
    virtual void saveAvailability(Id codPar, Id codUsu, std::int64_t estado,
                                  std::string_view motivo, Id answeredBy) = 0;
    // The active players of the category (none: of the club) with their
    // answers, by name.
    virtual std::vector<AvailabilityLine> listEventAvailability(Id codPar, std::optional<Id> codCat,
                                                                Id codEqu) = 0;
};

} // namespace fulvane::store
