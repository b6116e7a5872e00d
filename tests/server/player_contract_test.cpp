// The players of a category (list, link, unlink), creating a player from the
// add-player form, and the club's roster album.
#include "club_database.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// The club is part of the condition because another club may have a category of the same name.
long long categoryCode(const std::string& name) {
    return ClubDatabase().number("SELECT cod_cat FROM categories WHERE nom_cat = ? AND cod_equ = ?",
                                 {name, std::to_string(demoClub())});
}

// The JSON library keeps object keys sorted, so the result is alphabetical whatever order the
// server sent. Expected lists must be written in that order.
std::vector<std::string> keysOf(const json& row) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : row.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Acts as the coach unless told otherwise, and leaves the status to the caller.
demo::HttpResponse post(const std::string& endpoint, const json& body,
                        const DemoLogin& as = demo::kCoach) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

demo::HttpResponse playersResponse(long long codCat, const DemoLogin& as = demo::kCoach,
                                   long long asking = 0) {
    auto& server = DemoServer::instance();
    // Zero means "ask as yourself" and is replaced by the code of the logged-in user. Any other
    // value makes the code in the address disagree with the token, which the refusal test needs.
    if (asking == 0) {
        asking = server.user(as)["codUsu"].get<long long>();
    }
    return server.client().get("jugadores_por_equipo_categoria.php?codUsuSolicita=" +
                                   std::to_string(asking) + "&codCat=" + std::to_string(codCat),
                               server.token(as));
}

// For lists that must succeed. EXPECT lets the function still return its value, so a refusal is
// reported here with its body before the caller fails on the missing list.
json playersOf(long long codCat) {
    const auto response = playersResponse(codCat);
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    return response.json()["jugadores"];
}

bool listed(const json& players, long long codUsu) {
    for (const auto& player : players) {
        if (player["codUsu"] == codUsu) {
            return true;
        }
    }
    return false;
}

// ---- Listing ----

TEST(CategoryPlayers, TheTenDemoPlayersWithTheRowKeys) {
    // The count is exact, so no earlier test may have linked anybody into Sub 9. The roster test
    // further down does so, and tests run in the order in which they are defined.
    const json players = playersOf(categoryCode("Sub 9"));
    ASSERT_EQ(players.size(), 10u);
    for (const auto& player : players) {
        // Compares the whole set of keys, so an added field fails as much as a missing one.
        EXPECT_EQ(keysOf(player),
                  (std::vector<std::string>{"codUsu", "docUsu", "fotUsu", "nomPos", "nomUsu"}));
        EXPECT_TRUE(player["codUsu"].is_number_integer());
        EXPECT_FALSE(player["nomPos"].get<std::string>().empty());
    }
}

struct ListRefusal {
    const char* name;
    // -1 stands for the category of the other club; any other value is used as it is.
    long long codCat; // 0: Sub 9 of the demo club
    bool askForSomeoneElse;
    int status;
};

class CategoryPlayersRefusal : public ::testing::TestWithParam<ListRefusal> {};

