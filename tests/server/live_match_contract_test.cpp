// Match day on the server: the call-up candidates with the week's
// attendances, the guardians' directory, the call-up history, and the live
// match — its state machine, who may record, events stored once per client
// id, and the score derived from the stored events.
#include "club_database.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kOtherCoach;
using fulvane::test::kOtherGuardian;

// The manager's club code as text. dump() turns the JSON number into plain digits, which serve
// both as an SQL parameter and as input for std::stoll.
std::string club() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].dump();
}

// Asks the demo server for the user behind a login, so that the tests do not depend on fixed user
// codes.
long long codUsuOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].get<long long>();
}

// Looks the category up by name inside the manager's club, because its code is assigned by the
// database. Each call queries again.
long long sub9() {
    return ClubDatabase().number("SELECT cod_cat FROM categories WHERE nom_cat = 'Sub 9' "
                                 "AND cod_equ = ?",
                                 {club()});
}

// The common path of the requests here: it sends the body with the token of the given login.
// Without a login the request is the coach's, so tests about permissions must name theirs.
demo::HttpResponse post(const std::string& endpoint, const json& body,
                        const DemoLogin& as = demo::kCoach) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// Ten player codes in ascending order, read one by one with OFFSET 0 to 9. The fixed order lets a
// test use an index such as players[3] and mean the same player in a later call. The category must
// hold at least ten players.
std::vector<long long> sub9Players() {
    ClubDatabase db;
    std::vector<long long> codes;
    for (int i = 0; i < 10; ++i) {
        codes.push_back(db.number("SELECT cod_usu FROM category_players WHERE cod_cat = ? "
                                  "ORDER BY cod_usu LIMIT 1 OFFSET " +
                                      std::to_string(i),
                                  {std::to_string(sub9())}));
    }
    return codes;
}

// A fresh scheduled match of Sub 9 with its whole category called up, so
// that each test drives a state machine of its own.
long long freshMatch() {
    ClubDatabase db;
    // The state is not given, so the row takes the column's default; the tests of refused starts
    // read it back as PROGRAMADO. RETURNING hands back the new match's code.
    const long long match =
        db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, fec_par) "
               "VALUES (?, ?, 'PARTIDO', 'Rival de Prueba', ?) RETURNING cod_par",
               {club(), std::to_string(sub9()), demo::utcMomentInDays(0)});
    // The call-ups are written straight to the database, because starting a match with present
    // players and recording a player's event both require a call-up.
    for (const long long player : sub9Players()) {
        db.run("INSERT INTO call_ups (cod_par, cod_usu) VALUES (?, ?)",
               {std::to_string(match), std::to_string(player)});
    }
    return match;
}

// A chronicler of 0 means that nobody is named, which leaves recording to the staff.
json startBody(long long match, long long chronicler) {
    return {{"codPar", match}, {"codCategoria", sub9()}, {"codUsuCronista", chronicler}};
}

// Starts a match as the coach with no chronicler unless told otherwise, and returns the whole
// response so that refusals can be checked too.
demo::HttpResponse start(long long match, long long chronicler = 0,
                         const DemoLogin& as = demo::kCoach) {
    return post("iniciar_partido.php", startBody(match, chronicler), as);
}

// Builds the body of one recorded event. Player 0 stands for the rival team.
json event(long long match, const std::string& kind, long long player, int minute,
           const std::string& description, const std::string& clientId = "") {
    json body{{"codPar", match},
              {"tipo", kind},
              {"codUsu", player},
              {"minuto", minute},
              {"descripcion", description}};
    // The key is left out when there is no id, because the server answers 400 to an id that is
    // present but empty.
    if (!clientId.empty()) {
        body["idCliente"] = clientId;
    }
    return body;
}

// Counts in the database and not through the server, so a test can tell a refused event from one
// that was stored in spite of an error answer.
long long storedEvents(long long match) {
    return ClubDatabase().number("SELECT COUNT(*) FROM match_events WHERE cod_par = ?",
                                 {std::to_string(match)});
}

// Asks for the live match of Sub 9 without naming one. The result is JSON null when the category
// has none, so callers test for that or for an object before reading fields.
json liveMatch(const DemoLogin& as = demo::kGuardian) {
    const auto response = post("get_partido_envivo.php", {{"codCategoria", sub9()}}, as);
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["partido"];
}

// ---- Preparing the match ----

