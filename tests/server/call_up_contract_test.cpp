// The club's events as the calendar reads them, and the call-up of a match:
// saving it (replacing the previous one) and reading it back.
#include "club_database.h"
#include "store/postgresql/pg_notice_signal.h"
#include "support/demo_server.h"
#include "support/test_databases.h"

#include <chrono>
#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kScheduler;

long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

long long codUsuOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].get<long long>();
}

// The club is part of the condition, so a category of the same name in another club cannot be
// picked.
long long categoryCode(const std::string& name) {
    return ClubDatabase().number("SELECT cod_cat FROM categories WHERE nom_cat = ? AND cod_equ = ?",
                                 {name, std::to_string(demoClub())});
}

// The login here only chooses the session token. The sender named in the body is set separately,
// which lets a test make the two disagree.
demo::HttpResponse post(const std::string& endpoint, const json& body,
                        const DemoLogin& as = demo::kCoach) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// The braces around demoClub() make a JSON array of one code. The codUsu must belong to the login
// that later sends the request, since asking for another user is answered with 403.
json eventsRequest(const DemoLogin& as, json categories = json::array()) {
    return {{"codUsu", codUsuOf(as)}, {"equipos", {demoClub()}}, {"categorias", categories}};
}

// Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a function
// returning json cannot do; after a failure it therefore carries on to the return.
json events(const json& body, const DemoLogin& as = demo::kManager) {
    const auto response = post("obtener_partidos.php", body, as);
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    return response.json()["eventos"];
}

// The query has no ORDER BY, so it names one particular match only while the category has a single
// PARTIDO.
long long matchOf(const std::string& category) {
    return ClubDatabase().number(
        "SELECT cod_par FROM events WHERE cod_cat = ? AND tipo_evento = 'PARTIDO'",
        {std::to_string(categoryCode(category))});
}

// Fetches one player per query, OFFSET 0, then 1 and so on, because number() gives a single value.
// The order by cod_usu makes the result ascending, which the comparisons with codesOf rely on. The
// category needs at least count players.
std::vector<long long> playersOf(const std::string& category, std::size_t count) {
    ClubDatabase db;
    std::vector<long long> codes;
    for (std::size_t i = 0; i < count; ++i) {
        codes.push_back(db.number("SELECT cod_usu FROM category_players WHERE cod_cat = ? "
                                  "ORDER BY cod_usu LIMIT 1 OFFSET " +
                                      std::to_string(i),
                                  {std::to_string(categoryCode(category))}));
    }
    return codes;
}

// ---- Events ----

TEST(Events, TheDemoMatchesByDateWithTheEventKeys) {
    const json list = events(eventsRequest(demo::kManager));
    // Counts every event the manager gets for the club, so it holds only while no test has added
    // one; matchFor further down does.
    ASSERT_EQ(list.size(), 4u);
    // A json object iterates in key order, so this list is sorted the same way. Comparing whole
    // lists makes an extra key fail as well as a missing one.
    const std::vector<std::string> keys{
        "codCategoria", "codEquLocal", "codPar",       "estado_juego", "fecPar",     "lugar",
        "marcadorLocal", "marcadorVis", "nomCategoria", "nomEquipo",   "nomRivalExt", "tipoEvento"};
    std::string previous;
    for (const auto& event : list) {
        std::vector<std::string> found;
        for (const auto& [key, value] : event.items()) {
            found.push_back(key);
        }
        EXPECT_EQ(found, keys);
        EXPECT_EQ(event["tipoEvento"], "PARTIDO");
        EXPECT_EQ(event["codEquLocal"], demoClub());
        EXPECT_EQ(event["nomEquipo"], "Club Deportivo Fulvane");
        EXPECT_EQ(event["marcadorLocal"], 0);
        const std::string when = event["fecPar"];
        // A moment such as "2031-03-08 16:30:00" has 19 characters. With that fixed width,
        // comparing the strings compares the times, and the empty initial value of previous sorts
        // before any of them.
        EXPECT_EQ(when.size(), 19u) << when;
        EXPECT_LE(previous, when);
        previous = when;
    }
    EXPECT_EQ(list[0]["codCategoria"], categoryCode("Sub 9"));
    EXPECT_EQ(list[0]["nomCategoria"], "Sub 9");
    EXPECT_EQ(list[0]["estado_juego"], "PROGRAMADO");
}

