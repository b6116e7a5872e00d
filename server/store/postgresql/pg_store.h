#pragma once

#include "store/postgresql/pg_connection.h"
#include "store/sql_store.h"

#include <string>

namespace fulvane::store {

// The store on a PostgreSQL database. Each worker thread holds one, so an
// instance keeps one connection per worker: the pool is the worker pool.
class PgStore final : public SqlStore {
public:
    explicit PgStore(const std::string& conninfo,
                     std::chrono::milliseconds busyTimeout = std::chrono::milliseconds{5000})
        : SqlStore(std::make_unique<PgConnection>(conninfo, busyTimeout)) {}
};

} // namespace fulvane::store
