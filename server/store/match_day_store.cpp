/*
 * Keeps match day in the database: who is called up and came, the live state of a match, its
 * recorded events and the lists of live and finished matches. A match's state lives in its
 * `events` row: startMatch sets it to EN_VIVO, finishMatch to FINALIZADO, and the list queries
 * select on that value. The writing methods do not look at the current state, so the caller
 * decides beforehand, for instance with findMatchState, whether a step is allowed. Rows become
 * records through shared mappers that read by position, so each shared column list and its mapper
 * must change together.
 */
#include "store/match_day_store.h"

#include <nlohmann/json.hpp>

namespace fulvane::store {

namespace {

// Compared with `users.cod_rol` in the queries below, so both values must agree with the roles
// stored there.
constexpr Id kPlayerRole = 2;
constexpr Id kGuardianRole = 4;

// Stops after the table name, with a trailing space, so that each caller appends its own WHERE.
// The order is the one matchStateOf reads.
constexpr const char* kMatchStateColumns =
    "SELECT cod_par, cod_equ, cod_cat, tipo_evento, estado, cod_usu_cronista, hora_inicio_real, "
    "       marcador_local, marcador_vis, COALESCE(nom_rival_ext, ''), hora_fin_real "
    "FROM events ";

// Reads the current row only, so the caller must have stepped onto one first.
MatchState matchStateOf(const Statement& row) {
    return {row.integer(0),      row.integer(1),      row.optionalInteger(2),
            row.text(3),         row.text(4),         row.optionalInteger(5),
            row.optionalText(6), row.integer(7),      row.integer(8),
            row.text(9),         row.optionalText(10)};
}

// Both queries on `match_events` that use this mapper, listMatchEvents and
// findMatchEventByClientId, must select these six columns in this order.
MatchEvent matchEventOf(const Statement& row) {
    return {row.integer(0),         row.text(1), row.integer(2),
            row.optionalInteger(3), row.text(4), row.optionalText(5)};
}

// The columns MatchHeader reads, over `events e` joined to its club, its
// category and its pitch.
constexpr const char* kMatchHeaderColumns =
    "SELECT e.cod_par, e.cod_equ, e.cod_cat, COALESCE(c.nom_cat, ''), cl.nom_equ, "
    "       COALESCE(e.nom_rival_ext, ''), e.estado, e.marcador_local, e.marcador_vis, "
    "       COALESCE(p.nombre, e.lugar), e.cod_usu_cronista, e.fec_par, e.hora_inicio_real, "
    "       e.hora_fin_real ";
// Must equal the number of columns above. The header takes indexes 0 to 13, so columns added after
// it by listPlayerFinishedMatches start at 14.
constexpr int kMatchHeaderColumnCount = 14;
// Kept apart from the columns so that a query can add its own between the two. The LEFT JOINs keep
// events without a category or a pitch, which an inner join would drop.
constexpr const char* kMatchHeaderTables = "FROM events e "
                                           "JOIN clubs cl ON cl.cod_equ = e.cod_equ "
                                           "LEFT JOIN categories c ON c.cod_cat = e.cod_cat "
                                           "LEFT JOIN pitches p ON p.id_cancha = e.id_cancha ";
const std::string kMatchHeader = std::string(kMatchHeaderColumns) + kMatchHeaderTables;

// `nomCancha` is the name of the joined pitch or, without one, the event's own `lugar`.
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
            .horaInicioReal = row.optionalText(12),
            .horaFinReal = row.optionalText(13)};
}

// Expects a statement with its values already bound and reads it to the end; no rows give an empty
// vector.
std::vector<MatchHeader> matchHeadersOf(Statement& query) {
    std::vector<MatchHeader> matches;
    while (query.step()) {
        matches.push_back(matchHeaderOf(query));
    }
    return matches;
}

} // namespace

