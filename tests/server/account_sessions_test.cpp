// Sessions of an account over two server instances on one database: a change
// of password, e-mail or state voids every token issued before it on both;
// the current password of the profile is braked like a login; a deactivated
// account is told so; a password stored with a trailing space still logs in.
#include "club_database.h"
#include "domain/password_hasher.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::HttpsClient;
using fulvane::test::ServerProcess;
using nlohmann::json;
namespace support = fulvane::test;
using support::clientOf;

namespace {

// Passed to the servers as --login-max-failures and used as the loop bound below, so the tests and
// the servers agree on the limit. Three failures for one account from one address are answered
// normally, and the fourth request gets 429.
constexpr int kPerPair = 3;
constexpr const char* kGuardianPassword = "Demo-Acudiente-2025";
// Compared whole with the "error" field of the 403, so any change of wording or accents on the
// server must be repeated here.
constexpr const char* kDeactivated =
    "Tu cuenta está desactivada. Comunícate con el club si necesitas volver a usarla.";

// The allowance per address is set far above what these tests spend, so a 429 here comes from the
// limit of three and not from the one for the whole address.
std::vector<std::string> instanceArgs() {
    return {"--hash-cost",
            "minimum",
            "--login-max-failures",
            std::to_string(kPerPair),
            "--login-max-failures-per-address",
            "1000"};
}

// Returns the raw response, because many callers expect a refusal. `from` picks the address the
// client connects from; the tests of the brake give each group of attempts its own loopback
// address so that their failures do not add up.
support::HttpResponse login(const ServerProcess& server, const std::string& email,
                            const std::string& password, const std::string& from = {}) {
    return clientOf(server, from)
        .post("login.php", json{{"emaUsu", email}, {"passUsu", password}}.dump());
}

// Pads to two digits: 2 gives acudiente02 and 10 gives acudiente10.
std::string guardianEmail(int index) {
    return "acudiente" + std::string(index < 10 ? "0" : "") + std::to_string(index) +
           "@demo.fulvane.test";
}

// Whether `token` still speaks for someone, on `server`.
int tokenStatus(const ServerProcess& server, const std::string& token) {
    // Any route that needs a token would do; callers look just at the status, 200 for a token that
    // holds and 401 for a void one.
    return clientOf(server).get("get_roles.php", token).status;
}

// GoogleTest runs SetUpTestSuite once for every suite built on this fixture, so each of them
// starts its own pair and the tests inside a suite share it. Changes to an account outlast the
// test that made them, which is why the tests use different guardians: 2 to 4, 5, 6, 7 and 8, and
// 10.
class AccountSessions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pair_ = new support::ServerPair(instanceArgs());
        first_ = &pair_->first();
        second_ = &pair_->second();
    }
    static void TearDownTestSuite() { delete pair_; }

    // Uses EXPECT because ASSERT macros need a function that returns void. After a failed login
    // the caller still goes on with whatever JSON came back.
    static json loggedIn(int guardian, const ServerProcess& server, const std::string& password) {
        const auto response = login(server, guardianEmail(guardian), password);
        EXPECT_EQ(response.status, 200) << response.body;
        return response.json();
    }

    static inline support::ServerPair* pair_ = nullptr;
    // Both pointers refer to servers owned by `pair_`: they are not deleted on their own and must
    // not be used after TearDownTestSuite.
    static inline ServerProcess* first_ = nullptr;
    static inline ServerProcess* second_ = nullptr;
};

// ---- a change voids the earlier tokens on every instance ----

struct RevocationRow {
    const char* name;
    const char* change; // "password", "email", "deactivation"
    // One guardian per row, since the rows leave a password or an e-mail changed for good.
    int guardian;       // which demo guardian's account it changes
};

class TokenRevocation : public AccountSessions,
                        public ::testing::WithParamInterface<RevocationRow> {};

