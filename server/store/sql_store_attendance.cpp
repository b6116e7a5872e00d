/*
 * Records and reads training attendance, finds the categories that hold a whole group of players,
 * and lists a club's events for export. Attendance rows are keyed by category, user and day: the
 * merge writes them, the summaries count them by day and the line listing shows one day by name.
 * Lists of ids reach the database as one JSON array parameter, and the text that unpacks it is
 * chosen for the engine in use.
 */
#include "store/sql_store.h"

#include <nlohmann/json.hpp>

namespace fulvane::store {

// The count of matching players must equal the size of the list. For players 7 and 9, a category
// with both counts 2 and is returned, while one with only 7 counts 1 and is not. A repeated id
// breaks the match, as 7, 7 finds one row but asks for two. An empty list forms no groups and
// returns nothing.
std::vector<Id> SqlStore::categoriesHoldingPlayers(Id codEqu, const std::vector<Id>& players) {
    // The players travel as one JSON array parameter, so the statement text
    // is the same whatever the list's length.
    auto query =
        db_.prepare(std::string("SELECT c.cod_cat FROM categories c "
                                "JOIN category_players cp ON cp.cod_cat = c.cod_cat "
                                "WHERE c.cod_equ = ?1 AND cp.cod_usu IN ") +
                    forEngine("(SELECT value FROM json_each(?2)) ",
                              "(SELECT value::bigint FROM jsonb_array_elements_text(?2::jsonb)) ") +
                    "GROUP BY c.cod_cat HAVING COUNT(*) = ?3 ORDER BY c.cod_cat");
    query.bindAll(codEqu, nlohmann::json(players).dump(),
                  static_cast<std::int64_t>(players.size()));
    std::vector<Id> categories;
    while (query.step()) {
        categories.push_back(query.integer(0));
    }
    return categories;
}

// Opens no transaction of its own, so run it inside inTransaction if the lines must be stored all
// or none. The returned map covers everyone marked that day, even users who are not among the new
// lines.
std::map<Id, std::int64_t> SqlStore::mergeTrainingAttendance(const TrainingAttendance& training) {
    std::map<Id, std::int64_t> before;
    {
        // Must come before the writes, which overwrite these marks. The block ends the reading
        // statement before the first insert.
        auto query =
            db_.prepare("SELECT cod_usu, cod_est_asi FROM attendance WHERE cod_cat = ? AND fecha = ?");
        query.bindAll(training.codCat, training.fecha);
        while (query.step()) {
            before.emplace(query.integer(0), query.integer(1));
        }
    }
    // The connection keeps the prepared text, so each line only binds and runs.
    for (const AttendanceLine& line : training.lines) {
        // A new mark replaces the stored one: with 1 in the table and 2 in the line, the map keeps
        // 1 and the table holds 2. Users without a line keep their row, and if a user has two
        // lines the later one stands.
        db_.prepare("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, fecha, cod_est_asi, info, "
                    "recorded_by, excusa) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                    "ON CONFLICT (cod_cat, cod_usu, fecha) DO UPDATE SET "
                    "cod_equ = excluded.cod_equ, cod_est_asi = excluded.cod_est_asi, "
                    "info = excluded.info, recorded_by = excluded.recorded_by, "
                    "excusa = excluded.excusa")
            .bindAll(training.codEqu, training.codCat, line.codUsu, training.fecha, line.codEstAsi,
                     training.info, training.recordedBy, line.excusa)
            .run();
    }
    return before;
}

// The total counts all marks, so a mark other than 1, 2 or 3 shows up there alone. Marks 1, 1 and
// 3 on a day give 3, 2, 0, 1.
std::vector<TrainingSummary> SqlStore::listTrainingSummaries(Id codCat) {
    auto query = db_.prepare("SELECT fecha, COUNT(*), "
                             "       COUNT(*) FILTER (WHERE cod_est_asi = 1), "
                             "       COUNT(*) FILTER (WHERE cod_est_asi = 2), "
                             "       COUNT(*) FILTER (WHERE cod_est_asi = 3) "
                             "FROM attendance WHERE cod_cat = ? "
                             "GROUP BY fecha ORDER BY fecha DESC");
    query.bind(1, codCat);
    std::vector<TrainingSummary> trainings;
    while (query.step()) {
        trainings.push_back({query.text(0), query.integer(1), query.integer(2), query.integer(3),
                             query.integer(4)});
    }
    return trainings;
}

std::vector<TrainingAttendanceLine> SqlStore::listTrainingAttendance(Id codCat,
                                                                     std::string_view fecha) {
    // The id settles the order of users whose names differ in nothing but case, so the list comes
    // out the same each time.
    auto query = db_.prepare("SELECT a.cod_usu, u.nom_usu, a.cod_est_asi, a.excusa "
                             "FROM attendance a JOIN users u ON u.cod_usu = a.cod_usu "
                             "WHERE a.cod_cat = ? AND a.fecha = ? "
                             "ORDER BY lower(u.nom_usu), a.cod_usu");
    query.bindAll(codCat, fecha);
    std::vector<TrainingAttendanceLine> lines;
    while (query.step()) {
        lines.push_back({query.integer(0), query.text(1), query.integer(2), query.text(3)});
    }
    return lines;
}

// Both day limits are inclusive and compared as text with the first ten characters of fec_par, so
// they must be written in that same form. An event without a category is listed only when the
// category filter is empty, because a null is not in any list.
std::vector<ExportedEvent> SqlStore::listEventsForExport(const EventExportFilter& filter) {
    // The pitch is the one booked for the event, else the club's pitch whose
    // name the place is (the form has a free text place): the files list by
    // day, then pitch (the place when there is none), then time.
    auto query = db_.prepare(
        std::string("SELECT fec_par, tipo_evento, nom_cat, nom_rival_ext, cancha, lugar, estado, "
                    "       marcador_local, marcador_vis FROM ("
                    "SELECT v.cod_par, v.fec_par, v.tipo_evento, COALESCE(c.nom_cat, '') AS nom_cat, "
                    "       COALESCE(v.nom_rival_ext, '') AS nom_rival_ext, "
                    "       COALESCE(p.nombre, (SELECT MIN(q.nombre) FROM pitches q "
                    "                           WHERE q.cod_equ = v.cod_equ "
                    "                             AND lower(trim(q.nombre)) = lower(trim(v.lugar))), "
                    "                '') AS cancha, "
                    "       v.lugar, v.estado, v.marcador_local, v.marcador_vis "
                    "FROM events v "
                    "LEFT JOIN categories c ON c.cod_cat = v.cod_cat "
                    "LEFT JOIN pitches p ON p.id_cancha = v.id_cancha "
                    "WHERE v.cod_equ = ?1 AND v.cancelado_at IS NULL ") +
        forEngine(
            "AND (json_array_length(?2) = 0 OR v.cod_cat IN (SELECT value FROM json_each(?2))) ",
            "AND (jsonb_array_length(?2::jsonb) = 0 "
            "     OR v.cod_cat IN (SELECT value::bigint FROM "
            "jsonb_array_elements_text(?2::jsonb))) ") +
        "  AND substr(v.fec_par, 1, 10) >= ?3 AND substr(v.fec_par, 1, 10) <= ?4 "
        ") listed "
        "ORDER BY substr(fec_par, 1, 10), "
        "         lower(CASE WHEN cancha <> '' THEN cancha ELSE lugar END), fec_par, cod_par");
    // Parameter ?2 appears twice in the statement, for the empty test and the match, yet is bound
    // once because it is numbered.
    query.bindAll(filter.codEqu, nlohmann::json(filter.categories).dump(), filter.from, filter.to);
    std::vector<ExportedEvent> events;
    while (query.step()) {
        // The inner query also selects cod_par, but only to settle the order of events equal in
        // day, place and time; it is not exported.
        events.push_back({query.text(0), query.text(1), query.text(2), query.text(3), query.text(4),
                          query.text(5), query.text(6), query.integer(7), query.integer(8)});
    }
    return events;
}

} // namespace fulvane::store
