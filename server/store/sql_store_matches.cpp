// SqlStore: competitions, the club's live matches and match summaries.
#include "store/sql_store.h"

namespace fulvane::store {

namespace {

// The columns MatchHeader reads, over `events e` joined to its club, its
// category and its pitch.
constexpr const char* kMatchHeaderColumns =
    "SELECT e.cod_par, e.cod_equ, e.cod_cat, COALESCE(c.nom_cat, ''), cl.nom_equ, "
    "       COALESCE(e.nom_rival_ext, ''), e.estado, e.marcador_local, e.marcador_vis, "
    "       COALESCE(p.nombre, e.lugar), e.cod_usu_cronista, e.fec_par, e.hora_inicio_real, "
    "       e.hora_fin_real ";
// Number of columns in kMatchHeaderColumns. matchHeaderOf reads indexes 0 to 13, so a query that
// appends columns of its own finds the first of them at index 14. A column added to the list must
// be matched here and in matchHeaderOf, or the appended values are read from the wrong place.
constexpr int kMatchHeaderColumnCount = 14;
// The inner join drops an event whose club row is missing, while the left joins keep an event
// without category or pitch. The category name is then empty, and the place falls back from the
// pitch's name to the event's own lugar.
constexpr const char* kMatchHeaderTables = "FROM events e "
                                           "JOIN clubs cl ON cl.cod_equ = e.cod_equ "
                                           "LEFT JOIN categories c ON c.cod_cat = e.cod_cat "
                                           "LEFT JOIN pitches p ON p.id_cancha = e.id_cancha ";
// Ends after the joins with a space, so a caller appends its WHERE clause directly. The two halves
// also stay usable apart, for a query that has to put more columns before the FROM.
const std::string kMatchHeader = std::string(kMatchHeaderColumns) + kMatchHeaderTables;

// Keeps a NULL column apart from an empty text, which text() alone would leave the caller unable
// to tell.
std::optional<std::string> optionalText(const Statement& row, int column) {
    if (row.isNull(column)) {
        return std::nullopt;
    }
    return row.text(column);
}

// Reads by position, so the indexes must follow the order of kMatchHeaderColumns. The statement
// must already stand on a row. The real start and end times stay unset while their columns are
// NULL.
MatchHeader matchHeaderOf(const Statement& row) {
    return {.codPar = row.integer(0),
            .codEqu = row.integer(1),
            .codCat = row.optionalInteger(2),
            .nomCat = row.text(3),
            .nomEqu = row.text(4),
            .nomRivalExt = row.text(5),
            .estado = row.text(6),
            .marcadorLocal = row.integer(7),
            .marcadorVis = row.integer(8),
            .nomCancha = row.text(9),
            .codUsuCronista = row.optionalInteger(10),
            .fecPar = row.text(11),
            .horaInicioReal = optionalText(row, 12),
            .horaFinReal = optionalText(row, 13)};
}

// Expects a query with its parameters bound and not yet stepped, since a row fetched earlier would
// be missing from the result. The rows keep the query's order, and no rows give an empty vector.
std::vector<MatchHeader> matchHeadersOf(Statement& query) {
    std::vector<MatchHeader> matches;
    while (query.step()) {
        matches.push_back(matchHeaderOf(query));
    }
    return matches;
}

// The left join keeps a competition that has no category; its category name and year are then NULL
// and reach the caller as unset values.
constexpr const char* kCompetition =
    "SELECT co.cod_com, co.cod_equ, co.cod_cat, co.nom_com, co.org_com, co.inf_com, co.fot_com, "
    "       c.nom_cat, c.ano_cat "
    "FROM competitions co LEFT JOIN categories c ON c.cod_cat = co.cod_cat ";

// Indexes 0 to 6 come from the competition and 7 and 8 from the joined category, in the order
// kCompetition selects them.
Competition competitionOf(const Statement& row) {
    return {.codCom = row.integer(0),
            .codEqu = row.integer(1),
            .codCat = row.optionalInteger(2),
            .nomCom = row.text(3),
            .orgCom = row.text(4),
            .infCom = row.text(5),
            .fotCom = row.text(6),
            .nomCat = optionalText(row, 7),
            .anoCat = row.optionalInteger(8)};
}

} // namespace

std::vector<Competition> SqlStore::listClubCompetitions(Id codEqu) {
    auto query =
        db_.prepare(std::string(kCompetition) + "WHERE co.cod_equ = ? ORDER BY co.cod_com");
    query.bind(1, codEqu);
    std::vector<Competition> competitions;
    while (query.step()) {
        competitions.push_back(competitionOf(query));
    }
    return competitions;
}

// The code is the only condition, so the caller has to compare the returned codEqu itself if the
// competition must belong to a certain club.
std::optional<Competition> SqlStore::findCompetition(Id codCom) {
    auto query = db_.prepare(std::string(kCompetition) + "WHERE co.cod_com = ?");
    query.bind(1, codCom);
    if (!query.step()) {
        return std::nullopt;
    }
    return competitionOf(query);
}

// An unknown code updates no row, and the caller is not told.
void SqlStore::setCompetitionLogo(Id codCom, std::string_view fotCom) {
    db_.prepare("UPDATE competitions SET fot_com = ? WHERE cod_com = ?")
        .bindAll(fotCom, codCom)
        .run();
}

// Overwrites all three texts each time, so the caller must pass the present value of those it does
// not mean to change.
void SqlStore::updateCompetitionText(Id codCom, const CompetitionText& text) {
    db_.prepare("UPDATE competitions SET nom_com = ?, org_com = ?, inf_com = ? WHERE cod_com = ?")
        .bindAll(text.nomCom, text.orgCom, text.infCom, codCom)
        .run();
}

// Detaches the competition's events first and then deletes it, so the events survive without a
// competition and no reference to the row stands in the way of the delete. Returns false when
// there was no such competition.
bool SqlStore::deleteCompetition(Id codCom) {
    // Said outright rather than left to the foreign key, which SQLite
    // enforces only when the connection turned it on.
    db_.prepare("UPDATE events SET cod_com = NULL WHERE cod_com = ?").bind(1, codCom).run();
    auto remove = db_.prepare("DELETE FROM competitions WHERE cod_com = ? RETURNING cod_com");
    remove.bind(1, codCom);
    // RETURNING yields one row for each deleted row, so a first step without a row means that
    // nothing was deleted.
    if (!remove.step()) {
        return false;
    }
    remove.run();
    return true;
}

// Only events of type PARTIDO count as matches here. Matches that started at the same time are put
// in order by their code, which keeps the list stable between calls.
std::vector<MatchHeader> SqlStore::listLiveMatches(Id codEqu) {
    auto query =
        db_.prepare(std::string(kMatchHeader) + "WHERE e.cod_equ = ? AND e.estado = 'EN_VIVO' "
                                                "AND e.tipo_evento = 'PARTIDO' "
                                                "ORDER BY e.hora_inicio_real, e.cod_par");
    query.bind(1, codEqu);
    return matchHeadersOf(query);
}

// A live match of the club is listed when the user is its cod_usu_cronista, is a player of its
// category, or is guardian of such a player. A match without a category can pass only by the first
// way, as NULL is never found by IN. Matches the user chronicles sort as 0 and come before the
// rest, which sort as 1.
std::vector<MatchHeader> SqlStore::listFamilyLiveMatches(Id codEqu, Id codUsu) {
    auto query =
        db_.prepare(std::string(kMatchHeader) +
                    "WHERE e.cod_equ = ?1 AND e.estado = 'EN_VIVO' AND e.tipo_evento = 'PARTIDO' "
                    "AND (e.cod_usu_cronista = ?2 OR e.cod_cat IN ("
                    "     SELECT cp.cod_cat FROM category_players cp WHERE cp.cod_usu = ?2 "
                    "     OR cp.cod_usu IN (SELECT g.cod_jugador FROM guardians g "
                    "                       WHERE g.cod_acudiente = ?2))) "
                    "ORDER BY CASE WHEN e.cod_usu_cronista = ?2 THEN 0 ELSE 1 END, "
                    "         e.hora_inicio_real, e.cod_par");
    // The numbered placeholders let one bound codUsu serve all four places where ?2 stands.
    query.bindAll(codEqu, codUsu);
    return matchHeadersOf(query);
}

// Filters by neither state nor event type, so the code of any event is found, whether live,
// finished or not a match at all.
std::optional<MatchHeader> SqlStore::findMatch(Id codPar) {
    auto query = db_.prepare(std::string(kMatchHeader) + "WHERE e.cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchHeaderOf(query);
}

// Entries come in the order of their ids, not of their minute. The left join keeps an entry whose
// user is not found, with an empty name.
std::vector<MatchLogEntry> SqlStore::listMatchLog(Id codPar) {
    auto query = db_.prepare("SELECT m.id_evento, m.tipo, m.minuto, m.cod_usu, "
                             "       COALESCE(u.nom_usu, ''), m.descripcion "
                             "FROM match_events m LEFT JOIN users u ON u.cod_usu = m.cod_usu "
                             "WHERE m.cod_par = ? ORDER BY m.id_evento");
    query.bind(1, codPar);
    std::vector<MatchLogEntry> log;
    while (query.step()) {
        log.push_back({query.integer(0), query.text(1), query.integer(2), query.optionalInteger(3),
                       query.text(4), query.text(5)});
    }
    return log;
}

// Both ends of the range are included. Only the first ten characters of fec_par are compared:
// "2024-05-31 18:00" is cut to "2024-05-31" and so still falls within a range ending on
// "2024-05-31", whereas the full text would sort after it. The bounds must therefore be dates of
// that same ten-character form.
std::vector<MatchHeader> SqlStore::listFinishedMatches(Id codCat, std::string_view from,
                                                       std::string_view to) {
    auto query =
        db_.prepare(std::string(kMatchHeader) + "WHERE e.cod_cat = ? AND e.estado = 'FINALIZADO' "
                                                "AND e.tipo_evento = 'PARTIDO' "
                                                "AND substr(e.fec_par, 1, 10) BETWEEN ? AND ? "
                                                "ORDER BY e.fec_par, e.cod_par");
    query.bindAll(codCat, from, to);
    return matchHeadersOf(query);
}

// The inner join on call_ups limits the list to matches the player was called up for, attended or
// not; presente tells the two apart. A match outside any competition stays in, with codCom unset
// and an empty name.
std::vector<PlayerMatch> SqlStore::listPlayerFinishedMatches(Id codUsu, std::string_view from,
                                                             std::string_view to) {
    // The match header's columns, then the competition's and the call-up's.
    auto query = db_.prepare(std::string(kMatchHeaderColumns) +
                             ", co.cod_com, COALESCE(co.nom_com, ''), cu.presente " +
                             kMatchHeaderTables +
                             "JOIN call_ups cu ON cu.cod_par = e.cod_par AND cu.cod_usu = ? "
                             "LEFT JOIN competitions co ON co.cod_com = e.cod_com "
                             "WHERE e.estado = 'FINALIZADO' AND e.tipo_evento = 'PARTIDO' "
                             "AND substr(e.fec_par, 1, 10) BETWEEN ? AND ? "
                             "ORDER BY e.fec_par, e.cod_par");
    // The placeholders are filled in the order they stand in the text: the player's is in the
    // JOIN, ahead of the two dates in the WHERE clause.
    query.bindAll(codUsu, from, to);
    std::vector<PlayerMatch> matches;
    while (query.step()) {
        // The appended columns follow the header's 14, so cod_com is at 14, nom_com at 15 and
        // presente at 16.
        constexpr int extra = kMatchHeaderColumnCount;
        matches.push_back({.match = matchHeaderOf(query),
                           .codCom = query.optionalInteger(extra),
                           .nomCom = query.text(extra + 1),
                           .presente = query.integer(extra + 2) != 0});
    }
    return matches;
}

} // namespace fulvane::store
