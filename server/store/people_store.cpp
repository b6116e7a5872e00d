/*
 * Runs the SQL behind user accounts and turns result rows into record structs by column position.
 * The value of users.estado decides which lookups see an account: 'pendiente' for sign-ups,
 * 'activo' for logins and callers, 'inactivo' for accounts waiting to be erased.
 * users.token_version is the shared means of voiding tokens: setUserState, updateProfile and
 * deactivateAccount raise it, and findActiveCaller hands it out for comparison. Deletion runs in
 * steps, from a request through a decision and deactivateAccount, which sets erase_after, to
 * eraseAccountsDue, which acts on that date. No method here opens a transaction, so steps that
 * belong together need one around the calls.
 */
#include "store/people_store.h"

namespace fulvane::store {

namespace {

// The users of an archived club can no longer log in, and the tokens they
// hold stop working at once, as for a deactivated user.
constexpr std::string_view kClubNotArchived =
    "NOT EXISTS (SELECT 1 FROM clubs a WHERE a.cod_equ = users.cod_equ "
    "AND a.archived_at IS NOT NULL)";

// `query` as a LIKE pattern that matches it literally.
std::string likeEscaped(std::string_view query) {
    std::string escaped;
    for (const char c : query) {
        // The backslash is escaped too, since the queries name it as their ESCAPE character. For
        // example, 50%_a becomes 50\%\_a, which matches only that text.
        if (c == '%' || c == '_' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// The column order is a contract with readGuardian, and the trailing space lets a WHERE clause be
// appended directly. A missing e-mail is read as an empty text.
constexpr const char* kGuardianColumns =
    "SELECT cod_usu, doc_usu, nom_usu, COALESCE(ema_usu, ''), tel_usu, fot_usu, cod_equ "
    "FROM users ";

// Fills GuardianMatch by position, so the select list, these indexes and the struct's fields must
// change together. cod_usu and doc_usu are both Id, so swapping them would still compile.
GuardianMatch readGuardian(Statement& query) {
    return {query.integer(0), query.integer(1), query.text(2),           query.text(3),
            query.text(4),    query.text(5),    query.optionalInteger(6)};
}

// The LEFT JOIN keeps requests from users without a club, whose club name then reads as an empty
// text. The user and the role are inner joins, so a request lacking either row would drop out of
// the result.
constexpr const char* kDeletionRequestColumns =
    "SELECT d.id, u.cod_usu, u.nom_usu, COALESCE(u.ema_usu, ''), u.doc_usu, u.cod_rol, "
    "       r.nom_rol, u.cod_equ, COALESCE(c.nom_equ, ''), d.created_at "
    "FROM account_deletion_requests d "
    "JOIN users u ON u.cod_usu = d.cod_usu "
    "JOIN roles r ON r.cod_rol = u.cod_rol "
    "LEFT JOIN clubs c ON c.cod_equ = u.cod_equ ";

// Indexes 0 to 9 follow kDeletionRequestColumns and the field order of DeletionRequest. Index 0 is
// the request's id and index 1 the account's code, two values of the same type that are easy to
// mix up.
DeletionRequest readDeletionRequest(Statement& query) {
    return {query.integer(0), query.integer(1), query.text(2), query.text(3),
            query.integer(4), query.integer(5), query.text(6), query.optionalInteger(7),
            query.text(8),    query.text(9)};
}

// Shared by the list and the single lookup of sign-ups, each of which appends its own WHERE;
// readSignUp depends on this order.
constexpr const char* kSignUpColumns =
    "SELECT cod_usu, nom_usu, doc_usu, cod_rol, fot_usu, cod_equ, created_at FROM users ";

SignUpRequest readSignUp(Statement& query) {
    return {query.integer(0), query.text(1), query.integer(2),
            query.integer(3), query.text(4), query.optionalInteger(5),
            query.text(6)};
}

} // namespace

std::vector<Role> PeopleStore::listRoles() {
    auto query = db_.prepare("SELECT cod_rol, nom_rol FROM roles ORDER BY cod_rol");
    std::vector<Role> roles;
    while (query.step()) {
        roles.push_back({query.integer(0), query.text(1)});
    }
    return roles;
}

std::vector<Position> PeopleStore::listPositions() {
    auto query = db_.prepare("SELECT cod_pos, nom_pos FROM positions ORDER BY cod_pos");
    std::vector<Position> positions;
    while (query.step()) {
        positions.push_back({query.integer(0), query.text(1)});
    }
    return positions;
}

// kClubNotArchived names the table as users, so this query must not give it an alias. A user
// without a club passes that condition, because a null cod_equ equals no club's code. The last
// value read is the flag that replaceLegacyPasswordHash sets back to 0.
std::optional<Credentials> PeopleStore::findActiveCredentials(std::string_view email) {
    auto query = db_.prepare("SELECT cod_usu, pass_hash, token_version, pass_edge_spaces "
                             "FROM users "
                             "WHERE ema_usu = ? AND estado = 'activo' AND pass_hash IS NOT NULL "
                             "  AND " +
                             std::string(kClubNotArchived));
    query.bind(1, email);
    if (!query.step()) {
        return std::nullopt;
    }
    return Credentials{query.integer(0), query.text(1), query.integer(2), query.integer(3) != 0};
}

// Does not look at the club: an active user of an archived club is found neither here nor by
// findActiveCredentials. An erased account is not found either, as its e-mail and hash have been
// set to null.
std::optional<Credentials> PeopleStore::findInactiveCredentials(std::string_view email) {
    auto query = db_.prepare("SELECT cod_usu, pass_hash, token_version, pass_edge_spaces "
                             "FROM users WHERE ema_usu = ? AND pass_hash IS NOT NULL "
                             "  AND estado = 'inactivo'");
    query.bind(1, email);
    if (!query.step()) {
        return std::nullopt;
    }
    return Credentials{query.integer(0), query.text(1), query.integer(2), query.integer(3) != 0};
}

// The hash and its flag change in one statement, so a reader can't see the new hash paired with
// the old flag.
void PeopleStore::replaceLegacyPasswordHash(Id codUsu, std::string_view passHash) {
    db_.prepare("UPDATE users SET pass_hash = ?, pass_edge_spaces = 0 WHERE cod_usu = ?")
        .bindAll(passHash, codUsu)
        .run();
}

// The version is returned, not checked: whoever holds the token has to compare it with the one the
// token carries. An empty result covers an unknown code, an account that isn't active and an
// archived club alike.
std::optional<CallerRecord> PeopleStore::findActiveCaller(Id codUsu) {
    // The token check's one read: by primary key, version included.
    auto query = db_.prepare("SELECT cod_usu, cod_rol, cod_equ, token_version FROM users "
                             "WHERE cod_usu = ? AND estado = 'activo' AND " +
                             std::string(kClubNotArchived));
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return CallerRecord{query.integer(0), query.integer(1), query.optionalInteger(2),
                        query.integer(3)};
}

// Applies no state filter, so inactive and pending users have a profile too. Club and position are
// optional and their names read as empty texts when absent.
std::optional<UserProfile> PeopleStore::findUserProfile(Id codUsu) {
    auto query = db_.prepare(
        "SELECT u.cod_usu, u.doc_usu, u.nom_usu, COALESCE(u.ema_usu, ''), u.fec_nac_usu, "
        "       u.cod_rol, r.nom_rol, u.cod_equ, COALESCE(c.nom_equ, ''), u.fot_usu, "
        "       u.cod_pos, COALESCE(p.nom_pos, ''), u.goles, COALESCE(c.vid_equ, '') "
        "FROM users u "
        "JOIN roles r ON r.cod_rol = u.cod_rol "
        "LEFT JOIN clubs c ON c.cod_equ = u.cod_equ "
        "LEFT JOIN positions p ON p.cod_pos = u.cod_pos "
        "WHERE u.cod_usu = ?");
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    // The values are positional, and the {} holds the place of the categories, which the second
    // query fills. Because of it, the final field comes from column 13 although it is the
    // fifteenth in the list.
    UserProfile profile{query.integer(0),
                        query.integer(1),
                        query.text(2),
                        query.text(3),
                        query.text(4),
                        query.integer(5),
                        query.text(6),
                        query.optionalInteger(7),
                        query.text(8),
                        query.text(9),
                        query.optionalInteger(10),
                        query.text(11),
                        query.integer(12),
                        {},
                        query.text(13)};

    // A person can be a player and a coach of the same category; UNION, unlike UNION ALL, lists
    // that category once. Repeating ?1 lets one bind serve both halves.
    auto categories = db_.prepare("SELECT cod_cat FROM category_players WHERE cod_usu = ?1 "
                                  "UNION SELECT cod_cat FROM category_coaches WHERE cod_usu = ?1 "
                                  "ORDER BY 1");
    categories.bind(1, codUsu);
    while (categories.step()) {
        profile.categorias.push_back(categories.integer(0));
    }
    return profile;
}

// An empty result means either that the user doesn't exist or that the user has no club; callers
// can't tell the two apart.
std::optional<Id> PeopleStore::findUserClub(Id codUsu) {
    auto query = db_.prepare("SELECT cod_equ FROM users WHERE cod_usu = ?");
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.optionalInteger(0);
}

void PeopleStore::setPushId(Id codUsu, std::string_view oneSignalId) {
    db_.prepare("UPDATE users SET onesignal_id = ? WHERE cod_usu = ?")
        .bind(1, oneSignalId)
        .bind(2, codUsu)
        .run();
}

// The lower bound is inclusive: with since = 1000, a failure at 1000 counts and one at 999
// doesn't. COUNT yields a row even when nothing matches, so the result of step() needs no check.
int PeopleStore::countLoginFailures(std::string_view scope, std::string_view subject,
                                    std::int64_t since) {
    auto query = db_.prepare("SELECT COUNT(*) FROM login_failures "
                             "WHERE scope = ? AND subject = ? AND failed_at >= ?");
    query.bind(1, scope).bind(2, subject).bind(3, since);
    query.step();
    return static_cast<int>(query.integer(0));
}

// Adds one row per failure, since countLoginFailures counts rows; `at` must use the same unit and
// origin as `since` and `before`.
void PeopleStore::recordLoginFailure(std::string_view scope, std::string_view subject,
                                     std::int64_t at) {
    db_.prepare("INSERT INTO login_failures (scope, subject, failed_at) VALUES (?, ?, ?)")
        .bindAll(scope, subject, at)
        .run();
}

// Both values must match, so clearing a subject in one scope leaves its failures in another scope
// counted.
void PeopleStore::clearLoginFailures(std::string_view scope, std::string_view subject) {
    db_.prepare("DELETE FROM login_failures WHERE scope = ? AND subject = ?")
        .bind(1, scope)
        .bind(2, subject)
        .run();
}

// The bound is exclusive, the counterpart of the inclusive one in countLoginFailures: forgetting
// before 1000 keeps a failure at 1000. A cutoff later than the start of a window still being
// counted would lower that count.
void PeopleStore::forgetLoginFailuresBefore(std::int64_t before) {
    db_.prepare("DELETE FROM login_failures WHERE failed_at < ?").bind(1, before).run();
}

// The ten bound values follow the column list in order. estado isn't among them, so a new row
// starts in the state the table's default gives, and another state needs a later setUserState.
Id PeopleStore::createUser(const NewUser& user) {
    auto insert =
        db_.prepare("INSERT INTO users (doc_usu, nom_usu, ema_usu, pass_hash, cod_rol, cod_equ, "
                    "fec_nac_usu, tel_usu, cod_pos, dorsal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                    "RETURNING cod_usu");
    insert.bindAll(user.docUsu, user.nomUsu, user.emaUsu, user.passHash, user.codRol, user.codEqu,
                   user.fecNacUsu, user.telUsu, user.codPos, user.dorsal);
    return returnedId(insert);
}

// Linking a pair that conflicts with a stored one is silently skipped, so repeating the call does
// no harm.
void PeopleStore::linkGuardian(Id guardian, Id player) {
    db_.prepare("INSERT INTO guardians (cod_acudiente, cod_jugador) VALUES (?, ?) "
                "ON CONFLICT DO NOTHING")
        .bind(1, guardian)
        .bind(2, player)
        .run();
}

// Counts accounts in whatever state, inactive and pending included. The number becomes free once
// eraseAccountsDue has replaced it with the negated code.
bool PeopleStore::documentInUse(Id docUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM users WHERE doc_usu = ?)");
    query.bind(1, docUsu);
    query.step();
    return query.integer(0) != 0;
}

// As with documents, the state is ignored: a deactivated account keeps its e-mail taken until
// erasure sets it to null.
bool PeopleStore::emailInUse(std::string_view email) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM users WHERE ema_usu = ?)");
    query.bind(1, email);
    query.step();
    return query.integer(0) != 0;
}

// Accepts people of whatever role; findActiveGuardianByDocument is the variant that also filters
// on the role.
std::optional<PersonRef> PeopleStore::findActivePersonByDocument(Id docUsu) {
    auto query = db_.prepare(
        "SELECT cod_usu, cod_rol, cod_equ FROM users WHERE doc_usu = ? AND estado = 'activo'");
    query.bind(1, docUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return PersonRef{query.integer(0), query.integer(1), query.optionalInteger(2)};
}

// Returns one row per active child, because category and debt come from subqueries rather than
// joins, which would multiply rows. The category is the one with the highest ano_cat, ties going
// to the lowest code, and is absent for a child without one. The debt adds up pending charges
// only: pending 40 and 25 beside a settled 30 give 65, and no charges give 0. The cast to BIGINT
// keeps the sum an integer on PostgreSQL, where SUM over bigint is numeric.
std::vector<GuardianChild> PeopleStore::listGuardianChildren(Id guardian) {
    auto query = db_.prepare(
        "SELECT u.cod_usu, u.nom_usu, u.doc_usu, COALESCE(e.nom_equ, ''), "
        "       (SELECT c.nom_cat FROM category_players cp "
        "        JOIN categories c ON c.cod_cat = cp.cod_cat "
        "        WHERE cp.cod_usu = u.cod_usu ORDER BY c.ano_cat DESC, c.cod_cat LIMIT 1), "
        "       CAST(COALESCE((SELECT SUM(ch.monto) FROM charges ch "
        "                      WHERE ch.cod_usu = u.cod_usu AND ch.estado = 'pendiente'), 0) "
        "            AS BIGINT) "
        "FROM guardians g "
        "JOIN users u ON u.cod_usu = g.cod_jugador "
        "LEFT JOIN clubs e ON e.cod_equ = u.cod_equ "
        "WHERE g.cod_acudiente = ? AND u.estado = 'activo' "
        "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bind(1, guardian);
    std::vector<GuardianChild> children;
    while (query.step()) {
        children.push_back({query.integer(0), query.text(1), query.integer(2), query.text(3),
                            query.optionalText(4), query.integer(5)});
    }
    return children;
}

// Tests the link alone and not the state of either account.
bool PeopleStore::isGuardianOf(Id guardian, Id player) {
    auto query = db_.prepare("SELECT 1 FROM guardians WHERE cod_acudiente = ? AND cod_jugador = ?");
    query.bind(1, guardian).bind(2, player);
    return query.step();
}

// The parentheses around the OR group keep the role, state and club conditions in force for each
// alternative. A null club lifts the club condition, and the casts give PostgreSQL a type for
// parameters it couldn't infer from IS NULL. ILIKE is needed there because its LIKE is
// case-sensitive, whereas SQLite's ignores ASCII case by default.
std::vector<GuardianMatch> PeopleStore::searchGuardians(std::optional<Id> codEqu,
                                                        std::string_view query, int limit) {
    auto select = db_.prepare(
        std::string(kGuardianColumns) +
        "WHERE cod_rol = 4 AND estado = 'activo' AND (CAST(?1 AS BIGINT) IS NULL OR cod_equ = ?1) "
        "  AND (CAST(?2 AS TEXT) = '' OR " +
        forEngine("nom_usu LIKE ?3 ESCAPE '\\'", "nom_usu ILIKE ?3 ESCAPE '\\'") +
        "       OR CAST(doc_usu AS TEXT) LIKE ?4 ESCAPE '\\') "
        "ORDER BY nom_usu COLLATE NOCASE, cod_usu LIMIT ?5");
    // The wildcards are added after escaping so that they keep their meaning. A query of 10_ gives
    // %10\_% for the name and 10\_% for the document, while the raw query is bound as ?2 for the
    // empty test.
    const std::string pattern = likeEscaped(query);
    const std::string inName = "%" + pattern + "%";
    const std::string documentStart = pattern + "%";
    select.bind(1, codEqu)
        .bind(2, query)
        .bind(3, inName)
        .bind(4, documentStart)
        .bind(5, std::int64_t{limit});
    std::vector<GuardianMatch> guardians;
    while (select.step()) {
        guardians.push_back(readGuardian(select));
    }
    return guardians;
}

std::optional<GuardianMatch> PeopleStore::findActiveGuardianByDocument(Id docUsu) {
    auto query = db_.prepare(std::string(kGuardianColumns) +
                             "WHERE doc_usu = ? AND cod_rol = 4 AND estado = 'activo'");
    query.bind(1, docUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return readGuardian(query);
}

// Both expressions read the row as it was before the update, so the CASE compares the old state
// with the new one. Going from 'activo' to 'inactivo' turns version 3 into 4; setting 'inactivo'
// again leaves it at 4.
void PeopleStore::setUserState(Id codUsu, std::string_view estado) {
    // A change of state voids the tokens issued before it: one of a
    // deactivated account must not come back with a reactivation.
    db_.prepare("UPDATE users SET token_version = token_version + "
                "CASE WHEN estado = ?1 THEN 0 ELSE 1 END, estado = ?1 WHERE cod_usu = ?2")
        .bindAll(estado, codUsu)
        .run();
}

void PeopleStore::setUserPhoto(Id codUsu, std::string_view fotUsu) {
    db_.prepare("UPDATE users SET fot_usu = ? WHERE cod_usu = ?")
        .bind(1, fotUsu)
        .bind(2, codUsu)
        .run();
}

// What counts is whether a value is present, not whether it differs: passing the stored e-mail
// again still raises the version, while a new name alone doesn't. COALESCE can't set a column to
// null, so this method can't remove an e-mail or a password. The bound values must stay in the
// order ?1 to ?5.
void PeopleStore::updateProfile(const ProfileChanges& changes) {
    // One statement: a value left out keeps the stored one. A new e-mail or
    // password voids every token issued before it; a new password is stored
    // trimmed.
    db_.prepare("UPDATE users SET "
                "token_version = token_version + "
                "  CASE WHEN CAST(?1 AS TEXT) IS NULL AND CAST(?2 AS TEXT) IS NULL THEN 0 "
                "  ELSE 1 END, "
                "pass_edge_spaces = CASE WHEN CAST(?2 AS TEXT) IS NULL THEN pass_edge_spaces "
                "  ELSE 0 END, "
                "ema_usu = COALESCE(?1, ema_usu), pass_hash = COALESCE(?2, pass_hash), "
                "nom_usu = COALESCE(?3, nom_usu), fec_nac_usu = COALESCE(?4, fec_nac_usu) "
                "WHERE cod_usu = ?5")
        .bindAll(changes.emaUsu, changes.passHash, changes.nomUsu, changes.fecNacUsu,
                 changes.codUsu)
        .run();
}

// Reads only the code and the hash; the remaining fields of Credentials keep their defaults, so
// the token version and the edge-space flag aren't the stored ones.
std::optional<Credentials> PeopleStore::findPendingCredentials(std::string_view email) {
    auto query =
        db_.prepare("SELECT cod_usu, pass_hash FROM users "
                    "WHERE ema_usu = ? AND estado = 'pendiente' AND pass_hash IS NOT NULL");
    query.bind(1, email);
    if (!query.step()) {
        return std::nullopt;
    }
    return Credentials{query.integer(0), query.text(1)};
}

// Oldest first, with the code breaking ties so that the order is stable.
std::vector<SignUpRequest> PeopleStore::listPendingSignUps(Id codEqu) {
    auto query =
        db_.prepare(std::string(kSignUpColumns) +
                    "WHERE cod_equ = ? AND estado = 'pendiente' ORDER BY created_at, cod_usu");
    query.bind(1, codEqu);
    std::vector<SignUpRequest> requests;
    while (query.step()) {
        requests.push_back(readSignUp(query));
    }
    return requests;
}

std::optional<SignUpRequest> PeopleStore::findPendingSignUp(Id codUsu) {
    auto query =
        db_.prepare(std::string(kSignUpColumns) + "WHERE cod_usu = ? AND estado = 'pendiente'");
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return readSignUp(query);
}

// The state condition is the guard: if the sign-up has left 'pendiente' in the meantime, nothing
// is deleted.
void PeopleStore::discardPendingSignUp(Id codUsu) {
    db_.prepare("DELETE FROM users WHERE cod_usu = ? AND estado = 'pendiente'")
        .bind(1, codUsu)
        .run();
}

// Works like countLoginFailures, with an inclusive lower bound but without a scope, so a subject
// has a single count.
int PeopleStore::countPublicFormAttempts(std::string_view subject, std::int64_t since) {
    auto query = db_.prepare(
        "SELECT COUNT(*) FROM public_form_attempts WHERE subject = ? AND attempt_at >= ?");
    query.bind(1, subject).bind(2, since);
    query.step();
    return static_cast<int>(query.integer(0));
}

void PeopleStore::recordPublicFormAttempt(std::string_view subject, std::int64_t at) {
    db_.prepare("INSERT INTO public_form_attempts (subject, attempt_at) VALUES (?, ?)")
        .bind(1, subject)
        .bind(2, at)
        .run();
}

void PeopleStore::forgetPublicFormAttemptsBefore(std::int64_t before) {
    db_.prepare("DELETE FROM public_form_attempts WHERE attempt_at < ?").bind(1, before).run();
}

bool PeopleStore::hasPendingDeletionRequest(Id codUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM account_deletion_requests "
                             "WHERE cod_usu = ? AND estado = 'pendiente')");
    query.bind(1, codUsu);
    query.step();
    return query.integer(0) != 0;
}

// Inserts without looking for an open request; hasPendingDeletionRequest answers that beforehand.
Id PeopleStore::createDeletionRequest(Id codUsu) {
    auto insert =
        db_.prepare("INSERT INTO account_deletion_requests (cod_usu) VALUES (?) RETURNING id");
    insert.bind(1, codUsu);
    return returnedId(insert);
}

// Also requires the account to be active, which findPendingDeletionRequest does not. A null club
// lists the requests of every club, including those of users without one.
std::vector<DeletionRequest> PeopleStore::listPendingDeletionRequests(std::optional<Id> codEqu) {
    auto query = db_.prepare(
        std::string(kDeletionRequestColumns) +
        "WHERE d.estado = 'pendiente' AND u.estado = 'activo' "
        "  AND (CAST(?1 AS BIGINT) IS NULL OR u.cod_equ = ?1) ORDER BY d.created_at, d.id");
    query.bind(1, codEqu);
    std::vector<DeletionRequest> requests;
    while (query.step()) {
        requests.push_back(readDeletionRequest(query));
    }
    return requests;
}

std::optional<DeletionRequest> PeopleStore::findPendingDeletionRequest(Id id) {
    auto query = db_.prepare(std::string(kDeletionRequestColumns) +
                             "WHERE d.id = ? AND d.estado = 'pendiente'");
    query.bind(1, id);
    if (!query.step()) {
        return std::nullopt;
    }
    return readDeletionRequest(query);
}

// Records the decision only; the account itself changes through deactivateAccount.
void PeopleStore::decideDeletionRequest(Id id, std::string_view estado, Id decidedBy,
                                        std::string_view at) {
    db_.prepare("UPDATE account_deletion_requests SET estado = ?, decided_by = ?, decided_at = ? "
                "WHERE id = ?")
        .bindAll(estado, decidedBy, at, id)
        .run();
}

// Raises the version unconditionally, unlike setUserState, and drops the push id along with it.
// Both updates need the same transaction, or a failure between them would leave an inactive
// account with pending requests. `eraseAfter` must be in the format that eraseAccountsDue receives
// as `now`, since the two are compared.
void PeopleStore::deactivateAccount(Id codUsu, std::string_view eraseAfter) {
    db_.prepare("UPDATE users SET estado = 'inactivo', erase_after = ?, onesignal_id = NULL, "
                "token_version = token_version + 1 WHERE cod_usu = ?")
        .bind(1, eraseAfter)
        .bind(2, codUsu)
        .run();
    // Other pending requests of the same account are settled by this one.
    db_.prepare("UPDATE account_deletion_requests SET estado = 'aprobada' "
                "WHERE cod_usu = ? AND estado = 'pendiente'")
        .bind(1, codUsu)
        .run();
}

// An account whose erase_after equals `now` is already due. The update empties fot_usu, so the
// returned names are what the caller has left to find the photo files by. Setting erase_after to
// null takes the account out of later runs, which makes repeating the call harmless.
std::vector<std::string> PeopleStore::eraseAccountsDue(std::string_view now) {
    std::vector<Id> accounts;
    std::vector<std::string> photos;
    {
        // The accounts are collected first and the block closes the query, so the updates below
        // don't change rows that are still being read.
        auto due = db_.prepare("SELECT cod_usu, fot_usu FROM users "
                               "WHERE estado = 'inactivo' AND erase_after IS NOT NULL "
                               "  AND erase_after <= ?");
        due.bind(1, now);
        while (due.step()) {
            accounts.push_back(due.integer(0));
            if (!due.text(1).empty()) {
                photos.push_back(due.text(1));
            }
        }
    }
    for (const Id codUsu : accounts) {
        // What the club's accounts need stays (charges, payments, match
        // records point at the code); the person behind it is gone. The
        // document becomes the negated code: unique, and never a real one.
        db_.prepare("UPDATE users SET doc_usu = -cod_usu, nom_usu = 'Usuario eliminado', "
                    "ema_usu = NULL, pass_hash = NULL, fec_nac_usu = '', tel_usu = '', "
                    "fot_usu = '', cod_pos = NULL, dorsal = NULL, onesignal_id = NULL, "
                    "erase_after = NULL WHERE cod_usu = ?")
            .bind(1, codUsu)
            .run();
        // Links are removed in both directions, as guardian and as player; ?1 appears twice in the
        // first statement so that one bind suits all three.
        for (const char* link :
             {"DELETE FROM guardians WHERE cod_acudiente = ?1 OR cod_jugador = ?1",
              "DELETE FROM category_players WHERE cod_usu = ?1",
              "DELETE FROM category_coaches WHERE cod_usu = ?1"}) {
            db_.prepare(link).bind(1, codUsu).run();
        }
    }
    return photos;
}

} // namespace fulvane::store
