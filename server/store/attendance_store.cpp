/*
 * Saves and reads training attendance, one row per category, player and day. A save first reads
 * the day's existing states and then upserts each line, so the caller can compare old with new.
 * The reading methods bind a category or player, step through the rows and copy columns by
 * position into plain records, so a SELECT list and the initialiser below it must change together.
 * Days are compared and sorted as text, which gives date order because they are written
 * "yyyy-MM-dd".
 */
#include "store/attendance_store.h"

#include <map>
#include <nlohmann/json.hpp>

namespace fulvane::store {

// Keeps the membership rows of the listed players, counts them per category and accepts a category
// when the count equals the list's length. For players {7, 9}, a category holding only 7 counts 1,
// not 2, and is left out. The codes must be distinct, since a repeated one raises the length but
// not the count. An empty list joins no rows and returns no category.
std::vector<Id> AttendanceStore::categoriesHoldingPlayers(Id codEqu,
                                                          const std::vector<Id>& players) {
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

std::map<Id, std::int64_t>
AttendanceStore::mergeTrainingAttendance(const TrainingAttendance& training) {
    // Must be filled before the upserts below, which overwrite the states it records. A player
    // missing from the map had no line that day.
    std::map<Id, std::int64_t> before;
    {
        auto query = db_.prepare(
            "SELECT cod_usu, cod_est_asi FROM attendance WHERE cod_cat = ? AND fecha = ?");
        query.bindAll(training.codCat, training.fecha);
        while (query.step()) {
            before.emplace(query.integer(0), query.integer(1));
        }
    }
    // The connection keeps the prepared text, so each line only binds and runs.
    for (const AttendanceLine& line : training.lines) {
        // The conflict key is category, player and day, so saving a day again updates its rows
        // instead of adding more. If a player is listed twice, the later line wins.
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

std::vector<TrainingSummary> AttendanceStore::listTrainingSummaries(Id codCat) {
    // The total counts every line whatever its state, and the filters split it: 9 present, 2
    // absent and 1 excused give 12, 9, 2, 1. A day without lines has no group and so no summary.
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

std::vector<TrainingAttendanceLine>
AttendanceStore::listTrainingAttendance(Id codCat, std::string_view fecha) {
    // Names sort without regard to case, and the user code settles ties so the order is stable.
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

bool AttendanceStore::hasAttendanceOn(Id codCat, std::string_view day) {
    // Only the first ten characters of fecha are compared, so `day` must be a plain date without a
    // time.
    auto query = db_.prepare(
        "SELECT 1 FROM attendance WHERE cod_cat = ? AND substr(fecha, 1, 10) = ? LIMIT 1");
    query.bindAll(codCat, day);
    return query.step();
}

std::vector<PlayerAttendanceMark>
AttendanceStore::listPlayerAttendance(Id codUsu, std::string_view from, std::string_view to) {
    // The left join keeps marks whose category row is missing and gives them an empty name. Both
    // ends of the range are included, and the row id orders several marks of one day.
    auto query = db_.prepare("SELECT a.fecha, a.cod_cat, COALESCE(c.nom_cat, ''), a.cod_est_asi, "
                             "       a.info "
                             "FROM attendance a LEFT JOIN categories c ON c.cod_cat = a.cod_cat "
                             "WHERE a.cod_usu = ? AND a.fecha BETWEEN ? AND ? "
                             "ORDER BY a.fecha, a.id");
    query.bindAll(codUsu, from, to);
    std::vector<PlayerAttendanceMark> marks;
    while (query.step()) {
        marks.push_back(
            {query.text(0), query.integer(1), query.text(2), query.integer(3), query.text(4)});
    }
    return marks;
}

} // namespace fulvane::store