TEST(CallUpCandidates, CountOnlyThisWeeksAttendances) {
    ClubDatabase db;
    const auto players = sub9Players();
    const std::string cat = std::to_string(sub9());
    // Today and the day before, if it is in this week; a week ago never counts.
    db.run("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, fecha, cod_est_asi) "
           "VALUES (?, ?, ?, ?, 1)",
           {club(), cat, std::to_string(players[0]), demo::utcMomentInDays(0).substr(0, 10)});
    // The same day as the first player's row but with status 2, which must add nothing to the
    // week's count.
    db.run("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, fecha, cod_est_asi) "
           "VALUES (?, ?, ?, ?, 2)",
           {club(), cat, std::to_string(players[1]), demo::utcMomentInDays(0).substr(0, 10)});
    // Seven days back is the same weekday of the week before, so it lies outside this week on
    // whatever day the test runs.
    db.run("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, fecha, cod_est_asi) "
           "VALUES (?, ?, ?, ?, 1)",
           {club(), cat, std::to_string(players[0]), demo::utcMomentInDays(-7).substr(0, 10)});

    const auto response = post("obtener_jugadores_categoria.php",
                               {{"codEqu", std::stoll(club())}, {"codCategoria", sub9()}});
    ASSERT_EQ(response.status, 200) << response.body;
    const json rows = response.json()["jugadores"];
    // Settled before the map is read: operator[] gives 0 for a player the answer left out, which
    // would look like a correct zero.
    ASSERT_EQ(rows.size(), players.size());
    std::map<long long, long long> attended;
    for (const auto& row : rows) {
        // Checks that the keys are there, not what they hold, so a null value passes.
        for (const char* key : {"codUsu", "nomUsu", "nomPos", "fotUsu", "asistencias_semana"}) {
            EXPECT_TRUE(row.contains(key)) << key;
        }
        attended[row["codUsu"].get<long long>()] = row["asistencias_semana"].get<long long>();
    }
    EXPECT_EQ(attended[players[0]], 1);
    EXPECT_EQ(attended[players[1]], 0); // absent
    EXPECT_EQ(attended[players[2]], 0);
}

// The attendance screen reads the same list: each player's document is sent
// back with the attendance, and the guardian's phone gets the absence message.
TEST(CallUpCandidates, CarryTheDocumentAndTheGuardianToMessage) {
    ClubDatabase db;
    const auto players = sub9Players();
    const std::string orphan = std::to_string(players[0]);
    const std::string silent = std::to_string(players[1]);
    // Remembered before the link is deleted, so that the end of the test can put it back.
    const std::string orphansGuardian = std::to_string(
        db.number("SELECT cod_acudiente FROM guardians WHERE cod_jugador = ?", {orphan}));
    db.run("DELETE FROM guardians WHERE cod_jugador = ?", {orphan});
    // A second guardian without a phone must not take the place of one with it.
    db.run("INSERT INTO users (doc_usu, nom_usu, cod_rol, cod_equ, tel_usu) "
           "VALUES (990001, 'Aaron Sin Teléfono', 4, ?, '')",
           {club()});
    // Finds the new guardian's code through the document number within the same statement. This
    // player now has two guardians, one of them without a phone.
    db.run("INSERT INTO guardians (cod_acudiente, cod_jugador) "
           "SELECT cod_usu, ? FROM users WHERE doc_usu = 990001",
           {silent});

    const auto response = post("obtener_jugadores_categoria.php",
                               {{"codEqu", std::stoll(club())}, {"codCategoria", sub9()}});
    ASSERT_EQ(response.status, 200) << response.body;
    const json rows = response.json()["jugadores"];
    ASSERT_EQ(rows.size(), players.size());
    for (const auto& row : rows) {
        const std::string code = std::to_string(row["codUsu"].get<long long>());
        // The expected document is read from the database for each row, so a list that mixes up
        // its players would fail.
        EXPECT_EQ(row["docUsu"].get<long long>(),
                  db.number("SELECT doc_usu FROM users WHERE cod_usu = ?", {code}));
        if (code == orphan) {
            EXPECT_TRUE(row["telAcudiente"].is_null()) << row;
            EXPECT_TRUE(row["nomAcudiente"].is_null()) << row;
            // The player without a guardian has no phone to look up, so the checks below do not
            // apply.
            continue;
        }
        // Leaves out guardians with an empty phone. For the player with two guardians this yields
        // the one who can be messaged, and the server must have chosen the same.
        const std::string guardianPhone = db.text(
            "SELECT g.tel_usu FROM guardians gd JOIN users g ON g.cod_usu = gd.cod_acudiente "
            "WHERE gd.cod_jugador = ? AND g.tel_usu <> ''",
            {code});
        EXPECT_EQ(row["telAcudiente"], guardianPhone) << row;
        EXPECT_FALSE(row["nomAcudiente"].get<std::string>().empty()) << row;
    }

    // The suite shares one club: the guardians' directory is checked next.
    db.run("DELETE FROM guardians WHERE cod_acudiente IN "
           "(SELECT cod_usu FROM users WHERE doc_usu = 990001)");
    // Must follow the delete above, whose subquery finds the guardian's code through this very
    // user.
    db.run("DELETE FROM users WHERE doc_usu = 990001");
    // Restores the link removed at the start, so the directory again has a guardian for each of
    // the ten players.
    db.run("INSERT INTO guardians (cod_acudiente, cod_jugador) VALUES (?, ?)",
           {orphansGuardian, orphan});
}

TEST(Guardians, EachGuardianOfTheCategoryOnceWithTheirPhone) {
    // This endpoint is sent the club as codequ, while the list of players is sent codEqu; the two
    // spellings are not interchangeable slips.
    const auto response =
        post("obtener_acudientes.php", {{"codCategoria", sub9()}, {"codequ", std::stoll(club())}});
    ASSERT_EQ(response.status, 200) << response.body;
    const json rows = response.json()["acudientes"];
    // The demo's ten players of Sub 9 have ten different guardians.
    ASSERT_EQ(rows.size(), 10u);
    std::set<long long> codes;
    for (const auto& row : rows) {
        codes.insert(row["codUsu"].get<long long>());
        EXPECT_FALSE(row["telUsu"].get<std::string>().empty());
        EXPECT_FALSE(row["nomUsu"].get<std::string>().empty());
    }
    // A set drops duplicates, so equal sizes mean that no guardian was listed twice.
    EXPECT_EQ(codes.size(), rows.size());
    EXPECT_EQ(codes.count(codUsuOf(demo::kGuardian)), 1u);
}

