// Registering events, the families' view of the calendar, and the notices
// to families: sending, reading and the long poll that delivers them.
#include "club_database.h"
#include "support/demo_server.h"

#include <chrono>
#include <ctime>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kScheduler;

// The club is read from the manager's own login data, so no code is hard-wired. Request bodies and
// rows inserted here both use it, which keeps them in the same club as the demo logins.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// A body has to carry the sender's own code: the row "someone_elses_name" below expects a 403 when
// it names another user.
long long codUsuOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].get<long long>();
}

// The token decides who is calling, while the body is sent exactly as given. The two can therefore
// be made to disagree, which the refusal cases depend on.
demo::HttpResponse post(const std::string& endpoint, const json& body, const DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// A local "yyyy-MM-dd HH:mm:00" some days from now.
std::string localMomentInDays(int days) {
    // Days are counted as blocks of 24 hours, and a negative number goes back: -1 means 86400
    // seconds ago. The zone is that of the test process.
    const std::time_t at = std::time(nullptr) + days * 24 * 3600;
    std::tm fields{};
    localtime_r(&at, &fields);
    char text[32];
    // The seconds are a literal 00, so the text can lie up to 59 seconds before the computed
    // moment. It takes 19 characters plus the terminator, well inside the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:00", &fields);
    return text;
}

// The first category of the demo guardian's children, and one of the club
// none of them plays in.
long long guardianCategory() {
    // MIN keeps the choice stable when the children play in several categories: each call gives
    // the same one, so a notice sent to it can be compared with a later call.
    return ClubDatabase().number("SELECT MIN(cp.cod_cat) FROM category_players cp JOIN guardians g "
                                 "ON g.cod_jugador = cp.cod_usu WHERE g.cod_acudiente = ?",
                                 {std::to_string(codUsuOf(demo::kGuardian))});
}

// A category of the club with no players (so none of the demo guardian's
// children) and no coach, made once.
long long categoryOutsideGuardian() {
    // The static is initialised once per process, so the INSERT runs on the first call and later
    // calls return the same code. Tests share this category; adding a player of the demo guardian
    // to it would break those that expect its events and notices to stay hidden.
    static const long long code = ClubDatabase().run(
        "INSERT INTO categories (cod_equ, nom_cat, ano_cat) VALUES (?, 'Sub 21 Avisos', 2005) "
        "RETURNING cod_cat",
        {std::to_string(demoClub())});
    return code;
}

// The lowest code among the coach's categories, so that an unchanged body sent by the coach is one
// he is entitled to register.
long long coachCategory() {
    return ClubDatabase().number("SELECT MIN(cod_cat) FROM category_coaches WHERE cod_usu = ?",
                                 {std::to_string(codUsuOf(demo::kCoach))});
}

// Builds a body the server accepts, for callers to spoil one key at a time. The padded place and
// the blank notes are deliberate: the first test checks that they are stored trimmed and as NULL.
json eventBody(const DemoLogin& as, long long category, const std::string& kind = "PARTIDO") {
    return {{"codUsuCronista", codUsuOf(as)},
            {"tipoEvento", kind},
            {"codeQuLocal", demoClub()},
            {"nomRivalExt", kind == "ENTRENAMIENTO" ? json(nullptr) : json("Club Rival")},
            {"lugar", "  Cancha Norte "},
            {"fecPar", localMomentInDays(3)},
            {"codCategoria", category},
            {"notas", "   "}};
}

// An empty category list sets no filter, so the answer holds whatever the caller may see. Naming
// categories narrows it.
json eventsOf(const DemoLogin& as, json categories = json::array()) {
    const auto response = post("obtener_partidos.php",
                               {{"codUsu", codUsuOf(as)},
                                {"equipos", {demoClub()}},
                                {"categorias", std::move(categories)}},
                               as);
    // EXPECT is used because ASSERT can only return from a void function. A bad status is recorded
    // and the caller goes on.
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["eventos"];
}

// Compares codes one by one and gives false for an empty list, so a negative check needs a
// positive one beside it to prove that the list was really filled.
bool listed(const json& events, long long codPar) {
    for (const auto& event : events) {
        if (event["codPar"] == codPar) {
            return true;
        }
    }
    return false;
}

// ---- Registering events ----

TEST(SaveEvent, AMatchIsStoredScheduledWithTrimmedTexts) {
    const auto response =
        post("guardar_evento.php", eventBody(kScheduler, guardianCategory()), kScheduler);
    // Stops here on a refusal, since the lines below need a codPar that only an accepted event
    // has.
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    const long long codPar = response.json()["codPar"];
    // The row is read from the database and not through an endpoint, so the checks see what was
    // stored and not how an answer presents it.
    ClubDatabase db;
    const std::string code = std::to_string(codPar);
    EXPECT_EQ(db.text("SELECT estado FROM events WHERE cod_par = ?", {code}), "PROGRAMADO");
    EXPECT_EQ(db.text("SELECT lugar FROM events WHERE cod_par = ?", {code}), "Cancha Norte");
    // "<null>" is how a NULL column reads here: three spaces of notes must end as no notes, not as
    // an empty text.
    EXPECT_EQ(db.text("SELECT notas FROM events WHERE cod_par = ?", {code}), "<null>");
    EXPECT_EQ(db.number("SELECT cod_equ FROM events WHERE cod_par = ?", {code}), demoClub());
}

TEST(SaveEvent, KindsAreReadInAnyCaseAndATrainingHasNoRival) {
    json body = eventBody(kScheduler, guardianCategory(), "entrenamiento");
    // eventBody compares the kind exactly, so the lower-case "entrenamiento" was given a rival. It
    // is taken out here to make a valid training.
    body["nomRivalExt"] = nullptr;
    const auto response = post("guardar_evento.php", body, kScheduler);
    ASSERT_EQ(response.status, 200) << response.body;
    const std::string code = std::to_string(response.json()["codPar"].get<long long>());
    ClubDatabase db;
    EXPECT_EQ(db.text("SELECT tipo_evento FROM events WHERE cod_par = ?", {code}), "ENTRENAMIENTO");
    EXPECT_EQ(db.text("SELECT nom_rival_ext FROM events WHERE cod_par = ?", {code}), "<null>");
}

struct SaveCase {
    const char* name;
    json change;    // keys replaced in a valid body; "{drop}" removes one
    // Matched by text in the test body; a word other than "coach" or "guardian" falls through to
    // the scheduler.
    const char* as; // "scheduler", "coach", "guardian"
    // Also fixes the expected "ok" flag, which must be true for 200 and false for the rest.
    int status;
};

class SaveEventCases : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveEventCases, AnswersAsExpected) {
    const auto& row = GetParam();
    const DemoLogin& as = std::string(row.as) == "coach"      ? demo::kCoach
                          : std::string(row.as) == "guardian" ? demo::kGuardian
                                                              : kScheduler;
    // Each role starts from a category that suits it. A coach's 403 then comes from the key the
    // row changes, and the guardian's 403 comes from the role, since the category is one of the
    // children's own.
    json body =
        eventBody(as, std::string(row.as) == "coach" ? coachCategory() : guardianCategory());
    // The table's values are built before the test bodies run, so codes and dates that must be
    // worked out at run time are written there as markers in braces and resolved here. A value
    // that matches no marker, such as the number 3, is copied as it stands.
    for (const auto& [key, value] : row.change.items()) {
        if (value == "{drop}") {
            body.erase(key);
        } else if (value == "{otherClub}") {
            body[key] = demo::otherClub().club;
        } else if (value == "{otherClubCategory}") {
            body[key] = demo::otherClub().category;
        } else if (value == "{otherUser}") {
            body[key] = codUsuOf(demo::kManager);
        } else if (value == "{notCoached}") {
            body[key] = categoryOutsideGuardian();
        } else if (value == "{yesterday}") {
            body[key] = localMomentInDays(-1);
        } else {
            body[key] = value;
        }
    }
    const auto response = post("guardar_evento.php", body, as);
    EXPECT_EQ(response.status, row.status) << response.body;
    // The flag has to agree with the status, so a 200 carrying "ok": false fails as well.
    EXPECT_EQ(response.json()["ok"], row.status == 200) << response.body;
}