std::vector<CalledUpPlayer> MatchDayStore::listCallUps(Id codPar) {
    auto query = db_.prepare("SELECT u.cod_usu, u.nom_usu, COALESCE(p.nom_pos, ''), "
                             "       COALESCE(u.fot_usu, ''), cu.presente "
                             "FROM call_ups cu "
                             "JOIN users u ON u.cod_usu = cu.cod_usu "
                             "LEFT JOIN positions p ON p.cod_pos = u.cod_pos "
                             "WHERE cu.cod_par = ? "
                             "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bind(1, codPar);
    std::vector<CalledUpPlayer> players;
    while (query.step()) {
        players.push_back(
            {query.integer(0), query.text(1), query.text(2), query.text(3), query.integer(4) != 0});
    }
    return players;
}

// With 4 and 7 stored and 7 and 9 given, 4 is deleted, 7 keeps its row and 9 is added. The ids
// travel as one JSON array, so the statement has two parameters however many players there are. An
// empty list becomes an empty array, which removes every call-up of the event.
void MatchDayStore::replaceCallUps(Id codPar, const std::vector<Id>& players) {
    // Players called up before and again keep their row, and with it the
    // presence already marked for them.
    db_.prepare(forEngine("DELETE FROM call_ups WHERE cod_par = ?1 "
                          "AND cod_usu NOT IN (SELECT value FROM json_each(?2))",
                          "DELETE FROM call_ups WHERE cod_par = ?1 "
                          "AND cod_usu NOT IN "
                          "(SELECT value::bigint FROM jsonb_array_elements_text(?2::jsonb))"))
        .bindAll(codPar, nlohmann::json(players).dump())
        .run();
    // The conflict clause passes over the players whose row was kept, and over an id given twice.
    for (const Id player : players) {
        db_.prepare("INSERT INTO call_ups (cod_par, cod_usu) VALUES (?, ?) ON CONFLICT DO NOTHING")
            .bindAll(codPar, player)
            .run();
    }
}

// Clears every mark and then sets the given ones, so the list is the full set of those present and
// an empty one leaves nobody marked. An id that was not called up matches no row and adds none.
// These are separate statements: only a surrounding transaction makes them one change.
void MatchDayStore::markCallUpsPresent(Id codPar, const std::vector<Id>& present) {
    db_.prepare("UPDATE call_ups SET presente = 0 WHERE cod_par = ?").bind(1, codPar).run();
    for (const Id player : present) {
        db_.prepare("UPDATE call_ups SET presente = 1 WHERE cod_par = ? AND cod_usu = ?")
            .bindAll(codPar, player)
            .run();
    }
}

// Counts attendance with status 1 in this category from `firstDay` to `lastDay`, both included.
// Only the first ten characters of `fecha` are compared: with a time behind it, a record of the
// last day would sort after `lastDay` and be lost. The inner query picks one active guardian, so a
// player with several still gives one row: of guardians 3 without a phone and 8 and 11 with one,
// it takes 8. With no active guardian both guardian fields stay empty.
std::vector<CallUpCandidate> MatchDayStore::listCallUpCandidates(Id codCat,
                                                                 std::string_view firstDay,
                                                                 std::string_view lastDay) {
    auto query = db_.prepare(
        "SELECT u.cod_usu, u.nom_usu, COALESCE(p.nom_pos, ''), u.fot_usu, "
        "       (SELECT COUNT(*) FROM attendance a "
        "        WHERE a.cod_cat = cp.cod_cat AND a.cod_usu = u.cod_usu AND a.cod_est_asi = 1 "
        "          AND substr(a.fecha, 1, 10) BETWEEN ?2 AND ?3), "
        "       u.doc_usu, g.nom_usu, g.tel_usu "
        "FROM category_players cp "
        "JOIN users u ON u.cod_usu = cp.cod_usu "
        "LEFT JOIN positions p ON p.cod_pos = u.cod_pos "
        "LEFT JOIN users g ON g.cod_usu = "
        "       (SELECT gd.cod_acudiente FROM guardians gd "
        "        JOIN users ga ON ga.cod_usu = gd.cod_acudiente AND ga.estado = 'activo' "
        "        WHERE gd.cod_jugador = u.cod_usu "
        "        ORDER BY CASE WHEN ga.tel_usu = '' THEN 1 ELSE 0 END, ga.cod_usu LIMIT 1) "
        "WHERE cp.cod_cat = ?1 AND u.cod_rol = ?4 AND u.estado = 'activo' "
        "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    // The placeholders are numbered, so the values follow their numbers and not the order in which
    // the text uses them: the days appear before the category.
    query.bindAll(codCat, firstDay, lastDay, kPlayerRole);
    std::vector<CallUpCandidate> players;
    while (query.step()) {
        players.push_back({query.integer(0), query.text(1), query.text(2), query.text(3),
                           query.integer(4), query.integer(5), query.optionalText(6),
                           query.optionalText(7)});
    }
    return players;
}

// DISTINCT lists a guardian with two players in the category once. A guardian counts only through
// an active player, and must also be active and hold the guardian role.
std::vector<GuardianContact> MatchDayStore::listCategoryGuardians(Id codCat) {
    auto query = db_.prepare("SELECT DISTINCT g.cod_usu, g.nom_usu, g.tel_usu "
                             "FROM category_players cp "
                             "JOIN users pl ON pl.cod_usu = cp.cod_usu AND pl.estado = 'activo' "
                             "JOIN guardians gd ON gd.cod_jugador = cp.cod_usu "
                             "JOIN users g ON g.cod_usu = gd.cod_acudiente "
                             "WHERE cp.cod_cat = ? AND g.cod_rol = ? AND g.estado = 'activo' "
                             "ORDER BY g.nom_usu, g.cod_usu");
    query.bindAll(codCat, kGuardianRole);
    std::vector<GuardianContact> guardians;
    while (query.step()) {
        guardians.push_back({query.integer(0), query.text(1), query.text(2)});
    }
    return guardians;
}

// Looks at the role and state of the guardian, not at the player's state, which
// listCategoryGuardians also requires to be active.
bool MatchDayStore::isCategoryGuardian(Id codCat, Id codUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM category_players cp "
                             "JOIN guardians gd ON gd.cod_jugador = cp.cod_usu "
                             "JOIN users g ON g.cod_usu = gd.cod_acudiente "
                             "WHERE cp.cod_cat = ? AND gd.cod_acudiente = ? "
                             "  AND g.cod_rol = ? AND g.estado = 'activo')");
    query.bindAll(codCat, codUsu, kGuardianRole);
    // EXISTS gives one row whether or not it finds anything, so the answer is in the column and
    // not in what step returns.
    query.step();
    return query.integer(0) != 0;
}

bool MatchDayStore::isCalledUp(Id codPar, Id codUsu) {
    auto query =
        db_.prepare("SELECT EXISTS (SELECT 1 FROM call_ups WHERE cod_par = ? AND cod_usu = ?)");
    query.bindAll(codPar, codUsu);
    query.step();
    return query.integer(0) != 0;
}

// Here the presence of a row is the answer. It turns false once the match is finished, although
// the chronicler stays stored in the event.
bool MatchDayStore::isLiveMatchChronicler(Id codCat, Id codUsu) {
    auto query = db_.prepare("SELECT 1 FROM events WHERE cod_cat = ? AND cod_usu_cronista = ? "
                             "AND estado = 'EN_VIVO' LIMIT 1");
    query.bindAll(codCat, codUsu);
    return query.step();
}

std::optional<MatchState> MatchDayStore::findMatchState(Id codPar) {
    auto query = db_.prepare(std::string(kMatchStateColumns) + "WHERE cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchStateOf(query);
}

// Should several events of the category be live, the latest kick-off wins, then the highest
// `cod_par`. Unlike listLiveMatches, it does not filter on `tipo_evento`.
std::optional<MatchState> MatchDayStore::findLiveMatchOfCategory(Id codCat) {
    auto query = db_.prepare(std::string(kMatchStateColumns) +
                             "WHERE cod_cat = ? AND estado = 'EN_VIVO' "
                             "ORDER BY hora_inicio_real DESC, cod_par DESC LIMIT 1");
    query.bind(1, codCat);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchStateOf(query);
}

// State, kick-off and chronicler change in one UPDATE, so no reader finds the match live with its
// kick-off still unset by this call. The score is left as it was.
void MatchDayStore::startMatch(Id codPar, std::optional<Id> codUsuCronista,
                               std::string_view kickOffUtc) {
    db_.prepare("UPDATE events SET estado = 'EN_VIVO', hora_inicio_real = ?, "
                "cod_usu_cronista = ? WHERE cod_par = ?")
        .bindAll(kickOffUtc, codUsuCronista, codPar)
        .run();
}

// Touches neither state nor score. isLiveMatchChronicler and listFamilyLiveMatches read this
// column, so the change shows in their next query.
void MatchDayStore::setMatchChronicler(Id codPar, std::optional<Id> codUsuCronista) {
    db_.prepare("UPDATE events SET cod_usu_cronista = ? WHERE cod_par = ?")
        .bindAll(codUsuCronista, codPar)
        .run();
}

// From here the match drops out of the live lists and enters the finished ones. Its score,
// kick-off and chronicler stay in the row.
void MatchDayStore::finishMatch(Id codPar, std::string_view endUtc) {
    db_.prepare("UPDATE events SET estado = 'FINALIZADO', hora_fin_real = ? WHERE cod_par = ?")
        .bindAll(endUtc, codPar)
        .run();
}

// Takes the full score and not a difference, so repeating a call with the same values changes
// nothing. It does not touch `match_events`; keeping score and events in step is up to the caller.
void MatchDayStore::setMatchScore(Id codPar, std::int64_t local, std::int64_t rival) {
    db_.prepare("UPDATE events SET marcador_local = ?, marcador_vis = ? WHERE cod_par = ?")
        .bindAll(local, rival, codPar)
        .run();
}

// Ordered by id and not by minute: a goal of minute 10 stored after one of minute 30 is listed
// after it.
std::vector<MatchEvent> MatchDayStore::listMatchEvents(Id codPar) {
    auto query = db_.prepare("SELECT id_evento, tipo, minuto, cod_usu, descripcion, client_id "
                             "FROM match_events WHERE cod_par = ? ORDER BY id_evento");
    query.bind(1, codPar);
    std::vector<MatchEvent> events;
    while (query.step()) {
        events.push_back(matchEventOf(query));
    }
    return events;
}

// Lets a caller recognise an event it already stored under the client's own id. The search stays
// within one match, and events stored without a client id are never found, since NULL equals
// nothing in SQL.
std::optional<MatchEvent> MatchDayStore::findMatchEventByClientId(Id codPar,
                                                                  std::string_view idCliente) {
    auto query = db_.prepare("SELECT id_evento, tipo, minuto, cod_usu, descripcion, client_id "
                             "FROM match_events WHERE cod_par = ? AND client_id = ?");
    query.bindAll(codPar, idCliente);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchEventOf(query);
}

// Has no conflict clause, so an event sent again is not absorbed here; findMatchEventByClientId
// tells beforehand whether it is stored.
Id MatchDayStore::addMatchEvent(const NewMatchEvent& event) {
    auto insert = db_.prepare("INSERT INTO match_events (cod_par, tipo, minuto, cod_usu, "
                              "descripcion, client_id) VALUES (?, ?, ?, ?, ?, ?) "
                              "RETURNING id_evento");
    insert.bindAll(event.codPar, event.tipo, event.minuto, event.codUsu, event.descripcion,
                   event.idCliente);
    return returnedId(insert);
}

// A small mark to compare with an earlier one instead of reading the whole log. Events 5, 6 and 9
// give {3, 9}; adding 10 gives {4, 10}, and removing 6 instead gives {2, 9}. No events give {0,
// 0}. An event edited in place leaves the mark as it was.
std::pair<std::int64_t, Id> MatchDayStore::matchEventsMark(Id codPar) {
    auto query = db_.prepare(
        "SELECT COUNT(*), COALESCE(MAX(id_evento), 0) FROM match_events WHERE cod_par = ?");
    query.bind(1, codPar);
    query.step();
    return {query.integer(0), query.integer(1)};
}

// The call-up's own presence and the attendance status come from different tables and may differ,
// so both are returned. Of several attendance records for the event, the one with the highest id
// counts; without a record the status is empty.
std::vector<CallUpHistoryEntry> MatchDayStore::listCallUpHistory(Id codUsu) {
    auto query = db_.prepare(
        "SELECT v.cod_par, v.tipo_evento, COALESCE(v.nom_rival_ext, ''), v.fec_par, cu.presente, "
        "       (SELECT a.cod_est_asi FROM attendance a "
        "        WHERE a.cod_par = v.cod_par AND a.cod_usu = cu.cod_usu "
        "        ORDER BY a.id DESC LIMIT 1) "
        "FROM call_ups cu JOIN events v ON v.cod_par = cu.cod_par "
        "WHERE cu.cod_usu = ? "
        "ORDER BY v.fec_par DESC, v.cod_par DESC");
    query.bind(1, codUsu);
    std::vector<CallUpHistoryEntry> entries;
    while (query.step()) {
        entries.push_back({query.integer(0), query.text(1), query.text(2), query.text(3),
                           query.integer(4) != 0, query.optionalInteger(5)});
    }
    return entries;
}

std::vector<MatchHeader> MatchDayStore::listLiveMatches(Id codEqu) {
    auto query =
        db_.prepare(std::string(kMatchHeader) + "WHERE e.cod_equ = ? AND e.estado = 'EN_VIVO' "
                                                "AND e.tipo_evento = 'PARTIDO' "
                                                "ORDER BY e.hora_inicio_real, e.cod_par");
    query.bind(1, codEqu);
    return matchHeadersOf(query);
}

// A match qualifies if the user is its chronicler, plays in its category or is guardian of someone
// who does. The categories are tested with IN and not joined, so two children in the same category
// do not list the match twice. The matches the user chronicles come first, then the earliest
// kick-off. `?2` is the user in all four places and is bound once.
std::vector<MatchHeader> MatchDayStore::listFamilyLiveMatches(Id codEqu, Id codUsu) {
    auto query =
        db_.prepare(std::string(kMatchHeader) +
                    "WHERE e.cod_equ = ?1 AND e.estado = 'EN_VIVO' AND e.tipo_evento = 'PARTIDO' "
                    "AND (e.cod_usu_cronista = ?2 OR e.cod_cat IN ("
                    "     SELECT cp.cod_cat FROM category_players cp WHERE cp.cod_usu = ?2 "
                    "     OR cp.cod_usu IN (SELECT g.cod_jugador FROM guardians g "
                    "                       WHERE g.cod_acudiente = ?2))) "
                    "ORDER BY CASE WHEN e.cod_usu_cronista = ?2 THEN 0 ELSE 1 END, "
                    "         e.hora_inicio_real, e.cod_par");
    query.bindAll(codEqu, codUsu);
    return matchHeadersOf(query);
}

// Filters on neither state nor type, so it finds any stored event by its id.
std::optional<MatchHeader> MatchDayStore::findMatch(Id codPar) {
    auto query = db_.prepare(std::string(kMatchHeader) + "WHERE e.cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchHeaderOf(query);
}

// The LEFT JOIN keeps events without a player, those of the rival team, with an empty name.
std::vector<MatchLogEntry> MatchDayStore::listMatchLog(Id codPar) {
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

// Both days are included. Comparing only the day part of `fec_par` keeps a match played at any
// hour of the last day.
std::vector<MatchHeader> MatchDayStore::listFinishedMatches(Id codCat, std::string_view from,
                                                            std::string_view to) {
    auto query =
        db_.prepare(std::string(kMatchHeader) + "WHERE e.cod_cat = ? AND e.estado = 'FINALIZADO' "
                                                "AND e.tipo_evento = 'PARTIDO' "
                                                "AND substr(e.fec_par, 1, 10) BETWEEN ? AND ? "
                                                "ORDER BY e.fec_par, e.cod_par");
    query.bindAll(codCat, from, to);
    return matchHeadersOf(query);
}

// The join on the call-ups limits the result to matches the player was called up to, present or
// not.
std::vector<PlayerMatch> MatchDayStore::listPlayerFinishedMatches(Id codUsu, std::string_view from,
                                                                  std::string_view to) {
    // The match header's columns, then the competition's and the call-up's.
    auto query =
        db_.prepare(std::string(kMatchHeaderColumns) +
                    ", co.cod_com, COALESCE(co.nom_com, ''), cu.presente " + kMatchHeaderTables +
                    "JOIN call_ups cu ON cu.cod_par = e.cod_par AND cu.cod_usu = ? "
                    "LEFT JOIN competitions co ON co.cod_com = e.cod_com "
                    "WHERE e.estado = 'FINALIZADO' AND e.tipo_evento = 'PARTIDO' "
                    "AND substr(e.fec_par, 1, 10) BETWEEN ? AND ? "
                    "ORDER BY e.fec_par, e.cod_par");
    // The placeholders are filled in the order of the text: the player's stands in the JOIN,
    // before the two days of the WHERE.
    query.bindAll(codUsu, from, to);
    std::vector<PlayerMatch> matches;
    while (query.step()) {
        // The added columns follow the header's 14: competition id at 14, its name at 15 and
        // presence at 16. A column added to the header moves all three through the constant.
        constexpr int extra = kMatchHeaderColumnCount;
        matches.push_back({.match = matchHeaderOf(query),
                           .codCom = query.optionalInteger(extra),
                           .nomCom = query.text(extra + 1),
                           .presente = query.integer(extra + 2) != 0});
    }
    return matches;
}

} // namespace fulvane::store
