// SqlStore: the club's roster and its events with their call-ups.
#include "store/sql_store.h"

#include <nlohmann/json.hpp>

namespace fulvane::store {

namespace {

// Returns nullopt for a NULL column, so that an absent category, position or guardian is not taken
// for one with an empty name.
std::optional<std::string> optionalText(const Statement& query, int column) {
    if (query.isNull(column)) {
        return std::nullopt;
    }
    return query.text(column);
}

} // namespace

// Gives one entry for each player and category: a player in two categories appears twice, the one
// with the higher ano_cat first, and a player in none appears once without a category. Only active
// users of role 2 are listed.
std::vector<RosterEntry> SqlStore::listClubRoster(Id codEqu) {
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
        // Indexes follow the SELECT list: 0 to 10 are the player with category and position, 11 to
        // 14 the guardian, 15 and 16 the club. Without a guardian all of 11 to 14 are NULL, which
        // is why each is read as an optional.
        roster.push_back({
            .codUsu = query.integer(0),
            .codCat = query.optionalInteger(1),
            .nomCat = optionalText(query, 2),
            .nomUsu = query.text(3),
            .docUsu = query.integer(4),
            .emaUsu = optionalText(query, 5),
            .telUsu = query.text(6),
            .fecNacUsu = query.text(7),
            .nomPos = optionalText(query, 8),
            .dorsal = query.optionalInteger(9),
            .fotUsu = query.text(10),
            .nomAcu = optionalText(query, 11),
            .docAcu = query.optionalInteger(12),
            .emaAcu = optionalText(query, 13),
            .telAcu = optionalText(query, 14),
            .nomEqu = query.text(15),
            .fotEqu = query.text(16),
        });
    }
    return roster;
}

// Lists the club's events that are not cancelled, each further filter being optional. An empty
// category list is sent as [] and its length of 0 lets every event through. With [3,7] only events
// of categories 3 and 7 remain, and those without a category drop out. The dates from and to are
// both included and compared with the first ten characters of fec_par, so the time of day does not
// matter.
std::vector<EventSummary> SqlStore::listEvents(const EventFilter& filter) {
    // The category list travels as one JSON array parameter, so the statement
    // text (and its cache entry) is the same whatever the list's length.
    auto query = db_.prepare(
        std::string(
            "SELECT v.cod_par, v.tipo_evento, v.cod_equ, e.nom_equ, COALESCE(v.nom_rival_ext, ''), "
            "       v.estado, v.marcador_local, v.marcador_vis, v.lugar, v.cod_cat, v.fec_par, "
            "       COALESCE(c.nom_cat, '') "
            "FROM events v JOIN clubs e ON e.cod_equ = v.cod_equ "
            "LEFT JOIN categories c ON c.cod_cat = v.cod_cat "
            "WHERE v.cod_equ = ?1 AND v.cancelado_at IS NULL ") +
        forEngine(
            "AND (json_array_length(?2) = 0 OR v.cod_cat IN (SELECT value FROM json_each(?2))) ",
            "AND (jsonb_array_length(?2::jsonb) = 0 "
            "     OR v.cod_cat IN (SELECT value::bigint FROM "
            "jsonb_array_elements_text(?2::jsonb))) ") +
        "  AND (CAST(?3 AS TEXT) IS NULL OR substr(v.fec_par, 1, 10) >= CAST(?3 AS TEXT)) "
        "  AND (CAST(?4 AS TEXT) IS NULL OR substr(v.fec_par, 1, 10) <= CAST(?4 AS TEXT)) "
        "ORDER BY v.fec_par, v.cod_par");
    // The order of the arguments fixes the numbers ?1 to ?4 in the text. An unset date is bound as
    // NULL, which switches its condition off.
    query.bindAll(filter.codEqu, nlohmann::json(filter.categories).dump(), filter.from, filter.to);
    std::vector<EventSummary> events;
    while (query.step()) {
        // Positional, so a column moved in the SELECT list must be moved here too; cod_cat alone
        // may be NULL.
        events.push_back({query.integer(0), query.text(1), query.integer(2), query.text(3),
                          query.text(4), query.text(5), query.integer(6), query.integer(7),
                          query.text(8), query.optionalInteger(9), query.text(10),
                          query.text(11)});
    }
    return events;
}

