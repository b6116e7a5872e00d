#pragma once

#include "store/database.h"
#include "store/finance_records.h"
#include "store/people_records.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fulvane::store {

// People and their accounts: logins and the callers behind tokens, login
// and public-form brakes, profiles, guardians and their children, sign-ups
// and account deletion.
class PeopleStore : public DomainStore {
public:
    explicit PeopleStore(Database& database) : DomainStore(database) {}

    // The reference lists: roles and playing positions.
    std::vector<Role> listRoles();
    std::vector<Position> listPositions();

    // Logins and the callers behind tokens.
    std::optional<Credentials> findActiveCredentials(std::string_view email);

    // A deactivated account that still has a password, so that its owner
    // can be told why they cannot log in.
    std::optional<Credentials> findInactiveCredentials(std::string_view email);

    // Stores the password's hash again without its edge spaces, once the
    // owner has logged in with it; the token version stays.
    void replaceLegacyPasswordHash(Id codUsu, std::string_view passHash);

    std::optional<CallerRecord> findActiveCaller(Id codUsu);
    std::optional<UserProfile> findUserProfile(Id codUsu);
    std::optional<Id> findUserClub(Id codUsu);
    void setPushId(Id codUsu, std::string_view oneSignalId);

    // Failed logins, counted per scope and subject, shared by all instances.
    int countLoginFailures(std::string_view scope, std::string_view subject, std::int64_t since);
    void recordLoginFailure(std::string_view scope, std::string_view subject, std::int64_t at);
    void clearLoginFailures(std::string_view scope, std::string_view subject);
    void forgetLoginFailuresBefore(std::int64_t before);

    // Accounts, guardians and their children.
    Id createUser(const NewUser& user);
    void linkGuardian(Id guardian, Id player);
    bool documentInUse(Id docUsu);
    bool emailInUse(std::string_view email);
    std::optional<PersonRef> findActivePersonByDocument(Id docUsu);
    std::vector<GuardianChild> listGuardianChildren(Id guardian);
    bool isGuardianOf(Id guardian, Id player);

    // Active guardians whose name contains `query` or whose document starts
    // with it (all when empty), of one club or of every club, by name.
    std::vector<GuardianMatch> searchGuardians(std::optional<Id> codEqu, std::string_view query,
                                               int limit);

    std::optional<GuardianMatch> findActiveGuardianByDocument(Id docUsu);
    void setUserState(Id codUsu, std::string_view estado);
    void setUserPhoto(Id codUsu, std::string_view fotUsu);
    void updateProfile(const ProfileChanges& changes);

    // Sign-ups awaiting their club's approval, and the public form's brake.
    std::optional<Credentials> findPendingCredentials(std::string_view email);
    std::vector<SignUpRequest> listPendingSignUps(Id codEqu);
    std::optional<SignUpRequest> findPendingSignUp(Id codUsu);

    // A sign-up that was never approved has nothing attached: it is removed.
    void discardPendingSignUp(Id codUsu);

    int countPublicFormAttempts(std::string_view subject, std::int64_t since);
    void recordPublicFormAttempt(std::string_view subject, std::int64_t at);
    void forgetPublicFormAttemptsBefore(std::int64_t before);

    // Requests to delete one's account, and the deletion itself.
    bool hasPendingDeletionRequest(Id codUsu);
    Id createDeletionRequest(Id codUsu);

    // Of one club, or of every club; oldest first.
    std::vector<DeletionRequest> listPendingDeletionRequests(std::optional<Id> codEqu);

    std::optional<DeletionRequest> findPendingDeletionRequest(Id id);
    void decideDeletionRequest(Id id, std::string_view estado, Id decidedBy, std::string_view at);

    // The account stops working at once and leaves every list; its personal
    // data are erased once `eraseAfter` has passed.
    void deactivateAccount(Id codUsu, std::string_view eraseAfter);

    // Erases the personal data of deactivated accounts whose grace period
    // ended before `now`; returns the photo file names they held.
    std::vector<std::string> eraseAccountsDue(std::string_view now);
};

} // namespace fulvane::store