TEST(Events, FilteredByCategoryAndByDays) {
    const json sub13 = events(eventsRequest(kScheduler, {categoryCode("Sub 13")}), kScheduler);
    ASSERT_EQ(sub13.size(), 1u);
    EXPECT_EQ(sub13[0]["codCategoria"], categoryCode("Sub 13"));
    EXPECT_EQ(sub13[0]["nomRivalExt"], "Club Los Pinos");

    // The first ten characters are the day. Using it as both ends of the range shows that both
    // limits are inclusive, and the spaces around "desde" must be ignored.
    const std::string day = sub13[0]["fecPar"].get<std::string>().substr(0, 10);
    json onThatDay = eventsRequest(demo::kManager);
    onThatDay["desde"] = " " + day + " ";
    onThatDay["hasta"] = day;
    ASSERT_EQ(events(onThatDay).size(), 1u);
    json before = eventsRequest(demo::kManager);
    before["hasta"] = "2000-01-31";
    // A blank start counts as no limit: events() expects a 200, so this must not be refused as a
    // bad date.
    before["desde"] = "   ";
    EXPECT_EQ(events(before).size(), 0u);
}

TEST(Events, NothingOfAnotherClub) {
    demo::otherClub();
    for (const auto& event : events(eventsRequest(demo::kManager))) {
        EXPECT_NE(event["codPar"], demo::otherClub().match);
    }
}

struct EventsRefusal {
    const char* name;
    // The keys to overwrite in a request that is otherwise valid, so that each row is refused for
    // one reason.
    json change;
    int status;
};

class EventsRefused : public ::testing::TestWithParam<EventsRefusal> {};

TEST_P(EventsRefused, AnswersJsonError) {
    json body = eventsRequest(demo::kManager);
    for (const auto& [key, value] : GetParam().change.items()) {
        // The table of cases is built when the tests are registered, so it holds markers, and the
        // real codes are looked up only here. Other values, such as the number 5, equal neither
        // marker and pass unchanged.
        body[key] = value == "{otherUser}"   ? json(codUsuOf(demo::kCoach))
                    : value == "{otherClub}" ? json::array({demo::otherClub().club})
                                             : value;
    }
    const auto response = post("obtener_partidos.php", body, demo::kManager);
    EXPECT_EQ(response.status, GetParam().status) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
}

// "2025-02-30" has the shape of a date but names no day, as February 2025 ended on the 28th;
// checking the digits alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventsRefused,
    ::testing::Values(EventsRefusal{"for_another_user", {{"codUsu", "{otherUser}"}}, 403},
                      EventsRefusal{"of_another_club", {{"equipos", "{otherClub}"}}, 403},
                      EventsRefusal{"date_not_a_day", {{"desde", "2025-02-30"}}, 400},
                      EventsRefusal{"categories_not_a_list", {{"categorias", 5}}, 400},
                      EventsRefusal{"category_code_not_a_number", {{"categorias", {"x"}}}, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Call-ups ----

json callUpOf(long long match, const DemoLogin& as = demo::kCoach) {
    const auto response = post("obtener_convocados.php", {{"codPar", match}}, as);
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    return response.json()["data"];
}

// Sorted so that tests compare who is called up and not the order of the rows; a list compared
// with the result has to be ascending too.
std::vector<long long> codesOf(const json& rows) {
    std::vector<long long> codes;
    for (const auto& row : rows) {
        codes.push_back(row["codUsu"].get<long long>());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The sender is the login given here, so a caller must post with the same login unless it wants
// the 403 for sending in someone else's name.
json callUpBody(long long match, const std::vector<long long>& players,
                const DemoLogin& as = demo::kCoach) {
    return {{"codPar", match}, {"jugadores", players}, {"codUsuEmisor", codUsuOf(as)}};
}

// Counts notices for the match, not families or players: calling up three players adds one.
long long noticeCount(long long match) {
    return ClubDatabase().number(
        "SELECT COUNT(*) FROM family_notices WHERE cod_par = ? AND titulo = 'Convocatoria'",
        {std::to_string(match)});
}

// Saves two overlapping lists for one match: players 0, 1 and 2, then 2 and 3. If saving only
// added players, the second reading would return all four.
TEST(CallUp, SavingReplacesTheListAndNotifiesTheFamilies) {
    const long long match = matchOf("Sub 9");
    const auto players = playersOf("Sub 9", 4);
    // Needs a match whose call-up nobody has saved yet, so no earlier test may save one for Sub 9.
    EXPECT_EQ(callUpOf(match), json::array());

    const auto first =
        post("guardar_convocatoria.php", callUpBody(match, {players[0], players[1], players[2]}));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json(),
              (json{{"ok", true}, {"msg", "Convocatoria guardada"}, {"convocados", 3}}));
    const json called = callUpOf(match);
    EXPECT_EQ(codesOf(called), (std::vector<long long>{players[0], players[1], players[2]}));
    for (const auto& row : called) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"codUsu", "fotUsu", "nomPos", "nomUsu", "presente"}));
    }
    EXPECT_EQ(noticeCount(match), 1);
    // Read while the match has a single notice; after the second save the query would match two
    // rows.
    EXPECT_EQ(ClubDatabase().number("SELECT cod_cat FROM family_notices WHERE cod_par = ?",
                                    {std::to_string(match)}),
              categoryCode("Sub 9"));

    // The same player twice counts once.
    const auto second = post(
        "guardar_convocatoria.php",
        callUpBody(match, {players[2], players[3], players[3]}, demo::kManager), demo::kManager);
    ASSERT_EQ(second.status, 200) << second.body;
    EXPECT_EQ(second.json()["convocados"], 2);
    // Player 2 stays, 3 comes in, and 0 and 1 are gone.
    EXPECT_EQ(codesOf(callUpOf(match, demo::kManager)),
              (std::vector<long long>{players[2], players[3]}));
    // Replacing the list sends a notice of its own and does not update the first, so the count
    // goes from 1 to 2.
    EXPECT_EQ(noticeCount(match), 2);
}