TEST(CallUpHistory, StatusFromTheAttendanceOfTheEvent) {
    const long long match = freshMatch();
    const long long player = sub9Players()[0];
    ClubDatabase db;
    // Fetches the history anew on each call and picks out this test's match, since the player may
    // have call-ups to other matches too.
    auto historyStatus = [&] {
        auto& server = DemoServer::instance();
        const auto response = server.client().get(
            "get_convocatorias.php?codUsu=" + std::to_string(player), server.token(demo::kCoach));
        EXPECT_EQ(response.status, 200) << response.body;
        const json history = response.json();
        for (const auto& entry : history["data"]) {
            if (entry["codPar"] == match) {
                EXPECT_EQ(entry["infEveAsi"], "Partido vs Rival de Prueba");
                // Ten characters is a date without a time of day.
                EXPECT_EQ(entry["fecEveAsi"].get<std::string>().size(), 10u);
                return entry["codEstAsi"].get<int>();
            }
        }
        // A missing match is reported with the whole answer, and -1 then fails the caller's
        // comparison as well, as it is no status used here.
        ADD_FAILURE() << "match " << match << " missing from " << response.body;
        return -1;
    };
    EXPECT_EQ(historyStatus(), 1); // nothing recorded yet: pending
    // The old fecha differs from the day of the match, so the row can only be tied to it by
    // cod_par. The two code lists differ: attendance 1 reads as status 2 in the history.
    const long long row =
        db.run("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, cod_par, fecha, cod_est_asi) "
               "VALUES (?, ?, ?, ?, '2020-01-01', 1) RETURNING id",
               {club(), std::to_string(sub9()), std::to_string(player), std::to_string(match)});
    EXPECT_EQ(historyStatus(), 2); // present: attended
    db.run("UPDATE attendance SET cod_est_asi = 3 WHERE id = ?", {std::to_string(row)});
    EXPECT_EQ(historyStatus(), 3); // excused
}

// ---- The state machine ----

TEST(LiveMatch, ScheduledLiveFinishedWithTheKickOffInUtc) {
    const long long match = freshMatch();
    const long long guardian = codUsuOf(demo::kGuardian);
    // A scheduled match can be neither finished nor given events: both answer 409 until it is
    // started.
    EXPECT_EQ(post("finalizar_partido.php", {{"codPar", match}}).status, 409);
    EXPECT_EQ(post("registrar_evento_vivo.php", event(match, "GOL", 0, 3, "Equipo Rival")).status,
              409);

    // Taken before the request, so that the kick-off can be held between two clock readings. The
    // moments are compared as text, which works because they share one format that runs from year
    // to second.
    const std::string before = demo::utcMomentInDays(0);
    const auto started = start(match, guardian);
    ASSERT_EQ(started.status, 200) << started.body;
    const std::string kickOff = started.json()["hora_inicio_real"];
    EXPECT_GE(kickOff, before);
    EXPECT_LE(kickOff, demo::utcMomentInDays(0));
    EXPECT_EQ(started.json()["estado_juego"], "EN_VIVO");

    // Starting again changes nothing: the same request (a retry) answers the
    // stored state, another chronicler is refused.
    const auto again = start(match, guardian);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.json()["hora_inicio_real"], kickOff);
    EXPECT_EQ(again.json()["ya_en_vivo"], true);
    EXPECT_EQ(again.json()["codUsuCronista"], guardian);
    // The match is already live with the guardian as chronicler, so naming someone else is a
    // conflict and not a retry.
    const auto other = start(match, codUsuOf(demo::kCoach));
    EXPECT_EQ(other.status, 409) << other.body;
    EXPECT_FALSE(other.json()["error"].get<std::string>().empty());

    const json live = liveMatch();
    ASSERT_TRUE(live.is_object()) << live;
    // The live answer must agree with what the start returned, including the kick-off and the
    // chronicler, and has an empty list before the first event.
    EXPECT_EQ(live["codPar"], match);
    EXPECT_EQ(live["hora_inicio_real"], kickOff);
    EXPECT_EQ(live["codUsuCronista"], guardian);
    EXPECT_EQ(live["nomRivalExt"], "Rival de Prueba");
    EXPECT_EQ(live["eventos"], json::array());

    // Sent by the guardian, who may finish the match because the start named them chronicler.
    const auto finished = post("finalizar_partido.php", {{"codPar", match}}, demo::kGuardian);
    ASSERT_EQ(finished.status, 200) << finished.body;
    EXPECT_EQ(finished.json()["estado_juego"], "FINALIZADO");
    // A finish repeated after a lost answer changes nothing.
    EXPECT_EQ(post("finalizar_partido.php", {{"codPar", match}}).status, 200);
    // Finishing is final: unlike a repeated start of a live match, a start after the end is
    // refused.
    const auto restart = start(match);
    EXPECT_EQ(restart.status, 409);
    EXPECT_FALSE(restart.json()["error"].get<std::string>().empty());
    EXPECT_EQ(post("registrar_evento_vivo.php", event(match, "GOL", 0, 80, "Equipo Rival")).status,
              409);
    EXPECT_EQ(
        ClubDatabase().text("SELECT estado FROM events WHERE cod_par = ?", {std::to_string(match)}),
        "FINALIZADO");
    // Null is expected only while no other match of Sub 9 is live, so a test that leaves one
    // running must not come before this one on the same database.
    EXPECT_TRUE(liveMatch().is_null());
}

