#pragma once

#include <span>

namespace fulvane::store {

class SqlConnection;

// One schema change, written for each engine; the two texts sit side by side
// so that they are read and changed together.
struct Migration {
    int version;
    const char* description;
    const char* sqlite;
    const char* postgresql;
};

// Every schema change ever shipped, oldest first. A change is never edited
// once released; a new one is appended instead.
std::span<const Migration> allMigrations();

int currentSchemaVersion(SqlConnection& db);

// Applies, in order and each in its own transaction, the migrations newer
// than the database's version, up to `targetVersion` (all when negative).
// Returns how many were applied.
int applyMigrations(SqlConnection& db, int targetVersion = -1);

} // namespace fulvane::store
