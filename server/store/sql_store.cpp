/*
 * Runs transactions on the store's connection and holds the queries for sign-in, profiles, login
 * failures and the creation of clubs, users, categories, competitions and events. A method
 * prepares a statement, binds values by position, then steps over the rows into plain structs or
 * runs the write. The transaction and notice code share a flag and a list of club ids: ids noted
 * during the work wait in the list until the commit has succeeded, and are then published in this
 * process. A lookup that finds no row gives an empty optional, and a creating method returns the
 * key the database assigned.
 */
#include "store/sql_store.h"

#include "store/notice_signal.h"
#include "store/postgresql/pg_notice_signal.h"

namespace fulvane::store {

namespace {

// The users of an archived club can no longer log in, and the tokens they
// hold stop working at once, as for a deactivated user.
constexpr std::string_view kClubNotArchived =
    "NOT EXISTS (SELECT 1 FROM clubs a WHERE a.cod_equ = users.cod_equ "
    "AND a.archived_at IS NOT NULL)";

} // namespace

// Whatever work or the commit throws undoes the transaction and reaches the caller unchanged.
// Calls must not nest: an inner call would empty the list and lower the flag that the outer one
// still needs.
void SqlStore::inTransaction(const std::function<void()>& work) {
    db_.beginWrite();
    // Raised after beginWrite, so a begin that throws leaves the flag down and needs no undoing.
    inTransaction_ = true;
    committedNoticeClubs_.clear();
    try {
        work();
        // Inside the try, so a failed commit drops the waiting ids just as failed work does.
        db_.commit();
    } catch (...) {
        // The store's own state is put back before the rollback, so it is right even if the
        // rollback throws.
        inTransaction_ = false;
        committedNoticeClubs_.clear();
        db_.rollbackIfOpen();
        throw;
    }
    inTransaction_ = false;
    // Only now: a waiter woken earlier could read before the commit and
    // find nothing, and one woken for a rolled-back notice would wake for
    // nothing.
    if (notices_ != nullptr) {
        // Ids go out in the order they were stored, repeats included: notices for clubs 4, 9 and 4
        // publish 4, 9, 4.
        for (const Id codEqu : committedNoticeClubs_) {
            notices_->publish(codEqu);
        }
    }
    committedNoticeClubs_.clear();
}

void SqlStore::noticesChanged(Id codEqu) {
    // Sent on the store's own connection, which makes it part of the open transaction. The payload
    // is text, so club 12 travels as "12".
    if (db_.engine() == Engine::Postgresql) {
        // Delivered by PostgreSQL at the commit, and never on a rollback.
        db_.prepare("SELECT pg_notify(?, ?)").bindAll(kNoticeChannel, std::to_string(codEqu)).run();
    }
    if (inTransaction_) {
        committedNoticeClubs_.push_back(codEqu);
    } else if (notices_ != nullptr) {
        notices_->publish(codEqu); // a statement of its own commits at once
    }
}

std::vector<Role> SqlStore::listRoles() {
    auto query = db_.prepare("SELECT cod_rol, nom_rol FROM roles ORDER BY cod_rol");
    std::vector<Role> roles;
    while (query.step()) {
        // Columns are read by position from 0, while bind counts from 1, so the select list must
        // keep the order of the struct's fields.
        roles.push_back({query.integer(0), query.text(1)});
    }
    return roles;
}

std::vector<Position> SqlStore::listPositions() {
    auto query = db_.prepare("SELECT cod_pos, nom_pos FROM positions ORDER BY cod_pos");
    std::vector<Position> positions;
    while (query.step()) {
        positions.push_back({query.integer(0), query.text(1)});
    }
    return positions;
}

// An unknown email, a user who is not active, a missing password and an archived club all give the
// same empty result. A user with no club passes the club test, since a null cod_equ matches no
// club row.
std::optional<Credentials> SqlStore::findActiveCredentials(std::string_view email) {
    // The archived-club condition names users.cod_equ, so the table must stay without an alias
    // here.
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

// There is no archived-club test here. An active user of an archived club is therefore found
// neither here nor by findActiveCredentials, while an inactive one is still found here.
std::optional<Credentials> SqlStore::findInactiveCredentials(std::string_view email) {
    auto query = db_.prepare("SELECT cod_usu, pass_hash, token_version, pass_edge_spaces "
                             "FROM users WHERE ema_usu = ? AND pass_hash IS NOT NULL "
                             "  AND estado = 'inactivo'");
    query.bind(1, email);
    if (!query.step()) {
        return std::nullopt;
    }
    return Credentials{query.integer(0), query.text(1), query.integer(2), query.integer(3) != 0};
}

// The hash and its edge-spaces flag change in one statement, so the flag cannot be left describing
// the former hash. token_version keeps its value.
void SqlStore::replaceLegacyPasswordHash(Id codUsu, std::string_view passHash) {
    db_.prepare("UPDATE users SET pass_hash = ?, pass_edge_spaces = 0 WHERE cod_usu = ?")
        .bindAll(passHash, codUsu)
        .run();
}

// State and club are read anew on each call, so deactivating a user or archiving the club counts
// from the next check. Comparing the returned token version is left to the caller.
std::optional<CallerRecord> SqlStore::findActiveCaller(Id codUsu) {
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

// The user's state is not tested, so inactive users have a profile too. The left joins keep users
// without a club or position, with empty names.
std::optional<UserProfile> SqlStore::findUserProfile(Id codUsu) {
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
    // The values follow the order of the profile's fields. The empty braces stand for the category
    // list, filled below, which is why column 13 comes after them.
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

    // UNION drops repeats: a player of categories 5 and 3 who also coaches 3 gets 3, 5. The
    // numbered ?1 lets one bind serve both halves.
    auto categories = db_.prepare("SELECT cod_cat FROM category_players WHERE cod_usu = ?1 "
                                  "UNION SELECT cod_cat FROM category_coaches WHERE cod_usu = ?1 "
                                  "ORDER BY 1");
    categories.bind(1, codUsu);
    while (categories.step()) {
        profile.categorias.push_back(categories.integer(0));
    }
    return profile;
}

// Empty means either no such user or a user without a club; the caller cannot tell which.
std::optional<Id> SqlStore::findUserClub(Id codUsu) {
    auto query = db_.prepare("SELECT cod_equ FROM users WHERE cod_usu = ?");
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.optionalInteger(0);
}

void SqlStore::setPushId(Id codUsu, std::string_view oneSignalId) {
    db_.prepare("UPDATE users SET onesignal_id = ? WHERE cod_usu = ?")
        .bind(1, oneSignalId)
        .bind(2, codUsu)
        .run();
}

// The bound is inclusive: with since at 1000, a failure at 1000 counts and one at 999 does not.
int SqlStore::countLoginFailures(std::string_view scope, std::string_view subject,
                                 std::int64_t since) {
    auto query = db_.prepare("SELECT COUNT(*) FROM login_failures "
                             "WHERE scope = ? AND subject = ? AND failed_at >= ?");
    query.bind(1, scope).bind(2, subject).bind(3, since);
    // COUNT(*) without grouping yields one row even when nothing matches, so the result of step
    // needs no test.
    query.step();
    return static_cast<int>(query.integer(0));
}

void SqlStore::recordLoginFailure(std::string_view scope, std::string_view subject,
                                  std::int64_t at) {
    db_.prepare("INSERT INTO login_failures (scope, subject, failed_at) VALUES (?, ?, ?)")
        .bindAll(scope, subject, at)
        .run();
}

void SqlStore::clearLoginFailures(std::string_view scope, std::string_view subject) {
    db_.prepare("DELETE FROM login_failures WHERE scope = ? AND subject = ?")
        .bind(1, scope)
        .bind(2, subject)
        .run();
}

// Covers all scopes and subjects. The bound is exclusive, so passing the instant that
// countLoginFailures uses as since removes nothing that it would count.
void SqlStore::forgetLoginFailuresBefore(std::int64_t before) {
    db_.prepare("DELETE FROM login_failures WHERE failed_at < ?").bind(1, before).run();
}

bool SqlStore::hasAnyClub() {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs)");
    query.step();
    return query.integer(0) != 0;
}

int SqlStore::schemaVersion() {
    auto query = db_.prepare("SELECT MAX(version) FROM schema_version");
    query.step();
    // MAX over an empty table still gives a row, holding null, which becomes version 0.
    return static_cast<int>(query.optionalInteger(0).value_or(0));
}

Id SqlStore::createClub(const NewClub& club) {
    // Without a time zone the column is left out of the insert, so the schema's default applies
    // instead of an empty text.
    if (!club.zonaHoraria.empty()) {
        auto insert = db_.prepare("INSERT INTO clubs (nom_equ, nit_equ, rep_equ, lug_equ, "
                                  "ano_cre_equ, zona_horaria) VALUES (?, ?, ?, ?, ?, ?) "
                                  "RETURNING cod_equ");
        insert.bindAll(club.nomEqu, club.nitEqu, club.repEqu, club.lugEqu, club.anoCreEqu,
                       club.zonaHoraria);
        return returnedId(insert);
    }
    auto insert = db_.prepare("INSERT INTO clubs (nom_equ, nit_equ, rep_equ, lug_equ, ano_cre_equ) "
                              "VALUES (?, ?, ?, ?, ?) RETURNING cod_equ");
    insert.bindAll(club.nomEqu, club.nitEqu, club.repEqu, club.lugEqu, club.anoCreEqu);
    return returnedId(insert);
}

// estado is not among the columns, so a new user starts in whatever state the schema gives by
// default.
Id SqlStore::createUser(const NewUser& user) {
    auto insert =
        db_.prepare("INSERT INTO users (doc_usu, nom_usu, ema_usu, pass_hash, cod_rol, cod_equ, "
                    "fec_nac_usu, tel_usu, cod_pos, dorsal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                    "RETURNING cod_usu");
    insert.bindAll(user.docUsu, user.nomUsu, user.emaUsu, user.passHash, user.codRol, user.codEqu,
                   user.fecNacUsu, user.telUsu, user.codPos, user.dorsal);
    return returnedId(insert);
}

// Linking the same pair again changes nothing and raises no error, so callers need not look first.
void SqlStore::linkGuardian(Id guardian, Id player) {
    db_.prepare("INSERT INTO guardians (cod_acudiente, cod_jugador) VALUES (?, ?) "
                "ON CONFLICT DO NOTHING")
        .bind(1, guardian)
        .bind(2, player)
        .run();
}

Id SqlStore::createCategory(const NewCategory& category) {
    auto insert = db_.prepare("INSERT INTO categories (cod_equ, nom_cat, ano_cat, color_cat) "
                              "VALUES (?, ?, ?, ?) RETURNING cod_cat");
    insert.bindAll(category.codEqu, category.nomCat, category.anoCat, category.colorCat);
    return returnedId(insert);
}

void SqlStore::addCategoryCoach(Id codCat, Id codUsu) {
    db_.prepare("INSERT INTO category_coaches (cod_cat, cod_usu) VALUES (?, ?) "
                "ON CONFLICT DO NOTHING")
        .bind(1, codCat)
        .bind(2, codUsu)
        .run();
}

void SqlStore::addCategoryPlayer(Id codCat, Id codUsu) {
    db_.prepare("INSERT INTO category_players (cod_cat, cod_usu) VALUES (?, ?) "
                "ON CONFLICT DO NOTHING")
        .bind(1, codCat)
        .bind(2, codUsu)
        .run();
}

Id SqlStore::createCompetition(const NewCompetition& competition) {
    auto insert =
        db_.prepare("INSERT INTO competitions (cod_equ, cod_cat, nom_com, org_com, inf_com) "
                    "VALUES (?, ?, ?, ?, ?) RETURNING cod_com");
    insert.bindAll(competition.codEqu, competition.codCat, competition.nomCom, competition.orgCom,
                   competition.infCom);
    return returnedId(insert);
}

// Values meet their columns by position alone, so a new column needs its name, its placeholder and
// its value at the same place in all three lists.
Id SqlStore::createEvent(const NewEvent& event) {
    auto insert = db_.prepare(
        "INSERT INTO events (cod_equ, cod_cat, cod_com, tipo_evento, nom_rival_ext, lugar, "
        "fec_par, notas, cod_usu_cronista, created_by) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING cod_par");
    insert.bindAll(event.codEqu, event.codCat, event.codCom, event.tipoEvento, event.nomRivalExt,
                   event.lugar, event.fecPar, event.notas, event.codUsuCronista, event.createdBy);
    return returnedId(insert);
}

} // namespace fulvane::store
