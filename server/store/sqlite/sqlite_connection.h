#pragma once

#include "store/sql_connection.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace fulvane::store {

inline constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

class SqliteCursor final : public StatementCursor {
public:
    SqliteCursor(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;
    ~SqliteCursor() override;

    void bindInteger(int index, std::int64_t value) override;
    void bindText(int index, std::string_view value) override;
    void bindNull(int index) override;
    bool step() override;
    std::int64_t integer(int column) const override;
    std::string text(int column) const override;
    bool isNull(int column) const override;
    void reset() noexcept override;

private:
    void check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class SqliteConnection final : public SqlConnection {
public:
    // Opens (or creates) the database in WAL mode with full syncs; throws
    // when the file cannot be put in WAL mode. `busyTimeout` is how long a
    // statement waits for another connection's lock before StoreBusy.
    explicit SqliteConnection(const std::string& path,
                              std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::Sqlite; }
    Statement prepare(const std::string& sql) override;
    void execScript(const char* sql) override;
    // Writers of this process queue on one lock per database file before
    // they ask SQLite for its write lock, which they then get at once: a
    // writer left to SQLite's busy handler sleeps in growing steps and can
    // wait far longer than the writers ahead of it take. IMMEDIATE takes the
    // write lock up front: a deferred transaction that upgrades later can
    // fail with SQLITE_BUSY without waiting.
    void beginWrite() override;
    void commit() override;
    void rollbackIfOpen() noexcept override;
    std::int64_t lastInsertId() const;

private:
    void close();

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqliteCursor>> cache_;
    std::chrono::milliseconds busyTimeout_;
    std::shared_ptr<std::timed_mutex> fileWriters_; // shared by the file's connections
    std::unique_lock<std::timed_mutex> writing_;
};

class SqliteError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace fulvane::store
