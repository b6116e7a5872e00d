/*
 * Runs the SQL for clubs, their categories, the players and coaches in them, and competitions.
 * Methods prepare a statement on the shared db_, bind the values, step, and copy columns by
 * position into plain records, so a SELECT list and its reader must change together. Clubs are
 * archived by a timestamp, not deleted: the active-team queries skip archived rows, while the
 * existence, name and number checks still see them. Those checks are separate from the inserts and
 * updates, which do not call them, so a caller that wants its own answer for a duplicate asks
 * first.
 */
#include "store/club_store.h"

#include "domain/club_time_zone.h"

#include <map>

namespace fulvane::store {

namespace {

// listClubRoster writes this same role as a literal 2 in its SQL, so the two must change together.
constexpr Id kPlayerRole = 2;

// Shared start of the competition queries; the trailing space lets callers append their WHERE
// directly. The left join keeps competitions that belong to no category, with null category
// columns.
constexpr const char* kCompetition =
    "SELECT co.cod_com, co.cod_equ, co.cod_cat, co.nom_com, co.org_com, co.inf_com, co.fot_com, "
    "       c.nom_cat, c.ano_cat "
    "FROM competitions co LEFT JOIN categories c ON c.cod_cat = co.cod_cat ";

// Reads the row the statement currently stands on, so step() must have returned true first. The
// indexes follow the column order of kCompetition. The category's code, name and year are optional
// because a competition may have none.
Competition competitionOf(const Statement& row) {
    return {.codCom = row.integer(0),
            .codEqu = row.integer(1),
            .codCat = row.optionalInteger(2),
            .nomCom = row.text(3),
            .orgCom = row.text(4),
            .infCom = row.text(5),
            .fotCom = row.text(6),
            .nomCat = row.optionalText(7),
            .anoCat = row.optionalInteger(8)};
}

// Shared start of the team queries, without a filter: each caller appends its own WHERE and has to
// exclude archived clubs itself.
constexpr const char* kTeamColumns =
    "SELECT cod_equ, nom_equ, fot_equ, nit_equ, rep_equ, lug_equ, ano_cre_equ, zona_horaria "
    "FROM clubs ";

// The fields are filled by position, so the order here must match both kTeamColumns and the
// declaration of Team. Several neighbours are text, and swapping two of them would still compile.
Team teamFrom(const Statement& row) {
    return {row.integer(0), row.text(1), row.text(2), row.integer(3),
            row.text(4),    row.text(5), row.text(6), row.text(7)};
}

} // namespace

// Archived clubs count too, so this stays true after the last active club is archived.
bool ClubStore::hasAnyClub() {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs)");
    // SELECT EXISTS yields exactly one row, holding 0 or 1, so the result of step() needs no
    // check. The other EXISTS queries below rely on the same thing.
    query.step();
    return query.integer(0) != 0;
}

Id ClubStore::createClub(const NewClub& club) {
    // Without a zone the column is left out of the INSERT altogether, so the table's own default
    // applies. Binding the empty text would store that instead.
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

// True for an archived club as well; findActiveTeam is the one that tells them apart.
bool ClubStore::clubExists(Id codEqu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE cod_equ = ?)");
    query.bind(1, codEqu);
    query.step();
    return query.integer(0) != 0;
}

std::vector<Team> ClubStore::listActiveTeams() {
    auto query = db_.prepare(std::string(kTeamColumns) +
                             "WHERE archived_at IS NULL ORDER BY nom_equ COLLATE NOCASE, cod_equ");
    std::vector<Team> teams;
    while (query.step()) {
        teams.push_back(teamFrom(query));
    }
    return teams;
}

// An unknown code and an archived club give the same empty result.
std::optional<Team> ClubStore::findActiveTeam(Id codEqu) {
    auto query =
        db_.prepare(std::string(kTeamColumns) + "WHERE cod_equ = ? AND archived_at IS NULL");
    query.bind(1, codEqu);
    if (!query.step()) {
        return std::nullopt;
    }
    return teamFrom(query);
}

// Compares without regard to case across all clubs, so the name of an archived club still counts
// as taken.
bool ClubStore::teamNameTaken(std::string_view nomEqu) {
    auto query =
        db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE nom_equ = ? COLLATE NOCASE)");
    query.bind(1, nomEqu);
    query.step();
    return query.integer(0) != 0;
}

