/*
 * Runs the SQL on user accounts: guardian search, state and profile changes, pending sign-ups,
 * attempts at public forms, and account deletion. Queries that share a column list pair a constant
 * with a reader that takes the columns by position. Deletion passes through several methods:
 * createDeletionRequest adds a request, decideDeletionRequest stores the outcome,
 * deactivateAccount shuts the account and sets erase_after, and eraseAccountsDue blanks the
 * personal data once that time has come. Changes of state, e-mail or password raise token_version,
 * the counter by which earlier tokens are voided.
 */
#include "store/sql_store.h"

namespace fulvane::store {

namespace {

// `query` as a LIKE pattern that matches it literally.
std::string likeEscaped(std::string_view query) {
    std::string escaped;
    for (const char c : query) {
        // The backslash is escaped as well, since the queries name it as their ESCAPE character.
        // For example, 50%_a becomes 50\%\_a and matches only that very text.
        if (c == '%' || c == '_' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// The e-mail becomes an empty text when NULL, while cod_equ stays NULL for a user without a club
// and is read as an optional.
constexpr const char* kGuardianColumns =
    "SELECT cod_usu, doc_usu, nom_usu, COALESCE(ema_usu, ''), tel_usu, fot_usu, cod_equ "
    "FROM users ";

GuardianMatch readGuardian(Statement& query) {
    return {query.integer(0), query.integer(1), query.text(2),           query.text(3),
            query.text(4),    query.text(5),    query.optionalInteger(6)};
}

// A request is listed only if its user and that user's role exist. The club is joined loosely, so
// a user without one still appears, with an empty club name.
constexpr const char* kDeletionRequestColumns =
    "SELECT d.id, u.cod_usu, u.nom_usu, COALESCE(u.ema_usu, ''), u.doc_usu, u.cod_rol, "
    "       r.nom_rol, u.cod_equ, COALESCE(c.nom_equ, ''), d.created_at "
    "FROM account_deletion_requests d "
    "JOIN users u ON u.cod_usu = d.cod_usu "
    "JOIN roles r ON r.cod_rol = u.cod_rol "
    "LEFT JOIN clubs c ON c.cod_equ = u.cod_equ ";

// Index 0 is the request's own id and index 1 the user's code; the order must follow
// kDeletionRequestColumns.
DeletionRequest readDeletionRequest(Statement& query) {
    return {query.integer(0), query.integer(1), query.text(2), query.text(3),
            query.integer(4), query.integer(5), query.text(6), query.optionalInteger(7),
            query.text(8),    query.text(9)};
}

constexpr const char* kSignUpColumns =
    "SELECT cod_usu, nom_usu, doc_usu, cod_rol, fot_usu, cod_equ, created_at FROM users ";

// Takes the columns in the order of kSignUpColumns; a change to one must be made in the other.
SignUpRequest readSignUp(Statement& query) {
    return {query.integer(0), query.text(1), query.integer(2),
            query.integer(3), query.text(4), query.optionalInteger(5),
            query.text(6)};
}

} // namespace

// Finds active users of role 4 by a part of the name or the start of the document number. Without
// codEqu the NULL parameter switches the club condition off and every club is searched; an empty
// query likewise matches everyone, up to the limit.
std::vector<GuardianMatch> SqlStore::searchGuardians(std::optional<Id> codEqu,
                                                     std::string_view query, int limit) {
    // The casts give the parameters a type where PostgreSQL could not infer one, as in a bare IS
    // NULL test. The name test differs by engine because LIKE ignores the case of ASCII letters in
    // SQLite but not in PostgreSQL, which has ILIKE for that.
    auto select = db_.prepare(
        std::string(kGuardianColumns) +
        "WHERE cod_rol = 4 AND estado = 'activo' AND (CAST(?1 AS BIGINT) IS NULL OR cod_equ = ?1) "
        "  AND (CAST(?2 AS TEXT) = '' OR " +
        forEngine("nom_usu LIKE ?3 ESCAPE '\\'", "nom_usu ILIKE ?3 ESCAPE '\\'") +
        "       OR CAST(doc_usu AS TEXT) LIKE ?4 ESCAPE '\\') "
        "ORDER BY nom_usu COLLATE NOCASE, cod_usu LIMIT ?5");
    // The raw query is bound too, for the test on emptiness; the patterns use the escaped form.
    // With the query 12 they are %12% for the name and 12% for the document, so document 1234 is
    // found and 5123 is not.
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

// Matches the whole document number, unlike the search by its beginning, and passes over guardians
// who are not active.
std::optional<GuardianMatch> SqlStore::findActiveGuardianByDocument(Id docUsu) {
    auto query = db_.prepare(std::string(kGuardianColumns) +
                             "WHERE doc_usu = ? AND cod_rol = 4 AND estado = 'activo'");
    query.bind(1, docUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return readGuardian(query);
}

// Setting the state an account already has adds 0 to token_version and leaves its tokens valid;
// going from activo to inactivo adds 1. The CASE can compare with the old state although the same
// statement assigns the new one, because SQL evaluates the right-hand sides on the row as it was.
void SqlStore::setUserState(Id codUsu, std::string_view estado) {
    // A change of state voids the tokens issued before it: one of a
    // deactivated account must not come back with a reactivation.
    db_.prepare("UPDATE users SET token_version = token_version + "
                "CASE WHEN estado = ?1 THEN 0 ELSE 1 END, estado = ?1 WHERE cod_usu = ?2")
        .bindAll(estado, codUsu)
        .run();
}

void SqlStore::setUserPhoto(Id codUsu, std::string_view fotUsu) {
    db_.prepare("UPDATE users SET fot_usu = ? WHERE cod_usu = ?")
        .bind(1, fotUsu)
        .bind(2, codUsu)
        .run();
}

// An unset field is bound as NULL, and COALESCE then keeps the stored value, so this method cannot
// clear a field to NULL. With only nomUsu set, token_version stays as it is. With emaUsu set it
// rises by 1, even if the address equals the stored one, since the CASE looks at presence and not
// at difference. pass_edge_spaces is reset to 0 only along with a new password.
void SqlStore::updateProfile(const ProfileChanges& changes) {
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

void SqlStore::setTeamVideo(Id codEqu, std::string_view vidEqu) {
    db_.prepare("UPDATE clubs SET vid_equ = ? WHERE cod_equ = ?")
        .bind(1, vidEqu)
        .bind(2, codEqu)
        .run();
}

// Covers accounts still waiting for approval. One without a password hash counts as not found, so
// the returned hash is never a NULL read as text.
std::optional<Credentials> SqlStore::findPendingCredentials(std::string_view email) {
    auto query =
        db_.prepare("SELECT cod_usu, pass_hash FROM users "
                    "WHERE ema_usu = ? AND estado = 'pendiente' AND pass_hash IS NOT NULL");
    query.bind(1, email);
    if (!query.step()) {
        return std::nullopt;
    }
    return Credentials{query.integer(0), query.text(1)};
}

// Oldest first, with the user's code deciding between equal times.
std::vector<SignUpRequest> SqlStore::listPendingSignUps(Id codEqu) {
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

std::optional<SignUpRequest> SqlStore::findPendingSignUp(Id codUsu) {
    auto query =
        db_.prepare(std::string(kSignUpColumns) + "WHERE cod_usu = ? AND estado = 'pendiente'");
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return readSignUp(query);
}

// The state is part of the condition, so an account that has left pendiente in the meantime is not
// deleted.
void SqlStore::discardPendingSignUp(Id codUsu) {
    db_.prepare("DELETE FROM users WHERE cod_usu = ? AND estado = 'pendiente'")
        .bind(1, codUsu)
        .run();
}

// An attempt made exactly at since is counted. The value must be in the same unit as the times
// given to recordPublicFormAttempt.
int SqlStore::countPublicFormAttempts(std::string_view subject, std::int64_t since) {
    auto query = db_.prepare(
        "SELECT COUNT(*) FROM public_form_attempts WHERE subject = ? AND attempt_at >= ?");
    query.bind(1, subject).bind(2, since);
    // COUNT(*) yields one row even when nothing matches, so the result of the step needs no check.
    query.step();
    return static_cast<int>(query.integer(0));
}

void SqlStore::recordPublicFormAttempt(std::string_view subject, std::int64_t at) {
    db_.prepare("INSERT INTO public_form_attempts (subject, attempt_at) VALUES (?, ?)")
        .bind(1, subject)
        .bind(2, at)
        .run();
}

// The bound itself is kept: with before equal to the since of a count, no attempt that the count
// includes is removed.
void SqlStore::forgetPublicFormAttemptsBefore(std::int64_t before) {
    db_.prepare("DELETE FROM public_form_attempts WHERE attempt_at < ?").bind(1, before).run();
}

bool SqlStore::hasPendingDeletionRequest(Id codUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM account_deletion_requests "
                             "WHERE cod_usu = ? AND estado = 'pendiente')");
    query.bind(1, codUsu);
    query.step();
    return query.integer(0) != 0;
}

// Only the user is given; the other columns take the table's defaults. Nothing here looks for an
// earlier request, which is what hasPendingDeletionRequest can tell.
Id SqlStore::createDeletionRequest(Id codUsu) {
    auto insert =
        db_.prepare("INSERT INTO account_deletion_requests (cod_usu) VALUES (?) RETURNING id");
    insert.bind(1, codUsu);
    return returnedId(insert);
}

// Without codEqu the requests of all clubs are listed. Requests of accounts that are no longer
// active are left out, whereas findPendingDeletionRequest does not look at the account's state.
std::vector<DeletionRequest> SqlStore::listPendingDeletionRequests(std::optional<Id> codEqu) {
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

std::optional<DeletionRequest> SqlStore::findPendingDeletionRequest(Id id) {
    auto query = db_.prepare(std::string(kDeletionRequestColumns) +
                             "WHERE d.id = ? AND d.estado = 'pendiente'");
    query.bind(1, id);
    if (!query.step()) {
        return std::nullopt;
    }
    return readDeletionRequest(query);
}

// The row is found by its id alone, whatever its present state, so a caller that must not decide
// twice has to look up the pending request first.
void SqlStore::decideDeletionRequest(Id id, std::string_view estado, Id decidedBy,
                                     std::string_view at) {
    db_.prepare("UPDATE account_deletion_requests SET estado = ?, decided_by = ?, decided_at = ? "
                "WHERE id = ?")
        .bindAll(estado, decidedBy, at, id)
        .run();
}

// Raising token_version voids the tokens in use, and clearing onesignal_id drops the stored id for
// push messages. The personal data stays until eraseAccountsDue finds erase_after reached.
void SqlStore::deactivateAccount(Id codUsu, std::string_view eraseAfter) {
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

// Returns the photo values of the erased accounts, collected before the update blanks them, since
// they cannot be read from the database afterwards. The value of now must have the same form as
// the eraseAfter given to deactivateAccount, because the two are compared.
std::vector<std::string> SqlStore::eraseAccountsDue(std::string_view now) {
    std::vector<Id> accounts;
    std::vector<std::string> photos;
    {
        // The accounts are gathered in a scope of their own, so the SELECT is closed before the
        // loop below changes the rows it was reading.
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
    // Account 57, for instance, gets the document number -57. Clearing erase_after takes the
    // account out of the next run's selection, while its state stays inactivo.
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
        // The account may be a guardian or a player, so the first statement uses the one bound
        // code on both sides of the link.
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