TEST_P(TokenRevocation, EarlierTokensGet401OnBothInstancesAndTheNewOneWorks) {
    const auto& row = GetParam();
    const std::string change = row.change;
    const json session = loggedIn(row.guardian, *first_, kGuardianPassword);
    const std::string onFirst = session["token"];
    const std::string onSecond = loggedIn(row.guardian, *second_, kGuardianPassword)["token"];
    const long long self = session["usuario"]["codUsu"];
    // Each token is tried on the instance that did not issue it. Without this check, the 401s
    // further down could also mean that the token never worked there.
    ASSERT_EQ(tokenStatus(*second_, onFirst), 200);
    ASSERT_EQ(tokenStatus(*first_, onSecond), 200);

    std::string newToken;
    // These two follow the change, so the login at the end uses the credentials that are valid by
    // then.
    std::string email = guardianEmail(row.guardian);
    std::string password = kGuardianPassword;
    if (change == "deactivation") {
        // Deactivation takes two people: the guardian asks on the first instance with a
        // form-encoded body, then a manager approves on the second.
        const auto asked = clientOf(*first_).send(
            {"POST", "/fulvane_api/api_solicitar_eliminacion.php", "codUsu=" + std::to_string(self),
             onFirst, "application/x-www-form-urlencoded"});
        ASSERT_EQ(asked.status, 200) << asked.body;
        // The manager's approval names the request by its id, which is looked up in the database
        // by the account that asked.
        const long long request = ClubDatabase(*first_).number(
            "SELECT id FROM account_deletion_requests WHERE cod_usu = ?", {std::to_string(self)});
        const auto manager = login(*first_, support::kManager.email, support::kManager.password);
        const auto decided = clientOf(*second_).post(
            "procesar_eliminacion.php", json{{"id", request}, {"accion", "aprobar"}}.dump(),
            manager.json()["token"]);
        ASSERT_EQ(decided.status, 200) << decided.body;
    } else {
        // A change of password or e-mail must carry the current password; the branches add just
        // the field that changes.
        json body{{"codUsu", self}, {"passActual", kGuardianPassword}};
        if (change == "password") {
            password = "Otra clave 2026";
            body["passUsu"] = password;
        } else {
            email = "nuevo" + std::to_string(row.guardian) + "@prueba.test";
            body["emaUsu"] = email;
        }
        // The second instance makes the change with its own token, so the first one has to learn
        // of it through the database they share.
        const auto changed = clientOf(*second_).post("update_user.php", body.dump(), onSecond);
        ASSERT_EQ(changed.status, 200) << changed.body;
        // A missing token becomes an empty string here, which the next line reports as a plain
        // test failure.
        newToken = changed.json().value("token", "");
        ASSERT_FALSE(newToken.empty()) << "the device that made the change goes on";
    }

    for (const ServerProcess* server : {first_, second_}) {
        EXPECT_EQ(tokenStatus(*server, onFirst), 401);
        EXPECT_EQ(tokenStatus(*server, onSecond), 401);
        // Stays empty after a deactivation, where no new token is handed out.
        if (!newToken.empty()) {
            EXPECT_EQ(tokenStatus(*server, newToken), 200);
        }
    }
    if (change == "deactivation") {
        // The password is the right one, so the 403 is due to the state of the account alone.
        const auto refused = login(*second_, email, password);
        EXPECT_EQ(refused.status, 403) << refused.body;
        EXPECT_EQ(refused.json()["error"], kDeactivated);
        // Brought back by hand: the tokens of before stay void.
        ClubDatabase(*first_).run(
            "UPDATE users SET estado = 'activo', erase_after = NULL WHERE cod_usu = ?",
            {std::to_string(self)});
        EXPECT_EQ(tokenStatus(*first_, onFirst), 401);
    }
    // Shows that the tokens were voided and not the account: a new login works with the new
    // password, the new e-mail or, after the deactivation, the reactivated account.
    const auto again = login(*first_, email, password);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(tokenStatus(*second_, again.json()["token"]), 200);
    if (change == "password") {
        EXPECT_EQ(login(*first_, email, kGuardianPassword).status, 401);
    }
}

