/*
 * Chooses the engine behind a `--db` value: one test on the text decides both the store and the
 * notice signal, so the two agree for the same string.
 */
#include "store/open_store.h"

#include "store/postgresql/pg_notice_signal.h"
#include "store/postgresql/pg_store.h"
#include "store/sqlite/sqlite_store.h"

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

std::unique_ptr<SqlStore> openStore(const std::string& db, std::chrono::milliseconds busyTimeout,
                                    NoticeSignal* notices) {
    std::unique_ptr<SqlStore> store;
    if (isPostgresqlConnectionString(db)) {
        store = std::make_unique<PgStore>(db, busyTimeout);
    } else {
        store = std::make_unique<SqliteStore>(db, busyTimeout);
    }
    store->publishNoticesTo(notices);
    return store;
}

std::unique_ptr<NoticeSignal> openNoticeSignal(const std::string& db) {
    if (isPostgresqlConnectionString(db)) {
        return std::make_unique<PgNoticeSignal>(db);
    }
    return std::make_unique<NoticeSignal>();
}

} // namespace fulvane::store