struct CallUpRefusal {
    const char* name;
    const char* match;   // "Sub 11", "other", "started", "training"
    const char* players; // "own", "foreign" (of another category), "empty", "missing"
    // When true, the body names the manager as sender while the session is still the coach's.
    bool asSomeoneElse;
    int status;
};

// Turns a row's word into a match code; a word that is none of the special cases is taken as a
// category's name. The inserted events belong to Sub 11, which the default coach leads, so the
// refusal is not about whose category it is.
long long matchFor(const std::string& which) {
    ClubDatabase db;
    if (which == "other") {
        return demo::otherClub().match;
    }
    const std::string club = std::to_string(demoClub());
    const std::string sub11 = std::to_string(categoryCode("Sub 11"));
    // This adds a second PARTIDO to Sub 11, after which matchOf("Sub 11") no longer has a single
    // candidate; rows that use the category's own match therefore come earlier in the table.
    if (which == "started") {
        return db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, fec_par, estado) "
                      "VALUES (?, ?, 'PARTIDO', ?, 'EN_VIVO') RETURNING cod_par",
                      {club, sub11, demo::utcMomentInDays(0)});
    }
    // Set for tomorrow, so the kind of event is what gets it refused, with 400 and not the 409 of
    // a match under way.
    if (which == "training") {
        return db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, fec_par) "
                      "VALUES (?, ?, 'ENTRENAMIENTO', ?) RETURNING cod_par",
                      {club, sub11, demo::utcMomentInDays(1)});
    }
    return matchOf(which);
}

class CallUpRefused : public ::testing::TestWithParam<CallUpRefusal> {};

// Builds a valid request, spoils it in the way the row asks for, and checks that neither call-ups
// nor notices were written.
TEST_P(CallUpRefused, KeepsTheCallUpAsItWas) {
    const auto& row = GetParam();
    const long long match = matchFor(row.match);
    const std::string players = row.players;
    std::vector<long long> list = playersOf("Sub 11", 2);
    if (players == "foreign") {
        // The foreign player joins two valid ones, so the test also shows that the whole list is
        // refused and the valid part is not saved.
        list.push_back(playersOf("Sub 15", 1)[0]);
    } else if (players == "empty") {
        list.clear();
    }
    json body = callUpBody(match, list, row.asSomeoneElse ? demo::kManager : demo::kCoach);
    // Removes the key altogether, which is a different case from the empty list of the "nobody"
    // row.
    if (players == "missing") {
        body.erase("jugadores");
    }
    ClubDatabase db;
    // Counts the whole table and not just this match, so a row written under any other match would
    // show too. Both counts are taken after matchFor has done its inserts.
    const long long before = db.number("SELECT COUNT(*) FROM call_ups");
    const long long notices = db.number("SELECT COUNT(*) FROM family_notices");
    // Always sent with the coach's session, the default login, whatever sender the body names.
    const auto response = post("guardar_convocatoria.php", body);
    EXPECT_EQ(response.status, row.status) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_FALSE(response.json()["error"].get<std::string>().empty());
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM call_ups"), before);
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM family_notices"), notices);
}

