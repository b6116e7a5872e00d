// The wake-up of requests waiting for a club's family notices, on both
// engines: a waiter wakes when a notice is committed, never for a rolled
// back one, and its wait ends with "no change" at its time-out. On
// PostgreSQL a notice committed through one instance wakes the waiters of
// another on the same database, also after the listening connection dropped.
#include "store/migrations.h"
#include "store/notice_signal.h"
#include "store/open_store.h"
#include "store/postgresql/pg_notice_signal.h"
#include "support/test_databases.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace fulvane;
using fulvane::test::ScratchDatabase;
using store::Engine;
using store::NoticeSignal;
using WaitResult = store::NoticeSignal::WaitResult;

namespace {

// Only reached when the wake-up is broken.
constexpr std::chrono::seconds kLongWait{30};

// One server instance as far as notices go: its wake-up and a store that
// publishes to it (destroyed first).
struct Instance {
    std::unique_ptr<NoticeSignal> notices;
    std::unique_ptr<store::Stores> store;
};

Instance openInstance(const ScratchDatabase& database) {
    auto notices = store::openNoticeSignal(database.location());
    auto opened = store::openStores(database.location(), std::chrono::seconds(5), notices.get());
    return {std::move(notices), std::move(opened)};
}

store::NewFamilyNotice noticeOf(store::Id codEqu, store::Id author) {
    return {.codEqu = codEqu,
            .codCat = std::nullopt,
            .codPar = std::nullopt,
            .titulo = "Convocatoria",
            .mensaje = "Aviso de prueba.",
            .tipo = "convocatoria",
            .createdBy = author};
}

// A database with two clubs and an author for their notices.
class NoticeDatabase {
public:
    explicit NoticeDatabase(Engine engine) : database_(engine) {
        store::applyMigrations(*database_.connect());
        auto setup = store::openStores(database_.location(), std::chrono::seconds(5));
        first_ = setup->clubs.createClub({.nomEqu = "Club Uno", .nitEqu = 1});
        second_ = setup->clubs.createClub({.nomEqu = "Club Dos", .nitEqu = 2});
        author_ = setup->people.createUser(
            {.docUsu = 1, .nomUsu = "Gerente", .codRol = 1, .codEqu = first_});
    }

    const ScratchDatabase& database() const { return database_; }
    store::Id firstClub() const { return first_; }
    store::Id secondClub() const { return second_; }
    store::Id author() const { return author_; }

    void commitNotice(store::Stores& through, store::Id codEqu) const {
        through.inTransaction(
            [&] { through.notices.createFamilyNotice(noticeOf(codEqu, author_)); });
    }
    void abandonNotice(store::Stores& through, store::Id codEqu) const {
        EXPECT_THROW(through.inTransaction([&] {
            through.notices.createFamilyNotice(noticeOf(codEqu, author_));
            throw std::runtime_error("abandoned");
        }),
                     std::runtime_error);
    }

private:
    ScratchDatabase database_;
    store::Id first_ = 0;
    store::Id second_ = 0;
    store::Id author_ = 0;
};

class NoticeWakeUp : public ::testing::TestWithParam<Engine> {
protected:
    NoticeDatabase clubs_{GetParam()};
    Instance instance_ = openInstance(clubs_.database());
};

TEST_P(NoticeWakeUp, AWaiterWakesOnceTheNoticeIsCommitted) {
    NoticeSignal& notices = *instance_.notices;
    const auto seen = notices.version(clubs_.firstClub());
    auto waiter = std::async(std::launch::async, [&] {
        return notices.waitForChange(clubs_.firstClub(), seen, kLongWait);
    });
    instance_.store->inTransaction([&] {
        instance_.store->notices.createFamilyNotice(noticeOf(clubs_.firstClub(), clubs_.author()));
        EXPECT_EQ(notices.version(clubs_.firstClub()), seen) << "published before the commit";
    });
    EXPECT_EQ(waiter.get(), WaitResult::Changed);
    EXPECT_NE(notices.version(clubs_.firstClub()), seen);
}

TEST_P(NoticeWakeUp, ARolledBackNoticeWakesNoOne) {
    // On PostgreSQL another instance hears the database only: the committed
    // notice of the second club reaches it after anything the rolled-back
    // transaction could have sent, so once it is heard the first club's
    // version says whether a wake-up leaked.
    std::vector<NoticeSignal*> listeners{instance_.notices.get()};
    std::unique_ptr<NoticeSignal> other;
    if (GetParam() == Engine::Postgresql) {
        other = store::openNoticeSignal(clubs_.database().location());
        listeners.push_back(other.get());
    }
    std::vector<std::pair<NoticeSignal::Version, NoticeSignal::Version>> seen;
    for (NoticeSignal* listener : listeners) {
        seen.emplace_back(listener->version(clubs_.firstClub()),
                          listener->version(clubs_.secondClub()));
    }

    clubs_.abandonNotice(*instance_.store, clubs_.firstClub());
    clubs_.commitNotice(*instance_.store, clubs_.secondClub());

    for (std::size_t i = 0; i < listeners.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "the storing instance" : "another instance");
        ASSERT_EQ(listeners[i]->waitForChange(clubs_.secondClub(), seen[i].second, kLongWait),
                  WaitResult::Changed);
        EXPECT_EQ(listeners[i]->version(clubs_.firstClub()), seen[i].first);
    }
}

