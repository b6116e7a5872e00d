/*
 * Chooses the database engine from the environment and creates databases for the tests. On
 * PostgreSQL a new database is made over a connection to the cluster, and its connection string is
 * the cluster's with the new name appended. ScratchDatabase wraps this for both engines and drops
 * its PostgreSQL database when destroyed.
 */
#include "test_databases.h"

#include "server_process.h"
#include "store/postgresql/pg_connection.h"
#include "store/sqlite/sqlite_connection.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace fulvane::test {

namespace {

// FULVANE_TEST_PG comes first, then the first line of the file named by FULVANE_TEST_PG_FILE.
// Variables set to an empty string count as not set.
std::string postgresTestCluster() {
    if (const char* conninfo = std::getenv("FULVANE_TEST_PG"); conninfo && *conninfo) {
        return conninfo;
    }
    if (const char* file = std::getenv("FULVANE_TEST_PG_FILE"); file && *file) {
        std::ifstream in(file);
        std::string conninfo;
        if (std::getline(in, conninfo) && !conninfo.empty()) {
            return conninfo;
        }
        throw std::runtime_error(std::string("no PostgreSQL connection string in ") + file);
    }
    throw std::runtime_error("the PostgreSQL tests need a cluster: run them through ctest, or "
                             "with scripts/pg-test-cluster run <test binary>");
}

// The process id separates test programs running at the same time and the counter separates
// databases within one, as in fulvane_test_4711_1. Letters, digits and underscores need no quoting
// in SQL.
std::string uniqueDatabaseName() {
    static std::atomic<int> counter{0};
    return "fulvane_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

} // namespace

store::Engine engineUnderTest() {
    const char* engine = std::getenv("FULVANE_TEST_ENGINE");
    return engine && std::string_view(engine) == "postgresql" ? store::Engine::Postgresql
                                                              : store::Engine::Sqlite;
}

std::string createPostgresTestDatabase() {
    const std::string cluster = postgresTestCluster();
    const std::string name = uniqueDatabaseName();
    store::PgConnection(cluster).execScript(("CREATE DATABASE " + name).c_str());
    // In a key=value string a later key wins over an earlier one.
    return cluster + " dbname=" + name;
}

const char* engineName(store::Engine engine) {
    return engine == store::Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

ScratchDatabase::ScratchDatabase(store::Engine engine) : engine_(engine) {
    if (engine == store::Engine::Sqlite) {
        location_ = makeTempFolder() + "/fulvane.db";
        return;
    }
    location_ = createPostgresTestDatabase();
    // rfind() skips a dbname the cluster's own string may hold and finds the appended one; 7 is
    // the length of "dbname=".
    postgresDatabase_ = location_.substr(location_.rfind("dbname=") + 7);
}

ScratchDatabase::~ScratchDatabase() {
    if (postgresDatabase_.empty()) {
        return;
    }
    try {
        // Connects with the cluster's string because PostgreSQL refuses to drop the database a
        // session is connected to. FORCE ends other sessions still open on it. An exception
        // leaving a destructor would end the test program, hence the catch.
        store::PgConnection(postgresTestCluster())
            .execScript(("DROP DATABASE IF EXISTS " + postgresDatabase_ + " WITH (FORCE)").c_str());
    } catch (...) {
        // the cluster is thrown away at the end of the run anyway
    }
}

std::unique_ptr<store::SqlConnection>
ScratchDatabase::connect(std::chrono::milliseconds busyTimeout) const {
    if (engine_ == store::Engine::Sqlite) {
        return std::make_unique<store::SqliteConnection>(location_, busyTimeout);
    }
    return std::make_unique<store::PgConnection>(location_, busyTimeout);
}

} // namespace fulvane::test
