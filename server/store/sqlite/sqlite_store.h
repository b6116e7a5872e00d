/*
 * Runs the shared SqlStore queries on SQLite by opening a SqliteConnection and handing its
 * ownership to the base class.
 */
#pragma once

#include "store/sql_store.h"
#include "store/sqlite/sqlite_connection.h"

#include <string>

namespace fulvane::store {

class SqliteStore final : public SqlStore {
public:
    explicit SqliteStore(const std::string& path,
                         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout)
        : SqlStore(std::make_unique<SqliteConnection>(path, busyTimeout)) {}
};

} // namespace fulvane::store
