#pragma once

#include "store/attendance_store.h"
#include "store/club_store.h"
#include "store/database.h"
#include "store/event_store.h"
#include "store/finance_store.h"
#include "store/infrastructure_store.h"
#include "store/match_day_store.h"
#include "store/medical_file_store.h"
#include "store/notice_store.h"
#include "store/people_store.h"

#include <functional>
#include <memory>

namespace fulvane::store {

// Everything the handlers ask of storage, one store per domain over one
// database connection. Each worker thread owns one, so nothing here needs
// locking; the engine is the connection's (SQLite or PostgreSQL), the
// classes are the same.
class Stores {
public:
    explicit Stores(std::unique_ptr<SqlConnection> connection)
        : database(std::move(connection)), people(database), clubs(database), events(database),
          attendance(database), matchDay(database), finances(database), infrastructure(database),
          notices(database), medicalFiles(database) {}
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;

    // One transaction over every store: all of `work` is stored or none.
    void inTransaction(const std::function<void()>& work) { database.inTransaction(work); }
    SqlConnection& connection() { return database.connection(); }

    Database database;
    PeopleStore people;
    ClubStore clubs;
    EventStore events;
    AttendanceStore attendance;
    MatchDayStore matchDay;
    FinanceStore finances;
    InfrastructureStore infrastructure;
    NoticeStore notices;
    MedicalFileStore medicalFiles;
};

} // namespace fulvane::store
