#include "server_process.h"

#include "store/postgresql/pg_connection.h"
#include "store/sqlite/sqlite_connection.h"
#include "test_databases.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fulvane::test {

namespace {

// The pointers lead into the strings of `args`, which must therefore stay alive and unchanged
// until execv(). The null pointer ends the list, as execv() requires.
std::vector<char*> argv(std::vector<std::string>& args) {
    std::vector<char*> pointers;
    for (auto& arg : args) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the binary with stdout on a pipe; returns the pid and the read end.
// With `errors`, stderr goes to a second pipe whose read end is put there.
// With `logFile`, stderr goes to that file instead.
std::pair<int, int> spawn(std::vector<std::string> args, int* errors = nullptr,
                          const std::string& logFile = {}) {
    args.insert(args.begin(), FULVANE_SERVER_BINARY);
    int pipeFds[2];
    int errorFds[2] = {-1, -1};
    if (::pipe2(pipeFds, O_CLOEXEC) != 0 || (errors && ::pipe2(errorFds, O_CLOEXEC) != 0)) {
        throw std::runtime_error("pipe failed");
    }
    const int pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // A test that dies must not leave its server running.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        if (errors) {
            ::dup2(errorFds[1], STDERR_FILENO);
        }
        if (!logFile.empty()) {
            const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (log < 0) {
                ::_exit(126);
            }
            ::dup2(log, STDERR_FILENO);
        }
        auto pointers = argv(args);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (errors) {
        ::close(errorFds[1]);
        *errors = errorFds[0];
    }
    return {pid, pipeFds[0]};
}

} // namespace

std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fulvane-test-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so `pattern` holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

std::unique_ptr<store::SqlConnection> ServerProcess::openDatabase() const {
    if (engineUnderTest() == store::Engine::Sqlite) {
        return std::make_unique<store::SqliteConnection>(database_);
    }
    return std::make_unique<store::PgConnection>(database_);
}

ServerProcess::ServerProcess(std::string folder, std::vector<std::string> extraArgs)
    : folder_(std::move(folder)) {
    start(std::move(extraArgs), false);
}

ServerProcess::ServerProcess(std::string folder, std::vector<std::string> extraArgs, WithLog)
    : folder_(std::move(folder)) {
    start(std::move(extraArgs), true);
}

ServerPair::ServerPair(const std::vector<std::string>& args) : folder_(makeTempFolder()) {
    auto seeding = args;
    seeding.push_back("--seed-demo");
    first_ = std::make_unique<ServerProcess>(folder_, seeding);
    second_ = std::make_unique<ServerProcess>(folder_, args);
}

std::string ServerProcess::log() const {
    std::ifstream in(folder_ + "/server.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ServerProcess::start(std::vector<std::string> extraArgs, bool withLog) {
    // The thread counts of a two-core machine whatever this one has: many
    // test servers run at once, and on PostgreSQL each worker holds one of
    // the cluster's 100 connections. A test's own arguments come later and win.
    std::vector<std::string> args{"--listen",  "127.0.0.1:0",     "--io-threads", "2", "--workers",
                                  "4",         "--login-workers", "1"};
    if (!withLog) {
        args.push_back("--quiet");
    }
    if (engineUnderTest() == store::Engine::Sqlite) {
        database_ = dbFile();
        args.insert(args.end(), {"--db", database_});
    } else {
        // The folder remembers its database, so a second start on the same
        // folder finds what the first one stored; the other files stay in
        // the folder as with SQLite.
        const std::string remembered = folder_ + "/postgresql-database";
        std::string database;
        if (std::ifstream in(remembered); !std::getline(in, database) || database.empty()) {
            database = createPostgresTestDatabase();
            std::ofstream(remembered) << database << '\n';
        }
        database_ = database;
        args.insert(args.end(), {"--db", database, "--tls-cert", certFile(), "--tls-key",
                                 folder_ + "/tls/server.key", "--uploads", folder_ + "/uploads",
                                 "--signing-key-file", folder_ + "/keys/jwt-signing.key",
                                 "--sealing-key-file", folder_ + "/keys/sealing.key"});
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    auto [pid, out] = spawn(args, nullptr, withLog ? folder_ + "/server.log" : std::string());
    pid_ = pid;

    // Reads stdout until the "listening on" line; the first start may make a
    // certificate and hash demo passwords, so allow it some seconds.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos) {
        pollfd waiting{out, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&waiting, 1, int(left.count())) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, std::size_t(n));
    }
    ::close(out);
    const std::string prefix = "listening on https://127.0.0.1:";
    const auto at = line.find(prefix);
    if (at == std::string::npos) {
        stop();
        throw std::runtime_error("the server did not start; it printed: " + line);
    }
    port_ = static_cast<std::uint16_t>(std::stoi(line.substr(at + prefix.size())));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        stop();
    }
}

// May be called again: pid_ is reset, so a second call sends no signal and returns -1. A server
// ended by a signal instead of its own exit also gives -1.
int ServerProcess::stop() {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandResult runServerCommand(const std::vector<std::string>& args) {
    int errors = -1;
    auto [pid, out] = spawn(args, &errors);
    CommandResult result{-1, {}, {}};
    // Both pipes are polled together, so the command can't get stuck on a full stderr pipe while
    // the test waits on stdout.
    pollfd streams[2] = {{out, POLLIN, 0}, {errors, POLLIN, 0}};
    std::string* texts[2] = {&result.output, &result.errors};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(streams, 2, int(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // revents is also set when the other side hangs up; read() then returns 0 and the
            // stream is closed below.
            if (streams[i].fd < 0 || streams[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, std::size_t(n));
            } else {
                ::close(streams[i].fd);
                streams[i].fd = -1; // poll() skips it from now on
                --open;
            }
        }
    }
    for (const auto& stream : streams) {
        if (stream.fd >= 0) {
            ::close(stream.fd);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // After a kill `open` is still above 0, so the exit code keeps its initial -1.
    if (open == 0 && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

} // namespace fulvane::test
