// A category's training attendance: saving a whole training in one go
// (all lines or none), its history with totals and one training's detail.
#include "club_database.h"
#include "support/demo_server.h"

#include <algorithm>
#include <functional>
#include <map>
#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kOtherCoach;

// Hands on the demo server's record of a login's user by reference. The tests read codUsu, docUsu
// and codEqu from it, so they need not spell out the codes the demo data happens to give.
const json& userOf(const DemoLogin& login) {
    return DemoServer::instance().user(login);
}

// The club comes from the manager's record, and each request in these tests that names a club
// sends this one, whoever the caller is.
long long demoClub() {
    return userOf(demo::kManager)["codEqu"].get<long long>();
}

// Looks the category up by name and club together, because a name alone could also match a
// category of another club.
long long categoryCode(const std::string& name) {
    return ClubDatabase().number("SELECT cod_cat FROM categories WHERE nom_cat = ? AND cod_equ = ?",
                                 {name, std::to_string(demoClub())});
}

// The category's players by code, with their document numbers.
std::vector<std::pair<long long, long long>> playersOf(const std::string& category) {
    ClubDatabase db;
    std::vector<std::pair<long long, long long>> players;
    for (int i = 0; i < 10; ++i) {
        const std::string offset = std::to_string(i);
        const auto code = db.number("SELECT cp.cod_usu FROM category_players cp "
                                    "WHERE cp.cod_cat = ? ORDER BY cp.cod_usu LIMIT 1 OFFSET " +
                                        offset,
                                    {std::to_string(categoryCode(category))});
        const auto doc =
            db.number("SELECT doc_usu FROM users WHERE cod_usu = ?", {std::to_string(code)});
        players.emplace_back(code, doc);
    }
    return players;
}

// Sends `body` with the token of `as` and returns the answer unchecked; each caller decides which
// status it expects.
demo::HttpResponse post(const std::string& endpoint, const json& body,
                        const DemoLogin& as = demo::kCoach) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// States are 1 for present, 2 for absent and 3 for excused, as the totals checked below show. The
// excusaObs key is sent even when the excuse is empty, so a test that needs it missing has to
// erase it.
json line(long long player, long long doc, int state, const std::string& excuse = "") {
    return {{"codUsu", player}, {"docUsu", doc}, {"codEstAsi", state}, {"excusaObs", excuse}};
}

// A training of `category` on `day` as the app sends it: everyone present but
// the second player (absent) and the third (excused).
json training(const std::string& category, const std::string& day,
              const DemoLogin& as = demo::kCoach) {
    // With ten players this gives state 2 at index 1, state 3 at index 2 and state 1 at the other
    // eight. The tests rely on these positions when they change or check a line.
    json lines = json::array();
    const auto players = playersOf(category);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto [code, doc] = players[i];
        // The excuse is sent with blanks around it on purpose: the detail is later expected to
        // show "Cita médica" without them.
        lines.push_back(i == 1   ? line(code, doc, 2)
                        : i == 2 ? line(code, doc, 3, "  Cita médica  ")
                                 : line(code, doc, 1));
    }
    // A list of pairs that each begin with a string becomes a JSON object. The body has no
    // category field, so the players in its lines are all that ties it to one. codReg and docReg
    // are those of `as`, so the body must be posted with the same login to be accepted.
    return {{"fecEveAsi", day},
            {"codReg", userOf(as)["codUsu"]},
            {"docReg", userOf(as)["docUsu"]},
            {"codTipAct", 1},
            {"infEveAsi", ""},
            {"asistencias", lines}};
}

json history(const std::string& category, const DemoLogin& as = demo::kCoach) {
    const auto response =
        post("get_historial_asistencia.php",
             {{"codEqu", demoClub()}, {"codCategoria", categoryCode(category)}}, as);
    // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and cannot
    // stand in a function that returns one.
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["data"];
}

// Counts by day alone, over all categories and clubs. A day checked with this must therefore be
// used for one category only, or lines of another training would be counted too.
long long storedLines(const std::string& day) {
    return ClubDatabase().number("SELECT COUNT(*) FROM attendance WHERE fecha = ?", {day});
}