TEST(LiveMatch, ARepeatedClientIdStoresTheEventOnce) {
    const long long match = freshMatch();
    ASSERT_EQ(start(match).status, 200);
    const long long player = sub9Players()[3];
    // Built once and sent three times, so the retries are identical to the first request down to
    // the client id.
    const json goal = event(match, "GOL", player, 12, "Jugador", "a1b2-0001");
    const auto first = post("registrar_evento_vivo.php", goal);
    ASSERT_EQ(first.status, 200) << first.body;
    const auto second = post("registrar_evento_vivo.php", goal);
    ASSERT_EQ(second.status, 200) << second.body;
    // The retry must answer with the event stored the first time, not with a new one that looks
    // alike.
    EXPECT_EQ(second.json()["evento"], first.json()["evento"]);
    EXPECT_EQ(storedEvents(match), 1);
    // The score after the retry is still 1: the repeated goal was not counted again.
    EXPECT_EQ(second.json()["marcadorLocal"], 1);

    // The same id for another event is a client's fault, never a silent merge.
    const auto clash = post("registrar_evento_vivo.php",
                            event(match, "FALTA", player, 13, "Jugador", "a1b2-0001"));
    EXPECT_EQ(clash.status, 409) << clash.body;
    EXPECT_EQ(storedEvents(match), 1);

    // A retry after the match finished still answers the stored event.
    ASSERT_EQ(post("finalizar_partido.php", {{"codPar", match}}).status, 200);
    // A new event would get 409 on a finished match. The client id must therefore be looked up
    // before the state of the match is judged, or a device that lost the first answer could never
    // confirm its goal.
    EXPECT_EQ(post("registrar_evento_vivo.php", goal).status, 200);
    EXPECT_EQ(storedEvents(match), 1);
}

TEST(LiveMatch, TheScoreComesFromTheStoredEvents) {
    const long long match = freshMatch();
    ASSERT_EQ(start(match).status, 200);
    const auto players = sub9Players();
    // The club scores with the goal of players[1] and the penalty marked (GOL); the saved and the
    // missed one add nothing, which makes 2. The rival, code 0, has one goal and one scored
    // penalty, also 2. Goldman (FALLO) holds the letters of a goal in the name, so the result in
    // brackets has to decide.
    const std::vector<json> events{
        event(match, "GOL", players[1], 5, "Uno"),
        event(match, "PENAL", players[2], 9, "Dos (GOL)"),
        event(match, "PENAL", players[3], 20, "Tres (ATAJADA)"),
        event(match, "PENAL", players[4], 21, "Goldman (FALLO)"),
        event(match, "GOL", 0, 33, "Equipo Rival"),
        event(match, "TARJETA_AMARILLA", players[5], 40, "Cinco"),
        event(match, "PENAL", 0, 41, "Equipo Rival (GOL)"),
    };
    for (const auto& body : events) {
        const auto response = post("registrar_evento_vivo.php", body);
        ASSERT_EQ(response.status, 200) << response.body;
    }
    const json live = liveMatch(demo::kManager);
    EXPECT_EQ(live["marcadorLocal"], 2);
    EXPECT_EQ(live["marcadorVis"], 2);
    ASSERT_EQ(live["eventos"].size(), events.size());
    // Newest first, the rival's events with code 0.
    EXPECT_EQ(live["eventos"][0]["tipo"], "PENAL");
    EXPECT_EQ(live["eventos"][0]["codUsu"], 0);
    // With seven events, newest first, index 6 is the one recorded first, at minute 5.
    EXPECT_EQ(live["eventos"][6]["minuto"], 5);
    // The score the body might carry is not read.
    json forged = event(match, "FALTA", players[6], 50, "Seis");
    forged["marcadorLocal"] = 9;
    ASSERT_EQ(post("registrar_evento_vivo.php", forged).status, 200);
    // A foul scores nothing and the 9 in the body is ignored, so the score stays at 2.
    EXPECT_EQ(liveMatch()["marcadorLocal"], 2);
}

TEST(LiveMatch, TheStartingElevenIsRegisteredOnce) {
    const long long match = freshMatch();
    ASSERT_EQ(start(match).status, 200);
    const auto players = sub9Players();
    // The server sets no limit of one starter per match: each of the ten players is accepted once.
    for (const long long player : players) {
        ASSERT_EQ(post("registrar_evento_vivo.php",
                       event(match, "TITULAR", player, 0, "Arranca de Titular"))
                      .status,
                  200);
    }
    // Neither request carries a client id, so this is no retry. The second entry for the same
    // player is refused because that player is already registered as a starter.
    const auto twice = post("registrar_evento_vivo.php",
                            event(match, "TITULAR", players[0], 0, "Arranca de Titular"));
    EXPECT_EQ(twice.status, 409) << twice.body;
    // size() is unsigned and the stored count is signed, hence the conversion before comparing.
    EXPECT_EQ(storedEvents(match), std::int64_t(players.size()));
}