// Row names become part of the test names, so they must be unique and use only letters, digits and
// underscores. A missing club is accepted while a missing category is refused. The dates in 2031
// are ahead of the clock, so "2031-02-30" is there for a day that does not exist and "2031-02-03"
// for its lack of a time.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveEventCases,
    ::testing::Values(
        SaveCase{"codes_as_text", {{"codCategoria", "{notCoached}"}}, "scheduler", 200},
        SaveCase{"club_from_the_token", {{"codeQuLocal", "{drop}"}}, "scheduler", 200},
        SaveCase{"coach_of_the_category", json::object(), "coach", 200},
        SaveCase{"coach_of_another_category", {{"codCategoria", "{notCoached}"}}, "coach", 403},
        SaveCase{"guardian", json::object(), "guardian", 403},
        SaveCase{"another_club", {{"codeQuLocal", "{otherClub}"}}, "scheduler", 403},
        SaveCase{"someone_elses_name", {{"codUsuCronista", "{otherUser}"}}, "scheduler", 403},
        SaveCase{"category_of_another_club",
                 {{"codCategoria", "{otherClubCategory}"}},
                 "scheduler",
                 404},
        SaveCase{"past_date", {{"fecPar", "{yesterday}"}}, "scheduler", 400},
        SaveCase{"impossible_date", {{"fecPar", "2031-02-30 10:00:00"}}, "scheduler", 400},
        SaveCase{"date_without_time", {{"fecPar", "2031-02-03"}}, "scheduler", 400},
        SaveCase{"unknown_kind", {{"tipoEvento", "FIESTA"}}, "scheduler", 400},
        SaveCase{"kind_not_text", {{"tipoEvento", 3}}, "scheduler", 400},
        SaveCase{"blank_place", {{"lugar", "   "}}, "scheduler", 400},
        SaveCase{"place_too_long", {{"lugar", std::string(201, 'x')}}, "scheduler", 400},
        SaveCase{"rival_too_long", {{"nomRivalExt", std::string(121, 'x')}}, "scheduler", 400},
        SaveCase{"category_missing", {{"codCategoria", "{drop}"}}, "scheduler", 400},
        SaveCase{"category_not_a_code", {{"codCategoria", "A1"}}, "scheduler", 400}),
    [](const auto& info) { return std::string(info.param.name); });