// A saved call-up's notice wakes the waiters of every instance on the
// database; a refused one, whose transaction is rolled back, wakes none.
// Another instance's wake-up is what the test process can watch from
// outside; the server's own in-process wake-up is covered by the
// notice_signal suite.
TEST(CallUps, ASavedCallUpWakesTheWaitersOfAnotherInstance) {
    if (demo::engineUnderTest() != fulvane::store::Engine::Postgresql) {
        GTEST_SKIP() << "only PostgreSQL is shared by several instances";
    }
    using WaitResult = fulvane::store::NoticeSignal::WaitResult;
    // Opened by the test process on the server's own database, so whatever it hears has travelled
    // through PostgreSQL and not through the server's memory.
    fulvane::store::PgNoticeSignal otherInstance(DemoServer::instance().process().database());
    const long long club = demoClub();
    // Taken before either save, so a notice that arrives before the wait begins still counts as a
    // change from this version.
    const auto seen = otherInstance.version(club);
    const long long match = matchOf("Sub 13");
    const auto players = playersOf("Sub 13", 2);

    // The empty list is what gets this one refused. It goes first so that a notice it wrongly sent
    // would raise the version by two in the final check.
    ASSERT_EQ(
        post("guardar_convocatoria.php", callUpBody(match, {}, demo::kManager), demo::kManager)
            .status,
        400);
    const auto saved = post("guardar_convocatoria.php", callUpBody(match, players, demo::kManager),
                            demo::kManager);
    ASSERT_EQ(saved.status, 200) << saved.body;
    ASSERT_EQ(otherInstance.waitForChange(club, seen, std::chrono::seconds(30)),
              WaitResult::Changed);
    // The refused call-up came first and sent nothing: one notice was heard.
    EXPECT_EQ(otherInstance.version(club), seen + 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CallUpRefused, ::testing::Values(
    CallUpRefusal{"player_of_another_category", "Sub 11", "foreign", false, 400},
    CallUpRefusal{"nobody", "Sub 11", "empty", false, 400},
    CallUpRefusal{"players_missing", "Sub 11", "missing", false, 400},
    CallUpRefusal{"sent_in_someone_elses_name", "Sub 11", "own", true, 403},
    CallUpRefusal{"match_of_another_club", "other", "own", false, 404},
    CallUpRefusal{"match_already_started", "started", "own", false, 409},
    CallUpRefusal{"a_training", "training", "own", false, 400}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Who may save a category's call-up: its own coaches, the manager and the
// administrator; a coach of another category is refused and no family hears
// of it.
struct CallUpScopeRow {
    const char* name;
    // Used both for the session and as the sender in the body, so a 403 here is about the role and
    // not about a sender that does not match.
    DemoLogin as;
    const char* category; // formador1 leads Sub 9 and Sub 11, formador2 Sub 13 and Sub 15
    int status;
};

class CallUpScope : public ::testing::TestWithParam<CallUpScopeRow> {};

// Two rows save the same Sub 15 match with the same two players, so the notice count is compared
// with the one read just before and not with a fixed number.
TEST_P(CallUpScope, OnlyTheCategorysCoachesAndTheClubsHeadsSaveIt) {
    const auto& row = GetParam();
    const long long match = matchOf(row.category);
    const auto players = playersOf(row.category, 2);
    ClubDatabase db;
    const long long notices = noticeCount(match);
    // Read as the manager in every row, so the comparison does not depend on what the row's own
    // login may read.
    const json before = callUpOf(match, demo::kManager);
    const auto response =
        post("guardar_convocatoria.php", callUpBody(match, players, row.as), row.as);
    ASSERT_EQ(response.status, row.status) << response.body;
    if (row.status == 200) {
        // Both sides are ascending: playersOf orders by code and codesOf sorts.
        EXPECT_EQ(codesOf(callUpOf(match, demo::kManager)), players);
        EXPECT_EQ(noticeCount(match), notices + 1);
    } else {
        EXPECT_EQ(response.json()["ok"], false);
        EXPECT_FALSE(response.json()["error"].get<std::string>().empty());
        // Compares the complete rows, not just the codes, so a change to any returned field of the
        // call-up would show.
        EXPECT_EQ(callUpOf(match, demo::kManager), before);
        EXPECT_EQ(noticeCount(match), notices);
    }
}

using fulvane::test::kOtherCoach;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Roles, CallUpScope, ::testing::Values(
    CallUpScopeRow{"coach_of_another_category", kOtherCoach, "Sub 9", 403},
    CallUpScopeRow{"first_coach_on_the_seconds_category", demo::kCoach, "Sub 15", 403},
    CallUpScopeRow{"the_categorys_own_coach", kOtherCoach, "Sub 15", 200},
    CallUpScopeRow{"the_manager", demo::kManager, "Sub 13", 200},
    CallUpScopeRow{"the_administrator", demo::kAdmin, "Sub 15", 200}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CallUp, AnotherClubsCallUpCannotBeRead) {
    // Reading answers 404, as saving to another club's match does, and not the 403 a coach gets
    // for another category of the same club.
    const auto response = post("obtener_convocados.php", {{"codPar", demo::otherClub().match}});
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.json()["ok"], false);
}

} // namespace
