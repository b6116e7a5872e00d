#pragma once

#include "store/sql_connection.h"

#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fulvane::store {

// A statement prepared on the server under its own name. Values travel as
// text and come back as text; booleans (`EXISTS (...)`) read as 1 and 0.
class PgCursor final : public StatementCursor {
public:
    PgCursor(PGconn* conn, std::string name, int parameterCount);
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;
    ~PgCursor() override;

    void bindInteger(int index, std::int64_t value) override;
    void bindText(int index, std::string_view value) override;
    void bindNull(int index) override;
    bool step() override;
    std::int64_t integer(int column) const override;
    std::string text(int column) const override;
    bool isNull(int column) const override;
    void reset() noexcept override;

private:
    std::optional<std::string>& parameter(int index);

    PGconn* conn_;
    std::string name_;
    std::vector<std::optional<std::string>> parameters_;
    PGresult* result_ = nullptr;
    int row_ = -1;
};

class PgConnection final : public SqlConnection {
public:
    // `conninfo` is a libpq connection string (`postgresql://…` or
    // `key=value …`). `busyTimeout` bounds the wait for a lock (lock_timeout)
    // before StoreBusy.
    explicit PgConnection(const std::string& conninfo,
                          std::chrono::milliseconds busyTimeout = std::chrono::milliseconds{5000});
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection() override;

    Engine engine() const override { return Engine::Postgresql; }
    Statement prepare(const std::string& sql) override;
    void execScript(const char* sql) override;
    void beginWrite() override;
    void commit() override { execScript("COMMIT"); }
    void rollbackIfOpen() noexcept override;

private:
    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<PgCursor>> cache_;
};

// `?` parameters numbered `$1`, `$2`, … in order and `?N` as `$N`, outside
// quoted texts and names. Returns the text and the number of parameters.
std::pair<std::string, int> numberParameters(std::string_view sql);

} // namespace fulvane::store
