/*
 * Runs the store's SQL through libpq. PgConnection::prepare rewrites `?` parameters to `$N`,
 * prepares the text on the server once and caches a PgCursor for it. The cursor collects bound
 * values, executes on its first step() and then walks the stored rows until reset(). A failed
 * statement ends in fail(), which sorts it into StoreBusy, StoreConflict or DatabaseError. Cursors
 * borrow the connection's PGconn, so they must not outlive it.
 */
#include "store/postgresql/pg_connection.h"

#include "store/store_errors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace fulvane::store {

namespace {

// Every write transaction of every instance takes this one lock first, so
// writers run one at a time as on SQLite and what a transaction reads before
// it writes stays true until its commit. The value is arbitrary ("FULV").
constexpr const char* kBeginWrite = "BEGIN; SELECT pg_advisory_xact_lock(1179995222)";

// Sorts a failed result into what the layers above can answer by its
// SQLSTATE: a lock not granted in time or a serialisation failure, a broken
// uniqueness rule, or a fault.
[[noreturn]] void fail(PGconn* conn, const PGresult* result, const std::string& context) {
    // A lost connection may leave no result or no SQLSTATE; the empty code then falls through to
    // DatabaseError.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    const std::string message = context + PQerrorMessage(conn);
    if (code == "55P03" /* lock_not_available */ || code == "40001" /* serialization_failure */ ||
        code == "40P01" /* deadlock_detected */) {
        throw StoreBusy(message);
    }
    if (code == "23505" /* unique_violation */) {
        throw StoreConflict(message);
    }
    throw DatabaseError(message);
}

// Frees the result only when it throws; on success the caller still owns it. Clearing waits until
// fail() has read the SQLSTATE from it.
void checkResult(PGconn* conn, PGresult* result, const std::string& context) {
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        try {
            fail(conn, result, context);
        } catch (...) {
            PQclear(result);
            throw;
        }
    }
}

} // namespace

// `a = ? AND b = ?` becomes `a = $1 AND b = $2` with 2 parameters; `?2, ?1, ?2` becomes `$2, $1,
// $2`, also 2, as the highest number counts and not the occurrences.
std::pair<std::string, int> numberParameters(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    int next = 0;
    int highest = 0;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote != 0) {
            out += c;
            if (c == quote) {
                quote = 0; // a doubled quote closes and reopens: same result
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        if (c != '?') {
            out += c;
            continue;
        }
        std::size_t digits = i + 1;
        while (digits < sql.size() && std::isdigit(static_cast<unsigned char>(sql[digits]))) {
            ++digits;
        }
        int number = 0;
        if (digits > i + 1) {
            std::from_chars(sql.data() + i + 1, sql.data() + digits, number);
            i = digits - 1;
        } else {
            number = ++next;
        }
        highest = std::max(highest, number);
        out += '$';
        out += std::to_string(number);
    }
    return {out, highest};
}

PgCursor::PgCursor(PGconn* conn, std::string name, int parameterCount)
    : conn_(conn), name_(std::move(name)), parameters_(static_cast<std::size_t>(parameterCount)) {}

PgCursor::~PgCursor() {
    PQclear(result_);
}

// Indexes start at 1 as in the SQL, so index 1 is slot 0 and index 0 throws.
std::optional<std::string>& PgCursor::parameter(int index) {
    if (index < 1 || index > static_cast<int>(parameters_.size())) {
        throw DatabaseError("postgresql: no parameter " + std::to_string(index) + " in statement " +
                            name_);
    }
    return parameters_[static_cast<std::size_t>(index - 1)];
}

void PgCursor::bindInteger(int index, std::int64_t value) {
    parameter(index) = std::to_string(value);
}

void PgCursor::bindText(int index, std::string_view value) {
    parameter(index) = std::string(value);
}

void PgCursor::bindNull(int index) {
    parameter(index).reset();
}

