#include "startup/backup.h"

#include "store/migrations.h"
#include "store/open_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fulvane::startup {

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Database open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Database db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) {
        throw std::runtime_error(path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    sqlite3_busy_timeout(db.get(), 5000);
    return db;
}

std::string singleText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    const auto* text = sqlite3_column_text(raw, 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void requireSqlite(const std::string& db, const char* what) {
    if (store::isPostgresqlConnectionString(db)) {
        throw std::runtime_error(std::string(what) +
                                 " copies SQLite databases; a PostgreSQL one is copied with "
                                 "pg_dump and put back with pg_restore (see the README)");
    }
}

// Copies every page of `from` into `to`, retrying while a writer holds a
// lock. One step of all pages reads a single snapshot, so the copy is
// consistent even while the server goes on writing (WAL readers do not
// block writers).
void copyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        throw std::runtime_error(sqlite3_errmsg(to));
    }
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 200; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(std::string("the copy failed: ") + sqlite3_errstr(rc));
    }
}

// Creates `path` for its owner only; fails when it already exists, so a
// backup never overwrites another one.
void createOwnerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error(path + ": " + std::strerror(errno));
    }
    ::close(fd);
}

void syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The integrity check and the schema of a copy; throws when it is not one
// this build can serve.
void checkCopy(const std::string& path) {
    const auto db = open(path, SQLITE_OPEN_READONLY);
    std::string integrity;
    try {
        integrity = singleText(db.get(), "PRAGMA integrity_check");
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    if (integrity != "ok") {
        throw std::runtime_error(path + " fails the integrity check: " + integrity);
    }
    int version = 0;
    try {
        version = std::stoi(
            singleText(db.get(), "SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    } catch (const std::exception&) {
        throw std::runtime_error(path + " is not a Fulvane database (no schema version)");
    }
    const int known = static_cast<int>(store::allMigrations().size());
    if (version < 1 || version > known) {
        throw std::runtime_error(path + " has schema version " + std::to_string(version) +
                                 "; this build knows versions 1 to " + std::to_string(known));
    }
}

} // namespace

void backupDatabase(const std::string& db, const std::string& target) {
    requireSqlite(db, "--backup");
    if (!std::filesystem::exists(db)) {
        throw std::runtime_error(db + ": no such database");
    }
    // Read-write without create: a read-only connection to a database in
    // WAL mode cannot always open its index; the copy never writes to it.
    const auto source = open(db, SQLITE_OPEN_READWRITE);
    createOwnerOnly(target);
    try {
        const auto copy = open(target, SQLITE_OPEN_READWRITE);
        copyPages(source.get(), copy.get());
        // A single file to carry away: the copy keeps no write-ahead log.
        singleText(copy.get(), "PRAGMA journal_mode=DELETE");
    } catch (...) {
        std::filesystem::remove(target);
        throw;
    }
    ::chmod(target.c_str(), 0600);
    syncFile(target);
    checkCopy(target);
}

void restoreDatabase(const std::string& db, const std::string& source) {
    requireSqlite(db, "--restore");
    checkCopy(source);

    const std::filesystem::path target(db);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path());
    }
    // The instance lock: a running server holds it shared.
    const int lock = ::open(db.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        throw std::runtime_error(db + ": " + std::strerror(errno));
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        throw std::runtime_error(db + " is in use by a running server: stop it first");
    }

    const std::string staging = db + ".restoring";
    std::filesystem::remove(staging);
    try {
        createOwnerOnly(staging);
        {
            const auto from = open(source, SQLITE_OPEN_READONLY);
            const auto to = open(staging, SQLITE_OPEN_READWRITE);
            copyPages(from.get(), to.get());
            singleText(to.get(), "PRAGMA journal_mode=WAL");
        }
        syncFile(staging);
        // The old database's log and index belong to the file being replaced.
        std::filesystem::remove(db + "-wal");
        std::filesystem::remove(db + "-shm");
        std::filesystem::rename(staging, target);
    } catch (...) {
        std::filesystem::remove(staging);
        ::close(lock);
        throw;
    }
    ::close(lock);
}

void holdInstanceLock(const std::string& db) {
    if (store::isPostgresqlConnectionString(db)) {
        return;
    }
    // flock is apart from SQLite's own (POSIX) locks; the descriptor is
    // never closed, so it cannot drop SQLite's locks either.
    const int fd = ::open(db.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        throw std::runtime_error(db + " is being restored: try again once the restore ends");
    }
}

} // namespace fulvane::startup