// ---- Who may record ----

struct RecorderRow {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores but
    // no spaces.
    const char* name;
    DemoLogin as;
    bool delegatedToGuardian; // the match was started with demo::kGuardian as chronicler
    // Expected both for recording an event and for finishing the match, since the same people may
    // do both.
    int status;
};

// Adds nothing to the base class; it gives the table of cases a suite name and its row type.
class WhoMayRecord : public ::testing::TestWithParam<RecorderRow> {};

TEST_P(WhoMayRecord, EventsOfALiveMatch) {
    const auto& row = GetParam();
    const long long match = freshMatch();
    // The coach starts the match in each row, so a refusal that follows concerns the recorder and
    // not the start.
    ASSERT_EQ(start(match, row.delegatedToGuardian ? codUsuOf(demo::kGuardian) : 0).status, 200);
    const auto response =
        post("registrar_evento_vivo.php", event(match, "GOL", 0, 7, "Equipo Rival"), row.as);
    EXPECT_EQ(response.status, row.status) << response.body;
    // A refused recorder must leave no trace: the status alone would not show an event stored
    // before the check.
    EXPECT_EQ(storedEvents(match), row.status == 200 ? 1 : 0);
    // Tried by the same user. Rows with status 200 end their match here, while refused rows leave
    // theirs live.
    const auto finish = post("finalizar_partido.php", {{"codPar", match}}, row.as);
    EXPECT_EQ(finish.status, row.status) << finish.body;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WhoMayRecord, ::testing::Values(
    RecorderRow{"coach_of_the_category", demo::kCoach, false, 200},
    RecorderRow{"manager", demo::kManager, false, 200},
    RecorderRow{"chronicler_guardian", demo::kGuardian, true, 200},
    RecorderRow{"guardian_not_named", demo::kGuardian, false, 403},
    RecorderRow{"another_guardian", kOtherGuardian, true, 403},
    RecorderRow{"coach_of_another_category", kOtherCoach, false, 403},
    RecorderRow{"player", demo::kPlayer, true, 403}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LiveMatch, OnlyTheCategorysStaffStartsAndNamesAChroniclerOfTheCategory) {
    const long long match = freshMatch();
    EXPECT_EQ(start(match, 0, kOtherCoach).status, 403);
    // A guardian may record when named, but cannot start the match and so cannot appoint
    // themselves.
    EXPECT_EQ(start(match, codUsuOf(demo::kGuardian), demo::kGuardian).status, 403);
    // A user outside the category cannot be named chronicler.
    EXPECT_EQ(start(match, codUsuOf(kOtherCoach)).status, 400);
    // The match belongs to Sub 9, so any other category code contradicts it; the start must
    // compare the two and not trust the body.
    json wrongCategory = startBody(match, 0);
    wrongCategory["codCategoria"] = sub9() + 1;
    EXPECT_EQ(post("iniciar_partido.php", wrongCategory).status, 400);
    // After four refused starts the match must still be waiting for its first one.
    EXPECT_EQ(
        ClubDatabase().text("SELECT estado FROM events WHERE cod_par = ?", {std::to_string(match)}),
        "PROGRAMADO");
}

// ---- What the families read ----

long long noticesOf(long long match, const std::string& kind) {
    // Counts by match and kind, so notices of other tests on the shared database do not disturb
    // the result.
    return ClubDatabase().number("SELECT COUNT(*) FROM family_notices WHERE cod_par = ? AND tipo = ?",
                                 {std::to_string(match), kind});
}

// Every stored event that families hear of makes one notice of its match,
// however often the recorder's device sends it, and the whistle makes one
// whatever the number of finish requests. An app that still sends those
// notices itself stores nothing more.
TEST(LiveMatchNotices, OneNoticePerStoredEventAndOneWhistle) {
    const long long match = freshMatch();
    const long long guardian = codUsuOf(demo::kGuardian);
    ASSERT_EQ(start(match, guardian).status, 200);
    EXPECT_EQ(noticesOf(match, "INICIO"), 1);
    // The start was made with a chronicler, and the message must announce that the match will be
    // transmitted. Looking for a part of the text leaves the rest free to change.
    EXPECT_NE(ClubDatabase()
                  .text("SELECT mensaje FROM family_notices WHERE cod_par = ? AND tipo = 'INICIO'",
                        {std::to_string(match)})
                  .find("transmitirá el partido hoy"),
              std::string::npos);
    // A second start, the same or refused, tells nobody again.
    ASSERT_EQ(start(match, guardian).status, 200);
    EXPECT_EQ(start(match, 0).status, 409);
    EXPECT_EQ(noticesOf(match, "INICIO"), 1);

    const auto players = sub9Players();
    const json goal = event(match, "GOL", players[1], 12, "Uno", "n-0001");
    // The same body with the same client id goes out three times; each attempt answers 200, yet
    // one notice is expected further down.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(post("registrar_evento_vivo.php", goal, demo::kGuardian).status, 200);
    }
    // A starter is stored as an event but tells the families nothing, so its notice count below is
    // 0.
    ASSERT_EQ(post("registrar_evento_vivo.php",
                   event(match, "TITULAR", players[2], 0, "Arranca de Titular", "n-0002"),
                   demo::kGuardian)
                  .status,
              200);
    // The player who leaves comes first and makes no notice yet; the one who enters, at the same
    // minute, completes the substitution.
    ASSERT_EQ(post("registrar_evento_vivo.php",
                   event(match, "SALIDA", players[3], 30, "Sustitución - Sale del campo", "n-0003"),
                   demo::kGuardian)
                  .status,
              200);
    ASSERT_EQ(post("registrar_evento_vivo.php",
                   event(match, "INGRESO", players[4], 30, "Sustitución - Entra al campo", "n-0004"),
                   demo::kGuardian)
                  .status,
              200);
    ASSERT_EQ(post("registrar_evento_vivo.php",
                   event(match, "PENAL", 0, 40, "Equipo Rival (ATAJADA)", "n-0005"), demo::kGuardian)
                  .status,
              200);
    EXPECT_EQ(noticesOf(match, "GOL"), 1);
    EXPECT_EQ(noticesOf(match, "TITULAR"), 0);
    EXPECT_EQ(noticesOf(match, "SALIDA"), 0);
    // Two stored events, SALIDA and INGRESO, give one notice of kind CAMBIO. That kind exists for
    // notices alone: as an event it is refused as unknown.
    EXPECT_EQ(noticesOf(match, "CAMBIO"), 1);
    EXPECT_EQ(noticesOf(match, "PENAL"), 1);
    ClubDatabase db;
    const std::string id = std::to_string(match);
    EXPECT_EQ(db.text("SELECT titulo FROM family_notices WHERE cod_par = ? AND tipo = 'GOL'", {id}),
              "⏱️ 12' - ¡GOL!");
    // The word in brackets chooses the title: ATAJADA at minute 40 becomes Penal Atajado, for the
    // rival as for the club.
    EXPECT_EQ(db.text("SELECT titulo FROM family_notices WHERE cod_par = ? AND tipo = 'PENAL'", {id}),
              "⏱️ 40' - Penal Atajado");
    const std::string change =
        db.text("SELECT mensaje FROM family_notices WHERE cod_par = ? AND tipo = 'CAMBIO'", {id});
    const auto nameOf = [&](long long code) {
        return db.text("SELECT nom_usu FROM users WHERE cod_usu = ?", {std::to_string(code)});
    };
    // The names come from the users table through the players' codes. The descriptions sent with
    // the two events do not appear in the message.
    EXPECT_EQ(change, "Entra: " + nameOf(players[4]) + " | Sale: " + nameOf(players[3]));
    // Each kind's title, after the minute.
    const std::vector<std::tuple<std::string, std::string, std::string>> kinds{
        {"PENAL", "Dos (GOL)", "¡Gol de Penal!"},
        {"PENAL", "Tres (FALLO)", "Penal Fallado"},
        {"TARJETA_AMARILLA", "Cuatro", "Tarjeta Amarilla"},
        {"TARJETA_ROJA", "Cinco", "Tarjeta Roja Directa"},
        {"LESION", "Seis", "Asistencia Médica"},
        {"FUERA_JUEGO", "Siete", "Fuera de Juego"},
        {"FALTA", "Ocho", "Falta Cometida"}};
    int minute = 50;
    for (const auto& [kind, description, title] : kinds) {
        // The minute is raised before use, so the seven events fall at minutes 51 to 57 and each
        // title can be checked with a minute of its own.
        ASSERT_EQ(post("registrar_evento_vivo.php",
                       event(match, kind, players[5], ++minute, description), demo::kGuardian)
                      .status,
                  200);
        // Searching by kind would be ambiguous, as this match already has several penalties; the
        // message equals the description and is found once.
        EXPECT_EQ(db.text("SELECT titulo FROM family_notices WHERE cod_par = ? AND mensaje = ?",
                          {id, description}),
                  "⏱️ " + std::to_string(minute) + "' - " + title);
    }

    // The notice an older app still sends after its event is not stored again.
    const auto old = post("enviar_notificacion.php",
                          {{"titulo", "⏱️ 12' - ¡GOL!"},
                           {"mensaje", "Uno"},
                           {"codCategoria", sub9()},
                           {"codequ", std::stoll(club())},
                           {"codUsuEmisor", guardian},
                           {"tipoEvento", "GOL"}},
                          demo::kGuardian);
    ASSERT_EQ(old.status, 200) << old.body;
    EXPECT_EQ(old.json()["ok"], true);
    // A notice from an app would be stored without a match, hence cod_par IS NULL. The doubled
    // quote is SQL's way of writing one apostrophe inside a string.
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM family_notices WHERE titulo = '⏱️ 12'' - ¡GOL!' "
                        "AND cod_par IS NULL AND created_by = ?",
                        {std::to_string(guardian)}),
              0);

    // The guardian, the coach and the guardian again finish the same match; the repeated requests
    // succeed but must not blow the whistle twice.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(post("finalizar_partido.php", {{"codPar", match}}, attempt == 1 ? demo::kCoach
                                                                                   : demo::kGuardian)
                      .status,
                  200);
    }
    EXPECT_EQ(noticesOf(match, "FINALIZADO"), 1);

    // The guardian's list says which match each notice is about.
    const auto list = post("obtener_notificaciones.php", {{"codCategoria", 0}}, demo::kGuardian);
    ASSERT_EQ(list.status, 200) << list.body;
    bool sawWhistle = false;
    const json notices = list.json()["notificaciones"];
    for (const auto& notice : notices) {
        // The list may hold notices of other matches too, so both the kind and the match code have
        // to fit.
        if (notice["tipo"] == "FINALIZADO" && notice["codPar"] == match) {
            sawWhistle = true;
        }
    }
    EXPECT_TRUE(sawWhistle) << list.body;
}

