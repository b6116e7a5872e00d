#include "store/sqlite/sqlite_connection.h"

#include "store/store_errors.h"

#include <filesystem>
#include <map>
#include <stdexcept>

namespace fulvane::store {

namespace {

// Sorts a failure of `db` into what the layers above can answer: a lock held
// too long, a uniqueness rule broken by a concurrent write, or a fault.
[[noreturn]] void fail(sqlite3* db, const std::string& context) {
    const int code = sqlite3_extended_errcode(db);
    const std::string message = context + sqlite3_errmsg(db);
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw StoreBusy(message);
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
            throw StoreConflict(message);
        }
        break;
    default:
        break;
    }
    throw SqliteError(message);
}

} // namespace

SqliteCursor::~SqliteCursor() {
    sqlite3_finalize(stmt_);
}

void SqliteCursor::reset() noexcept {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void SqliteCursor::check(int rc) const {
    if (rc != SQLITE_OK) {
        fail(db_, "sqlite: ");
    }
}

void SqliteCursor::bindInteger(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
}

void SqliteCursor::bindText(int index, std::string_view value) {
    check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
}

void SqliteCursor::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
}

bool SqliteCursor::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail(db_, "sqlite: ");
}

std::int64_t SqliteCursor::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteCursor::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    if (bytes == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

bool SqliteCursor::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

namespace {

// One writers' lock per database file in this process, kept while any
// connection to the file is open.
std::shared_ptr<std::timed_mutex> writersOf(const std::string& path) {
    static std::mutex registryMutex;
    static std::map<std::string, std::weak_ptr<std::timed_mutex>> registry;
    std::error_code error;
    auto key = std::filesystem::weakly_canonical(path, error).string();
    if (error) {
        key = path;
    }
    std::lock_guard lock(registryMutex);
    auto writers = registry[key].lock();
    if (!writers) {
        writers = std::make_shared<std::timed_mutex>();
        registry[key] = writers;
    }
    return writers;
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, std::chrono::milliseconds busyTimeout)
    : busyTimeout_(busyTimeout), fileWriters_(writersOf(path)),
      writing_(*fileWriters_, std::defer_lock) {
    const int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw SqliteError("cannot open database " + path + ": " + message);
    }
    try {
        // Several worker connections write to the same file; waiting on a busy
        // lock is far better than failing a request outright.
        sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
        // Readers never wait for the writer in WAL mode, and the durability
        // below assumes it; some file systems refuse it, so the mode is checked.
        std::string mode;
        {
            auto query = prepare("PRAGMA journal_mode=WAL");
            if (query.step()) {
                mode = query.text(0);
            }
        }
        if (mode != "wal") {
            throw SqliteError("the database " + path +
                              " cannot use write-ahead logging (its journal mode stays '" + mode +
                              "'); keep it on a local file system");
        }
        // FULL syncs the log at every commit: an answered write survives a power
        // cut, not only a crash of the process (NORMAL may lose the last ones).
        execScript("PRAGMA synchronous=FULL;"
                   "PRAGMA foreign_keys=ON;");
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        close();
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    close();
}

void SqliteConnection::close() {
    cache_.clear(); // finalizes the statements before the connection closes
    sqlite3_close(db_);
    db_ = nullptr;
}

Statement SqliteConnection::prepare(const std::string& sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            fail(db_, "sqlite prepare: ");
        }
        found = cache_.emplace(sql, std::make_unique<SqliteCursor>(db_, stmt)).first;
    }
    return Statement(*found->second);
}

void SqliteConnection::execScript(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        fail(db_, "sqlite: ");
    }
}

void SqliteConnection::beginWrite() {
    if (!writing_.try_lock_for(busyTimeout_)) {
        throw StoreBusy("the database stayed locked by this server's other writers");
    }
    try {
        execScript("BEGIN IMMEDIATE;");
    } catch (...) {
        writing_.unlock();
        throw;
    }
}

void SqliteConnection::commit() {
    execScript("COMMIT;");
    writing_.unlock();
}

void SqliteConnection::rollbackIfOpen() noexcept {
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    if (writing_.owns_lock()) {
        writing_.unlock();
    }
}

std::int64_t SqliteConnection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

} // namespace fulvane::store
