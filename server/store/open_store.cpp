#include "store/open_store.h"

#include "store/postgresql/pg_connection.h"
#include "store/postgresql/pg_notice_signal.h"
#include "store/sqlite/sqlite_connection.h"

#include <algorithm>
#include <cctype>

namespace fulvane::store {

bool isPostgresqlConnectionString(std::string_view db) {
    if (db.starts_with("postgresql://") || db.starts_with("postgres://")) {
        return true;
    }
    // key=value …: the text starts with a libpq keyword and an equals sign.
    const auto equals = db.find('=');
    // `equals > 0` is needed because all_of accepts an empty range, so `=x` would pass. `host=db`
    // passes on `host`; `./a=b.db` fails on the dot and is opened with SQLite.
    return equals != std::string_view::npos && equals > 0 &&
           std::all_of(db.begin(), db.begin() + static_cast<std::ptrdiff_t>(equals), [](char c) {
               // islower is undefined for negative values, which a plain char may hold.
               return std::islower(static_cast<unsigned char>(c)) || c == '_';
           });
}

std::unique_ptr<Stores> openStores(const std::string& db, std::chrono::milliseconds busyTimeout,
                                   NoticeSignal* notices) {
    // Each worker thread holds one, so an instance keeps one connection per
    // worker: on PostgreSQL the pool is the worker pool.
    std::unique_ptr<SqlConnection> connection;
    if (isPostgresqlConnectionString(db)) {
        connection = std::make_unique<PgConnection>(db, busyTimeout);
    } else {
        connection = std::make_unique<SqliteConnection>(db, busyTimeout);
    }
    auto stores = std::make_unique<Stores>(std::move(connection));
    stores->database.publishNoticesTo(notices);
    return stores;
}

std::unique_ptr<NoticeSignal> openNoticeSignal(const std::string& db) {
    if (isPostgresqlConnectionString(db)) {
        return std::make_unique<PgNoticeSignal>(db);
    }
    return std::make_unique<NoticeSignal>();
}

} // namespace fulvane::store