TEST_P(NoticeWakeUp, AWaitWithoutANoticeOfItsClubTimesOutWithNoChange) {
    NoticeSignal& notices = *instance_.notices;
    const auto seen = notices.version(clubs_.firstClub());
    clubs_.commitNotice(*instance_.store, clubs_.secondClub());
    EXPECT_EQ(notices.waitForChange(clubs_.firstClub(), seen, std::chrono::milliseconds(50)),
              WaitResult::TimedOut);
    EXPECT_EQ(notices.version(clubs_.firstClub()), seen);
}

TEST_P(NoticeWakeUp, ClosingEndsTheWaitsNowAndLater) {
    NoticeSignal& notices = *instance_.notices;
    const auto seen = notices.version(clubs_.firstClub());
    auto waiter = std::async(std::launch::async, [&] {
        return notices.waitForChange(clubs_.firstClub(), seen, kLongWait);
    });
    notices.close();
    EXPECT_EQ(waiter.get(), WaitResult::Closed);
    EXPECT_EQ(notices.waitForChange(clubs_.firstClub(), seen, kLongWait), WaitResult::Closed);
}

// Parked requests wait under their club: a notice runs its club's waiters
// again and leaves every other club's where they are.
TEST_P(NoticeWakeUp, ANoticeWakesOnlyTheWaitersOfItsClub) {
    NoticeSignal& notices = *instance_.notices;
    constexpr int kWaitersPerClub = 3;
    std::atomic<int> firstWoken = 0;
    std::atomic<int> secondWoken = 0;
    std::promise<void> allFirstWoken;
    for (int i = 0; i < kWaitersPerClub; ++i) {
        notices.subscribe(clubs_.firstClub(), notices.version(clubs_.firstClub()), [&] {
            if (++firstWoken == kWaitersPerClub) {
                allFirstWoken.set_value();
            }
        });
        notices.subscribe(clubs_.secondClub(), notices.version(clubs_.secondClub()),
                          [&] { ++secondWoken; });
    }
    ASSERT_EQ(notices.waiting(clubs_.secondClub()), std::size_t(kWaitersPerClub));

    clubs_.commitNotice(*instance_.store, clubs_.firstClub());

    allFirstWoken.get_future().get();
    EXPECT_EQ(firstWoken, kWaitersPerClub) << "a waiter woken more than once";
    EXPECT_EQ(notices.waiting(clubs_.firstClub()), 0u);
    EXPECT_EQ(secondWoken, 0);
    EXPECT_EQ(notices.waiting(clubs_.secondClub()), std::size_t(kWaitersPerClub));
    notices.close();
    EXPECT_EQ(secondWoken, kWaitersPerClub) << "closing leaves a waiter parked";
}

TEST_P(NoticeWakeUp, AWaiterThatMissedTheNoticeWakesAtOnceAndAWithdrawnOneNever) {
    NoticeSignal& notices = *instance_.notices;
    const auto seen = notices.version(clubs_.firstClub());
    int withdrawnWoken = 0;
    const auto withdrawn = notices.subscribe(clubs_.firstClub(), seen, [&] { ++withdrawnWoken; });
    notices.unsubscribe(clubs_.firstClub(), withdrawn);
    clubs_.commitNotice(*instance_.store, clubs_.firstClub());

    // The version moved between reading it and subscribing.
    int lateWoken = 0;
    notices.subscribe(clubs_.firstClub(), seen, [&] { ++lateWoken; });
    EXPECT_EQ(lateWoken, 1);
    EXPECT_EQ(notices.waiting(clubs_.firstClub()), 0u);
    EXPECT_EQ(withdrawnWoken, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, NoticeWakeUp,
                         ::testing::Values(Engine::Sqlite, Engine::Postgresql),
                         [](const auto& info) { return test::engineName(info.param); });

class TwoInstancesOnPostgresql : public ::testing::Test {
protected:
    NoticeDatabase clubs_{Engine::Postgresql};
};

TEST_F(TwoInstancesOnPostgresql, ANoticeCommittedThroughOneWakesTheOthersWaiter) {
    Instance first = openInstance(clubs_.database());
    const auto second = store::openNoticeSignal(clubs_.database().location());
    const auto seen = second->version(clubs_.firstClub());
    auto waiter = std::async(std::launch::async, [&] {
        return second->waitForChange(clubs_.firstClub(), seen, kLongWait);
    });
    clubs_.commitNotice(*first.store, clubs_.firstClub());
    EXPECT_EQ(waiter.get(), WaitResult::Changed);
}

TEST_F(TwoInstancesOnPostgresql, TheListenerReconnectsAfterItsConnectionDrops) {
    const auto writer = store::openStores(clubs_.database().location(), std::chrono::seconds(5));
    const auto listener = store::openNoticeSignal(clubs_.database().location());
    const auto beforeDrop = listener->version(clubs_.firstClub());

    auto drop = writer->connection().prepare(
        "SELECT COUNT(*) FILTER (WHERE pg_terminate_backend(pid)) FROM pg_stat_activity "
        "WHERE application_name = 'fulvane-notice-listener' AND datname = current_database()");
    ASSERT_TRUE(drop.step());
    ASSERT_EQ(drop.integer(0), 1);
    drop.run();

    // Back on the database, it wakes every waiter: notices committed while
    // it was away were not heard.
    ASSERT_EQ(listener->waitForChange(clubs_.firstClub(), beforeDrop, kLongWait),
              WaitResult::Changed);
    const auto reconnected = listener->version(clubs_.firstClub());
    clubs_.commitNotice(*writer, clubs_.firstClub());
    EXPECT_EQ(listener->waitForChange(clubs_.firstClub(), reconnected, kLongWait),
              WaitResult::Changed);
}

} // namespace
