#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fulvane::store {

class SqliteConnection;

inline constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

// A prepared statement borrowed from the connection's cache. It is reset and
// its bindings cleared when the borrow ends, so a statement never carries
// values from one use into the next.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    Statement& bind(int index, std::optional<std::int64_t> value);
    Statement& bind(int index, const std::optional<std::string>& value);
    Statement& bindNull(int index);
    // Binds the values to the parameters 1, 2, ... in order.
    template <typename... Values> Statement& bindAll(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    // true while a row is available
    bool step();
    // runs a statement that returns no rows
    void run();

    std::int64_t integer(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    void check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class SqliteConnection {
public:
    // Opens (or creates) the database in WAL mode with full syncs; throws
    // when the file cannot be put in WAL mode. `busyTimeout` is how long a
    // statement waits for another connection's lock before StoreBusy.
    explicit SqliteConnection(const std::string& path,
                              std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    Statement prepare(const std::string& sql);
    // Only for fixed schema text (migrations, pragmas): never for values.
    void execScript(const char* sql);
    std::int64_t lastInsertId() const;
    // Ends an open transaction without its changes; never throws, so it can
    // run while another failure is being reported.
    void rollbackIfOpen() noexcept;

private:
    void close();

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace fulvane::store