// A match registered as it kicks off: today, up to three hours back.
TEST(SaveEvent, AStartOfTodayUpToThreeHoursBackIsAccepted) {
    // On the demo club's clock, whatever zone the server runs in.
    const auto localMinutesAgo = [](int minutes) { return demo::localMinuteIn(-minutes * 60L); };
    // The first ten characters are the date. It is taken once, before the loop, and each start is
    // compared with it.
    const std::string today = localMinutesAgo(0).substr(0, 10);
    // 179 and 181 stand on either side of the limit. Exactly 180 is left out because the clock
    // moves between building the body and the server's check.
    for (const int minutes : {1, 120, 179, 181, 24 * 60}) {
        json body = eventBody(kScheduler, guardianCategory());
        body["fecPar"] = localMinutesAgo(minutes);
        const bool sameDay = body["fecPar"].get<std::string>().substr(0, 10) == today;
        // Both conditions matter near midnight. At 01:00 a start 120 minutes back is 23:00 of the
        // day before, so 400 is expected although 120 is under 180; at 15:00 the same offset gives
        // 200.
        const int expected = minutes < 180 && sameDay ? 200 : 400;
        const auto response = post("guardar_evento.php", body, kScheduler);
        EXPECT_EQ(response.status, expected) << minutes << " min: " << response.body;
        if (expected == 400) {
            // The reason is checked too, so a 400 for some other fault in the body does not pass
            // as a refusal of the time.
            EXPECT_NE(response.json()["error"].get<std::string>().find("ya pasó"),
                      std::string::npos);
        }
    }
}