// The lambda makes the row's name the last part of the test name, so names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, TokenRevocation,
                         ::testing::Values(RevocationRow{"password", "password", 2},
                                           RevocationRow{"email", "email", 3},
                                           RevocationRow{"deactivation", "deactivation", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the profile's current password and the login brake ----

TEST_F(AccountSessions, TheProfilesCurrentPasswordIsCountedByTheLoginBrake) {
    const std::string guardian = guardianEmail(5);
    const json session = loggedIn(5, *first_, kGuardianPassword);
    const std::string token = session["token"];
    const json user = session["usuario"];
    // Asks for a new e-mail, so a change that slips past the brake would show in the database.
    const auto change = [&](const ServerProcess& server, const std::string& from,
                            const std::string& current) {
        const json body{
            {"codUsu", user["codUsu"]}, {"emaUsu", "cambio5@prueba.test"}, {"passActual", current}};
        return clientOf(server, from).post("update_user.php", body.dump(), token);
    };
    // Wrong guesses from one address on both instances reach the limit.
    for (int i = 0; i < kPerPair; ++i) {
        // The guesses go to the first, second and first instance. Neither sees three of them, so
        // the 429 below needs a count that both share.
        const auto guess =
            change(i % 2 == 0 ? *first_ : *second_, "127.0.0.21", "adivina" + std::to_string(i));
        EXPECT_EQ(guess.status, 403) << "guess " << i << ": " << guess.body;
    }
    // Then even the right one, and a login, are refused from there.
    EXPECT_EQ(change(*first_, "127.0.0.21", kGuardianPassword).status, 429);
    EXPECT_EQ(login(*second_, guardian, kGuardianPassword, "127.0.0.21").status, 429);
    // The braked request carried the right password, yet the old address must still be stored.
    EXPECT_EQ(ClubDatabase(*first_).text("SELECT ema_usu FROM users WHERE cod_usu = ?",
                                         {user["codUsu"].dump()}),
              guardian);
    // Login failures count for the profile too, from another address.
    for (int i = 0; i < kPerPair; ++i) {
        // This address starts with no failures, so the three bad logins alone must stop the
        // profile change on the other instance.
        EXPECT_EQ(login(*first_, guardian, "mala-clave", "127.0.0.22").status, 401);
    }
    EXPECT_EQ(change(*second_, "127.0.0.22", kGuardianPassword).status, 429);
    // The owner elsewhere is not kept out.
    const auto owner = change(*second_, "127.0.0.23", kGuardianPassword);
    EXPECT_EQ(owner.status, 200) << owner.body;
}

// ---- a deactivated account ----

TEST_F(AccountSessions, ADeactivatedAccountIsToldSoAndItsAttemptsAreNoFailures) {
    const std::string guardian = guardianEmail(6);
    ClubDatabase(*first_).run("UPDATE users SET estado = 'inactivo' WHERE ema_usu = ?", {guardian});
    // Five attempts, two beyond the limit. If they counted as failures, the fourth would answer
    // 429 instead of 403.
    for (int i = 0; i < kPerPair + 2; ++i) {
        const auto refused =
            login(i % 2 == 0 ? *first_ : *second_, guardian, kGuardianPassword, "127.0.0.31");
        ASSERT_EQ(refused.status, 403) << "attempt " << i << ": " << refused.body;
        EXPECT_EQ(refused.json()["error"], kDeactivated);
    }
    // Without the password nothing tells that the account exists.
    const auto wrong = login(*first_, guardian, "no-es-la-clave", "127.0.0.31");
    // A wrong password gets the general login error, so the deactivated state is told just to
    // someone who knows the password.
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.json()["error"], "Correo o contraseña incorrectos.");
    ClubDatabase(*first_).run("UPDATE users SET estado = 'activo' WHERE ema_usu = ?", {guardian});
    // The wrong password above is one counted failure, still under the limit of three.
    EXPECT_EQ(login(*second_, guardian, kGuardianPassword, "127.0.0.31").status, 200)
        << "the owner's right attempts were never counted as failures";
}

// ---- passwords stored before their ends were trimmed ----

struct LegacyRow {
    const char* name;
    const char* stored; // as the public page once stored it
    const char* typed;  // as the app sends it now (trimmed)
};

class LegacyPasswords : public AccountSessions, public ::testing::WithParamInterface<LegacyRow> {};

TEST_P(LegacyPasswords, StillLogInAndAreStoredTrimmedAfterwards) {
    // Static, so it lives on between rows: the first takes guardian 7 and the next guardian 8,
    // each with an untouched account.
    static int guardian = 7;
    const auto& row = GetParam();
    const std::string email = guardianEmail(guardian++);
    const fulvane::domain::PasswordHasher hasher(fulvane::domain::PasswordHasher::Cost::Minimum);
    ClubDatabase db(*first_);
    // Writes the old form straight into the database: a hash that includes the final space, with
    // the mark that allows the login to try it.
    db.run("UPDATE users SET pass_hash = ?, pass_edge_spaces = 1 WHERE ema_usu = ?",
           {hasher.hash(row.stored), email});

    // The mark forgives spaces at the ends and nothing else.
    EXPECT_EQ(login(*second_, email, "Clave2026").status, 401) << "another password";
    const auto first = login(*first_, email, row.typed);
    ASSERT_EQ(first.status, 200) << first.body;
    // The first successful login replaces the hash with one of the trimmed password and clears the
    // mark, so the special path is used once per account.
    const std::string hash = db.text("SELECT pass_hash FROM users WHERE ema_usu = ?", {email});
    EXPECT_TRUE(hasher.verify(hash, row.typed)) << "stored again without its edge spaces";
    EXPECT_EQ(db.number("SELECT pass_edge_spaces FROM users WHERE ema_usu = ?", {email}), 0);
    EXPECT_EQ(login(*second_, email, row.typed).status, 200);
    // The hash is now of the trimmed text, so this passes because the login also trims what is
    // typed.
    EXPECT_EQ(login(*second_, email, row.stored).status, 200) << "typed with its spaces";
}

INSTANTIATE_TEST_SUITE_P(Forms, LegacyPasswords,
                         ::testing::Values(LegacyRow{"trailing_space", "Clave2025 ", "Clave2025"},
                                           LegacyRow{"inner_space_kept", "Clave 2025 ", "Clave 2025"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of LegacyPasswords: the same stored "Clave2025 " and the same typed "Clave2025",
// but with the mark at 0 the answer must be 401.
TEST_F(AccountSessions, ANewAccountsPasswordIsNeverTriedWithSpacesAdded) {
    const std::string email = guardianEmail(10);
    const fulvane::domain::PasswordHasher hasher(fulvane::domain::PasswordHasher::Cost::Minimum);
    // An account whose password was stored after the rule (the mark is off)
    // and happens to end in a space is not reached by the trimmed form.
    ClubDatabase(*first_).run(
        "UPDATE users SET pass_hash = ?, pass_edge_spaces = 0 WHERE ema_usu = ?",
        {hasher.hash("Clave2025 "), email});
    EXPECT_EQ(login(*first_, email, "Clave2025").status, 401);
}

} // namespace
