#pragma once

#include "store/notice_signal.h"
#include "store/stores.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace fulvane::store {

// Whether `db` names a PostgreSQL database (a postgresql:// or postgres://
// URI, or a libpq key=value string: it starts with a keyword and `=`)
// rather than an SQLite file.
bool isPostgresqlConnectionString(std::string_view db);

// The stores of the database `--db` names: a PostgreSQL connection string
// (postgresql://… or libpq key=value …) or else an SQLite file. The family
// notices they commit are published to `notices` when given.
std::unique_ptr<Stores> openStores(const std::string& db, std::chrono::milliseconds busyTimeout,
                                   NoticeSignal* notices = nullptr);

// The wake-up for waiters on family notices that the engine of `db` needs:
// in-process for SQLite, listening on the database for PostgreSQL, where
// other instances store notices too. One per server instance.
std::unique_ptr<NoticeSignal> openNoticeSignal(const std::string& db);

} // namespace fulvane::store