// ---- The families' calendar ----

TEST(FamilyEvents, AGuardianReadsTheEventsOfTheirChildrensCategoriesOnly) {
    const auto inside =
        post("guardar_evento.php", eventBody(kScheduler, guardianCategory()), kScheduler);
    const auto outside =
        post("guardar_evento.php", eventBody(kScheduler, categoryOutsideGuardian()), kScheduler);
    ASSERT_EQ(inside.status, 200);
    ASSERT_EQ(outside.status, 200);
    const json all = eventsOf(demo::kGuardian);
    EXPECT_TRUE(listed(all, inside.json()["codPar"]));
    EXPECT_FALSE(listed(all, outside.json()["codPar"]));
    // The neighbouring club's match must not show up either, whatever else earlier tests have
    // registered.
    for (const auto& event : all) {
        EXPECT_NE(event["codPar"], demo::otherClub().match);
    }
    // Asking for a category that is not theirs gives nothing, not everything.
    EXPECT_EQ(eventsOf(demo::kGuardian, {categoryOutsideGuardian()}).size(), 0u);
    // The manager does see the outside event, which proves that it was saved and that its absence
    // from the guardian's list is a matter of filtering.
    EXPECT_TRUE(listed(eventsOf(demo::kManager), outside.json()["codPar"]));
}

// ---- Notices ----

json noticeBody(const DemoLogin& from, long long category, const std::string& title) {
    // Category 0 addresses the whole club; another code addresses that category's guardians.
    return {{"titulo", title},      {"mensaje", "Llevar hidratación"}, {"codCategoria", category},
            {"codequ", demoClub()}, {"codUsuEmisor", codUsuOf(from)},  {"codUsuDelegado", 0},
            {"tipoEvento", ""}};
}

json guardianNotices() {
    // Asks with category 0, so club notices and those of the children's categories come together,
    // newest first. The callers rely on that order when they look at index 0.
    const auto response = post("obtener_notificaciones.php",
                               {{"codCategoria", 0}, {"codequ", demoClub()}}, demo::kGuardian);
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    return response.json()["notificaciones"];
}

// DISTINCT counts people, not links: a guardian with two children in the category counts once, and
// a child with two guardians counts both. The server's "enviados" has to follow the same rule.
long long guardiansOf(long long category) {
    return ClubDatabase().number(
        "SELECT COUNT(DISTINCT g.cod_acudiente) FROM guardians g "
        "JOIN category_players cp ON cp.cod_usu = g.cod_jugador WHERE cp.cod_cat = ?",
        {std::to_string(category)});
}

TEST(Notices, ACategoryNoticeReachesItsGuardiansNewestFirst) {
    const long long category = guardianCategory();
    for (const char* title : {"Primero", "Segundo"}) {
        const auto sent = post("enviar_notificacion.php", noticeBody(demo::kCoach, category, title),
                               demo::kCoach);
        ASSERT_EQ(sent.status, 200) << sent.body;
        EXPECT_EQ(sent.json()["ok"], true);
        EXPECT_EQ(sent.json()["enviados"], guardiansOf(category));
    }
    const json list = guardianNotices();
    // At least two, not exactly two, because the database is shared and other tests leave notices
    // behind.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0]["titulo"], "Segundo");
    EXPECT_EQ(list[1]["titulo"], "Primero");
    EXPECT_EQ(list[0]["mensaje"], "Llevar hidratación");
    EXPECT_EQ(list[0]["codCategoria"], category);
    EXPECT_EQ(list[0]["tipo"], "general");
    // 19 is the length of a full "yyyy-MM-dd HH:mm:ss": ten for the date, one space and eight for
    // the time.
    EXPECT_EQ(list[0]["fecha"].get<std::string>().size(), 19u);
    // Later notices must have larger ids, because the long poll resumes from the last id seen.
    EXPECT_GT(list[0]["id"].get<long long>(), list[1]["id"].get<long long>());
}

