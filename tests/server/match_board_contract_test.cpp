// The club's live matches as the board and the dashboards read them, the
// family's own live match, a finished match's summary with minutes played
// and its chronicle, and a category's season minutes.
#include "club_database.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Taken from the manager's logged-in user rather than written as a number, so the tests do not
// depend on the code the seed assigns.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

long long codUsuOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].get<long long>();
}

// The database helper takes its parameters as strings, so codes pass through here first.
std::string text(long long value) {
    return std::to_string(value);
}

// Leaves the status unchecked, which lets the refusal rows use it; calls that must succeed go
// through okAnswer.
demo::HttpResponse post(const std::string& endpoint, const json& body, const DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// Checks both the HTTP status and the `ok` field. The checks do not stop the test, so the body is
// returned even after a mismatch and the caller's own checks then fail as well.
json okAnswer(const std::string& endpoint, const json& body, const DemoLogin& as) {
    const auto response = post(endpoint, body, as);
    EXPECT_EQ(response.status, 200) << endpoint << " " << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    return response.json();
}

json clubLive(const DemoLogin& as) {
    return okAnswer("get_partidos_activos_club.php", {{"codEqu", demoClub()}}, as)["partidos"];
}

// Returns the whole answer, not just the match, because the tests also read the flags beside it.
// This endpoint spells its key `codequ`, unlike the board's `codEqu`.
json familyLive(const DemoLogin& as) {
    return okAnswer("get_partido_acudiente.php", {{"codequ", demoClub()}, {"codUsu", codUsuOf(as)}},
                    as);
}

// The category of the guardian's first child, and its demo match.
long long childCategory() {
    // The lowest category code wins when there are several children or categories, so every call
    // in these tests gets the same one.
    return ClubDatabase().number(
        "SELECT cp.cod_cat FROM guardians g JOIN category_players cp ON cp.cod_usu = g.cod_jugador "
        "WHERE g.cod_acudiente = ? ORDER BY cp.cod_cat LIMIT 1",
        {text(codUsuOf(demo::kGuardian))});
}

long long demoMatchOf(long long category) {
    // Ordered by code, so a match added to the category later with a higher code does not take the
    // demo match's place.
    return ClubDatabase().number("SELECT cod_par FROM events WHERE cod_cat = ? ORDER BY cod_par",
                                 {text(category)});
}

// Walks one match through its states by writing to the database directly and reading back through
// the endpoints: nothing live, live, live with the guardian as chronicler, and scheduled again.
// The server is shared with the other tests, so the last update has to undo the live state.
TEST(LiveMatches, TheBoardTheFamilyAndTheChronicler) {
    EXPECT_EQ(clubLive(demo::kCoach), json::array());
    json none = familyLive(demo::kGuardian);
    // The answer carries the flag under two spellings, and both must agree here and again once the
    // match is live.
    EXPECT_EQ(none["partido_activos"], false);
    EXPECT_EQ(none["partido_activo"], false);
    EXPECT_EQ(none["soy_cronista"], false);

    const long long category = childCategory();
    // Everything below works on this category's match, so without one the test stops here.
    ASSERT_GT(category, 0);
    const long long match = demoMatchOf(category);
    ClubDatabase db;
    // The score of 2 to 1 set here is what the board must report below.
    db.run("UPDATE events SET estado = 'EN_VIVO', marcador_local = 2, marcador_vis = 1, "
           "hora_inicio_real = '2026-01-01 10:00:00' WHERE cod_par = ?",
           {text(match)});
    // Another club's live match stays with that club.
    db.run("UPDATE events SET estado = 'EN_VIVO' WHERE cod_par = ?",
           {text(demo::otherClub().match)});

    // Coach, guardian and player must all see the same board.
    for (const DemoLogin& as : {demo::kCoach, demo::kGuardian, demo::kPlayer}) {
        const json live = clubLive(as);
        // Stops before live[0] is read from an empty list. The size of exactly 1 also proves that
        // the other club's live match was left out.
        ASSERT_EQ(live.size(), 1u) << as.email;
        EXPECT_EQ(live[0]["codPar"], match);
        EXPECT_EQ(live[0]["codCategoria"], category);
        EXPECT_EQ(live[0]["marcadorLocal"], 2);
        EXPECT_EQ(live[0]["marcadorVis"], 1);
        EXPECT_EQ(live[0]["nomEqu"], "Club Deportivo Fulvane");
        EXPECT_EQ(live[0]["nomCancha"], "Cancha Principal");
        EXPECT_TRUE(live[0]["nomCategoria"].is_string());
        EXPECT_TRUE(live[0]["nomRivalExt"].is_string());
    }
    // The board's body names the club twice.
    EXPECT_EQ(okAnswer("get_partidos_activos_club.php",
                       {{"codEqu", demoClub()}, {"codequ", demoClub()}},
                       demo::kGuardian)["partidos"]
                  .size(),
              1u);

    json family = familyLive(demo::kGuardian);
    EXPECT_EQ(family["partido_activos"], true);
    EXPECT_EQ(family["partido_activo"], true);
    EXPECT_EQ(family["partido"]["codCategoria"], category);
    // The match is live but has no chronicler yet, so being family alone does not set the flag.
    EXPECT_EQ(family["soy_cronista"], false);

    // Only the chronicler changes between the two family answers, so the flag can only follow from
    // that column.
    db.run("UPDATE events SET cod_usu_cronista = ? WHERE cod_par = ?",
           {text(codUsuOf(demo::kGuardian)), text(match)});
    family = familyLive(demo::kGuardian);
    EXPECT_EQ(family["soy_cronista"], true);
    EXPECT_EQ(family["partido"]["codUsuCronista"], codUsuOf(demo::kGuardian));

    // Takes both clubs' matches out of play and clears the chronicler. The test of a match not yet
    // finished reads this same demo match and relies on its state.
    db.run("UPDATE events SET estado = 'PROGRAMADO', cod_usu_cronista = NULL WHERE cod_par IN "
           "(?, ?)",
           {text(match), text(demo::otherClub().match)});
    EXPECT_EQ(clubLive(demo::kCoach), json::array());
}

// `status` is the expected HTTP status; `name` only labels a failure.
struct Refusal {
    const char* name;
    const char* endpoint;
    json body;
    DemoLogin as;
    int status;
};

// The rows tell three refusals apart. 403 is for a club, family or role the account may not ask
// for. 404 is for a match or category of another club, the same answer as for a code that does not
// exist. 400 is for values that are malformed or out of range, such as the text "uno" or the year
// 12.
TEST(LiveMatches, RefusedForOthers) {
    const Refusal rows[] = {
        {"another_family",
         "get_partido_acudiente.php",
         {{"codequ", demoClub()}, {"codUsu", codUsuOf(demo::kPlayer)}},
         demo::kGuardian,
         403},
        {"coach_asks_as_family",
         "get_partido_acudiente.php",
         {{"codequ", demoClub()}, {"codUsu", codUsuOf(demo::kCoach)}},
         demo::kCoach,
         403},
        {"another_club_board",
         "get_partidos_activos_club.php",
         {{"codEqu", demo::otherClub().club}},
         demo::kGuardian,
         403},
        {"another_club_family",
         "get_partido_acudiente.php",
         {{"codequ", demo::otherClub().club}, {"codUsu", codUsuOf(demo::kGuardian)}},
         demo::kGuardian,
         403},
        {"another_clubs_summary",
         "get_resumen_partido.php",
         {{"codPar", demo::otherClub().match}},
         demo::kGuardian,
         404},
        {"unknown_summary", "get_resumen_partido.php", {{"codPar", 99999999}}, demo::kCoach, 404},
        {"summary_code_text", "get_resumen_partido.php", {{"codPar", "uno"}}, demo::kCoach, 400},
        {"season_by_guardian",
         "get_minutos_temporada.php",
         {{"codCat", childCategory()}},
         demo::kGuardian,
         403},
        {"season_other_club",
         "get_minutos_temporada.php",
         {{"codCat", demo::otherClub().category}},
         demo::kCoach,
         404},
        {"season_bad_year",
         "get_minutos_temporada.php",
         {{"codCat", childCategory()}, {"anio", 12}},
         demo::kCoach,
         400},
    };
    // A refusal must still be JSON with `ok` false, not just an error status.
    for (const auto& row : rows) {
        const auto response = post(row.endpoint, row.body, row.as);
        EXPECT_EQ(response.status, row.status) << row.name << " " << response.body;
        EXPECT_EQ(response.json()["ok"], false) << row.name;
    }
}

// A finished match of `category` in 2025: four players, a substitution at
// 30, a red card at 50, three goals (one of the rival), 60 minutes played.
struct FinishedMatch {
    long long codPar;
    // Five players in ascending code order, all called up. The first scores twice, the second is
    // replaced by the fourth, the third is sent off, and the fifth never enters.
    std::vector<long long> players;
};

// Writes the match, its call-ups and its event log straight into the database and returns the
// codes, so that a test can tell which player should have which minutes.
FinishedMatch finishedMatch(long long category) {
    ClubDatabase db;
    FinishedMatch made{};
    // The start and end times lie one hour apart, which gives the 60 minutes, and the 2 to 1 score
    // agrees with the goals in the log below. The RETURNING clause supplies the new match's code.
    made.codPar =
        db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, fec_par, estado, "
               "marcador_local, marcador_vis, hora_inicio_real, hora_fin_real) "
               "VALUES (?, ?, 'PARTIDO', 'Real Itagüí', '2025-05-10 10:00:00', 'FINALIZADO', 2, 1, "
               "'2025-05-10 10:00:00', '2025-05-10 11:00:00') RETURNING cod_par",
               {text(demoClub()), text(category)});
    // Each round takes the next player by code, so the five are different people; the category
    // must have at least five.
    for (int i = 0; i < 5; ++i) {
        made.players.push_back(db.number("SELECT cod_usu FROM category_players WHERE cod_cat = ? "
                                         "ORDER BY cod_usu LIMIT 1 OFFSET " +
                                             std::to_string(i),
                                         {text(category)}));
        // For the fifth player the call-up is the only trace in this match, and the summary must
        // still list him with 0 minutes.
        db.run("INSERT INTO call_ups (cod_par, cod_usu) VALUES (?, ?)",
               {text(made.codPar), text(made.players.back())});
    }
    const auto& p = made.players;
    // Player code 0 marks the rival's goal, which belongs to no player of the club.
    const std::vector<std::tuple<const char*, int, long long, const char*>> log{
        {"TITULAR", 0, p[0], "Arranca de Titular"},
        {"TITULAR", 0, p[1], "Arranca de Titular"},
        {"TITULAR", 0, p[2], "Arranca de Titular"},
        {"GOL", 12, p[0], "gol"},
        {"SALIDA", 30, p[1], "Sustitución - Sale del campo"},
        {"INGRESO", 30, p[3], "Sustitución - Entra al campo"},
        {"GOL", 41, 0, "Rival"},
        {"TARJETA_ROJA", 50, p[2], "roja"},
        {"GOL", 55, p[0], "gol"},
    };
    for (const auto& [tipo, minuto, codUsu, descripcion] : log) {
        // The rival's goal is stored without a `cod_usu`; the summary is later expected to report
        // it as 0.
        if (codUsu == 0) {
            db.run("INSERT INTO match_events (cod_par, tipo, minuto, descripcion) "
                   "VALUES (?, ?, ?, ?)",
                   {text(made.codPar), tipo, std::to_string(minuto), descripcion});
        } else {
            db.run("INSERT INTO match_events (cod_par, tipo, minuto, cod_usu, descripcion) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {text(made.codPar), tipo, std::to_string(minuto), text(codUsu), descripcion});
        }
    }
    return made;
}

// Read from the database so that the expected sentences follow whatever names the seed gives.
std::string nameOf(long long codUsu) {
    return ClubDatabase().text("SELECT nom_usu FROM users WHERE cod_usu = ?", {text(codUsu)});
}

TEST(MatchSummary, TimelineMinutesAndChronicle) {
    const long long category = childCategory();
    const FinishedMatch match = finishedMatch(category);
    const json partido =
        okAnswer("get_resumen_partido.php", {{"codPar", match.codPar}}, demo::kGuardian)["partido"];
    EXPECT_EQ(partido["marcadorLocal"], 2);
    EXPECT_EQ(partido["marcadorVis"], 1);
    EXPECT_EQ(partido["nomRivalExt"], "Real Itagüí");
    // Comes from the start and end times; the last event is only at minute 55.
    EXPECT_EQ(partido["duracion"], 60);
    // Guards the fixed indexes below. In minute order, 0 is a starter, 6 the rival's goal at 41
    // and 8 the last goal at 55.
    ASSERT_EQ(partido["eventos"].size(), 9u);
    EXPECT_EQ(partido["eventos"][0]["tipo"], "TITULAR");
    EXPECT_EQ(partido["eventos"][8]["minuto"], 55);
    EXPECT_EQ(partido["eventos"][6]["codUsu"], 0);

    // Keyed by player, so the order of the rows does not matter, while the comparison below still
    // fails on a missing or additional player.
    std::map<long long, long long> minutes;
    for (const auto& row : partido["minutos_jugados"]) {
        minutes[row["codUsu"]] = row["minutos"];
        EXPECT_EQ(row["nomUsu"], nameOf(row["codUsu"]));
    }
    const auto& p = match.players;
    // Starters count from 0 and those still on the field count to 60: p[0] plays 60, p[1] leaves
    // at 30, p[2] is sent off at 50, and p[3] enters at 30 and plays 60 - 30 = 30.
    EXPECT_EQ(minutes, (std::map<long long, long long>{
                           {p[0], 60}, {p[1], 30}, {p[2], 50}, {p[3], 30}, {p[4], 0}}));

    // Only fragments of the chronicle are searched for, so the text around them may change freely.
    const std::string chronicle = partido["cronica"];
    EXPECT_NE(chronicle.find("Victoria de Club Deportivo Fulvane por 2 a 1 ante Real Itagüí."),
              std::string::npos)
        << chronicle;
    EXPECT_NE(chronicle.find("Figura: " + nameOf(p[0]) + ", con 2 goles."), std::string::npos)
        << chronicle;
    // The exit and the entry are two separate log entries of minute 30, which the chronicle must
    // join into one sentence.
    EXPECT_NE(chronicle.find("30' entra " + nameOf(p[3]) + " por " + nameOf(p[1])),
              std::string::npos)
        << chronicle;

    // The season table: least played first, shares of the 60 minutes.
    const json season =
        okAnswer("get_minutos_temporada.php", {{"codCat", category}, {"anio", 2025}}, demo::kCoach);
    // Holds only while this is the category's one finished match of 2025; a second call of
    // finishedMatch for the same category would change both totals.
    EXPECT_EQ(season["partidos"], 1);
    EXPECT_EQ(season["minutosPosibles"], 60);
    const json& table = season["jugadores"];
    // At least five, because the table may also list players of the category who were not in this
    // match.
    ASSERT_GE(table.size(), 5u);
    // Lower than any possible minutes, so the first row passes and each later row is compared with
    // the one before it.
    long long previous = -1;
    for (const auto& row : table) {
        EXPECT_GE(row["minutos"].get<long long>(), previous);
        previous = row["minutos"];
        // 30 of 60 possible minutes is 50 percent.
        if (row["codUsu"] == p[1]) {
            EXPECT_EQ(row["porcentaje"], 50.0);
            EXPECT_EQ(row["partidos"], 1);
        }
        // Being called up without playing does not count as a match played.
        if (row["codUsu"] == p[4]) {
            EXPECT_EQ(row["minutos"], 0);
            EXPECT_EQ(row["partidos"], 0);
        }
    }
    // With 60 minutes against 50 for the next of the five, p[0] must close an ascending table.
    EXPECT_EQ(table.back()["codUsu"], p[0]);
    // A year without matches still lists the players, with 0 minutes, instead of an empty table.
    EXPECT_EQ(okAnswer("get_minutos_temporada.php", {{"codCat", category}, {"anio", 2024}},
                       demo::kManager)["jugadores"][0]["minutos"],
              0);
}

// The fields must be present but empty. Comparing with an empty array or string also fails on
// null, so a reader of the answer can rely on the types before the match ends.
TEST(MatchSummary, AMatchNotYetFinishedHasNoMinutesNorChronicle) {
    const long long match = demoMatchOf(childCategory());
    const json partido =
        okAnswer("get_resumen_partido.php", {{"codPar", match}}, demo::kPlayer)["partido"];
    EXPECT_EQ(partido["eventos"], json::array());
    EXPECT_EQ(partido["minutos_jugados"], json::array());
    EXPECT_EQ(partido["cronica"], "");
}

} // namespace
