// The schema's versions on both engines: a database left at any earlier
// version is brought to the newest with its data, once only, and the rules
// the store relies on (case-insensitive e-mails, unique keys as conflicts)
// hold on each engine, also for the writes of several stores in one
// transaction.
#include "store/migrations.h"
#include "store/store_errors.h"
#include "store/stores.h"
#include "support/test_databases.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

using namespace fulvane;
using fulvane::test::ScratchDatabase;
using store::Engine;

namespace {

const int kNewest = static_cast<int>(store::allMigrations().size());

std::int64_t single(store::SqlConnection& db, const std::string& sql) {
    auto query = db.prepare(sql);
    if (!query.step()) {
        throw std::runtime_error("no row: " + sql);
    }
    return query.integer(0);
}

// The data an older server could have stored at `version`.
void storeOldData(store::SqlConnection& db, int version) {
    db.beginWrite();
    auto club = db.prepare("INSERT INTO clubs (nom_equ, nit_equ) VALUES (?, ?) RETURNING cod_equ");
    club.bindAll("Club Antiguo", std::int64_t{1}).step();
    const std::int64_t codEqu = club.integer(0);
    club.run(); // SQLite commits only once its statements are done
    db.prepare("INSERT INTO users (doc_usu, nom_usu, ema_usu, pass_hash, cod_rol, cod_equ) "
               "VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(std::int64_t{555}, "Usuaria Antigua", "antigua@club.test", "hash", std::int64_t{1},
                 codEqu)
        .run();
    if (version >= 2) {
        db.prepare("INSERT INTO login_failures (scope, subject, failed_at) VALUES (?, ?, ?)")
            .bindAll("account", "antigua@club.test", std::int64_t{1700000000})
            .run();
    }
    db.commit();
}

class MigrationFromVersion : public ::testing::TestWithParam<std::tuple<Engine, int>> {};

TEST_P(MigrationFromVersion, ReachesTheNewestAndKeepsTheData) {
    const auto [engine, from] = GetParam();
    ScratchDatabase scratch(engine);
    auto db = scratch.connect();
    ASSERT_EQ(store::applyMigrations(*db, from), from);
    storeOldData(*db, from);

    EXPECT_EQ(store::applyMigrations(*db), kNewest - from);
    EXPECT_EQ(store::currentSchemaVersion(*db), kNewest);
    EXPECT_EQ(store::applyMigrations(*db), 0) << "a second start applies nothing again";

    // E-mails compare case-insensitively on both engines.
    EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM users WHERE ema_usu = 'ANTIGUA@Club.Test' "
                          "AND nom_usu = 'Usuaria Antigua'"),
              1);
    EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM login_failures WHERE scope = 'account'"),
              from >= 2 ? 1 : 0);
    // What the later versions added is there.
    db->prepare("INSERT INTO login_failures (scope, subject, failed_at) VALUES ('pair', 'x', 1)")
        .run();
    db->prepare("UPDATE clubs SET archived_at = '2026-01-01 00:00:00'").run();
    EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM clubs WHERE archived_at IS NOT NULL"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, MigrationFromVersion,
                         ::testing::Combine(::testing::Values(Engine::Sqlite, Engine::Postgresql),
                                            ::testing::Range(1, kNewest)),
                         [](const auto& info) {
                             return std::string(test::engineName(std::get<0>(info.param))) +
                                    "_fromVersion" + std::to_string(std::get<1>(info.param));
                         });

class EngineRules : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineRules, ARepeatedUniqueKeyIsAConflictAndNothingIsKept) {
    ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    store::applyMigrations(*db);
    const std::string insert = "INSERT INTO users (doc_usu, nom_usu, ema_usu, cod_rol) "
                               "VALUES (?, 'Ana', ?, 2)";
    db->prepare(insert).bindAll(std::int64_t{1}, "ana@club.test").run();

    db->beginWrite();
    db->prepare(insert).bindAll(std::int64_t{2}, "otra@club.test").run();
    // The same e-mail in other letters' case is the same e-mail.
    EXPECT_THROW(db->prepare(insert).bindAll(std::int64_t{3}, "ANA@club.test").run(),
                 store::StoreConflict);
    db->rollbackIfOpen();
    EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM users"), 1);
}

TEST_P(EngineRules, AWriterWaitsForTheLockThenGivesUpAsBusy) {
    ScratchDatabase scratch(GetParam());
    auto holder = scratch.connect();
    store::applyMigrations(*holder);
    holder->beginWrite();
    // The second writer's begin (SQLite) or its lock (PostgreSQL) gives up
    // after its wait with StoreBusy.
    auto waiter = scratch.connect(std::chrono::milliseconds{100});
    EXPECT_THROW(
        {
            waiter->beginWrite();
            waiter
                ->prepare("INSERT INTO login_failures (scope, subject, failed_at) "
                          "VALUES ('account', 'x', 1)")
                .run();
            waiter->commit();
        },
        store::StoreBusy);
    waiter->rollbackIfOpen();
    holder->rollbackIfOpen();
}

// The stores share the worker's one connection: a transaction begun on all
// of them, or on any one of them, holds the writes of every store made in it.
TEST_P(EngineRules, TheWritesOfSeveralStoresInATransactionStandOrFallTogether) {
    ScratchDatabase scratch(GetParam());
    store::Stores stores(scratch.connect());
    store::applyMigrations(stores.connection());
    const auto writeAClubAndItsManager = [&](int nit) {
        const store::Id club =
            stores.clubs.createClub({.nomEqu = "Club " + std::to_string(nit), .nitEqu = nit});
        stores.people.createUser({.docUsu = nit, .nomUsu = "Gerente", .codRol = 1, .codEqu = club});
        stores.notices.createFamilyNotice(
            {.codEqu = club, .titulo = "Aviso", .mensaje = "Hola.", .tipo = "convocatoria"});
    };
    const auto rows = [&] {
        return single(stores.connection(), "SELECT COUNT(*) FROM clubs") * 100 +
               single(stores.connection(), "SELECT COUNT(*) FROM users") * 10 +
               single(stores.connection(), "SELECT COUNT(*) FROM family_notices");
    };

    EXPECT_THROW(stores.inTransaction([&] {
        writeAClubAndItsManager(1);
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_EQ(rows(), 0) << "a rolled-back transaction kept a write";
    EXPECT_THROW(stores.people.inTransaction([&] {
        writeAClubAndItsManager(2);
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_EQ(rows(), 0) << "a transaction of one store left another store's write outside it";

    stores.medicalFiles.inTransaction([&] { writeAClubAndItsManager(3); });
    EXPECT_EQ(rows(), 111);
    // Committed for every connection, not only the one that wrote.
    EXPECT_EQ(single(*scratch.connect(), "SELECT COUNT(*) FROM users WHERE doc_usu = 3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineRules,
                         ::testing::Values(Engine::Sqlite, Engine::Postgresql),
                         [](const auto& info) { return test::engineName(info.param); });

} // namespace