// The live screen follows the match it knows to its end: named, a finished
// match answers its final state; unnamed, the category has no live match.
TEST(LiveMatch, TheFollowedMatchAnswersItsWhistle) {
    const long long match = freshMatch();
    ASSERT_EQ(start(match).status, 200);
    ASSERT_EQ(post("registrar_evento_vivo.php", event(match, "GOL", sub9Players()[0], 3, "Uno"))
                  .status,
              200);
    ASSERT_EQ(post("finalizar_partido.php", {{"codPar", match}}).status, 200);
    const json unnamed = liveMatch();
    // Another test may have left a match of Sub 9 live on the shared database. Null or a different
    // match are therefore both right answers; the finished one is not.
    EXPECT_TRUE(unnamed.is_null() || unnamed["codPar"] != match) << unnamed;
    // Naming the match with codPar is what brings back its final state after the whistle.
    const auto followed = post("get_partido_envivo.php",
                               {{"codCategoria", sub9()}, {"codPar", match}}, demo::kGuardian);
    ASSERT_EQ(followed.status, 200) << followed.body;
    const json partido = followed.json()["partido"];
    EXPECT_EQ(partido["estado_juego"], "FINALIZADO");
    EXPECT_EQ(partido["marcadorLocal"], 1);
    EXPECT_TRUE(partido["hora_fin_real"].is_string()) << partido;
    // Both times are text in the same format, so comparing them as strings compares the moments.
    // Equal values are allowed, as this match lasts less than a second or so.
    EXPECT_GE(partido["hora_fin_real"].get<std::string>(),
              partido["hora_inicio_real"].get<std::string>());
    // A match of another category, or one not started, is not followed.
    const auto notFollowed = [](const demo::HttpResponse& response, long long code) {
        const json partido = response.json()["partido"];
        return partido.is_null() || partido["codPar"] != code;
    };
    EXPECT_TRUE(notFollowed(post("get_partido_envivo.php",
                                 {{"codCategoria", sub9() + 1}, {"codPar", match}}, demo::kManager),
                            match));
    // Called up but never started, so naming it must not present it as a match to follow.
    const long long scheduled = freshMatch();
    EXPECT_TRUE(notFollowed(
        post("get_partido_envivo.php", {{"codCategoria", sub9()}, {"codPar", scheduled}}),
        scheduled));
}

