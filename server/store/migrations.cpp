#include "store/migrations.h"

#include "store/schema_v1.h"
#include "store/sqlite/sqlite_connection.h"

#include <array>
#include <string>

namespace fulvane::store {

namespace {

constexpr const char* kLoginFailuresV2 = R"sql(
CREATE TABLE login_failures (
    id         INTEGER PRIMARY KEY,
    scope      TEXT    NOT NULL CHECK (scope IN ('account', 'address')),
    subject    TEXT    NOT NULL,
    failed_at  INTEGER NOT NULL
);
CREATE INDEX login_failures_subject ON login_failures (scope, subject, failed_at);
)sql";

// Archiving a team keeps its users, categories and history (it can be
// restored by clearing the mark) while it leaves every list and its users
// can no longer log in.
constexpr const char* kTeamArchiveV3 = R"sql(
ALTER TABLE clubs ADD COLUMN archived_at TEXT;
)sql";

// Failures are also counted per account and address pair; the counters
// in the window are kept.
constexpr const char* kLoginFailurePairsV4 = R"sql(
CREATE TABLE login_failures_v4 (
    id         INTEGER PRIMARY KEY,
    scope      TEXT    NOT NULL CHECK (scope IN ('account', 'address', 'pair')),
    subject    TEXT    NOT NULL,
    failed_at  INTEGER NOT NULL
);
INSERT INTO login_failures_v4 (scope, subject, failed_at)
    SELECT scope, subject, failed_at FROM login_failures;
DROP TABLE login_failures;
ALTER TABLE login_failures_v4 RENAME TO login_failures;
CREATE INDEX login_failures_subject ON login_failures (scope, subject, failed_at);
)sql";

constexpr std::array kMigrations{
    Migration{1, "club data model", kSchemaV1},
    Migration{2, "login failure counters", kLoginFailuresV2},
    Migration{3, "team archive mark", kTeamArchiveV3},
    Migration{4, "login failures per account and address", kLoginFailurePairsV4},
};

} // namespace

std::span<const Migration> allMigrations() {
    return kMigrations;
}

int currentSchemaVersion(SqliteConnection& db) {
    db.execScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);");
    auto query = db.prepare("SELECT MAX(version) FROM schema_version");
    query.step();
    return static_cast<int>(query.optionalInteger(0).value_or(0));
}

int applyMigrations(SqliteConnection& db, int targetVersion) {
    int applied = 0;
    for (const Migration& migration : kMigrations) {
        if (targetVersion >= 0 && migration.version > targetVersion) {
            break;
        }
        // The version is read again inside the write lock so that two
        // processes starting on one file do not both apply a migration.
        db.execScript("BEGIN IMMEDIATE;");
        try {
            if (migration.version > currentSchemaVersion(db)) {
                db.execScript(migration.sql);
                db.prepare("INSERT INTO schema_version (version) VALUES (?)")
                    .bind(1, std::int64_t{migration.version})
                    .run();
                ++applied;
            }
            db.execScript("COMMIT;");
        } catch (...) {
            db.rollbackIfOpen();
            throw;
        }
    }
    return applied;
}

} // namespace fulvane::store