// Archived clubs keep their number here too.
bool ClubStore::teamNitTaken(std::int64_t nitEqu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE nit_equ = ?)");
    query.bind(1, nitEqu);
    query.step();
    return query.integer(0) != 0;
}

// Does not look at archived_at, and an unknown code changes nothing without telling the caller.
void ClubStore::setTeamLogo(Id codEqu, std::string_view fotEqu) {
    db_.prepare("UPDATE clubs SET fot_equ = ? WHERE cod_equ = ?").bindAll(fotEqu, codEqu).run();
}

// The variant for editing: the club's own row is left out, so saving it with its name unchanged,
// or changed only in case, does not clash with itself.
bool ClubStore::teamNameTakenByOther(Id codEqu, std::string_view nomEqu) {
    auto query = db_.prepare(
        "SELECT EXISTS (SELECT 1 FROM clubs WHERE nom_equ = ? COLLATE NOCASE AND cod_equ <> ?)");
    query.bindAll(nomEqu, codEqu);
    query.step();
    return query.integer(0) != 0;
}

// Leaves out the club's own row for the same reason as teamNameTakenByOther.
bool ClubStore::teamNitTakenByOther(Id codEqu, std::int64_t nitEqu) {
    auto query =
        db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE nit_equ = ? AND cod_equ <> ?)");
    query.bindAll(nitEqu, codEqu);
    query.step();
    return query.integer(0) != 0;
}

// Overwrites the text and number fields with whatever `club` holds, but an empty zone keeps the
// stored one. Logo and video are untouched, as they have their own setters. Returns false when the
// club is unknown or archived.
bool ClubStore::updateClub(Id codEqu, const NewClub& club) {
    auto query = db_.prepare(
        "UPDATE clubs SET nom_equ = ?, nit_equ = ?, rep_equ = ?, lug_equ = ?, ano_cre_equ = ?, "
        "zona_horaria = CASE WHEN CAST(? AS TEXT) = '' THEN zona_horaria ELSE CAST(? AS TEXT) END "
        "WHERE cod_equ = ? AND archived_at IS NULL RETURNING cod_equ");
    // zonaHoraria is bound twice because the CASE has two plain placeholders for it, one to test
    // and one to store. The bind order must follow the question marks.
    query.bindAll(club.nomEqu, club.nitEqu, club.repEqu, club.lugEqu, club.anoCreEqu,
                  club.zonaHoraria, club.zonaHoraria, codEqu);
    return query.step();
}

void ClubStore::setTeamVideo(Id codEqu, std::string_view vidEqu) {
    db_.prepare("UPDATE clubs SET vid_equ = ? WHERE cod_equ = ?")
        .bind(1, vidEqu)
        .bind(2, codEqu)
        .run();
}

// An unknown club gets the default zone instead of an error, so a caller cannot tell from the
// result that the club is missing. An archived club still answers with its stored zone.
std::string ClubStore::clubTimeZone(Id codEqu) {
    auto query = db_.prepare("SELECT zona_horaria FROM clubs WHERE cod_equ = ?");
    query.bind(1, codEqu);
    if (!query.step()) {
        return std::string(domain::kDefaultClubTimeZone);
    }
    return query.text(0);
}

bool ClubStore::setClubTimeZone(Id codEqu, std::string_view zonaHoraria) {
    auto query = db_.prepare("UPDATE clubs SET zona_horaria = ? "
                             "WHERE cod_equ = ? AND archived_at IS NULL RETURNING cod_equ");
    query.bindAll(zonaHoraria, codEqu);
    // RETURNING yields a row only when the WHERE matched, so this step tells whether an active
    // club was found. It is true even if the new zone equals the old one. The result is kept
    // before run() finishes the statement.
    const bool changed = query.step();
    query.run();
    return changed;
}

// Only a club not yet archived matches, so a second call returns false and the first timestamp
// stays. Categories, players and competitions are not touched here.
bool ClubStore::archiveTeam(Id codEqu, std::string_view at) {
    auto query = db_.prepare("UPDATE clubs SET archived_at = ? "
                             "WHERE cod_equ = ? AND archived_at IS NULL RETURNING cod_equ");
    query.bindAll(at, codEqu);
    const bool archived = query.step();
    query.run();
    return archived;
}

