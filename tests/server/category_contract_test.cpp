// The category endpoints: the grid of a club's categories, the short list of
// the event form, the coaches of the club and creating a category.
#include "club_database.h"
#include "support/demo_server.h"

#include <ctime>
#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kScheduler;

// Checks the category endpoints of the running demo server by posting JSON as a demo user and
// comparing the answers key by key. The listing tests read through categoriesOf and pick rows with
// findByName, while the creating tests start from the valid body of newCategory and change one
// thing at a time. Where an answer alone proves too little, ClubDatabase reads or prepares the
// stored rows directly. The tests share one server, so what one of them stores can show up in the
// lists and counts of the others.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// Posts as the manager unless another login is given; the token decides who the server sees as the
// caller.
demo::HttpResponse post(const std::string& endpoint, const json& body,
                        const DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// A nlohmann::json object iterates its keys in alphabetical order, so the expected lists are
// written that way. Comparing the whole list catches an extra key as well as a missing one.
std::vector<std::string> keysOf(const json& row) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : row.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Uses EXPECT rather than ASSERT because gtest's fatal checks cannot be used in a function that
// returns a value. The list comes under two keys, and both must hold the same rows.
json categoriesOf(long long club, const DemoLogin& as = demo::kManager) {
    const auto response = post("categoria_listar_por_equipo.php", {{"codEqu", club}}, as);
    EXPECT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["categorias"], answer["data"]);
    return answer["categorias"];
}

// The pointer leads into `rows`, so the caller must keep that array alive while using it. It is
// null when no row has the name, and the first row wins when several do.
const json* findByName(const json& rows, const std::string& name) {
    for (const auto& row : rows) {
        if (row["nomCat"] == name) {
            return &row;
        }
    }
    return nullptr;
}

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900.
    return local.tm_year + 1900;
}

// ---- Listing ----

TEST(CategoryList, DemoCategoriesYoungestFirstWithTheRowKeys) {
    const json rows = categoriesOf(demoClub());
    std::vector<std::string> names;
    for (const auto& row : rows) {
        EXPECT_EQ(keysOf(row), (std::vector<std::string>{"anoCat", "codCat", "colorCat", "fotosCom",
                                                         "nomCat", "nombresCom"}));
        EXPECT_TRUE(row["codCat"].is_number_integer());
        names.push_back(row["nomCat"]);
    }
    // The comparison below builds a range of four names, which would run past the end of a shorter
    // list.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"Sub 9", "Sub 11", "Sub 13", "Sub 15"}));
    const json& sub9 = *findByName(rows, "Sub 9");
    EXPECT_EQ(sub9["anoCat"], 2016);
    EXPECT_EQ(sub9["colorCat"], "10B981");
    // A category without competitions answers empty texts, not null.
    EXPECT_EQ(sub9["nombresCom"], "");
    EXPECT_EQ(sub9["fotosCom"], "");
    EXPECT_EQ((*findByName(rows, "Sub 13"))["nombresCom"], "Liga Metropolitana Infantil");
}

TEST(CategoryList, CompetitionNamesAndLogosKeepTheirPositions) {
    ClubDatabase db;
    // The code is copied out as a number within the same expression, because the list that
    // findByName points into is a temporary.
    const std::string sub15 = std::to_string(
        (*findByName(categoriesOf(demoClub()), "Sub 15"))["codCat"].get<long long>());
    db.run("UPDATE competitions SET fot_com = 'copa.png' WHERE cod_cat = ?", {sub15});
    db.run("INSERT INTO competitions (cod_equ, cod_cat, nom_com) VALUES (?, ?, 'Torneo Sin Logo')",
           {std::to_string(demoClub()), sub15});
    db.run("INSERT INTO competitions (cod_equ, cod_cat, nom_com, fot_com) "
           "VALUES (?, ?, 'Festival', 'festival.jpg')",
           {std::to_string(demoClub()), sub15});

    const json rows = categoriesOf(demoClub());
    const json& row = *findByName(rows, "Sub 15");
    EXPECT_EQ(row["nombresCom"], "Copa Primavera||Torneo Sin Logo||Festival");
    // The competition without a logo leaves an empty place between its two separators, hence four
    // bars in a row. Split at each double bar, both texts give three entries, so the second name
    // still pairs with the second, empty logo.
    EXPECT_EQ(row["fotosCom"], "copa.png||||festival.jpg");
}

