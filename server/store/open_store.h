#pragma once

#include "store/sql_store.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace fulvane::store {

// Whether `db` names a PostgreSQL database (a postgresql:// or postgres://
// URI, or a libpq key=value string: it starts with a keyword and `=`)
// rather than an SQLite file.
bool isPostgresqlConnectionString(std::string_view db);

// The store `--db` names: a PostgreSQL connection string (postgresql://…
// or libpq key=value …) or else an SQLite file.
std::unique_ptr<SqlStore> openStore(const std::string& db, std::chrono::milliseconds busyTimeout);

} // namespace fulvane::store
