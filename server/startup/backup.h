#pragma once

#include <string>

namespace fulvane::startup {

// A consistent copy of a (possibly running) SQLite database, made with
// SQLite's online backup, into `target`, which must not exist yet and is
// created readable by its owner only. Throws std::runtime_error with a
// readable reason (also for a PostgreSQL database: pg_dump copies those).
void backupDatabase(const std::string& db, const std::string& target);

// Puts the copy `source` in the place of `db` once it has passed SQLite's
// integrity check and holds a schema this build knows. The server must be
// stopped: a running one holds the instance lock, and then nothing changes.
void restoreDatabase(const std::string& db, const std::string& source);

// Held (shared) by every server serving `db` for as long as it runs, so
// that a restore can tell that the database is in use. No-op for
// PostgreSQL. The returned descriptor is kept open until the process ends.
void holdInstanceLock(const std::string& db);

} // namespace fulvane::startup
