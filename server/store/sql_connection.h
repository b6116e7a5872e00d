#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fulvane::store {

// One engine's prepared statement, owned and cached by its connection.
// Parameters are numbered from 1, columns from 0.
class StatementCursor {
public:
    virtual ~StatementCursor() = default;
    virtual void bindInteger(int index, std::int64_t value) = 0;
    virtual void bindText(int index, std::string_view value) = 0;
    virtual void bindNull(int index) = 0;
    // true while a row is available
    virtual bool step() = 0;
    virtual std::int64_t integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // Forgets the bindings and the rows read, ready for the next borrow.
    virtual void reset() noexcept = 0;
};

// A prepared statement borrowed from the connection's cache. It is reset and
// its bindings cleared when the borrow ends, so a statement never carries
// values from one use into the next.
class Statement {
public:
    explicit Statement(StatementCursor& cursor) : cursor_(cursor) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { cursor_.reset(); }

    Statement& bind(int index, std::int64_t value) {
        cursor_.bindInteger(index, value);
        return *this;
    }
    Statement& bind(int index, std::string_view value) {
        cursor_.bindText(index, value);
        return *this;
    }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    Statement& bind(int index, std::optional<std::int64_t> value) {
        return value ? bind(index, *value) : bindNull(index);
    }
    Statement& bind(int index, const std::optional<std::string>& value) {
        return value ? bind(index, std::string_view(*value)) : bindNull(index);
    }
    Statement& bindNull(int index) {
        cursor_.bindNull(index);
        return *this;
    }
    // Binds the values to the parameters 1, 2, ... in order.
    template <typename... Values> Statement& bindAll(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    // Once the rows are over it stays over: SQLite would run the statement
    // again on the next step.
    bool step() {
        if (done_) {
            return false;
        }
        done_ = !cursor_.step();
        return !done_;
    }
    // runs a statement to its end (one that returns no rows, or the rest)
    void run() {
        while (step()) {
        }
    }

    std::int64_t integer(int column) const { return cursor_.integer(column); }
    std::optional<std::int64_t> optionalInteger(int column) const {
        if (isNull(column)) {
            return std::nullopt;
        }
        return integer(column);
    }
    std::string text(int column) const { return cursor_.text(column); }
    std::optional<std::string> optionalText(int column) const {
        if (isNull(column)) {
            return std::nullopt;
        }
        return text(column);
    }
    bool isNull(int column) const { return cursor_.isNull(column); }

private:
    StatementCursor& cursor_;
    bool done_ = false;
};

enum class Engine { Sqlite, Postgresql };

// A connection to one database of either engine. Statements are written
// with `?` (or `?N`) parameters; each engine's connection prepares a text
// once and keeps it for the connection's life. Failures are StoreBusy (a lock
// not free in time, a serialisation failure), StoreConflict (a broken
// uniqueness rule) or a DatabaseError.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual Engine engine() const = 0;
    virtual Statement prepare(const std::string& sql) = 0;
    // Only for fixed schema text (migrations, settings): never for values.
    virtual void execScript(const char* sql) = 0;
    // Starts a transaction that holds the database's write lock until it
    // ends: writers run one at a time, so what a transaction reads before it
    // writes stays true until its commit.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    // Ends an open transaction without its changes; never throws, so it can
    // run while another failure is being reported.
    virtual void rollbackIfOpen() noexcept = 0;
};

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace fulvane::store