TEST(Attendance, ASavedTrainingShowsInTheHistoryWithItsTotalsAndItsDetail) {
    const auto saved = post("guardar_asistencia_masiva.php", training("Sub 9", "2025-03-05"));
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(saved.json()["ok"], true);
    EXPECT_EQ(saved.json()["msg"], "Asistencia registrada para 10 jugadores.");
    // Reads the table itself, since the save's answer is only checked for its message: the stored
    // lines must carry the coach who sent them.
    EXPECT_EQ(ClubDatabase().number("SELECT MIN(recorded_by) FROM attendance WHERE fecha = ?",
                                    {"2025-03-05"}),
              userOf(demo::kCoach)["codUsu"].get<long long>());

    const json entries = history("Sub 9");
    ASSERT_FALSE(entries.empty());
    const json* entry = nullptr;
    // The entry is looked up by its day and not by position, because other tests also save
    // trainings of Sub 9 and the history may list them as well.
    for (const auto& candidate : entries) {
        if (candidate["fecha"] == "2025-03-05") {
            entry = &candidate;
        }
    }
    ASSERT_NE(entry, nullptr) << entries.dump();
    EXPECT_EQ((*entry)["total"], 10);
    // Ten lines less the absent one at index 1 and the excused one at index 2 leave eight present.
    EXPECT_EQ((*entry)["asistieron"], 8);
    EXPECT_EQ((*entry)["faltaron"], 1);
    EXPECT_EQ((*entry)["excusados"], 1);

    const auto detail = post(
        "get_detalle_asistencia.php",
        {{"codEqu", demoClub()}, {"codCategoria", categoryCode("Sub 9")}, {"fecha", "2025-03-05"}});
    ASSERT_EQ(detail.status, 200) << detail.body;
    const json lines = detail.json();
    ASSERT_TRUE(lines.is_array()) << "the app reads the detail as a bare list";
    ASSERT_EQ(lines.size(), 10u);
    // Counting the excused rows keeps the loop honest: without it, a detail that had lost the
    // excused line would still satisfy the checks inside. Other rows must carry an empty string as
    // excuse, not null.
    int excused = 0;
    for (const auto& row : lines) {
        EXPECT_TRUE(row["nomUsu"].is_string());
        if (row["estado"] == 3) {
            ++excused;
            EXPECT_EQ(row["excusa"], "Cita médica");
        } else {
            EXPECT_EQ(row["excusa"], "");
        }
    }
    EXPECT_EQ(excused, 1);
}

TEST(Attendance, SavingADayAgainReplacesItsLines) {
    ASSERT_EQ(post("guardar_asistencia_masiva.php", training("Sub 11", "2025-04-01")).status, 200);
    json again = training("Sub 11", "2025-04-01");
    // Turns all ten lines absent and clears the excuse of the third, so the second save differs
    // from the first in nine lines; the second player was absent already.
    for (auto& entry : again["asistencias"]) {
        entry["codEstAsi"] = 2;
        entry["excusaObs"] = "";
    }
    ASSERT_EQ(post("guardar_asistencia_masiva.php", again).status, 200);
    // Ten and not twenty: the second save has to overwrite the lines of the same players and day.
    EXPECT_EQ(storedLines("2025-04-01"), 10);
    const json entries = history("Sub 11");
    ASSERT_FALSE(entries.empty());
    // Position 0 holds as long as this is the newest training of Sub 11. A test that saves a later
    // day for Sub 11 has to stand below this one, as the 2025-05-06 one does.
    EXPECT_EQ(entries[0]["fecha"], "2025-04-01");
    EXPECT_EQ(entries[0]["faltaron"], 10);
}

// Attendance reopened the same day: what was saved shows in the day's detail,
// a second save takes the marks it sends and keeps every other player's
// (absences and excuses already told to families stay), and it names only
// the players newly absent, whose families are to be told.
TEST(Attendance, ASecondSaveOfTheDayKeepsWhatItDoesNotResendAndNamesTheNewlyAbsent) {
    const std::string day = "2025-05-06";
    const auto first = post("guardar_asistencia_masiva.php", training("Sub 11", day));
    ASSERT_EQ(first.status, 200) << first.body;
    const auto players = playersOf("Sub 11");
    EXPECT_EQ(first.json()["yaRegistrada"], false);
    // Only the second player is named. The third is excused, which does not count as a new
    // absence.
    EXPECT_EQ(first.json()["nuevosAusentes"], json::array({players[1].first}));

    json again = training("Sub 11", day);
    again["asistencias"] = json::array({
        line(players[0].first, players[0].second, 2),                // present → absent
        line(players[1].first, players[1].second, 2),                // absent again
        line(players[4].first, players[4].second, 3, "Viaje"),       // present → excused
        line(players[5].first, players[5].second, 1),                // present again
    });
    const auto second = post("guardar_asistencia_masiva.php", again);
    ASSERT_EQ(second.status, 200) << second.body;
    EXPECT_EQ(second.json()["yaRegistrada"], true);
    // Two lines sent are absent, players 0 and 1, but player 1 was absent after the first save, so
    // only player 0 is new.
    EXPECT_EQ(second.json()["nuevosAusentes"], json::array({players[0].first}))
        << "the family of the player absent since the first save was already told";

    const auto detail = post(
        "get_detalle_asistencia.php",
        {{"codEqu", demoClub()}, {"codCategoria", categoryCode("Sub 11")}, {"fecha", day}});
    ASSERT_EQ(detail.status, 200) << detail.body;
    // Keyed by user code, so the checks do not depend on the order of the detail's rows, and a
    // player listed twice would leave fewer than ten entries.
    std::map<long long, std::pair<int, std::string>> byPlayer;
    for (const auto& row : detail.json()) {
        byPlayer[row["codUsu"].get<long long>()] = {row["estado"].get<int>(),
                                                    row["excusa"].get<std::string>()};
    }
    // Four lines were sent the second time; the other six must survive from the first save.
    ASSERT_EQ(byPlayer.size(), 10u) << "nobody lost: " << detail.body;
    EXPECT_EQ(byPlayer[players[0].first], std::make_pair(2, std::string()));
    EXPECT_EQ(byPlayer[players[1].first], std::make_pair(2, std::string()));
    EXPECT_EQ(byPlayer[players[2].first], std::make_pair(3, std::string("Cita médica")))
        << "an excuse not sent again stays";
    EXPECT_EQ(byPlayer[players[4].first], std::make_pair(3, std::string("Viaje")));
    EXPECT_EQ(byPlayer[players[9].first], std::make_pair(1, std::string()));
    const json entries = history("Sub 11");
    ASSERT_FALSE(entries.empty());
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const json& e) { return e["fecha"] == day; });
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ((*entry)["total"], 10);
    // Absent are players 0 and 1. Excused are player 2, kept from the first save, and player 4,
    // sent in the second. The other six count as present.
    EXPECT_EQ((*entry)["faltaron"], 2);
    EXPECT_EQ((*entry)["excusados"], 2);
}

