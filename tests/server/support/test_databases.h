#pragma once

#include "store/sql_connection.h"

#include <chrono>
#include <memory>
#include <string>

namespace fulvane::test {

// The engine's name as test names and failures show it.
const char* engineName(store::Engine engine);

// The engine the server-level suites run on: PostgreSQL when
// FULVANE_TEST_ENGINE is `postgresql` (ctest registers those suites a
// second time so), SQLite otherwise.
store::Engine engineUnderTest();

// A new, empty database on the PostgreSQL test cluster, left for the
// cluster's removal at the end of the run; returns its connection string.
std::string createPostgresTestDatabase();

// A fresh, empty database of either engine that is dropped again at the end:
// an SQLite file in a temporary folder, or a database of its own on the
// PostgreSQL cluster the tests run against. That cluster is named by
// FULVANE_TEST_PG (a key=value libpq string) or by the file that
// FULVANE_TEST_PG_FILE names, as ctest sets it up with
// scripts/pg-test-cluster.
class ScratchDatabase {
public:
    explicit ScratchDatabase(store::Engine engine);
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;
    ~ScratchDatabase();

    // What the server's --db takes for it.
    const std::string& location() const { return location_; }
    // `busyTimeout`: how long a statement waits for another's lock.
    std::unique_ptr<store::SqlConnection>
    connect(std::chrono::milliseconds busyTimeout = std::chrono::milliseconds{5000}) const;

private:
    store::Engine engine_;
    std::string location_;
    std::string postgresDatabase_;
};

} // namespace fulvane::test
