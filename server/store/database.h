#pragma once

#include "store/records.h"
#include "store/sql_connection.h"
#include "store/store_errors.h"

#include <functional>
#include <memory>
#include <vector>

namespace fulvane::store {

class NoticeSignal;

// One worker's database: its connection and the transactions every domain
// store writes in. Each worker thread owns one, so nothing here locks.
class Database {
public:
    explicit Database(std::unique_ptr<SqlConnection> connection)
        : connection_(std::move(connection)), db_(*connection_) {}
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `work` in one transaction: all of it is stored or none of it.
    // The write lock is taken before `work` starts, so what it reads stays
    // true until it commits. Throws StoreBusy when the lock is not free in
    // time, StoreConflict on a broken uniqueness rule.
    void inTransaction(const std::function<void()>& work);

    // The newest migration applied; reads only (the health check asks it).
    int schemaVersion();

    SqlConnection& connection() { return db_; }
    Engine engine() const { return db_.engine(); }

    // Where the family notices committed here are published; none (nullptr)
    // when no one in this process waits for them.
    void publishNoticesTo(NoticeSignal* notices) { notices_ = notices; }
    // A family notice of the club was stored: on PostgreSQL every instance
    // hears it when the transaction commits; this instance's waiters are
    // woken once it has committed.
    void noticesChanged(Id codEqu);

private:
    std::unique_ptr<SqlConnection> connection_;
    SqlConnection& db_;
    NoticeSignal* notices_ = nullptr;
    bool inTransaction_ = false;
    std::vector<Id> committedNoticeClubs_; // of the open transaction, published on commit
};

// What every domain store shares: the worker's database. Each query is
// written once where SQLite and PostgreSQL agree, and as a pair side by side
// (`forEngine`) where they differ, so both are read and changed together.
class DomainStore {
public:
    // One transaction on the worker's database: the writes of every store
    // made within `work` are stored together or not at all.
    void inTransaction(const std::function<void()>& work) { database_.inTransaction(work); }

protected:
    explicit DomainStore(Database& database) : database_(database), db_(database.connection()) {}
    DomainStore(const DomainStore&) = delete;
    DomainStore& operator=(const DomainStore&) = delete;

    const char* forEngine(const char* sqlite, const char* postgresql) const {
        return db_.engine() == Engine::Sqlite ? sqlite : postgresql;
    }
    // Reads the key an `INSERT … RETURNING` gave and finishes the statement.
    static Id returnedId(Statement& insert) {
        insert.step();
        const Id id = insert.integer(0);
        insert.run();
        return id;
    }

    Database& database_;
    SqlConnection& db_;
};

} // namespace fulvane::store
