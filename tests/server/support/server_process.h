#pragma once

#include "store/sql_connection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fulvane::test {

// The real fulvane-server binary on 127.0.0.1 with an ephemeral port and its
// own database folder. Stopped (SIGTERM) when destroyed.
class ServerProcess {
public:
    // `folder` holds the database, keys and certificate; `extraArgs` are
    // appended to the command line.
    ServerProcess(std::string folder, std::vector<std::string> extraArgs = {});
    // The same with every request logged and the server's log (its stderr)
    // kept in the folder, for a test that reads it.
    struct WithLog {};
    ServerProcess(std::string folder, std::vector<std::string> extraArgs, WithLog);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    std::uint16_t port() const { return port_; }
    const std::string& folder() const { return folder_; }
    // The SQLite file when the tests run on SQLite.
    std::string dbFile() const { return folder_ + "/fulvane.db"; }
    // What the server's --db names (a file, or a PostgreSQL connection string).
    const std::string& database() const { return database_; }
    // The server's database on the engine under test, opened afresh.
    std::unique_ptr<store::SqlConnection> openDatabase() const;
    std::string certFile() const { return folder_ + "/tls/server.crt"; }
    // What the server has written to its log so far (with WithLog only).
    std::string log() const;
    // Asks the server to stop and waits; returns its exit status.
    int stop();

private:
    void start(std::vector<std::string> extraArgs, bool withLog);

    std::string folder_;
    std::string database_; // what --db names
    int pid_ = -1;
    std::uint16_t port_ = 0;
};

// Two instances on one folder (one database, signing key and uploads), as
// stateless instances behind a balancer run; the first seeds the demo club.
// Both get `args`.
class ServerPair {
public:
    explicit ServerPair(const std::vector<std::string>& args);

    ServerProcess& first() { return *first_; }
    ServerProcess& second() { return *second_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::unique_ptr<ServerProcess> first_;
    std::unique_ptr<ServerProcess> second_;
};

// A fresh, empty folder under the system's temp directory.
std::string makeTempFolder();

struct CommandResult {
    int exitCode;
    std::string output; // stdout
    std::string errors; // stderr
};
// Runs the server binary to completion (for options that exit at once, and
// starts that must fail); one that is still running after 30 s is killed
// and reported with exit code -1.
CommandResult runServerCommand(const std::vector<std::string>& args);

} // namespace fulvane::test
