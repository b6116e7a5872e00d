#pragma once

#include <span>

namespace fulvane::store {

class SqliteConnection;

struct Migration {
    int version;
    const char* description;
    const char* sql;
};

// Every schema change ever shipped, oldest first. A change is never edited
// once released; a new one is appended instead.
std::span<const Migration> allMigrations();

int currentSchemaVersion(SqliteConnection& db);

// Applies, in order and each in its own transaction, the migrations newer
// than the database's version, up to `targetVersion` (all when negative).
// Returns how many were applied.
int applyMigrations(SqliteConnection& db, int targetVersion = -1);

} // namespace fulvane::store
