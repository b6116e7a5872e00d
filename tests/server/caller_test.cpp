// The one place where requests are authorised, checked against a seeded store.
#include "domain/demo_club.h"
#include "domain/password_hasher.h"
#include "http/api_error.h"
#include "http/caller.h"
#include "store/migrations.h"
#include "store/sqlite/sqlite_connection.h"
#include "store/stores.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

using namespace fulvane;
namespace support = fulvane::test;

namespace {

// Runs the role, club and self checks of http::Caller against a seeded SQLite store and reads each
// outcome as an HTTP status. One store serves the whole suite: the demo club, plus a second club
// with one player, so that refusals across clubs meet real rows. The tests pick callers by role
// from that store and hand each check to statusOf, which turns a thrown ApiError into its status.
class CallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store_ = new store::Stores(
            std::make_unique<store::SqliteConnection>(support::makeTempFolder() + "/caller.db"));
        // The schema has to exist before the seed writes its rows, and the second club before the
        // outsider that refers to it.
        store::applyMigrations(store_->connection());
        domain::seedDemoClub(*store_,
                             domain::PasswordHasher(domain::PasswordHasher::Cost::Minimum));
        otherClub_ = store_->clubs.createClub({"Otro Club", 2, "", "", ""});
        outsider_ = store_->people.createUser({99999, "Jugador Ajeno", std::nullopt, std::nullopt,
                                               2, otherClub_, "", "", std::nullopt, std::nullopt});
    }
    static void TearDownTestSuite() { delete store_; }

    // Takes the user with the lowest code in that role, so the choice is the same on each run. The
    // role needs a seeded, active user, because the result of findActiveCaller is dereferenced
    // directly.
    static http::Caller callerWithRole(store::Id role) {
        auto query = store_->connection().prepare(
            "SELECT cod_usu FROM users WHERE cod_rol = ? ORDER BY cod_usu LIMIT 1");
        query.bind(1, role);
        query.step();
        return http::Caller(*store_->people.findActiveCaller(query.integer(0)), store_->people);
    }
    static store::Id firstPlayer() { return 16; }

    // A check that returns normally counts as 200. Only ApiError is caught, so another exception
    // still fails the test.
    static int statusOf(const std::function<void()>& check) {
        try {
            check();
            return 200;
        } catch (const http::ApiError& error) {
            return error.status();
        }
    }

    static inline store::Stores* store_ = nullptr;
    static inline store::Id otherClub_ = 0;
    static inline store::Id outsider_ = 0;
};

TEST_F(CallerTest, RequireRole) {
    const auto coach = callerWithRole(3);
    EXPECT_EQ(statusOf([&] { coach.requireRole({1, 3}); }), 200);
    EXPECT_EQ(statusOf([&] { coach.requireRole({1, 7}); }), 403);
}

TEST_F(CallerTest, RequireClub) {
    const auto manager = callerWithRole(1);
    const auto admin = callerWithRole(7);
    EXPECT_EQ(statusOf([&] { manager.requireClub(manager.club()); }), 200);
    EXPECT_EQ(statusOf([&] { manager.requireClub(otherClub_); }), 403);
    // Club 0 matches no exemption: a manager is refused it like a foreign club.
    EXPECT_EQ(statusOf([&] { manager.requireClub(0); }), 403);
    EXPECT_EQ(statusOf([&] { admin.requireClub(otherClub_); }), 200);
}

TEST_F(CallerTest, RequireSelfOrRole) {
    const auto manager = callerWithRole(1);
    const auto guardian = callerWithRole(4);
    const auto admin = callerWithRole(7);
    EXPECT_EQ(statusOf([&] { guardian.requireSelfOrRole(guardian.userId(), {1}); }), 200);
    EXPECT_EQ(statusOf([&] { guardian.requireSelfOrRole(firstPlayer(), {1}); }), 403);
    EXPECT_EQ(statusOf([&] { manager.requireSelfOrRole(firstPlayer(), {1}); }), 200);
    EXPECT_EQ(statusOf([&] { manager.requireSelfOrRole(outsider_, {1}); }), 403);
    // A user code that does not exist gets the same 403 as a user of another club.
    EXPECT_EQ(statusOf([&] { manager.requireSelfOrRole(123456789, {1}); }), 403);
    EXPECT_EQ(statusOf([&] { admin.requireSelfOrRole(outsider_, {7}); }), 200);
}

TEST_F(CallerTest, DeactivatedUsersAreNoCallers) {
    // The guardian is loaded before the update, since callerWithRole needs an active user.
    const auto guardian = callerWithRole(4);
    store_->connection()
        .prepare("UPDATE users SET estado = 'inactivo' WHERE cod_usu = ?")
        .bind(1, guardian.userId())
        .run();
    EXPECT_FALSE(store_->people.findActiveCaller(guardian.userId()).has_value());
}

} // namespace