TEST(Attendance, TheHistoryIsNewestFirst) {
    // The older day is saved first, so a history listed in order of saving would show it ahead of
    // the newer one and fail.
    ASSERT_EQ(post("guardar_asistencia_masiva.php", training("Sub 9", "2025-02-10")).status, 200);
    ASSERT_EQ(post("guardar_asistencia_masiva.php", training("Sub 9", "2025-02-12")).status, 200);
    const json entries = history("Sub 9");
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Days written as year-month-day sort as text just as they do as dates. The comparison is
        // strict, so the same day listed twice fails too.
        EXPECT_GT(entries[i - 1]["fecha"].get<std::string>(),
                  entries[i]["fecha"].get<std::string>());
    }
}

// Refused trainings: the answer's status, and nothing stored for the day.
struct RefusedSave {
    const char* name;
    // Spoils a valid body. It runs inside the test and not while the table is built, so the rows
    // can ask the server and the database for codes.
    std::function<void(json&)> change;
    int status;
    const DemoLogin* as = &demo::kCoach;
};

// A real day, 2024 being a leap year, so the date is not what gets a row refused. No accepted save
// may use it, since each row expects zero lines stored for it.
const char* const kRefusedDay = "2024-02-29";

std::vector<RefusedSave> refusedSaves() {
    return {
        {"registering_user_is_someone_else",
         [](json& b) { b["codReg"] = userOf(demo::kManager)["codUsu"]; }, 403},
        {"registering_document_is_someone_elses", [](json& b) { b["docReg"] = 1; }, 403},
        {"registering_document_missing", [](json& b) { b.erase("docReg"); }, 400},
        {"unknown_state", [](json& b) { b["asistencias"][4]["codEstAsi"] = 4; }, 400},
        {"state_zero", [](json& b) { b["asistencias"][4]["codEstAsi"] = 0; }, 400},
        {"state_as_text", [](json& b) { b["asistencias"][4]["codEstAsi"] = "1"; }, 400},
        {"excused_without_excuse", [](json& b) { b["asistencias"][2]["excusaObs"] = ""; }, 400},
        {"excused_with_blanks", [](json& b) { b["asistencias"][2]["excusaObs"] = "   "; }, 400},
        {"excused_without_key", [](json& b) { b["asistencias"][2].erase("excusaObs"); }, 400},
        {"duplicate_player",
         [](json& b) { b["asistencias"][5]["codUsu"] = b["asistencias"][6]["codUsu"]; }, 400},
        {"player_of_another_category",
         [](json& b) { b["asistencias"][0]["codUsu"] = playersOf("Sub 13")[0].first; }, 400},
        {"player_of_another_club",
         [](json& b) { b["asistencias"][0]["codUsu"] = demo::otherClub().player; }, 400},
        {"category_of_another_coach",
         [](json& b) {
             // Swaps in a complete training of Sub 13, registered by the coach under his own code
             // and document, so that the category is what remains to refuse.
             b = training("Sub 13", kRefusedDay);
             b["codReg"] = userOf(demo::kCoach)["codUsu"];
             b["docReg"] = userOf(demo::kCoach)["docUsu"];
         },
         403},
        {"five_hundred_lines",
         [](json& b) {
             json lines = json::array();
             for (int i = 0; i < 500; ++i) {
                 // The codes run from 100000 to 100499 without repeats, so the refusal cannot come
                 // from a duplicate player.
                 lines.push_back(line(100000 + i, 0, 1));
             }
             b["asistencias"] = lines;
         },
         400},
        {"no_lines", [](json& b) { b["asistencias"] = json::array(); }, 400},
        {"lines_not_a_list", [](json& b) { b["asistencias"] = "todos"; }, 400},
        {"line_not_an_object", [](json& b) { b["asistencias"][0] = 5; }, 400},
        {"date_not_a_day", [](json& b) { b["fecEveAsi"] = "2024-02-30"; }, 400},
        {"date_missing", [](json& b) { b.erase("fecEveAsi"); }, 400},
        {"by_a_guardian",
         [](json& b) {
             // The guardian signs with his own code and document and his own token, which leaves
             // the role as the reason for the 403.
             b["codReg"] = userOf(demo::kGuardian)["codUsu"];
             b["docReg"] = userOf(demo::kGuardian)["docUsu"];
         },
         403, &demo::kGuardian},
    };
}

