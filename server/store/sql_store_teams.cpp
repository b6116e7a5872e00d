// SqlStore: teams (clubs) and their coaching staff.
#include "store/sql_store.h"

#include "domain/club_time_zone.h"

namespace fulvane::store {

namespace {

// The order of the columns is the one teamFrom reads by position, so the two must change together.
constexpr const char* kTeamColumns =
    "SELECT cod_equ, nom_equ, fot_equ, nit_equ, rep_equ, lug_equ, ano_cre_equ, zona_horaria "
    "FROM clubs ";

Team teamFrom(const Statement& row) {
    return {row.integer(0), row.text(1), row.text(2), row.integer(3),
            row.text(4),    row.text(5), row.text(6), row.text(7)};
}

} // namespace

// Archived clubs are left out. Names are sorted without regard to case, and the club's code
// settles equal ones.
std::vector<Team> SqlStore::listActiveTeams() {
    auto query = db_.prepare(std::string(kTeamColumns) +
                             "WHERE archived_at IS NULL ORDER BY nom_equ COLLATE NOCASE, cod_equ");
    std::vector<Team> teams;
    while (query.step()) {
        teams.push_back(teamFrom(query));
    }
    return teams;
}

// An archived club gives nullopt just like an unknown one, so the caller cannot tell them apart.
std::optional<Team> SqlStore::findActiveTeam(Id codEqu) {
    auto query =
        db_.prepare(std::string(kTeamColumns) + "WHERE cod_equ = ? AND archived_at IS NULL");
    query.bind(1, codEqu);
    if (!query.step()) {
        return std::nullopt;
    }
    return teamFrom(query);
}

// Ignores case and also counts archived clubs, so archiving a club does not free its name.
bool SqlStore::teamNameTaken(std::string_view nomEqu) {
    auto query =
        db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE nom_equ = ? COLLATE NOCASE)");
    query.bind(1, nomEqu);
    // SELECT EXISTS yields exactly one row, holding 0 or 1, so the step's result needs no check.
    query.step();
    return query.integer(0) != 0;
}

// Archived clubs count here too, as with the name.
bool SqlStore::teamNitTaken(std::int64_t nitEqu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE nit_equ = ?)");
    query.bind(1, nitEqu);
    query.step();
    return query.integer(0) != 0;
}

void SqlStore::setTeamLogo(Id codEqu, std::string_view fotEqu) {
    db_.prepare("UPDATE clubs SET fot_equ = ? WHERE cod_equ = ?").bindAll(fotEqu, codEqu).run();
}

// For a club that is being edited: leaving out its own row lets it keep its name, or change only
// the case of it, without clashing with itself.
bool SqlStore::teamNameTakenByOther(Id codEqu, std::string_view nomEqu) {
    auto query = db_.prepare(
        "SELECT EXISTS (SELECT 1 FROM clubs WHERE nom_equ = ? COLLATE NOCASE AND cod_equ <> ?)");
    query.bindAll(nomEqu, codEqu);
    query.step();
    return query.integer(0) != 0;
}

// The same rule for the number: a club saved with its nit_equ unchanged does not clash with
// itself.
bool SqlStore::teamNitTakenByOther(Id codEqu, std::int64_t nitEqu) {
    auto query =
        db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE nit_equ = ? AND cod_equ <> ?)");
    query.bindAll(nitEqu, codEqu);
    query.step();
    return query.integer(0) != 0;
}

// An empty zonaHoraria keeps the stored time zone, while the other fields are overwritten with
// whatever is given.
bool SqlStore::updateClub(Id codEqu, const NewClub& club) {
    auto query = db_.prepare(
        "UPDATE clubs SET nom_equ = ?, nit_equ = ?, rep_equ = ?, lug_equ = ?, ano_cre_equ = ?, "
        "zona_horaria = CASE WHEN CAST(? AS TEXT) = '' THEN zona_horaria ELSE CAST(? AS TEXT) END "
        "WHERE cod_equ = ? AND archived_at IS NULL RETURNING cod_equ");
    // The time zone is passed twice because each plain placeholder takes a value of its own, and
    // the CASE uses two.
    query.bindAll(club.nomEqu, club.nitEqu, club.repEqu, club.lugEqu, club.anoCreEqu,
                  club.zonaHoraria, club.zonaHoraria, codEqu);
    // RETURNING gives a row only if the update matched, so an unknown or archived club yields
    // false.
    return query.step();
}

// The default covers only a club that does not exist. An archived club still gives its stored
// zone.
std::string SqlStore::clubTimeZone(Id codEqu) {
    auto query = db_.prepare("SELECT zona_horaria FROM clubs WHERE cod_equ = ?");
    query.bind(1, codEqu);
    if (!query.step()) {
        return std::string(domain::kDefaultClubTimeZone);
    }
    return query.text(0);
}

// True means that an active club was found, even if it already had this zone, since the update
// returns the row either way.
bool SqlStore::setClubTimeZone(Id codEqu, std::string_view zonaHoraria) {
    auto query = db_.prepare("UPDATE clubs SET zona_horaria = ? "
                             "WHERE cod_equ = ? AND archived_at IS NULL RETURNING cod_equ");
    query.bindAll(zonaHoraria, codEqu);
    const bool changed = query.step();
    query.run();
    return changed;
}

// Marks the club instead of deleting it, so its rows stay. Archiving it a second time matches
// nothing: the first archived_at is kept and the result is false.
bool SqlStore::archiveTeam(Id codEqu, std::string_view at) {
    auto query = db_.prepare("UPDATE clubs SET archived_at = ? "
                             "WHERE cod_equ = ? AND archived_at IS NULL RETURNING cod_equ");
    query.bindAll(at, codEqu);
    const bool archived = query.step();
    query.run();
    return archived;
}

// Lists active users of role 3 with the name and logo of their club, which repeat in every entry.
// A missing e-mail comes back as an empty text.
std::vector<StaffMember> SqlStore::listActiveCoaches(Id codEqu) {
    auto query =
        db_.prepare("SELECT u.cod_usu, u.nom_usu, u.doc_usu, COALESCE(u.ema_usu, ''), "
                    "       u.fot_usu, c.nom_equ, c.fot_equ "
                    "FROM users u JOIN clubs c ON c.cod_equ = u.cod_equ "
                    "WHERE u.cod_equ = ? AND u.cod_rol = 3 /* coach */ AND u.estado = 'activo' "
                    "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bind(1, codEqu);
    std::vector<StaffMember> staff;
    while (query.step()) {
        staff.push_back({query.integer(0), query.text(1), query.integer(2), query.text(3),
                         query.text(4), query.text(5), query.text(6)});
    }
    return staff;
}

// Categories of the same name are each listed, ordered by their code. A user who coaches none gets
// an empty list.
std::vector<std::string> SqlStore::listCoachCategoryNames(Id codUsu) {
    auto query = db_.prepare("SELECT c.nom_cat FROM category_coaches cc "
                             "JOIN categories c ON c.cod_cat = cc.cod_cat "
                             "WHERE cc.cod_usu = ? ORDER BY c.nom_cat COLLATE NOCASE, c.cod_cat");
    query.bind(1, codUsu);
    std::vector<std::string> names;
    while (query.step()) {
        names.push_back(query.text(0));
    }
    return names;
}

} // namespace fulvane::store