TEST_P(CategoryPlayersRefusal, AnswersJsonWithoutPlayers) {
    const auto& row = GetParam();
    // The codes are looked up here because the table is built before the demo server can be asked.
    // For example, 0 becomes the code of Sub 9, while 999999 passes through unchanged.
    const long long codCat = row.codCat == -1  ? demo::otherClub().category
                             : row.codCat == 0 ? categoryCode("Sub 9")
                                               : row.codCat;
    // The manager's code sent with the coach's token: a real user of the same club, so the 403 is
    // about asking in someone else's name.
    const long long someoneElse = DemoServer::instance().user(demo::kManager)["codUsu"];
    const auto response =
        playersResponse(codCat, demo::kCoach, row.askForSomeoneElse ? someoneElse : 0);
    EXPECT_EQ(response.status, row.status) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    // A refusal must not even carry an empty list, which the app could take for a category without
    // players.
    EXPECT_FALSE(response.json().contains("jugadores"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryPlayersRefusal,
                         ::testing::Values(ListRefusal{"asking_for_another_user", 0, true, 403},
                                           ListRefusal{"category_of_another_club", -1, false, 404},
                                           ListRefusal{"unknown_category", 999999, false, 404}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Linking and unlinking ----

long long firstPlayerOf(const std::string& category) {
    // Needs a category with at least one player. Which one comes first is up to the server's
    // order, so a test should keep the code instead of asking again after a change.
    return playersOf(categoryCode(category))[0]["codUsu"].get<long long>();
}

TEST(PlayerLink, LinksOnceThenRefusesTheDuplicateWithItsMessage) {
    const long long player = firstPlayerOf("Sub 9");
    const long long sub11 = categoryCode("Sub 11");
    // Checks the starting point: if the player were already in Sub 11, the first link would be
    // refused as a duplicate and the test would prove nothing.
    ASSERT_FALSE(listed(playersOf(sub11), player));

    // The roster album sends the player's code as the text it received.
    const auto linked = post("asociar_jugador_categoria.php",
                             {{"codUsu", std::to_string(player)}, {"codCat", sub11}});
    ASSERT_EQ(linked.status, 200) << linked.body;
    EXPECT_EQ(linked.json()["ok"], true);
    EXPECT_TRUE(linked.json()["msg"].is_string());
    EXPECT_TRUE(listed(playersOf(sub11), player));
    // Linking adds a category and does not move the player, so the old one must still list them.
    EXPECT_TRUE(listed(playersOf(categoryCode("Sub 9")), player));

    // The code now goes as a number where it was text before; both forms must mean the same player
    // for the duplicate to be noticed. The whole answer is compared, so no further keys are
    // allowed.
    const auto again =
        post("asociar_jugador_categoria.php", {{"codUsu", player}, {"codCat", sub11}});
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json(),
              (json{{"ok", false}, {"error", "El jugador ya pertenece a esta categoría."}}));
}

// Works in Sub 13, which no other test here counts, because the player is not put back afterwards.
TEST(PlayerLink, UnlinksOnceThenRefuses) {
    const long long sub13 = categoryCode("Sub 13");
    const long long player = firstPlayerOf("Sub 13");
    const json body = {{"codUsu", player}, {"codCat", sub13}};
    const auto removed = post("usuario_categoria_eliminar.php", body);
    ASSERT_EQ(removed.status, 200) << removed.body;
    EXPECT_EQ(removed.json()["ok"], true);
    EXPECT_TRUE(removed.json()["msg"].is_string());
    EXPECT_FALSE(listed(playersOf(sub13), player));

    // The same body again: the link is gone, so the answer is 404 instead of a success that
    // changed nothing.
    const auto again = post("usuario_categoria_eliminar.php", body);
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(again.json()["ok"], false);
}

struct LinkRefusal {
    const char* name;
    // "player" is also understood and means the first one in Sub 9. Any other text ends up as the
    // unknown code 999999.
    const char* who;      // "coach", "otherPlayer", "unknown"
    const char* category; // "Sub 15" or "other"
    int status;
};

class PlayerLinkRefusal : public ::testing::TestWithParam<LinkRefusal> {};

TEST_P(PlayerLinkRefusal, ChangesNothing) {
    const auto& row = GetParam();
    const std::string who = row.who;
    // In each row only one side is wrong. The coach is a real user of the club but not a player,
    // and the foreign category is paired with a valid player, so each 404 has a single cause.
    const long long user =
        who == "coach" ? DemoServer::instance().user(demo::kCoach)["codUsu"].get<long long>()
        : who == "otherPlayer" ? demo::otherClub().player
        : who == "player"      ? firstPlayerOf("Sub 9")
                               : 999999;
    const long long codCat = std::string(row.category) == "other" ? demo::otherClub().category
                                                                  : categoryCode(row.category);
    // Counts the links of all categories, so a row written to the wrong category would be noticed
    // too. It is taken after the codes have been looked up and right before the request.
    const long long before = ClubDatabase().number("SELECT COUNT(*) FROM category_players");
    const auto response =
        post("asociar_jugador_categoria.php", {{"codUsu", user}, {"codCat", codCat}});
    EXPECT_EQ(response.status, row.status) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_EQ(ClubDatabase().number("SELECT COUNT(*) FROM category_players"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLinkRefusal,
    ::testing::Values(LinkRefusal{"a_coach_is_no_player", "coach", "Sub 15", 404},
                      LinkRefusal{"player_of_another_club", "otherPlayer", "Sub 15", 404},
                      LinkRefusal{"unknown_user", "unknown", "Sub 15", 404},
                      LinkRefusal{"category_of_another_club", "player", "other", 404}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Creating a player (form post) ----

std::string form(const std::map<std::string, std::string>& changes = {}) {
    // The values are already form-encoded and are joined as they are, so a change must be encoded
    // as well: "ana%40" sends "ana@". This is also what lets a case send a broken escape such as
    // "%zz".
    std::map<std::string, std::string> fields{
        {"codEqu", std::to_string(demoClub())},
        {"codCat", std::to_string(categoryCode("Sub 11"))},
        {"nomUsu", "Ana+Mar%C3%ADa+Ruiz"},
        {"docUsu", "1099000111"},
        {"fecNacUsu", "2014-03-05+00%3A00%3A00.000"},
        {"nomPos", "Volante"},
        {"telUsu", "300+123+4567"},
        {"emaUsu", "ana.ruiz%40correo.test"},
        {"numDorsal", "7"},
    };
    for (const auto& [key, value] : changes) {
        // "<absent>" drops the field altogether, while an empty text still sends it as "emaUsu=".
        // The server has to cope with both.
        if (value == "<absent>") {
            fields.erase(key);
        } else {
            fields[key] = value;
        }
    }
    std::string body;
    for (const auto& [key, value] : fields) {
        // The separator is added only when something is already there, so the body never begins
        // with "&".
        body += (body.empty() ? "" : "&") + key + "=" + value;
    }
    return body;
}

// Sends the body as a form, not as JSON like post(), and acts as the manager by default.
demo::HttpResponse createPlayer(const std::string& body, const DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    return server.client().send({"POST", "/fulvane_api/crear_jugador.php", body, server.token(as),
                                 "application/x-www-form-urlencoded"});
}

long long userCount() {
    return ClubDatabase().number("SELECT COUNT(*) FROM users");
}

TEST(PlayerCreate, CreatesAPlayerWithoutPasswordInsideTheCategory) {
    // Uses the defaults of form(), whose document 1099000111 can be registered only once; the
    // other creating tests bring their own.
    const auto response = createPlayer(form());
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["status"], "success");
    EXPECT_TRUE(answer["msg"].is_string());
    const long long codUsu = answer["codUsu"].get<long long>();

    const json players = playersOf(categoryCode("Sub 11"));
    ASSERT_TRUE(listed(players, codUsu));
    ClubDatabase db;
    const std::string code = std::to_string(codUsu);
    // Traces the encoding to the table: "Ana+Mar%C3%ADa+Ruiz" becomes "Ana María Ruiz", with
    // %C3%AD as the two UTF-8 bytes of the í. The time after the date is dropped, and %40 becomes
    // "@".
    EXPECT_EQ(db.text("SELECT nom_usu FROM users WHERE cod_usu = ?", {code}), "Ana María Ruiz");
    EXPECT_EQ(db.text("SELECT fec_nac_usu FROM users WHERE cod_usu = ?", {code}), "2014-03-05");
    EXPECT_EQ(db.text("SELECT ema_usu FROM users WHERE cod_usu = ?", {code}),
              "ana.ruiz@correo.test");
    EXPECT_EQ(db.number("SELECT cod_rol FROM users WHERE cod_usu = ?", {code}), 2);
    EXPECT_EQ(db.number("SELECT dorsal FROM users WHERE cod_usu = ?", {code}), 7);
    // No password is stored at all, not an empty one; "<null>" is how the text comparison shows a
    // column without a value.
    EXPECT_EQ(db.text("SELECT pass_hash FROM users WHERE cod_usu = ?", {code}), "<null>");
}

TEST(PlayerCreate, OptionalFieldsMayBeEmptyAndTheDateMayComeAlone) {
    // The e-mail is sent empty and the shirt number not at all; both must end as NULL. An e-mail
    // stored as empty text could clash with the next player who has none.
    const auto response = createPlayer(form({{"docUsu", "1099000222"},
                                             {"emaUsu", ""},
                                             {"numDorsal", "<absent>"},
                                             {"fecNacUsu", "2012-12-31"}}));
    ASSERT_EQ(response.status, 200) << response.body;
    const std::string code = response.json()["codUsu"].dump();
    ClubDatabase db;
    EXPECT_EQ(db.text("SELECT ema_usu FROM users WHERE cod_usu = ?", {code}), "<null>");
    EXPECT_EQ(db.text("SELECT dorsal FROM users WHERE cod_usu = ?", {code}), "<null>");
}

struct CreateRefusal {
    const char* name;
    // Replaces or removes fields of the otherwise valid form. Values are form-encoded, so "+++" is
    // a name of three spaces. "{other}" stands for a code of the other club, known only once the
    // server runs.
    std::map<std::string, std::string> changes;
    int status;
};

class PlayerCreateRefusal : public ::testing::TestWithParam<CreateRefusal> {};

TEST_P(PlayerCreateRefusal, AnswersASpanishErrorAndCreatesNobody) {
    // A copy, because the parameter is constant and placeholders have to be filled in.
    std::map<std::string, std::string> changes = GetParam().changes;
    // count() comes first because operator[] would insert an empty codCat where the case has none,
    // and that would replace the valid category in the form.
    if (changes.count("codCat") && changes["codCat"] == "{other}") {
        changes["codCat"] = std::to_string(demo::otherClub().category);
    }
    if (changes.count("codEqu") && changes["codEqu"] == "{other}") {
        changes["codEqu"] = std::to_string(demo::otherClub().club);
    }
    // A fresh document and no e-mail, so only the case's own fault is found.
    changes.emplace("docUsu", "1099000999");
    // emplace leaves an existing entry alone, so a case about the document or the e-mail keeps its
    // own value. For "shirt_number_100" the form goes out with document 1099000999, no e-mail and
    // number 100, which leaves only the number to refuse.
    changes.emplace("emaUsu", "");
    // Counted once the other club's codes are known, so nothing that lookup may add is mistaken
    // for a created player.
    const long long before = userCount();
    const auto response = createPlayer(form(changes));
    EXPECT_EQ(response.status, GetParam().status) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_FALSE(response.json()["error"].get<std::string>().empty());
    // A refusal must come before anything is written: no user may remain, even when the fault lies
    // in the category or the club.
    EXPECT_EQ(userCount(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, PlayerCreateRefusal, ::testing::Values(
    CreateRefusal{"name_missing", {{"nomUsu", "<absent>"}}, 400},
    CreateRefusal{"name_blank", {{"nomUsu", "+++"}}, 400},
    CreateRefusal{"document_with_letters", {{"docUsu", "10A99"}}, 400},
    CreateRefusal{"document_too_long", {{"docUsu", "1234567890123456"}}, 400},
    CreateRefusal{"document_taken", {{"docUsu", "1000000001"}}, 409},
    CreateRefusal{"email_taken_in_other_case", {{"emaUsu", "GERENTE%40demo.fulvane.test"}}, 409},
    CreateRefusal{"email_without_domain", {{"emaUsu", "ana%40"}}, 400},
    CreateRefusal{"date_that_does_not_exist", {{"fecNacUsu", "2014-02-30"}}, 400},
    CreateRefusal{"date_in_the_future", {{"fecNacUsu", "2999-01-01"}}, 400},
    CreateRefusal{"date_with_trailing_words", {{"fecNacUsu", "2014-03-05+tarde"}}, 400},
    CreateRefusal{"unknown_position", {{"nomPos", "Arquero"}}, 400},
    CreateRefusal{"shirt_number_zero", {{"numDorsal", "0"}}, 400},
    CreateRefusal{"shirt_number_100", {{"numDorsal", "100"}}, 400},
    CreateRefusal{"shirt_number_with_letters", {{"numDorsal", "7a"}}, 400},
    CreateRefusal{"phone_too_short", {{"telUsu", "12345"}}, 400},
    CreateRefusal{"phone_with_letters", {{"telUsu", "300abc4567"}}, 400},
    CreateRefusal{"bad_percent_escape", {{"nomUsu", "Ana%zz"}}, 400},
    CreateRefusal{"truncated_percent_escape", {{"nomUsu", "Ana%4"}}, 400},
    CreateRefusal{"not_utf8", {{"nomUsu", "Ana%FF"}}, 400},
    CreateRefusal{"category_missing", {{"codCat", "<absent>"}}, 400},
    CreateRefusal{"category_of_another_club", {{"codCat", "{other}"}}, 404},
    CreateRefusal{"another_club", {{"codEqu", "{other}"}}, 403}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PlayerCreate, AGuardianMayNotCreatePlayers) {
    const long long before = userCount();
    // The document is new and the rest of the form valid, so the role alone explains the 403.
    const auto response = createPlayer(form({{"docUsu", "1099000333"}}), demo::kGuardian);
    EXPECT_EQ(response.status, 403);
    EXPECT_EQ(userCount(), before);
}

// ---- Roster album ----

demo::HttpResponse roster(long long club, const DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    return server.client().get("get_plantilla_equipo.php?codEqu=" + std::to_string(club),
                               server.token(as));
}

TEST(Roster, OneRowPerPlayerAndCategoryWithEveryAlbumKey) {
    // A player in two categories, and one in none.
    const long long twice = firstPlayerOf("Sub 15");
    // The player keeps Sub 15 and gains Sub 9, and should therefore appear twice. The answer is
    // not checked here; a failed link shows later as one row instead of two.
    post("asociar_jugador_categoria.php", {{"codUsu", twice}, {"codCat", categoryCode("Sub 9")}});
    const auto created = createPlayer(form({{"docUsu", "1099000444"}, {"emaUsu", ""}}));
    const long long alone = created.json()["codUsu"].get<long long>();
    // The creation form insists on a category, so a player without one is made by creating them in
    // Sub 11 and unlinking them again.
    post("usuario_categoria_eliminar.php", {{"codUsu", alone}, {"codCat", categoryCode("Sub 11")}});

    const auto response = roster(demoClub(), demo::kCoach);
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["status"], "success");
    EXPECT_EQ(answer["ok"], true);
    // Written in alphabetical order to match keysOf. Each row must have all 17 keys, including the
    // player without category or guardian, whose values may be null but not left out.
    const std::vector<std::string> expected{"codCat", "codUsu",    "docAcu", "docUsu", "emaAcu",
                                            "emaUsu", "fecNacUsu", "fotEqu", "fotUsu", "nomAcu",
                                            "nomCat", "nomEqu",    "nomPos", "nomUsu", "numDorsal",
                                            "telAcu", "telUsu"};
    int rowsOfTwice = 0;
    // Points into answer, which is constant and outlives the loop, so the pointer stays valid for
    // the checks below.
    const json* rowOfAlone = nullptr;
    for (const auto& row : answer["data"]) {
        EXPECT_EQ(keysOf(row), expected);
        EXPECT_EQ(row["nomEqu"], "Club Deportivo Fulvane");
        // The comparison counts as 1 or 0, so this adds one for each row of the player.
        rowsOfTwice += row["codUsu"] == twice;
        if (row["codUsu"] == alone) {
            rowOfAlone = &row;
        }
        if (row["codUsu"] == twice) {
            EXPECT_TRUE(row["nomAcu"].is_string()); // demo players have a guardian
            EXPECT_TRUE(row["numDorsal"].is_string());
            EXPECT_FALSE(row["numDorsal"].get<std::string>().empty());
        }
    }
    EXPECT_EQ(rowsOfTwice, 2);
    // Stops the test if the player without a category is missing, as a join that drops them would
    // cause; the lines below would otherwise follow a null pointer.
    ASSERT_NE(rowOfAlone, nullptr);
    EXPECT_TRUE((*rowOfAlone)["codCat"].is_null());
    EXPECT_TRUE((*rowOfAlone)["nomCat"].is_null());
    EXPECT_TRUE((*rowOfAlone)["nomAcu"].is_null());
    // An absent guardian gives an empty document but a null name. The two are different on purpose
    // in this check, so a change to either one is a change of the contract.
    EXPECT_EQ((*rowOfAlone)["docAcu"], "");
    EXPECT_EQ((*rowOfAlone)["emaUsu"], nullptr);
    EXPECT_EQ((*rowOfAlone)["nomPos"], "Volante");
}

TEST(Roster, AClubWithoutPlayersIsEmpty) {
    ClubDatabase db;
    // RETURNING hands back the code of the new club, so the test need not guess it. The club stays
    // in the database afterwards.
    const long long club =
        db.run("INSERT INTO clubs (nom_equ) VALUES ('Club Sin Jugadores') RETURNING cod_equ");
    // The administrator asks because the club is not the manager's or the coach's own. No players
    // is a success with its own status, "empty", and an empty list rather than null.
    const auto response = roster(club, demo::kAdmin);
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["status"], "empty");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["data"], json::array());
    EXPECT_TRUE(answer["message"].is_string());
}

TEST(Roster, AnotherClubsRosterIsRefused) {
    // The coach belongs to the demo club, so the refusal is about the club and not the role: the
    // same coach may read the roster of their own club in the test above.
    const auto response = roster(demo::otherClub().club, demo::kCoach);
    EXPECT_EQ(response.status, 403);
    ASSERT_TRUE(response.isJson());
    // The status text is checked as well as the HTTP code, so the body cannot claim success while
    // the code says 403.
    EXPECT_NE(response.json()["status"], "success");
}

} // namespace