TEST(Notices, OtherCategoriesStayUnseenAndClubNoticesReachEveryGuardian) {
    const auto elsewhere =
        post("enviar_notificacion.php", noticeBody(kScheduler, categoryOutsideGuardian(), "Ajeno"),
             kScheduler);
    ASSERT_EQ(elsewhere.status, 200) << elsewhere.body;
    // Looking at the newest entry is enough: the notice has just been sent, so it would stand
    // first if this guardian could see it.
    EXPECT_NE(guardianNotices()[0]["titulo"], "Ajeno");

    const auto club =
        post("enviar_notificacion.php", noticeBody(demo::kManager, 0, "Club"), demo::kManager);
    ASSERT_EQ(club.status, 200) << club.body;
    // The club-wide count goes by the guardian's own club and not by categories, so a guardian
    // whose child plays in none is counted too.
    EXPECT_EQ(club.json()["enviados"],
              ClubDatabase().number("SELECT COUNT(DISTINCT g.cod_acudiente) FROM guardians g "
                                    "JOIN users u ON u.cod_usu = g.cod_acudiente "
                                    "WHERE u.cod_equ = ?",
                                    {std::to_string(demoClub())}));
    EXPECT_EQ(guardianNotices()[0]["titulo"], "Club");
    EXPECT_EQ(guardianNotices()[0]["codCategoria"], 0);
}

TEST(Notices, ALiveMatchsChroniclerMaySendToItsCategoryOnly) {
    const long long category = guardianCategory();
    ClubDatabase db;
    // Written straight to the database to get a match already live with the guardian as its
    // chronicler. The first send below is accepted although the start lies in 2030, so the
    // permission does not wait for that date.
    const long long match = db.run(
        "INSERT INTO events (cod_equ, cod_cat, tipo_evento, fec_par, estado, cod_usu_cronista) "
        "VALUES (?, ?, 'PARTIDO', '2030-01-01 10:00:00', 'EN_VIVO', ?) RETURNING cod_par",
        {std::to_string(demoClub()), std::to_string(category),
         std::to_string(codUsuOf(demo::kGuardian))});
    const auto own = post("enviar_notificacion.php", noticeBody(demo::kGuardian, category, "Gol"),
                          demo::kGuardian);
    EXPECT_EQ(own.status, 200) << own.body;
    const auto other =
        post("enviar_notificacion.php",
             noticeBody(demo::kGuardian, categoryOutsideGuardian(), "Gol"), demo::kGuardian);
    EXPECT_EQ(other.status, 403) << other.body;
    // Ending the match is the one change between the accepted send and the last one. It also
    // leaves no live match that would give this guardian the permission in later tests.
    db.run("UPDATE events SET estado = 'FINALIZADO' WHERE cod_par = ?", {std::to_string(match)});
    const auto after = post("enviar_notificacion.php", noticeBody(demo::kGuardian, category, "Gol"),
                            demo::kGuardian);
    EXPECT_EQ(after.status, 403) << after.body;
}

// The guardian's endpoints refuse other roles before reading the body, so
// their bad input is tried with the guardian's token here.
struct GuardianInput {
    const char* name;
    const char* endpoint;
    // Kept as raw text so that a row can hold JSON cut off in the middle, which a json value could
    // not represent.
    const char* body;
};

class GuardianBadInput : public ::testing::TestWithParam<GuardianInput> {};

