// SqlStore: match day (call-up candidates, guardians, the live match and its
// events). Every query here reads the same on both engines.
#include "store/sql_store.h"

namespace fulvane::store {

namespace {

// Bound as ?4 in listCallUpCandidates, which leaves out members with any other role.
constexpr Id kPlayerRole = 2;
// Shared by listCategoryGuardians and isCategoryGuardian, so both ask for the same role.
constexpr Id kGuardianRole = 4;

// matchStateOf reads these columns by position, so a change here needs the same change there. The
// text ends in a space because callers append their WHERE directly.
constexpr const char* kMatchStateColumns =
    "SELECT cod_par, cod_equ, cod_cat, tipo_evento, estado, cod_usu_cronista, hora_inicio_real, "
    "       marcador_local, marcador_vis, COALESCE(nom_rival_ext, ''), hora_fin_real "
    "FROM events ";

// Needs a statement whose step() has just returned true. The start and end times stay empty while
// their columns are NULL.
MatchState matchStateOf(const Statement& row) {
    return {row.integer(0),
            row.integer(1),
            row.optionalInteger(2),
            row.text(3),
            row.text(4),
            row.optionalInteger(5),
            row.isNull(6) ? std::nullopt : std::optional(row.text(6)),
            row.integer(7),
            row.integer(8),
            row.text(9),
            row.isNull(10) ? std::nullopt : std::optional(row.text(10))};
}

// Both queries on match_events that use this select the same six columns in the same order; keep
// the three places in step.
MatchEvent matchEventOf(const Statement& row) {
    return {row.integer(0), row.text(1),
            row.integer(2), row.optionalInteger(3),
            row.text(4),    row.isNull(5) ? std::nullopt : std::optional(row.text(5))};
}

} // namespace

// Attendance counts from firstDay to lastDay, both included. Cutting fecha to ten characters
// matters for the last day: with a time attached, the text would sort after the bare date and drop
// out. At most one guardian is chosen per player, active ones only, those with a phone first. Of
// guardian 12 without a phone and guardian 30 with one, 30 is taken.
std::vector<CallUpCandidate> SqlStore::listCallUpCandidates(Id codCat, std::string_view firstDay,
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
    query.bindAll(codCat, firstDay, lastDay, kPlayerRole);
    std::vector<CallUpCandidate> players;
    while (query.step()) {
        // Without an active guardian both contact fields are empty. A guardian with a blank phone
        // still gives a name, with an empty text as the phone, so the two cases can be told apart.
        players.push_back({query.integer(0), query.text(1), query.text(2), query.text(3),
                           query.integer(4), query.integer(5),
                           query.isNull(6) ? std::nullopt : std::optional(query.text(6)),
                           query.isNull(7) ? std::nullopt : std::optional(query.text(7))});
    }
    return players;
}

// DISTINCT lists a guardian with two children in the category once. Player and guardian must both
// be active.
std::vector<GuardianContact> SqlStore::listCategoryGuardians(Id codCat) {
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

// Checks the guardian's role and estado but not the player's, so the guardian of an inactive
// member passes here while listCategoryGuardians leaves them out.
bool SqlStore::isCategoryGuardian(Id codCat, Id codUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM category_players cp "
                             "JOIN guardians gd ON gd.cod_jugador = cp.cod_usu "
                             "JOIN users g ON g.cod_usu = gd.cod_acudiente "
                             "WHERE cp.cod_cat = ? AND gd.cod_acudiente = ? "
                             "  AND g.cod_rol = ? AND g.estado = 'activo')");
    query.bindAll(codCat, codUsu, kGuardianRole);
    query.step();
    return query.integer(0) != 0;
}

bool SqlStore::isCalledUp(Id codPar, Id codUsu) {
    auto query =
        db_.prepare("SELECT EXISTS (SELECT 1 FROM call_ups WHERE cod_par = ? AND cod_usu = ?)");
    query.bindAll(codPar, codUsu);
    query.step();
    return query.integer(0) != 0;
}

// Returns the event in any estado; callers that need a live match must look at estado themselves.
std::optional<MatchState> SqlStore::findMatchState(Id codPar) {
    auto query = db_.prepare(std::string(kMatchStateColumns) + "WHERE cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchStateOf(query);
}

// Should several matches of the category be live, the one started last wins, and the higher
// cod_par decides between equal start times.
std::optional<MatchState> SqlStore::findLiveMatchOfCategory(Id codCat) {
    auto query = db_.prepare(std::string(kMatchStateColumns) +
                             "WHERE cod_cat = ? AND estado = 'EN_VIVO' "
                             "ORDER BY hora_inicio_real DESC, cod_par DESC LIMIT 1");
    query.bind(1, codCat);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchStateOf(query);
}

// Does not look at the current estado: a second call replaces the kick-off time and the
// chronicler, and a finished match would go live again. Callers check first. The score is left as
// it is.
void SqlStore::startMatch(Id codPar, std::optional<Id> codUsuCronista,
                          std::string_view kickOffUtc) {
    db_.prepare("UPDATE events SET estado = 'EN_VIVO', hora_inicio_real = ?, "
                "cod_usu_cronista = ? WHERE cod_par = ?")
        .bindAll(kickOffUtc, codUsuCronista, codPar)
        .run();
}

// An empty value stores NULL, after which isLiveMatchChronicler no longer matches anyone for this
// match.
void SqlStore::setMatchChronicler(Id codPar, std::optional<Id> codUsuCronista) {
    db_.prepare("UPDATE events SET cod_usu_cronista = ? WHERE cod_par = ?")
        .bindAll(codUsuCronista, codPar)
        .run();
}

// Leaving 'EN_VIVO' is what takes the match out of findLiveMatchOfCategory. Like startMatch, it
// does not check the previous estado.
void SqlStore::finishMatch(Id codPar, std::string_view endUtc) {
    db_.prepare("UPDATE events SET estado = 'FINALIZADO', hora_fin_real = ? WHERE cod_par = ?")
        .bindAll(endUtc, codPar)
        .run();
}

// Sets the full score and adds nothing to it, so repeating a call does no harm.
void SqlStore::setMatchScore(Id codPar, std::int64_t local, std::int64_t rival) {
    db_.prepare("UPDATE events SET marcador_local = ?, marcador_vis = ? WHERE cod_par = ?")
        .bindAll(local, rival, codPar)
        .run();
}

// Ordered by id and not by minute: an event for minute 10 entered after one for minute 30 comes
// after it.
std::vector<MatchEvent> SqlStore::listMatchEvents(Id codPar) {
    auto query = db_.prepare("SELECT id_evento, tipo, minuto, cod_usu, descripcion, client_id "
                             "FROM match_events WHERE cod_par = ? ORDER BY id_evento");
    query.bind(1, codPar);
    std::vector<MatchEvent> events;
    while (query.step()) {
        events.push_back(matchEventOf(query));
    }
    return events;
}

// client_id is looked up within one match, which lets a caller see whether an event sent again is
// already stored before it calls addMatchEvent.
std::optional<MatchEvent> SqlStore::findMatchEventByClientId(Id codPar,
                                                             std::string_view idCliente) {
    auto query = db_.prepare("SELECT id_evento, tipo, minuto, cod_usu, descripcion, client_id "
                             "FROM match_events WHERE cod_par = ? AND client_id = ?");
    query.bindAll(codPar, idCliente);
    if (!query.step()) {
        return std::nullopt;
    }
    return matchEventOf(query);
}

Id SqlStore::addMatchEvent(const NewMatchEvent& event) {
    auto insert = db_.prepare("INSERT INTO match_events (cod_par, tipo, minuto, cod_usu, "
                              "descripcion, client_id) VALUES (?, ?, ?, ?, ?, ?) "
                              "RETURNING id_evento");
    insert.bindAll(event.codPar, event.tipo, event.minuto, event.codUsu, event.descripcion,
                   event.idCliente);
    return returnedId(insert);
}

// A cheap way to notice that the list changed. Events 4, 5 and 9 give {3, 9}; removing 5 gives {2,
// 9}, and adding 10 to the three gives {4, 10}. Editing an event's text leaves the mark as it was.
// No events give {0, 0}.
std::pair<std::int64_t, Id> SqlStore::matchEventsMark(Id codPar) {
    auto query = db_.prepare(
        "SELECT COUNT(*), COALESCE(MAX(id_evento), 0) FROM match_events WHERE cod_par = ?");
    query.bind(1, codPar);
    query.step();
    return {query.integer(0), query.integer(1)};
}

// Newest match first. If a match has several attendance rows for the user, the one with the
// highest id counts; with none the last field stays empty, which is different from presente being
// false.
std::vector<CallUpHistoryEntry> SqlStore::listCallUpHistory(Id codUsu) {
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

} // namespace fulvane::store
