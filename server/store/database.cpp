#include "store/database.h"

#include "store/notice_signal.h"
#include "store/postgresql/pg_notice_signal.h"

namespace fulvane::store {

void Database::inTransaction(const std::function<void()>& work) {
    db_.beginWrite();
    inTransaction_ = true;
    committedNoticeClubs_.clear();
    try {
        work();
        db_.commit();
    } catch (...) {
        inTransaction_ = false;
        committedNoticeClubs_.clear();
        db_.rollbackIfOpen();
        throw;
    }
    inTransaction_ = false;
    // Only now: a waiter woken earlier could read before the commit and
    // find nothing, and one woken for a rolled-back notice would wake for
    // nothing.
    if (notices_ != nullptr) {
        for (const Id codEqu : committedNoticeClubs_) {
            notices_->publish(codEqu);
        }
    }
    committedNoticeClubs_.clear();
}

void Database::noticesChanged(Id codEqu) {
    if (db_.engine() == Engine::Postgresql) {
        // Delivered by PostgreSQL at the commit, and never on a rollback.
        db_.prepare("SELECT pg_notify(?, ?)").bindAll(kNoticeChannel, std::to_string(codEqu)).run();
    }
    if (inTransaction_) {
        committedNoticeClubs_.push_back(codEqu);
    } else if (notices_ != nullptr) {
        notices_->publish(codEqu); // a statement of its own commits at once
    }
}

int Database::schemaVersion() {
    auto query = db_.prepare("SELECT MAX(version) FROM schema_version");
    query.step();
    return static_cast<int>(query.optionalInteger(0).value_or(0));
}

} // namespace fulvane::store
