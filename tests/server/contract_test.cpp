// The answers the app reads from the login and reference endpoints.
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

json loginBody(const char* email, const char* password) {
    return {{"emaUsu", email}, {"passUsu", password}};
}

// Reads the table directly instead of asking an endpoint, so the tests see what was really stored.
// An unknown user gives an empty string.
std::string pushIdOf(long long codUsu) {
    auto db = DemoServer::instance().process().openDatabase();
    auto query = db->prepare("SELECT onesignal_id FROM users WHERE cod_usu = ?");
    query.bind(1, std::int64_t{codUsu});
    return query.step() ? query.text(0) : std::string();
}

struct RoleLogin {
    DemoLogin login;
    int codRol;
};

class LoginPerRole : public ::testing::TestWithParam<RoleLogin> {};

TEST_P(LoginPerRole, AnswersTokenAndTheSixteenKeyUserRecord) {
    const auto& [login, codRol] = GetParam();
    const auto response = DemoServer::instance().client().post(
        "login.php", loginBody(login.email, login.password).dump());
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.headers.at("content-type"), "application/json; charset=utf-8");
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    ASSERT_TRUE(answer["token"].is_string());
    const auto token = answer["token"].get<std::string>();
    // Two dots mean three parts, the shape of a signed JWT: header, payload and signature.
    EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2);

    const json& user = answer["usuario"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : user.items()) {
        keys.push_back(key);
    }
    // Both lists are sorted before they are compared, so the order of the keys does not matter,
    // while a missing key and an extra one both fail. A field added to the user record must
    // therefore be added to the expected list too.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected{
        "codUsu", "docUsu",    "nomUsu", "emaUsu", "edad",   "codRol", "nomRol",     "codEqu",
        "nomEqu", "fecNacUsu", "fotUsu", "codPos", "nomPos", "goles",  "categorias", "vidEqu"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(user["codRol"], codRol);
    EXPECT_EQ(user["emaUsu"], login.email);
    EXPECT_GT(user["codUsu"].get<long long>(), 0);
    EXPECT_GT(user["docUsu"].get<long long>(), 0);
    EXPECT_GT(user["codEqu"].get<long long>(), 0);
    EXPECT_FALSE(user["nomRol"].get<std::string>().empty());
    EXPECT_FALSE(user["nomEqu"].get<std::string>().empty());
    EXPECT_GT(user["edad"].get<int>(), 0);
    ASSERT_TRUE(user["categorias"].is_array());
    for (const auto& category : user["categorias"]) {
        EXPECT_GT(category.get<long long>(), 0);
    }
    // Code 2 is the player's role, the one role here with a position, and a player belongs to
    // exactly one category. For the others codPos must be present and null, since the key list
    // above demands it in each record.
    if (codRol == 2) {
        EXPECT_TRUE(user["codPos"].is_number_integer());
        EXPECT_FALSE(user["nomPos"].get<std::string>().empty());
        EXPECT_EQ(user["categorias"].size(), 1u);
    } else {
        EXPECT_TRUE(user["codPos"].is_null());
    }
    if (codRol == 3) {
        EXPECT_EQ(user["categorias"].size(), 2u) << "a demo coach leads two categories";
    }
}

// Pairs each demo login with the role code its record must carry. The codes are those named in the
// roles test below, so 7 is the Super Usuario and 4 the Acudiente.
INSTANTIATE_TEST_SUITE_P(DemoRoles, LoginPerRole,
                         ::testing::Values(RoleLogin{demo::kAdmin, 7}, RoleLogin{demo::kManager, 1},
                                           RoleLogin{demo::kCoach, 3},
                                           RoleLogin{demo::kGuardian, 4},
                                           RoleLogin{demo::kPlayer, 2}));

TEST(Login, EmailIgnoresLetterCase) {
    const auto response = DemoServer::instance().client().post(
        "login.php", loginBody("GERENTE@Demo.Fulvane.Test", demo::kManager.password).dump());
    EXPECT_EQ(response.status, 200) << response.body;
}

// Both refusals must carry the same status and the same error text. Otherwise the answer would
// tell a caller which addresses have an account.
TEST(Login, UnknownEmailAndWrongPasswordGetTheSameRefusal) {
    const auto& client = DemoServer::instance().client();
    const auto unknown =
        client.post("login.php", loginBody("nadie@demo.fulvane.test", "whatever").dump());
    const auto wrong =
        client.post("login.php", loginBody(demo::kCoach.email, "Demo-Wrong-2025").dump());
    ASSERT_EQ(unknown.status, 401);
    ASSERT_EQ(wrong.status, 401);
    EXPECT_EQ(unknown.json()["ok"], false);
    EXPECT_EQ(unknown.json()["error"], wrong.json()["error"]);
    EXPECT_FALSE(unknown.json().contains("token"));
}