// Lists coaches by the club on their user row, whether or not they have a category. A missing
// e-mail becomes empty text, and the club's name and logo are repeated in each entry.
std::vector<StaffMember> ClubStore::listActiveCoaches(Id codEqu) {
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

std::vector<std::string> ClubStore::listCoachCategoryNames(Id codUsu) {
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

// Does not look for a duplicate name; categoryNameTaken answers that beforehand.
Id ClubStore::createCategory(const NewCategory& category) {
    auto insert = db_.prepare("INSERT INTO categories (cod_equ, nom_cat, ano_cat, color_cat) "
                              "VALUES (?, ?, ?, ?) RETURNING cod_cat");
    insert.bindAll(category.codEqu, category.nomCat, category.anoCat, category.colorCat);
    return returnedId(insert);
}

// Adding the same coach again does nothing, so the call can be repeated. Neither the user's role
// nor whether coach and category share a club is checked here.
void ClubStore::addCategoryCoach(Id codCat, Id codUsu) {
    db_.prepare("INSERT INTO category_coaches (cod_cat, cod_usu) VALUES (?, ?) "
                "ON CONFLICT DO NOTHING")
        .bind(1, codCat)
        .bind(2, codUsu)
        .run();
}

// Repeatable like addCategoryCoach, and likewise leaves the checks on role and club to the caller.
// A player may be linked to several categories.
void ClubStore::addCategoryPlayer(Id codCat, Id codUsu) {
    db_.prepare("INSERT INTO category_players (cod_cat, cod_usu) VALUES (?, ?) "
                "ON CONFLICT DO NOTHING")
        .bind(1, codCat)
        .bind(2, codUsu)
        .run();
}

// Searches across all clubs. The result carries the club's code, so a caller working for one club
// can compare it.
std::optional<CategoryRef> ClubStore::findCategory(Id codCat) {
    auto query =
        db_.prepare("SELECT cod_cat, cod_equ, nom_cat, ano_cat FROM categories WHERE cod_cat = ?");
    query.bind(1, codCat);
    if (!query.step()) {
        return std::nullopt;
    }
    return CategoryRef{query.integer(0), query.integer(1), query.text(2), query.optionalInteger(3)};
}

// Names are compared within one club and without regard to case, so two clubs may each have a
// category of the same name.
bool ClubStore::categoryNameTaken(Id codEqu, std::string_view nomCat) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM categories "
                             "WHERE cod_equ = ? AND nom_cat = ? COLLATE NOCASE)");
    query.bindAll(codEqu, nomCat);
    query.step();
    return query.integer(0) != 0;
}

// Reads the categories first and then attaches the competitions to them, giving two queries
// however many categories there are. Categories without a year come last.
std::vector<CategorySummary> ClubStore::listClubCategories(Id codEqu) {
    auto query = db_.prepare("SELECT cod_cat, nom_cat, ano_cat, color_cat FROM categories "
                             "WHERE cod_equ = ? "
                             "ORDER BY ano_cat DESC NULLS LAST, nom_cat COLLATE NOCASE, cod_cat");
    query.bind(1, codEqu);
    std::vector<CategorySummary> categories;
    std::map<Id, std::size_t> indexByCode;
    while (query.step()) {
        // The size before push_back is the position the new entry will take. Categories read as 9
        // then 4 give 9 -> 0 and 4 -> 1, so a competition of category 4 lands in categories[1].
        // The positions hold only while the vector is not reordered.
        indexByCode[query.integer(0)] = categories.size();
        categories.push_back(
            {query.integer(0), query.text(1), query.optionalInteger(2), query.text(3), {}});
    }

    // One pass over the club's competitions rather than one query per
    // category: the list is read on every dashboard visit.
    auto competitions = db_.prepare("SELECT cod_cat, nom_com, fot_com FROM competitions "
                                    "WHERE cod_equ = ? AND cod_cat IS NOT NULL "
                                    "ORDER BY cod_com");
    competitions.bind(1, codEqu);
    while (competitions.step()) {
        const auto found = indexByCode.find(competitions.integer(0));
        // A competition may point to a category outside this club's list; it is skipped, since
        // operator[] would wrongly insert position 0 for it.
        if (found != indexByCode.end()) {
            categories[found->second].competitions.push_back(
                {competitions.text(1), competitions.text(2)});
        }
    }
    return categories;
}