TEST(CategoryList, TheCompetitionsScreenAsksWithGetAndCodEqui) {
    auto& server = DemoServer::instance();
    const auto response =
        server.client().get("categoria_listar_por_equipo.php?codEqui=" + std::to_string(demoClub()),
                            server.token(demo::kCoach));
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    // The GET form must give the same rows as the POST form, although the coach asks here and the
    // manager there.
    EXPECT_EQ(response.json()["data"], categoriesOf(demoClub()));
}

TEST(CategoryList, TheAdministratorReadsAnotherClubAndItsOwnStaysApart) {
    const auto& other = demo::otherClub();
    const json rows = categoriesOf(other.club, demo::kAdmin);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["codCat"], other.category);
    EXPECT_EQ(findByName(categoriesOf(demoClub()), "Otro"), nullptr);
    // The manager is refused the same club that the administrator has just read.
    EXPECT_EQ(post("categoria_listar_por_equipo.php", {{"codEqu", other.club}}).status, 403);
}

TEST(CategoryNames, TheEventFormGetsCodeAndNameOfTheCallersClub) {
    // The body is empty, so the club can only come from the caller's token.
    const auto response = post("categorias_listar.php", json::object(), kScheduler);
    ASSERT_EQ(response.status, 200) << response.body;
    const json data = response.json()["data"];
    ASSERT_EQ(data.size(), categoriesOf(demoClub()).size());
    for (const auto& row : data) {
        EXPECT_EQ(keysOf(row), (std::vector<std::string>{"codCat", "nomCat"}));
    }
    EXPECT_EQ(data[0]["nomCat"], "Sub 9");
}

TEST(ClubCoaches, TheTwoDemoCoachesWithTheirClub) {
    const auto response = post("formadores_mi_equipo.php", json::object());
    ASSERT_EQ(response.status, 200) << response.body;
    const json coaches = response.json()["formadores"];
    ASSERT_EQ(coaches.size(), 2u);
    for (const auto& coach : coaches) {
        EXPECT_EQ(keysOf(coach),
                  (std::vector<std::string>{"codEqu", "codUsu", "emaUsu", "fotUsu", "nomUsu"}));
        EXPECT_EQ(coach["codEqu"], demoClub());
    }
    EXPECT_EQ(coaches[0]["nomUsu"], "Felipe Formador");
    EXPECT_EQ(coaches[1]["emaUsu"], "formador1@demo.fulvane.test");
}

// ---- Creating ----

json coachCodes() {
    // Keeps the order of the coaches endpoint; the create test later expects the same order back.
    json codes = json::array();
    const json answer = post("formadores_mi_equipo.php", json::object()).json();
    for (const auto& coach : answer["formadores"]) {
        codes.push_back(coach["codUsu"]);
    }
    return codes;
}

// A body the server accepts as it stands, so a refusal can be put down to the one field a test
// changes. The colour is in lower case to let the create test see it come back in upper case.
json newCategory(const std::string& name) {
    return {{"nomCat", name},
            {"anoCat", 2018},
            {"codEqu", demoClub()},
            {"formadores", coachCodes()},
            {"colorCat", "f59e0b"}};
}

// Counts the categories of every club, so a row stored under the wrong club would show too.
long long categoryCount() {
    return ClubDatabase().number("SELECT COUNT(*) FROM categories");
}