// The spaces at a password's ends are not part of it, as the app trims them
// before sending; its letters' case and its inner characters are.
TEST(Login, PasswordIsNotCaseFoldedAndItsEndSpacesAreNotPartOfIt) {
    const auto& client = DemoServer::instance().client();
    // Reduces a login to its HTTP status, so the lines below differ only in the password. The
    // email stays the coach's, so a 401 can come only from the password.
    const auto status = [&](const char* password) {
        return client.post("login.php", loginBody(demo::kCoach.email, password).dump()).status;
    };
    EXPECT_EQ(status("demo-formador-2025"), 401);
    // The space stands where the password has a hyphen, inside the text, so trimming the ends does
    // not remove it and the login fails.
    EXPECT_EQ(status("Demo-Formador 2025"), 401);
    EXPECT_EQ(status("Demo-Formador-2025x"), 401);
    EXPECT_EQ(status(" Demo-Formador-2025"), 200);
    EXPECT_EQ(status("Demo-Formador-2025 \t"), 200);
    // The password sits between an ideographic space (U+3000) and a no-break space (U+00A0), so
    // trimming must know Unicode spaces and not just the ASCII ones.
    EXPECT_EQ(status("\u3000Demo-Formador-2025\u00a0"), 200) << "the spaces the app trims too";
    // Once trimmed, nothing is left, and an empty password is a malformed request (400), not a
    // failed login (401).
    EXPECT_EQ(status("   "), 400);
}

TEST(ReferenceLists, RolesAreCodeAndSpanishName) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get("get_roles.php", server.token(demo::kManager));
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    std::map<int, std::string> roles;
    for (const auto& role : answer["roles"]) {
        roles[role["codRol"].get<int>()] = role["nomRol"].get<std::string>();
    }
    // The maps are compared whole, so a missing role, an extra one or a changed name fails. There
    // is no code 5 in the list.
    EXPECT_EQ(roles, (std::map<int, std::string>{{1, "Gerente Deportivo"},
                                                 {2, "Jugador"},
                                                 {3, "Formador"},
                                                 {4, "Acudiente"},
                                                 {6, "Programador"},
                                                 {7, "Super Usuario"}}));
}

TEST(ReferenceLists, PositionsComeInTheOkEnvelope) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get("positions.php", server.token(demo::kCoach));
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    ASSERT_EQ(answer["posiciones"].size(), 4u);
    // The position is compared as a whole object at index 0, so this fixes the order of the list
    // and rules out further keys in the entry.
    EXPECT_EQ(answer["posiciones"][0], (json{{"codPos", 1}, {"nomPos", "Portero"}}));
    for (const auto& position : answer["posiciones"]) {
        EXPECT_TRUE(position["codPos"].is_number_integer());
        EXPECT_TRUE(position["nomPos"].is_string());
    }
}

TEST(PushBinding, StoresTheCallersIdentifier) {
    auto& server = DemoServer::instance();
    const auto codUsu = server.user(demo::kGuardian)["codUsu"].get<long long>();
    const auto response = server.client().post(
        "actualizar_onesignal.php",
        json{{"codUsu", codUsu}, {"oneSignalId", "6f1c2a9e-push-device"}}.dump(),
        server.token(demo::kGuardian));
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    EXPECT_EQ(pushIdOf(codUsu), "6f1c2a9e-push-device");

    // A newer device replaces the old identifier.
    server.client().post("actualizar_onesignal.php",
                         json{{"codUsu", codUsu}, {"oneSignalId", "second-device"}}.dump(),
                         server.token(demo::kGuardian));
    // The answer to the second request is not looked at; the stored value proves it was accepted.
    // It also shows that a user holds one identifier, the latest.
    EXPECT_EQ(pushIdOf(codUsu), "second-device");
}

// The manager's token is valid, but the body names the player, so the refusal is a 403 and not a
// 401. The player's code comes from the player's own login record.
TEST(PushBinding, RefusedForAnotherUserWithoutStoring) {
    auto& server = DemoServer::instance();
    const auto player = server.user(demo::kPlayer)["codUsu"].get<long long>();
    const auto response = server.client().post(
        "actualizar_onesignal.php", json{{"codUsu", player}, {"oneSignalId", "stolen"}}.dump(),
        server.token(demo::kManager));
    EXPECT_EQ(response.status, 403);
    EXPECT_EQ(response.json()["ok"], false);
    // Only the refused value is ruled out, so the check holds whatever identifier the player
    // already had, or if there was none.
    EXPECT_NE(pushIdOf(player), "stolen");
}

} // namespace