// Also finds cancelled events, and the result does not say that they are; isEventCancelled answers
// that.
std::optional<EventRef> SqlStore::findEvent(Id codPar) {
    auto query = db_.prepare("SELECT cod_par, cod_equ, cod_cat, tipo_evento, estado, "
                             "       COALESCE(nom_rival_ext, ''), fec_par "
                             "FROM events WHERE cod_par = ?");
    query.bind(1, codPar);
    if (!query.step()) {
        return std::nullopt;
    }
    return EventRef{query.integer(0), query.integer(1), query.optionalInteger(2),
                    query.text(3),    query.text(4),    query.text(5),
                    query.text(6)};
}

// An unknown event gives false just like one that still stands, so false does not prove that the
// event exists.
bool SqlStore::isEventCancelled(Id codPar) {
    auto query = db_.prepare("SELECT 1 FROM events WHERE cod_par = ? AND cancelado_at IS NOT NULL");
    query.bind(1, codPar);
    return query.step();
}

// Sorted by name without regard to case, with the user's code deciding between namesakes. A player
// without a position gets an empty text for it.
std::vector<CalledUpPlayer> SqlStore::listCallUps(Id codPar) {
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
        players.push_back({query.integer(0), query.text(1), query.text(2), query.text(3),
                           query.integer(4) != 0});
    }
    return players;
}

// Brings the call-ups to exactly the given players by deleting those left out and then adding the
// new ones. With 4 and 5 called up and a new list of 5 and 6, row 4 is deleted, row 5 stays with
// its presence, and row 6 is added. An empty list removes every call-up, as NOT IN holds for any
// value when the set is empty.
void SqlStore::replaceCallUps(Id codPar, const std::vector<Id>& players) {
    // Players called up before and again keep their row, and with it the
    // presence already marked for them.
    db_.prepare(forEngine("DELETE FROM call_ups WHERE cod_par = ?1 "
                          "AND cod_usu NOT IN (SELECT value FROM json_each(?2))",
                          "DELETE FROM call_ups WHERE cod_par = ?1 "
                          "AND cod_usu NOT IN "
                          "(SELECT value::bigint FROM jsonb_array_elements_text(?2::jsonb))"))
        .bindAll(codPar, nlohmann::json(players).dump())
        .run();
    // Players who kept their row meet it here as a conflict and are skipped. This relies on the
    // table treating the pair of event and player as unique.
    for (const Id player : players) {
        db_.prepare("INSERT INTO call_ups (cod_par, cod_usu) VALUES (?, ?) ON CONFLICT DO NOTHING")
            .bindAll(codPar, player)
            .run();
    }
}

// The list given is the complete attendance, not an addition to it: everyone is first set to
// absent, and then those listed to present. An empty list thus leaves all absent. A player who was
// not called up matches no row and is not added.
void SqlStore::markCallUpsPresent(Id codPar, const std::vector<Id>& present) {
    db_.prepare("UPDATE call_ups SET presente = 0 WHERE cod_par = ?").bind(1, codPar).run();
    for (const Id player : present) {
        db_.prepare("UPDATE call_ups SET presente = 1 WHERE cod_par = ? AND cod_usu = ?")
            .bindAll(codPar, player)
            .run();
    }
}

// Stores the notice and then reports through noticesChanged that the club's notices are different.
// A createdBy of 0 or less is stored as NULL, since no user stands behind the notice.
Id SqlStore::createFamilyNotice(const NewFamilyNotice& notice) {
    auto insert =
        db_.prepare("INSERT INTO family_notices (cod_equ, cod_cat, cod_par, titulo, mensaje, tipo, "
                    "created_by) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
    // 0: written by the server itself (a scheduled reminder whose author left).
    insert.bindAll(notice.codEqu, notice.codCat, notice.codPar, notice.titulo, notice.mensaje,
                   notice.tipo,
                   notice.createdBy > 0 ? std::optional<Id>(notice.createdBy) : std::nullopt);
    // Taking the id first means that the change is reported only once the insert has gone through.
    const Id id = returnedId(insert);
    noticesChanged(notice.codEqu);
    return id;
}

} // namespace fulvane::store