// Lists only linked users who have the player role and are active. Someone deactivated keeps the
// link but disappears from the list. A player without a position gets empty text.
std::vector<CategoryPlayer> ClubStore::listCategoryPlayers(Id codCat) {
    auto query = db_.prepare("SELECT u.cod_usu, u.nom_usu, u.doc_usu, COALESCE(p.nom_pos, ''), "
                             "       u.fot_usu "
                             "FROM category_players cp "
                             "JOIN users u ON u.cod_usu = cp.cod_usu "
                             "LEFT JOIN positions p ON p.cod_pos = u.cod_pos "
                             "WHERE cp.cod_cat = ? AND u.cod_rol = ? AND u.estado = 'activo' "
                             "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bindAll(codCat, kPlayerRole);
    std::vector<CategoryPlayer> players;
    while (query.step()) {
        players.push_back(
            {query.integer(0), query.text(1), query.integer(2), query.text(3), query.text(4)});
    }
    return players;
}

// Looks at the link alone, not at role or state, so it can be true for a user whom
// listCategoryPlayers leaves out.
bool ClubStore::isCategoryPlayer(Id codCat, Id codUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM category_players "
                             "WHERE cod_cat = ? AND cod_usu = ?)");
    query.bindAll(codCat, codUsu);
    query.step();
    return query.integer(0) != 0;
}

// Removes the link only; the user and any other categories of the player stay. Returns false when
// there was no link.
bool ClubStore::removeCategoryPlayer(Id codCat, Id codUsu) {
    auto query = db_.prepare(
        "DELETE FROM category_players WHERE cod_cat = ? AND cod_usu = ? RETURNING cod_usu");
    query.bindAll(codCat, codUsu);
    if (!query.step()) {
        return false;
    }
    query.run(); // finishes the statement
    return true;
}

// Tests the link row alone, so it says nothing about whether the user is active.
bool ClubStore::isCategoryCoach(Id codCat, Id codUsu) {
    auto query =
        db_.prepare("SELECT 1 FROM category_coaches WHERE cod_cat = ? AND cod_usu = ? LIMIT 1");
    query.bindAll(codCat, codUsu);
    return query.step();
}

std::vector<Id> ClubStore::listCoachCategories(Id codUsu) {
    auto query =
        db_.prepare("SELECT cod_cat FROM category_coaches WHERE cod_usu = ? ORDER BY cod_cat");
    query.bind(1, codUsu);
    std::vector<Id> categories;
    while (query.step()) {
        categories.push_back(query.integer(0));
    }
    return categories;
}

// Covers the user's own categories as a player and those of every player the user is guardian of.
// With players 31 and 32 both in category 5, their guardian gets 5 once, thanks to DISTINCT.
std::vector<Id> ClubStore::listFamilyCategories(Id codUsu) {
    auto query = db_.prepare("SELECT DISTINCT cp.cod_cat FROM category_players cp "
                             "WHERE cp.cod_usu = ?1 "
                             "   OR cp.cod_usu IN (SELECT g.cod_jugador FROM guardians g "
                             "                     WHERE g.cod_acudiente = ?1) "
                             "ORDER BY cp.cod_cat");
    // Both places in the SQL use the numbered ?1, so one bind serves them.
    query.bind(1, codUsu);
    std::vector<Id> categories;
    while (query.step()) {
        categories.push_back(query.integer(0));
    }
    return categories;
}