TEST(CategoryCreate, StoresTheCategoryWithItsCoachesAndAnswersIt) {
    const json body = newCategory("  Sub 7  ");
    const auto response = post("categoria_crear_y_asignar_formadores.php", body);
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_TRUE(answer["msg"].is_string());
    const json& created = answer["categoria"];
    EXPECT_EQ(keysOf(created),
              (std::vector<std::string>{"anoCat", "codCat", "colorCat", "formadores", "nomCat"}));
    EXPECT_EQ(created["nomCat"], "Sub 7");
    EXPECT_EQ(created["anoCat"], 2018);
    EXPECT_EQ(created["colorCat"], "F59E0B");
    // Makes sure the next comparison is not between two empty lists.
    ASSERT_EQ(body["formadores"].size(), 2u);
    EXPECT_EQ(created["formadores"], body["formadores"]);

    const json rows = categoriesOf(demoClub());
    const json* listed = findByName(rows, "Sub 7");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ((*listed)["codCat"], created["codCat"]);
    // The link rows are counted in the database, as the answer could repeat the sent coaches
    // without storing them. dump() turns the integer code into the text that ClubDatabase binds.
    EXPECT_EQ(ClubDatabase().number("SELECT COUNT(*) FROM category_coaches WHERE cod_cat = ?",
                                    {created["codCat"].dump()}),
              2);
}

// The year goes as text and must still be read as a number. Next year is the latest one accepted;
// the refusal cases below try the year after it.
TEST(CategoryCreate, NextYearIsAcceptedAndCoachesAreOptional) {
    json body = newCategory("Semillero");
    body["anoCat"] = std::to_string(currentYear() + 1);
    body["formadores"] = json::array();
    const auto response = post("categoria_crear_y_asignar_formadores.php", body, demo::kAdmin);
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["categoria"]["formadores"], json::array());
}

// One field that spoils a valid body, and the status expected for it. Several cases sit right at a
// limit: "#10B98" has six characters like a good colour, so a check of its length alone would let
// it through.
struct Refusal {
    // Becomes part of the gtest name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    json change; // merged into a valid body
    int status;
};

class CategoryCreateRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CategoryCreateRefusal, AnswersAClearErrorAndStoresNothing) {
    json body = newCategory("Prueba Rechazo");
    // The cases are built before a test runs, so they carry placeholders for user codes that are
    // looked up here.
    for (const auto& [key, value] : GetParam().change.items()) {
        // "{player}" and "{coach}" stand for a list holding that user's code.
        body[key] = value == "{player}"
                        ? json::array({DemoServer::instance().user(demo::kPlayer)["codUsu"]})
                    : value == "{coach}" ? json::array({demo::otherClub().coach})
                                         : value;
    }
    // Counted after the merge, because the first call of otherClub() inserts a category of its own
    // and would upset the comparison.
    const long long before = categoryCount();
    const auto response = post("categoria_crear_y_asignar_formadores.php", body);
    EXPECT_EQ(response.status, GetParam().status) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_FALSE(response.json()["error"].get<std::string>().empty());
    EXPECT_EQ(categoryCount(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, CategoryCreateRefusal, ::testing::Values(
    Refusal{"blank_name", {{"nomCat", "   "}}, 400},
    Refusal{"name_of_61_characters", {{"nomCat", std::string(61, 'n')}}, 400},
    Refusal{"year_1899", {{"anoCat", 1899}}, 400},
    Refusal{"year_after_next", {{"anoCat", currentYear() + 2}}, 400},
    Refusal{"year_as_words", {{"anoCat", "dos mil"}}, 400},
    Refusal{"colour_of_five_digits", {{"colorCat", "10B98"}}, 400},
    Refusal{"colour_with_number_sign", {{"colorCat", "#10B98"}}, 400},
    Refusal{"colour_not_hexadecimal", {{"colorCat", "GGGGGG"}}, 400},
    Refusal{"a_player_as_coach", {{"formadores", "{player}"}}, 400},
    Refusal{"a_coach_of_another_club", {{"formadores", "{coach}"}}, 400},
    Refusal{"coaches_not_a_list", {{"formadores", json::object()}}, 400},
    Refusal{"same_name_in_other_case", {{"nomCat", "sub 9"}}, 409}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
