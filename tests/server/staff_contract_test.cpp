// The coaching staff album: the coaches of a club and the categories of one
// coach, in the "status" envelope.
#include "support/demo_server.h"
#include "team_forms.h"

#include <gtest/gtest.h>

using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Asks the staff endpoints as different users and checks the status, ok, message and data of each
// answer. This helper sends the user's token and compares the HTTP status, 200 unless told
// otherwise, before handing back the JSON. Tests that need a club or a coach outside the demo club
// create a team first, put the user in it and then log in as that user to learn the code.
json getAnswer(const std::string& endpoint, const demo::DemoLogin& as, int expectedStatus = 200) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get(endpoint, server.token(as));
    EXPECT_EQ(response.status, expectedStatus) << endpoint << ": " << response.body;
    return response.json();
}

std::string ownClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].dump();
}

// A new team with nobody in it, created by the administrator.
long long newTeam(int unique) {
    // The number is added to 700 for the form fields. Each test passes its own, 1 to 4, so no two
    // teams are built from the same fields.
    auto& server = DemoServer::instance();
    const auto response = demo::postMultipart(server.client(), "crear_equipo.php",
                                              demo::multipartBody(demo::teamFields(700 + unique)),
                                              server.token(demo::kAdmin));
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["codEqu"].get<long long>();
}

// Reads the code from the user's own login answer. It works only for accounts that have the demo
// manager's password, as those made by addUserToTeam do here.
long long userCode(const std::string& email) {
    auto& server = DemoServer::instance();
    const auto response = server.client().post(
        "login.php", json{{"emaUsu", email}, {"passUsu", demo::kManager.password}}.dump());
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["usuario"]["codUsu"].get<long long>();
}

class StaffReaders : public ::testing::TestWithParam<demo::DemoLogin> {};

// Manager, coach and administrator must get the same two coaches, in this order, each row with the
// club's name and photo beside the person's data.
TEST_P(StaffReaders, GetTheClubsActiveCoachesWithTheClubCard) {
    const json answer = getAnswer("get_staff.php?codEqu=" + ownClub(), GetParam());
    EXPECT_EQ(answer["status"], "success");
    EXPECT_EQ(answer["ok"], true);
    ASSERT_EQ(answer["data"].size(), 2u);
    std::vector<std::string> names;
    for (const auto& row : answer["data"]) {
        // Comparing the whole list of keys also fails when a field is added, so nothing more about
        // a coach can slip into the answer unnoticed.
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"codUsu", "docUsu", "emaUsu", "fotEqu", "fotUsu",
                                                  "nomEqu", "nomUsu"}))
            << "the test client's JSON keeps keys sorted";
        EXPECT_EQ(row["nomEqu"], "Club Deportivo Fulvane");
        EXPECT_TRUE(row["fotEqu"].is_string());
        names.push_back(row["nomUsu"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Felipe Formador", "Fernando Formador"}));
}

INSTANTIATE_TEST_SUITE_P(Roles, StaffReaders,
                         ::testing::Values(demo::kManager, demo::kCoach, demo::kAdmin),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so the first five characters of these emails must differ and come
                             // before any dot or @.
                             return std::string(info.param.email).substr(0, 5);
                         });

// Having no coaches is a normal answer: HTTP 200 and ok true, with "empty" as the status and an
// empty array, not null.
TEST(Staff, AClubWithoutCoachesIsEmpty) {
    const long long team = newTeam(1);
    const json answer = getAnswer("get_staff.php?codEqu=" + std::to_string(team), demo::kAdmin);
    EXPECT_EQ(answer["status"], "empty");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["message"], "No hay formadores asignados.");
    EXPECT_EQ(answer["data"], json::array());
}

TEST(Staff, RefusalsComeInTheStatusEnvelope) {
    // The new team exists but is not the manager's, so this is 403; the administrator below may
    // see any club and gets 404 only because the code is unknown.
    const json foreign =
        getAnswer("get_staff.php?codEqu=" + std::to_string(newTeam(2)), demo::kManager, 403);
    EXPECT_EQ(foreign["status"], "error");
    EXPECT_TRUE(foreign["message"].is_string());

    const json unknown = getAnswer("get_staff.php?codEqu=987654", demo::kAdmin, 404);
    EXPECT_EQ(unknown["status"], "error");

    // This is the demo manager's club, so it exists and has coaches, yet a guardian is refused.
    const json guardian = getAnswer("get_staff.php?codEqu=" + ownClub(), demo::kGuardian, 403);
    EXPECT_EQ(guardian["status"], "error");
}

TEST(CoachCategories, AreTheNamesOfTheCategoriesTheCoachLeads) {
    const auto coach = DemoServer::instance().user(demo::kCoach)["codUsu"].dump();
    for (const auto& as : {demo::kManager, demo::kCoach, demo::kAdmin}) {
        const json answer = getAnswer("get_categorias_formador.php?codUsu=" + coach, as);
        EXPECT_EQ(answer["status"], "success");
        EXPECT_EQ(answer["ok"], true);
        // Two strings in braces make a JSON array here. "Sub 11" stands before "Sub 9" because '1'
        // sorts before '9' as text.
        EXPECT_EQ(answer["data"], (json{"Sub 11", "Sub 9"}));
    }
}

TEST(CoachCategories, ACoachWithoutCategoriesIsEmpty) {
    auto& server = DemoServer::instance();
    const std::string email = "formador.sin.categoria@demo.fulvane.test";
    // In a team of its own, so the demo club's staff stays as seeded.
    demo::addUserToTeam(server.process(), newTeam(4), 3, email, 7000000001);
    // The coach is created first, since userCode has to log in with that email.
    const json answer = getAnswer(
        "get_categorias_formador.php?codUsu=" + std::to_string(userCode(email)), demo::kAdmin);
    EXPECT_EQ(answer["status"], "empty");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["data"], json::array());
}

TEST(CoachCategories, OnlyCoachesOfTheCallersClubAreAnswered) {
    auto& server = DemoServer::instance();
    const std::string email = "formador.otro.club@demo.fulvane.test";
    demo::addUserToTeam(server.process(), newTeam(3), 3, email, 7000000002);
    const std::string foreignCoach = std::to_string(userCode(email));
    const std::string player = server.user(demo::kPlayer)["codUsu"].dump();

    // A coach of another club, a player and an unknown code get the same 404 and message, so a
    // manager cannot tell from the answer which of them exist.
    for (const std::string& codUsu : {foreignCoach, player, std::string("987654")}) {
        const json answer =
            getAnswer("get_categorias_formador.php?codUsu=" + codUsu, demo::kManager, 404);
        EXPECT_EQ(answer["status"], "error") << codUsu;
        EXPECT_EQ(answer["message"], "El formador no existe en este club.");
    }
    // The administrator reads any club's coach.
    EXPECT_EQ(
        getAnswer("get_categorias_formador.php?codUsu=" + foreignCoach, demo::kAdmin)["status"],
        "empty");
}

} // namespace