class RefusedSaves : public ::testing::TestWithParam<RefusedSave> {};

TEST_P(RefusedSaves, StoreNothing) {
    const RefusedSave& row = GetParam();
    // Body and token come from the same login, so a row is refused for what `change` did or for
    // the login's role, not for a mismatch between the two.
    json body = training("Sub 9", kRefusedDay, *row.as);
    row.change(body);
    const auto response = post("guardar_asistencia_masiva.php", body, *row.as);
    EXPECT_EQ(response.status, row.status) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    // The status alone would not show lines written before the refusal; the count does.
    EXPECT_EQ(storedLines(kRefusedDay), 0);
}

INSTANTIATE_TEST_SUITE_P(Trainings, RefusedSaves, ::testing::ValuesIn(refusedSaves()),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadRow {
    const char* name;
    const char* endpoint;
    // With nullptr the request still names the demo club, paired with a category of the other
    // club. The rows expect 404 for that, as for a category that club does not have.
    const char* category; // of the demo club; nullptr: the other club's
    const DemoLogin* as;
    int status;
};

// Sub 9 is the demo coach's category and Sub 13 the other coach's, so each is refused the other's,
// while manager and admin may read Sub 13.
const ReadRow kReads[] = {
    {"history_own_category", "get_historial_asistencia.php", "Sub 9", &demo::kCoach, 200},
    {"history_by_manager", "get_historial_asistencia.php", "Sub 13", &demo::kManager, 200},
    {"history_by_admin", "get_historial_asistencia.php", "Sub 13", &demo::kAdmin, 200},
    {"history_of_another_coach", "get_historial_asistencia.php", "Sub 13", &demo::kCoach, 403},
    {"history_other_club", "get_historial_asistencia.php", nullptr, &demo::kManager, 404},
    {"history_by_guardian", "get_historial_asistencia.php", "Sub 9", &demo::kGuardian, 403},
    {"history_by_player", "get_historial_asistencia.php", "Sub 9", &demo::kPlayer, 403},
    {"detail_own_category", "get_detalle_asistencia.php", "Sub 13", &kOtherCoach, 200},
    {"detail_of_another_coach", "get_detalle_asistencia.php", "Sub 9", &kOtherCoach, 403},
    {"detail_other_club", "get_detalle_asistencia.php", nullptr, &demo::kCoach, 404},
    {"detail_by_guardian", "get_detalle_asistencia.php", "Sub 9", &demo::kGuardian, 403},
};

class AttendanceReads : public ::testing::TestWithParam<ReadRow> {};

TEST_P(AttendanceReads, AnswerByCategoryAndRole) {
    const ReadRow& row = GetParam();
    const long long category =
        row.category != nullptr ? categoryCode(row.category) : demo::otherClub().category;
    // Both endpoints get the same body, so the history rows send a fecha as well and still have to
    // answer as listed.
    const auto response = post(
        row.endpoint, {{"codEqu", demoClub()}, {"codCategoria", category}, {"fecha", "2025-03-05"}},
        *row.as);
    EXPECT_EQ(response.status, row.status) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
}

INSTANTIATE_TEST_SUITE_P(Reads, AttendanceReads, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Attendance, TheDetailOfADayWithoutTrainingIsAnEmptyList) {
    // No test here saves 2020-01-01. A day without training is expected to answer 200 with [],
    // neither a 404 nor null.
    const auto detail = post(
        "get_detalle_asistencia.php",
        {{"codEqu", demoClub()}, {"codCategoria", categoryCode("Sub 9")}, {"fecha", "2020-01-01"}});
    ASSERT_EQ(detail.status, 200) << detail.body;
    EXPECT_EQ(detail.json(), json::array());
}

} // namespace