// The first call executes with the values bound so far; later calls only advance row_, so binding
// must come before it. With two rows row_ goes 0, 1, 2 and the third call returns false.
bool PgCursor::step() {
    if (result_ == nullptr) {
        std::vector<const char*> values;
        values.reserve(parameters_.size());
        for (const auto& value : parameters_) {
            // A null pointer is sent as SQL NULL, which is also what a parameter left unbound
            // becomes.
            values.push_back(value ? value->c_str() : nullptr);
        }
        result_ = PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(result_);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            fail(conn_, result_, "postgresql: ");
        }
        row_ = -1;
    }
    ++row_;
    return row_ < PQntuples(result_);
}

// NULL arrives as an empty text and reads as 0 here, so only isNull() tells it from a stored zero.
std::int64_t PgCursor::integer(int column) const {
    const char* value = PQgetvalue(result_, row_, column);
    if (std::strcmp(value, "t") == 0) {
        return 1;
    }
    if (std::strcmp(value, "f") == 0) {
        return 0;
    }
    std::int64_t number = 0;
    std::from_chars(value, value + std::strlen(value), number);
    return number;
}

std::string PgCursor::text(int column) const {
    return {PQgetvalue(result_, row_, column),
            static_cast<std::size_t>(PQgetlength(result_, row_, column))};
}

bool PgCursor::isNull(int column) const {
    return PQgetisnull(result_, row_, column) == 1;
}

// Readies the cached cursor for another run: a null result_ makes the next step() execute again,
// and emptied parameters keep old values out of it.
void PgCursor::reset() noexcept {
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    std::fill(parameters_.begin(), parameters_.end(), std::nullopt);
}

PgConnection::PgConnection(const std::string& conninfo, std::chrono::milliseconds busyTimeout)
    : conn_(PQconnectdb(conninfo.c_str())) {
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        // The message names host and database, never the password.
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        // libpq wants PQfinish even after a failed connect, and the destructor does not run when a
        // constructor throws.
        PQfinish(conn_);
        throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    try {
        const std::string settings =
            "SET client_encoding = 'UTF8'; SET client_min_messages = 'warning'; "
            "SET lock_timeout = " +
            std::to_string(busyTimeout.count());
        execScript(settings.c_str());
    } catch (...) {
        PQfinish(conn_);
        throw;
    }
}

PgConnection::~PgConnection() {
    // Cursors hold conn_, so they are destroyed before it is closed.
    cache_.clear();
    PQfinish(conn_);
}

Statement PgConnection::prepare(const std::string& sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        const auto [numbered, parameterCount] = numberParameters(sql);
        // Names follow the cache size: s1, s2 and so on. A failed prepare adds no entry, so its
        // name is free for the next text.
        std::string name = "s" + std::to_string(cache_.size() + 1);
        PGresult* result = PQprepare(conn_, name.c_str(), numbered.c_str(), 0, nullptr);
        checkResult(conn_, result, "postgresql prepare: ");
        PQclear(result);
        found =
            cache_.emplace(sql, std::make_unique<PgCursor>(conn_, std::move(name), parameterCount))
                .first;
    }
    // Preparing the same text again gives the same cursor, so both uses share its bindings and
    // rows.
    return Statement(*found->second);
}

void PgConnection::execScript(const char* sql) {
    PGresult* result = PQexec(conn_, sql);
    checkResult(conn_, result, "postgresql: ");
    PQclear(result);
}

void PgConnection::beginWrite() {
    try {
        // A wait for the lock beyond lock_timeout comes back as 55P03 and so as StoreBusy; once
        // granted, the lock is held until COMMIT or ROLLBACK.
        execScript(kBeginWrite);
    } catch (...) {
        // The lock not granted in time leaves an aborted transaction open.
        rollbackIfOpen();
        throw;
    }
}

// Any state but idle gets a ROLLBACK, an aborted transaction included. Its outcome is ignored, and
// PQclear accepts the null that PQexec may return.
void PgConnection::rollbackIfOpen() noexcept {
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        PQclear(PQexec(conn_, "ROLLBACK"));
    }
}

} // namespace fulvane::store