// ---- Who reads the call-up of a match ----

struct ReaderRow {
    const char* name;
    DemoLogin as;
    // Has an effect only for matches of Sub 9, because the match of the other category is never
    // started.
    bool delegatedToGuardian;
    bool otherCategory; // the match is of a category the caller's family is not in
    int status;
};

class WhoReadsTheCallUp : public ::testing::TestWithParam<ReaderRow> {};

// A match of a category of its own, with nobody's family in it.
long long otherCategoryMatch() {
    // Creates a new category on each call and a match in it. Nobody is called up and no family
    // belongs to it, so a guardian or player of Sub 9 has no claim to read it.
    ClubDatabase db;
    const std::string category = std::to_string(db.run(
        "INSERT INTO categories (cod_equ, nom_cat) VALUES (?, 'Sub 99') RETURNING cod_cat",
        {club()}));
    return db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, fec_par) "
                  "VALUES (?, ?, 'PARTIDO', 'Otro Rival', ?) RETURNING cod_par",
                  {club(), category, demo::utcMomentInDays(0)});
}

TEST_P(WhoReadsTheCallUp, OfALiveMatch) {
    const auto& row = GetParam();
    const long long match = row.otherCategory ? otherCategoryMatch() : freshMatch();
    const auto players = sub9Players();
    // The match of the other category stays scheduled: it has no called-up players to mark, and
    // its rows expect a refusal anyway.
    if (!row.otherCategory) {
        json body = startBody(match, row.delegatedToGuardian ? codUsuOf(demo::kGuardian) : 0);
        // Two of the ten are marked present, and they are not neighbours in the list, so flags
        // moved to the wrong row would be noticed.
        body["presentes"] = {players[0], players[2]};
        ASSERT_EQ(post("iniciar_partido.php", body).status, 200);
    }
    const auto response = post("obtener_convocados.php", {{"codPar", match}}, row.as);
    ASSERT_EQ(response.status, row.status) << response.body;
    // A refused reader gets no list, so there is nothing more to check.
    if (row.status != 200) {
        return;
    }
    const json rows = response.json()["data"];
    // The whole call-up is listed, with absent players flagged and not left out.
    ASSERT_EQ(rows.size(), players.size());
    std::set<long long> present;
    for (const auto& player : rows) {
        EXPECT_TRUE(player["fotUsu"].is_string()) << player;
        if (player["presente"].get<bool>()) {
            present.insert(player["codUsu"].get<long long>());
        }
    }
    // Compares the full set, so a player wrongly marked present fails as surely as a missing one.
    EXPECT_EQ(present, (std::set<long long>{players[0], players[2]}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WhoReadsTheCallUp, ::testing::Values(
    ReaderRow{"coach", demo::kCoach, false, false, 200},
    ReaderRow{"manager", demo::kManager, false, false, 200},
    ReaderRow{"chronicler_guardian", demo::kGuardian, true, false, 200},
    ReaderRow{"guardian_of_the_category", kOtherGuardian, true, false, 200},
    ReaderRow{"player_of_the_category", demo::kPlayer, false, false, 200},
    ReaderRow{"guardian_of_another_category", demo::kGuardian, false, true, 403},
    ReaderRow{"player_of_another_category", demo::kPlayer, false, true, 403}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LiveMatch, PresentPlayersMustBeCalledUp) {
    const long long match = freshMatch();
    json body = startBody(match, 0);
    // Depends on how the demo's user codes are laid out: ten past this player's code must fall
    // outside the ten who were called up.
    body["presentes"] = {codUsuOf(demo::kPlayer) + 10};
    EXPECT_EQ(post("iniciar_partido.php", body).status, 400);
    // Text in place of a list of codes is a bad request too, and must not pass as a start with
    // nobody present.
    body["presentes"] = "todos";
    EXPECT_EQ(post("iniciar_partido.php", body).status, 400);
    EXPECT_EQ(
        ClubDatabase().text("SELECT estado FROM events WHERE cod_par = ?", {std::to_string(match)}),
        "PROGRAMADO");
    // A refused start must tell the families nothing; the notice belongs to a start that took
    // place.
    EXPECT_EQ(noticesOf(match, "INICIO"), 0);
}

// ---- Bad events ----

struct BadEventRow {
    // Shown as the case name in the test report, so it is limited to letters, digits and
    // underscores.
    const char* name;
    // The fields to overwrite in an otherwise valid goal, so that each row is wrong, or at its
    // limit, in one respect.
    json change;
    int status;
};

class BadEvent : public ::testing::TestWithParam<BadEventRow> {};

TEST_P(BadEvent, IsRefusedAndNothingIsStored) {
    // Made once, when the first case runs, and shared by the later ones. It stays live throughout,
    // so a refusal here is about the event's content and not the state of the match.
    static const long long match = [] {
        const long long made = freshMatch();
        start(made);
        return made;
    }();
    json body = event(match, "GOL", sub9Players()[0], 10, "Jugador");
    // Overlays the row's fields on the valid body. A null value sets the key to null and does not
    // remove it, which is how the missing description is sent.
    for (const auto& [key, value] : GetParam().change.items()) {
        body[key] = value;
    }
    // The rows are built before the tests run, when no user code can be asked for yet. The marker
    // text is replaced here by a real code.
    if (body["codUsu"] == "{notCalledUp}") {
        body["codUsu"] = codUsuOf(demo::kPlayer) + 10; // a player of another category
    }
    // Accepted cases add to the shared match, so the count is taken anew before each request.
    const long long before = storedEvents(match);
    const auto response = post("registrar_evento_vivo.php", body);
    EXPECT_EQ(response.status, GetParam().status) << response.body;
    // One more event for an accepted row and none for a refused one. The limits are tried from
    // both sides: minute 200 and a description of 200 characters are stored, 201 of either is not.
    EXPECT_EQ(storedEvents(match), before + (GetParam().status == 200 ? 1 : 0));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BadEvent, ::testing::Values(
    BadEventRow{"unknown_kind", {{"tipo", "CAMBIO"}}, 400},
    BadEventRow{"minute_below_zero", {{"minuto", -1}}, 400},
    BadEventRow{"minute_past_200", {{"minuto", 201}}, 400},
    BadEventRow{"minute_200", {{"minuto", 200}}, 200},
    BadEventRow{"minute_as_text", {{"minuto", "10"}}, 400},
    BadEventRow{"player_not_called_up", {{"codUsu", "{notCalledUp}"}}, 400},
    BadEventRow{"rival_code_zero", {{"codUsu", 0}, {"descripcion", "Equipo Rival"}}, 200},
    BadEventRow{"description_of_200", {{"descripcion", std::string(200, 'a')}}, 200},
    BadEventRow{"description_of_201", {{"descripcion", std::string(201, 'a')}}, 400},
    BadEventRow{"description_missing", {{"descripcion", nullptr}}, 400},
    BadEventRow{"empty_client_id", {{"idCliente", ""}}, 400},
    BadEventRow{"client_id_too_long", {{"idCliente", std::string(65, 'x')}}, 400}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