TEST_P(GuardianBadInput, GetsA400) {
    auto& server = DemoServer::instance();
    // Calls the client directly because post() serialises a json value, and these bodies must go
    // out untouched.
    const auto response =
        server.client().post(GetParam().endpoint, GetParam().body, server.token(demo::kGuardian));
    EXPECT_EQ(response.status, 400) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardianBadInput,
    ::testing::Values(
        GuardianInput{"notices_malformed_json", "obtener_notificaciones.php",
                      "{\"codCategoria\": "},
        GuardianInput{"notices_category_list", "obtener_notificaciones.php",
                      R"({"codCategoria":[0]})"},
        GuardianInput{"wait_id_letters", "esperar_notificaciones.php", R"({"ultimoId":"abc"})"},
        GuardianInput{"wait_id_negative", "esperar_notificaciones.php", R"({"ultimoId":-1})"},
        GuardianInput{"wait_id_fraction", "esperar_notificaciones.php", R"({"ultimoId":1.5})"},
        GuardianInput{"wait_id_list", "esperar_notificaciones.php", R"({"ultimoId":[1]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The long poll ----

json waitFor(const json& body) {
    // Blocks until the server answers. With an empty body the answer brings the current cursor;
    // with "ultimoId" it comes once there is a notice newer than that id.
    const auto response = post("esperar_notificaciones.php", body, demo::kGuardian);
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json();
}

TEST(NoticeLongPoll, ANoticeSentWhileWaitingIsDeliveredOnceInOrder) {
    // Starting from the current cursor keeps notices left by other tests from answering the poll
    // at once.
    const long long cursor = waitFor(json::object())["ultimoId"];
    // launch::async forces a separate thread. Under the default policy the call could be put off
    // until get(), and the request would not be waiting when the notices are sent.
    auto waiting = std::async(std::launch::async, [cursor] {
        return waitFor({{"ultimoId", cursor}});
    });
    // Let the request park before the notices are sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "answered before any notice existed";
    for (const char* title : {"Uno", "Dos"}) {
        // A failed ASSERT here leaves through the destructor of `waiting`, which blocks until that
        // request is answered.
        ASSERT_EQ(post("enviar_notificacion.php",
                       noticeBody(demo::kCoach, guardianCategory(), title), demo::kCoach)
                      .status,
                  200);
    }
    const json first = waiting.get();
    ASSERT_GE(first["notificaciones"].size(), 1u);
    EXPECT_EQ(first["notificaciones"][0]["titulo"], "Uno");
    // Resuming from what was seen gives what is left, never the same again.
    json seen = first["notificaciones"];
    // The first answer may hold "Uno" alone or both, depending on timing. If only "Uno" came, its
    // cursor is used to ask again and that answer must hold "Dos" alone; if both came, the second
    // request is skipped.
    long long last = first["ultimoId"];
    if (seen.size() == 1) {
        const json rest = waitFor({{"ultimoId", last}});
        ASSERT_EQ(rest["notificaciones"].size(), 1u);
        seen.push_back(rest["notificaciones"][0]);
        last = rest["ultimoId"];
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]["titulo"], "Dos");
    // The cursor has to be the id of the last notice delivered. A higher one would skip notices on
    // resuming, and a lower one would repeat them.
    EXPECT_EQ(last, seen[1]["id"]);
}

TEST(NoticeLongPoll, WaitingRequestsHoldNoWorker) {
    // Far more open long polls than the server has database workers (4):
    // ordinary requests are still answered while they wait.
    const long long cursor = waitFor(json::object())["ultimoId"];
    // Twelve requests are three times the four workers, so if each held one, the roles request
    // below would find none free.
    std::vector<std::future<json>> waiting;
    for (int i = 0; i < 12; ++i) {
        waiting.push_back(std::async(std::launch::async, [cursor] {
            return waitFor({{"ultimoId", cursor}});
        }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto roles = DemoServer::instance().client().get(
        "get_roles.php", DemoServer::instance().token(demo::kManager));
    EXPECT_EQ(roles.status, 200);
    // Checked after the roles answer has arrived: the polls are still open, so the ordinary
    // request was served while they waited.
    for (const auto& request : waiting) {
        EXPECT_EQ(request.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    }
    ASSERT_EQ(
        post("enviar_notificacion.php", noticeBody(demo::kManager, 0, "Todos"), demo::kManager)
            .status,
        200);
    for (auto& request : waiting) {
        // One club notice must answer all twelve. They share a cursor, and exactly one notice has
        // been sent since, so each gets that one and no other.
        const json answer = request.get();
        ASSERT_EQ(answer["notificaciones"].size(), 1u);
        EXPECT_EQ(answer["notificaciones"][0]["titulo"], "Todos");
    }
}

} // namespace
