#pragma once

#include "store/attendance_records.h"
#include "store/database.h"
#include "store/family_panel_records.h"

#include <map>
#include <string_view>
#include <vector>

namespace fulvane::store {

// Training attendance: the lines of a category's day and a player's days.
class AttendanceStore : public DomainStore {
public:
    explicit AttendanceStore(Database& database) : DomainStore(database) {}

    // Categories of the club that hold every one of `players`, by code.
    std::vector<Id> categoriesHoldingPlayers(Id codEqu, const std::vector<Id>& players);

    // Each line of `training` becomes its player's line of the category's
    // day, replacing the one saved earlier that day; players it does not
    // list keep theirs. Returns each player's state of that day before the
    // save (only players who had a line).
    std::map<Id, std::int64_t> mergeTrainingAttendance(const TrainingAttendance& training);

    // Newest day first.
    std::vector<TrainingSummary> listTrainingSummaries(Id codCat);

    // By player name.
    std::vector<TrainingAttendanceLine> listTrainingAttendance(Id codCat, std::string_view fecha);

    // Whether attendance was saved for the category on that day ("yyyy-MM-dd").
    bool hasAttendanceOn(Id codCat, std::string_view day);

    // A player's own panel: the training days of the player whose date falls in [from, to], by
    // date.
    std::vector<PlayerAttendanceMark> listPlayerAttendance(Id codUsu, std::string_view from,
                                                           std::string_view to);
};

} // namespace fulvane::store