// Gives one entry per player and category, not per player: someone in two categories appears twice
// in a row, and someone in none appears once with empty category fields. The guardian shown is the
// one with the lowest user code, and the guardian fields are empty when there is none.
std::vector<RosterEntry> ClubStore::listClubRoster(Id codEqu) {
    // A player with several guardians shows the first one registered.
    auto query = db_.prepare(
        "SELECT u.cod_usu, c.cod_cat, c.nom_cat, u.nom_usu, u.doc_usu, u.ema_usu, u.tel_usu, "
        "       u.fec_nac_usu, p.nom_pos, u.dorsal, u.fot_usu, "
        "       a.nom_usu, a.doc_usu, a.ema_usu, a.tel_usu, e.nom_equ, e.fot_equ "
        "FROM users u "
        "JOIN clubs e ON e.cod_equ = u.cod_equ "
        "LEFT JOIN category_players cp ON cp.cod_usu = u.cod_usu "
        "LEFT JOIN categories c ON c.cod_cat = cp.cod_cat "
        "LEFT JOIN positions p ON p.cod_pos = u.cod_pos "
        "LEFT JOIN users a ON a.cod_usu = (SELECT MIN(g.cod_acudiente) FROM guardians g "
        "                                  WHERE g.cod_jugador = u.cod_usu) "
        "WHERE u.cod_equ = ? AND u.cod_rol = 2 AND u.estado = 'activo' "
        "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu, c.ano_cat DESC, c.nom_cat");
    query.bind(1, codEqu);
    std::vector<RosterEntry> roster;
    while (query.step()) {
        // The indexes follow the SELECT list above, where u is the player and a the guardian.
        // Columns that come from a left join can be null even if the table forbids it, so they are
        // read as optional.
        roster.push_back({
            .codUsu = query.integer(0),
            .codCat = query.optionalInteger(1),
            .nomCat = query.optionalText(2),
            .nomUsu = query.text(3),
            .docUsu = query.integer(4),
            .emaUsu = query.optionalText(5),
            .telUsu = query.text(6),
            .fecNacUsu = query.text(7),
            .nomPos = query.optionalText(8),
            .dorsal = query.optionalInteger(9),
            .fotUsu = query.text(10),
            .nomAcu = query.optionalText(11),
            .docAcu = query.optionalInteger(12),
            .emaAcu = query.optionalText(13),
            .telAcu = query.optionalText(14),
            .nomEqu = query.text(15),
            .fotEqu = query.text(16),
        });
    }
    return roster;
}

// The logo is not part of the insert; setCompetitionLogo stores it once the new code is known.
Id ClubStore::createCompetition(const NewCompetition& competition) {
    auto insert =
        db_.prepare("INSERT INTO competitions (cod_equ, cod_cat, nom_com, org_com, inf_com) "
                    "VALUES (?, ?, ?, ?, ?) RETURNING cod_com");
    insert.bindAll(competition.codEqu, competition.codCat, competition.nomCom, competition.orgCom,
                   competition.infCom);
    return returnedId(insert);
}

std::vector<Competition> ClubStore::listClubCompetitions(Id codEqu) {
    auto query =
        db_.prepare(std::string(kCompetition) + "WHERE co.cod_equ = ? ORDER BY co.cod_com");
    query.bind(1, codEqu);
    std::vector<Competition> competitions;
    while (query.step()) {
        competitions.push_back(competitionOf(query));
    }
    return competitions;
}

std::optional<Competition> ClubStore::findCompetition(Id codCom) {
    auto query = db_.prepare(std::string(kCompetition) + "WHERE co.cod_com = ?");
    query.bind(1, codCom);
    if (!query.step()) {
        return std::nullopt;
    }
    return competitionOf(query);
}

void ClubStore::setCompetitionLogo(Id codCom, std::string_view fotCom) {
    db_.prepare("UPDATE competitions SET fot_com = ? WHERE cod_com = ?")
        .bindAll(fotCom, codCom)
        .run();
}

// Replaces all three texts at once, so the caller must pass the unchanged ones too. Club, category
// and logo stay as they are.
void ClubStore::updateCompetitionText(Id codCom, const CompetitionText& text) {
    db_.prepare("UPDATE competitions SET nom_com = ?, org_com = ?, inf_com = ? WHERE cod_com = ?")
        .bindAll(text.nomCom, text.orgCom, text.infCom, codCom)
        .run();
}

// Events of the competition survive and only lose their link to it. They are unlinked before the
// delete so that no event still refers to the row when it goes. Both statements belong together,
// and no transaction is opened here.
bool ClubStore::deleteCompetition(Id codCom) {
    // Said outright rather than left to the foreign key, which SQLite
    // enforces only when the connection turned it on.
    db_.prepare("UPDATE events SET cod_com = NULL WHERE cod_com = ?").bind(1, codCom).run();
    auto remove = db_.prepare("DELETE FROM competitions WHERE cod_com = ? RETURNING cod_com");
    remove.bind(1, codCom);
    // No returned row means the code matched no competition, so nothing was deleted.
    if (!remove.step()) {
        return false;
    }
    remove.run();
    return true;
}

} // namespace fulvane::store
