// A player's own panel: the season's attendance, the progress taken from the
// live log and the call-ups, the honours by competition, and the medical
// file — sealed at rest, read by the family and the player's staff only,
// every staff read recorded for the guardians to see.
#include "club_database.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// acudiente01 is jugador01's guardian; jugador01 plays in Sub 9, which
// formador1 coaches and formador2 does not.
using fulvane::test::kOtherCoach;
using fulvane::test::kOtherGuardian;
using fulvane::test::kOtherPlayer;
using fulvane::test::kScheduler;

// dump() turns the numeric code into bare digits, ready for a query string or an SQL parameter.
std::string codeOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].dump();
}

// The player whose panel is under test. It is fetched by login, so the tests do not depend on the
// order in which the demo data was numbered.
std::string child() {
    return codeOf(demo::kPlayer);
}

// The query string is part of `endpoint` and is sent as written, so callers put in only values
// that need no escaping.
demo::HttpResponse get(const std::string& endpoint, const DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().get(endpoint, server.token(as));
}

// The body's codUsu names the player concerned, while the caller is known by the token alone.
demo::HttpResponse post(const std::string& endpoint, const json& body, const DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

// Checks the status and the flag, then hands the body back for further checks. Failures are
// recorded without stopping the test, as a function that returns a value cannot use ASSERT.
json okAnswer(const demo::HttpResponse& response) {
    EXPECT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true) << response.body;
    return answer;
}

// Season 2024 of jugador01, written straight to the database: four training
// days, and two finished matches he was called up to (a league match he
// started and left at 45', a friendly he watched from the bench), plus one
// match of 2023.
struct Season {
    std::string teammate;
};

// The rows are written once per process, on the first call. Tests that need them call this first,
// so they work alone or in any order; writing the rows twice would double the totals they compare.
const Season& season() {
    static const Season made = [] {
        ClubDatabase db;
        const std::string club = DemoServer::instance().user(demo::kManager)["codEqu"].dump();
        // The name alone could match a category of another club, so the club is part of the
        // search.
        const std::string sub9 = std::to_string(db.number(
            "SELECT cod_cat FROM categories WHERE nom_cat = 'Sub 9' AND cod_equ = ?", {club}));
        // The order makes the choice repeatable, and leaving out the child makes sure that the
        // averages compare two different players.
        const std::string teammate = std::to_string(db.number(
            "SELECT cod_usu FROM category_players WHERE cod_cat = ? AND cod_usu <> ? "
            "ORDER BY cod_usu LIMIT 1",
            {sub9, child()}));
        // State 1 is present, 2 absent and 3 excused, as the attendance test reads them back. Two,
        // one and one of them are spread over March and April so that monthly and yearly figures
        // differ.
        const struct {
            const char* fecha;
            const char* estado;
            const char* info;
        } days[] = {{"2024-03-05", "1", ""},
                    {"2024-03-12", "2", ""},
                    {"2024-03-19", "3", "Cita médica"},
                    {"2024-04-02", "1", ""}};
        for (const auto& day : days) {
            db.run("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, fecha, cod_est_asi, info) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {club, sub9, child(), day.fecha, day.estado, day.info});
        }
        const std::string league = std::to_string(
            db.run("INSERT INTO competitions (cod_equ, cod_cat, nom_com) "
                   "VALUES (?, ?, 'Liga Infantil 2024') RETURNING cod_com",
                   {club, sub9}));
        // Stores a finished league match with an hour between its real start and end. That hour
        // gives a player who was never taken off his 60 minutes.
        auto match = [&](const std::string& competition, const char* date, const char* local,
                         const char* rival) {
            const std::string start = std::string(date) + " 10:00:00";
            const std::string end = std::string(date) + " 11:00:00";
            const auto code = db.run(
                "INSERT INTO events (cod_equ, cod_cat, cod_com, tipo_evento, nom_rival_ext, "
                "fec_par, estado, marcador_local, marcador_vis, hora_inicio_real, "
                "hora_fin_real) VALUES (?, ?, ?, 'PARTIDO', 'Rival FC', ?, 'FINALIZADO', ?, ?, "
                "?, ?) RETURNING cod_par",
                {club, sub9, competition, start, local, rival, start, end});
            return std::to_string(code);
        };
        // A call-up alone gives no playing time; minutes need the log lines that `logged` writes.
        auto called = [&](const std::string& codPar, const std::string& player) {
            db.run("INSERT INTO call_ups (cod_par, cod_usu, presente) VALUES (?, ?, 1)",
                   {codPar, player});
        };
        // For lines that belong to a player. Minutes are passed as text like the other SQL
        // parameters.
        auto logged = [&](const std::string& codPar, const char* kind, const char* minute,
                          const std::string& player, const char* text) {
            db.run("INSERT INTO match_events (cod_par, tipo, minuto, cod_usu, descripcion) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {codPar, kind, minute, player, text});
        };
        const auto leagueMatch = match(league, "2024-05-04", "2", "1");
        called(leagueMatch, child());
        called(leagueMatch, teammate);
        // The child starts at 0 and leaves at 45, which makes 45 minutes. The teammate has a start
        // and no exit, so he is credited up to the final whistle, 60.
        logged(leagueMatch, "TITULAR", "0", child(), "");
        logged(leagueMatch, "TITULAR", "0", teammate, "");
        logged(leagueMatch, "GOL", "10", child(), "Gol");
        // Expected to count twice over: with the goal at 10' it brings "goles" to 2, and by itself
        // it makes "penales" 1.
        logged(leagueMatch, "PENAL", "30", child(), "Penal (GOL)");
        logged(leagueMatch, "TARJETA_AMARILLA", "40", child(), "");
        logged(leagueMatch, "SALIDA", "45", child(), "");
        // The rival's goal has no cod_usu, so it must not be added to any player's tally. `logged`
        // requires a player, hence the separate INSERT.
        db.run("INSERT INTO match_events (cod_par, tipo, minuto, descripcion) "
               "VALUES (?, 'GOL', 50, 'Gol del rival')",
               {leagueMatch});

        // Inserted without `match` because it has no competition and no score. The honours test
        // expects it among the friendlies, counted as a draw.
        const auto friendly = db.run(
            "INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, fec_par, estado, "
            "hora_inicio_real, hora_fin_real) VALUES (?, ?, 'PARTIDO', 'Amigos FC', "
            "'2024-06-01 09:00:00', 'FINALIZADO', '2024-06-01 09:00:00', '2024-06-01 10:00:00') "
            "RETURNING cod_par",
            {club, sub9});
        // The child is called up but gets no log line, so he has 0 minutes and no start, while the
        // teammate starts and plays the full hour.
        called(std::to_string(friendly), child());
        called(std::to_string(friendly), teammate);
        logged(std::to_string(friendly), "TITULAR", "0", teammate, "");

        // Same competition, earlier season: the 2024 progress must leave it out, while the
        // honours, which take no year, must include it.
        const auto older = match(league, "2023-09-09", "0", "3");
        called(older, child());
        return Season{teammate};
    }();
    return made;
}

// ---- Attendance ----

TEST(PlayerAttendance, MonthsAndSeasonWithExcusesThatDoNotCountAgainst) {
    season();
    const json answer =
        okAnswer(get("asistencia_jugador.php?codUsu=" + child() + "&anio=2024", demo::kGuardian));
    EXPECT_EQ(answer["anio"], 2024);
    // Excused days count in the total but not in the percentage: 2 present out of 2 + 1 gives
    // 66.7, whereas 2 out of 4 would give 50.
    EXPECT_EQ(answer["resumen"],
              (json{{"presente", 2}, {"ausente", 1}, {"excusado", 1}, {"total", 4},
                    {"porcentaje", 66.7}}));
    ASSERT_EQ(answer["meses"].size(), 2u) << answer.dump();
    const json& march = answer["meses"][0];
    EXPECT_EQ(march["mes"], "2024-03");
    // March has one day of each state, so 1 present out of 1 + 1 is 50.0. The excused day is again
    // left out of the divisor.
    EXPECT_EQ(march["porcentaje"], 50.0);
    ASSERT_EQ(march["dias"].size(), 3u);
    // Days come oldest first, so index 2 is the 19th, the one with the excuse.
    EXPECT_EQ(march["dias"][2]["estado"], 3);
    EXPECT_EQ(march["dias"][2]["excusa"], "Cita médica");
    EXPECT_EQ(march["dias"][2]["nomCat"], "Sub 9");
    EXPECT_EQ(answer["meses"][1]["porcentaje"], 100.0);

    // A year without records must still answer normally: no months, and a percentage of 0 where
    // there is nothing to divide by.
    const json empty = okAnswer(
        get("asistencia_jugador.php?codUsu=" + child() + "&anio=2019", demo::kGuardian));
    EXPECT_EQ(empty["resumen"]["total"], 0);
    EXPECT_EQ(empty["resumen"]["porcentaje"], 0.0);
    EXPECT_TRUE(empty["meses"].empty());
}

// ---- Progress and honours ----

TEST(PlayerProgress, TheSeasonFromTheLiveLogAndTheCallUps) {
    season();
    const json answer =
        okAnswer(get("progreso_jugador.php?codUsu=" + child() + "&anio=2024", demo::kPlayer));
    // The league match and the friendly. The call-up of 2023 falls outside the year asked for.
    EXPECT_EQ(answer["convocatorias"], 2);
    EXPECT_EQ(answer["titular"], 1);
    // 45 from the league match and 0 from the friendly.
    EXPECT_EQ(answer["minutos"], 45);
    // The goal and the scored penalty; the rival's goal is nobody's.
    EXPECT_EQ(answer["goles"], 2);
    EXPECT_EQ(answer["penales"], 1);
    EXPECT_EQ(answer["amarillas"], 1);
    EXPECT_EQ(answer["rojas"], 0);
    ASSERT_EQ(answer["partidos"].size(), 2u) << answer.dump();
    // Matches come in date order, so the league match of May precedes the friendly of June.
    const json& league = answer["partidos"][0];
    EXPECT_EQ(league["minutos"], 45);
    EXPECT_EQ(league["titular"], true);
    // He played 45 and his teammate the whole 60.
    EXPECT_EQ(league["promedioCategoria"], 52.5);
    const json& friendly = answer["partidos"][1];
    EXPECT_EQ(friendly["minutos"], 0);
    EXPECT_EQ(friendly["titular"], false);
    // The average leaves out players without minutes: the teammate's 60 alone gives 60.0, while
    // counting the child's 0 would give 30.
    EXPECT_EQ(friendly["promedioCategoria"], 60.0);
}

TEST(PlayerHonours, MatchesByCompetitionWithResultsAndHisGoals) {
    season();
    const json answer =
        okAnswer(get("palmares_jugador.php?codUsu=" + child(), demo::kGuardian));
    // No year is sent, so this covers all his matches; the total stays at 2 because his goals were
    // all logged in the 2024 league match.
    EXPECT_EQ(answer["goles"], 2);
    ASSERT_EQ(answer["competiciones"].size(), 2u) << answer.dump();
    const json& league = answer["competiciones"][0];
    EXPECT_EQ(league["nomCom"], "Liga Infantil 2024");
    // Results are seen from the club's side: 2 - 1 is the win and 0 - 3 the defeat.
    EXPECT_EQ(league["ganados"], 1);
    EXPECT_EQ(league["perdidos"], 1);
    EXPECT_EQ(league["goles"], 2);
    ASSERT_EQ(league["partidos"].size(), 2u);
    EXPECT_EQ(league["partidos"][0]["resultado"], "P"); // 2023: 0 - 3
    EXPECT_EQ(league["partidos"][1]["resultado"], "G"); // 2024: 2 - 1
    const json& friendlies = answer["competiciones"][1];
    // Matches without a competition are gathered under a null code and a fixed name, after the
    // real competition.
    EXPECT_TRUE(friendlies["codCom"].is_null());
    EXPECT_EQ(friendlies["nomCom"], "Amistosos");
    EXPECT_EQ(friendlies["empatados"], 1);
}

// ---- Medical file ----

json medicalFile(const std::string& player = child()) {
    // A complete and valid file. Tests post it first to start from known values, since the stored
    // file outlives each of them. The player can be replaced to aim the same content at somebody
    // else.
    return {{"codUsu", player},
            {"alergias", "Penicilina"},
            {"condiciones", "Asma leve"},
            {"medicamentos", "Inhalador antes de correr"},
            {"tipo_sangre", "O+"},
            {"eps", "Salud Total"},
            {"contacto_nombre", "Marta Pérez"},
            {"contacto_telefono", "+57 300 123 4567"},
            {"contacto_parentesco", "Madre"},
            {"notas", "Lleva el inhalador en la maleta."}};
}

TEST(MedicalFile, KeptByTheGuardianSealedAtRestAndEachStaffReadShownToHer) {
    ASSERT_EQ(post("ficha_medica.php", medicalFile(), demo::kGuardian).status, 200);

    // Read straight from the table, because the endpoint would return the file opened. Fragments
    // of two different fields are searched for, so sealing only one of them would not pass.
    const std::string stored = ClubDatabase().text(
        "SELECT sealed FROM medical_files WHERE cod_usu = ?", {child()});
    EXPECT_EQ(stored.find("Penicilina"), std::string::npos) << "stored in clear";
    EXPECT_EQ(stored.find("Marta"), std::string::npos) << "stored in clear";

    const json asCoach =
        okAnswer(get("ficha_medica.php?codUsu=" + child(), demo::kCoach));
    EXPECT_EQ(asCoach["ficha"]["alergias"], "Penicilina");
    EXPECT_EQ(asCoach["ficha"]["contacto_telefono"], "+57 300 123 4567");
    EXPECT_FALSE(asCoach.contains("lecturas")) << "the reads are the guardians' to see";
    // The manager reads after the coach, and the order matters: the check at the end expects the
    // manager first.
    okAnswer(get("ficha_medica.php?codUsu=" + child(), demo::kManager));
    // The player reads his own file, and that read is not a staff read.
    const json own = okAnswer(get("ficha_medica.php?codUsu=" + child(), demo::kPlayer));
    EXPECT_EQ(own["ficha"]["tipo_sangre"], "O+");
    EXPECT_FALSE(own.contains("lecturas"));

    // Only this answer is expected to carry the list of reads. The player's read came after the
    // manager's, so had it been recorded it would stand first and break the comparison.
    const json asGuardian =
        okAnswer(get("ficha_medica.php?codUsu=" + child(), demo::kGuardian));
    std::vector<std::string> readers;
    for (const auto& read : asGuardian["lecturas"]) {
        readers.push_back(read["nomUsu"].get<std::string>());
        EXPECT_FALSE(read["fecha"].get<std::string>().empty());
    }
    const std::vector<std::string> staff{
        DemoServer::instance().user(demo::kManager)["nomUsu"].get<std::string>(),
        DemoServer::instance().user(demo::kCoach)["nomUsu"].get<std::string>()};
    // Other tests may have left reads of their own, so only the two newest are compared and more
    // are allowed. The size check also protects the range taken from the vector.
    ASSERT_GE(readers.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(readers.begin(), readers.begin() + 2), staff)
        << "newest first: the manager read last";
}

TEST(MedicalFile, AKeyLeftOutKeepsItsValueAndAnEmptyTextClearsIt) {
    ASSERT_EQ(post("ficha_medica.php", medicalFile(), demo::kGuardian).status, 200);
    // Covers three cases in one body: an empty text clears "alergias", a padded one is stored
    // trimmed in "eps", and "condiciones", which is not sent, keeps its value.
    const json answer = okAnswer(post(
        "ficha_medica.php", {{"codUsu", child()}, {"alergias", ""}, {"eps", "  Sura  "}},
        demo::kGuardian));
    EXPECT_EQ(answer["ficha"]["alergias"], "");
    EXPECT_EQ(answer["ficha"]["eps"], "Sura");
    EXPECT_EQ(answer["ficha"]["condiciones"], "Asma leve");
}

TEST(MedicalFile, TheCoachSeesWhoToWatchOnMatchDay) {
    ASSERT_EQ(post("ficha_medica.php", medicalFile(), demo::kGuardian).status, 200);
    const std::string sub9 = ClubDatabase().text(
        "SELECT cod_cat FROM category_players WHERE cod_usu = ?", {child()});
    const json answer =
        okAnswer(get("fichas_medicas_categoria.php?codCat=" + sub9, demo::kCoach));
    // The answer lists bare numeric codes, so the child's text code is converted. The comparison
    // is exact: no other player of the category may appear.
    EXPECT_EQ(answer["jugadores"], json::array({std::stoll(child())}));
    // Neither a coach of another category nor the guardian of a listed player may read the
    // category's list.
    EXPECT_EQ(get("fichas_medicas_categoria.php?codCat=" + sub9, kOtherCoach).status, 403);
    EXPECT_EQ(get("fichas_medicas_categoria.php?codCat=" + sub9, demo::kGuardian).status, 403);
}

struct BadMedicalValue {
    const char* name;
    // Merged over a body that holds only the player's code, so apart from the keys given here the
    // request changes nothing.
    json change;
    // Compared whole with the answer's "error", so rewording a message on the server means
    // changing it here too.
    const char* message;
};

class RefusedMedicalFile : public ::testing::TestWithParam<BadMedicalValue> {};

TEST_P(RefusedMedicalFile, IsAnsweredWithItsReasonAndStoresNothing) {
    // A good file is stored first, so the last check has a known value to find, whatever ran
    // before.
    ASSERT_EQ(post("ficha_medica.php", medicalFile(), demo::kGuardian).status, 200);
    json body = {{"codUsu", child()}};
    body.update(GetParam().change);
    const auto response = post("ficha_medica.php", body, demo::kGuardian);
    EXPECT_EQ(response.status, 400) << response.body;
    EXPECT_EQ(response.json()["error"], GetParam().message);
    const json kept = okAnswer(get("ficha_medica.php?codUsu=" + child(), demo::kGuardian));
    // The blood type row tells most here: it also sends a valid "alergias" of "x", so finding the
    // old value proves that one bad key refuses the whole body and nothing is saved in part.
    EXPECT_EQ(kept["ficha"]["alergias"], "Penicilina");
}

// The allergies text has 1001 characters, one more than the limit its message states. The last two
// rows send a number and a list, which must be refused and not converted to text.
const BadMedicalValue kBadMedicalValues[] = {
    {"BloodTypeUnknown", {{"tipo_sangre", "Z+"}, {"alergias", "x"}},
     "El tipo de sangre debe ser A+, A-, B+, B-, AB+, AB-, O+ u O-."},
    {"PhoneWithLetters", {{"contacto_telefono", "trescientos"}},
     "El teléfono del contacto no es válido."},
    {"PhoneTooShort", {{"contacto_telefono", "123"}}, "El teléfono del contacto no es válido."},
    {"AllergiesTooLong", {{"alergias", std::string(1001, 'a')}},
     "Las alergias admite máximo 1000 caracteres."},
    {"NotesAsNumber", {{"notas", 5}}, "Las notas debe ser un texto."},
    {"ConditionsAsList", {{"condiciones", json::array({"asma"})}},
     "Las condiciones debe ser un texto."},
};

INSTANTIATE_TEST_SUITE_P(Values, RefusedMedicalFile, ::testing::ValuesIn(kBadMedicalValues),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Who may ----

struct Reach {
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    DemoLogin as;
    int attendance; // status of the panel's readings
    // Separate from the panel's readings because the two differ for the administrator: 200 for the
    // figures, 403 for the medical file.
    int medicalRead;
    int medicalWrite;
};

class PanelReach : public ::testing::TestWithParam<Reach> {};

TEST_P(PanelReach, OfJugador01) {
    const Reach& row = GetParam();
    // The three readings share one expected status, so a caller who may see one of them may see
    // them all.
    for (const char* endpoint : {"asistencia_jugador.php", "progreso_jugador.php",
                                 "palmares_jugador.php"}) {
        EXPECT_EQ(get(std::string(endpoint) + "?codUsu=" + child(), row.as).status,
                  row.attendance)
            << endpoint;
    }
    EXPECT_EQ(get("ficha_medica.php?codUsu=" + child(), row.as).status, row.medicalRead);
    // An accepted write sends the same standard file, so the guardian's row leaves the content the
    // other tests also store.
    EXPECT_EQ(post("ficha_medica.php", medicalFile(), row.as).status, row.medicalWrite);
}

// Among these callers only the guardian may write the medical file; the player himself may read it
// but not change it.
const Reach kReach[] = {
    {"HisGuardian", demo::kGuardian, 200, 200, 200},
    {"HimSelf", demo::kPlayer, 200, 200, 403},
    {"HisCoach", demo::kCoach, 200, 200, 403},
    {"TheManager", demo::kManager, 200, 200, 403},
    // The administrator sees the figures but not a minor's health data.
    {"TheAdministrator", demo::kAdmin, 200, 403, 403},
    {"ACoachOfAnotherCategory", kOtherCoach, 403, 403, 403},
    {"AnotherFamily", kOtherGuardian, 403, 403, 403},
    {"AnotherPlayer", kOtherPlayer, 403, 403, 403},
    {"TheScheduler", kScheduler, 403, 403, 403},
};

INSTANTIATE_TEST_SUITE_P(Callers, PanelReach, ::testing::ValuesIn(kReach),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelReach, WithoutATokenIsRefused) {
    // The client is called without a token, so the caller is unknown and the answer is 401. The
    // 403 of the table above is for callers who are known but not allowed.
    const auto& client = DemoServer::instance().client();
    EXPECT_EQ(client.get("asistencia_jugador.php?codUsu=" + child()).status, 401);
    EXPECT_EQ(client.get("ficha_medica.php?codUsu=" + child()).status, 401);
    EXPECT_EQ(client.post("ficha_medica.php", medicalFile().dump()).status, 401);
}

TEST(PanelReach, AnotherClubsPlayerOrAStaffCodeIsAnsweredLikeAnUnknownOne) {
    const std::string neighbour = std::to_string(demo::otherClub().player);
    for (const char* endpoint : {"asistencia_jugador.php", "progreso_jugador.php",
                                 "palmares_jugador.php", "ficha_medica.php"}) {
        // Three codes, one answer: a real player of another club, a real user who is not a player,
        // and a code meant to belong to nobody. With the same status and text for each, the caller
        // cannot tell that the first two exist.
        for (const std::string& who : {neighbour, codeOf(demo::kCoach), std::string("999999")}) {
            const auto response = get(std::string(endpoint) + "?codUsu=" + who, demo::kManager);
            EXPECT_EQ(response.status, 404) << endpoint << " " << who;
            EXPECT_EQ(response.json()["error"], "El jugador no existe.");
        }
    }
    // Writing follows the same rule: the guardian gets 404 for the other club's player, not the
    // 403 given for a known player she may not touch.
    EXPECT_EQ(post("ficha_medica.php", medicalFile(neighbour), demo::kGuardian).status, 404);
}

struct BadQuery {
    const char* name;
    // Appended as it stands, so it includes its own question mark, or is empty to send no
    // parameters at all.
    const char* query;
};

class RefusedQuery : public ::testing::TestWithParam<BadQuery> {};

TEST_P(RefusedQuery, IsA400) {
    // The guardian is a caller who may use this endpoint, so the 400 speaks of the query and not
    // of the role.
    const auto response =
        get(std::string("asistencia_jugador.php") + GetParam().query, demo::kGuardian);
    EXPECT_EQ(response.status, 400) << response.body;
}

// The rows about the year send a well-formed codUsu, which leaves the year as the malformed part:
// one value out of range and one that is not a number.
const BadQuery kBadQueries[] = {
    {"NoPlayer", ""},
    {"PlayerNotANumber", "?codUsu=abc"},
    {"YearTooSmall", "?codUsu=1&anio=1200"},
    {"YearNotANumber", "?codUsu=1&anio=dosmil"},
};

INSTANTIATE_TEST_SUITE_P(Queries, RefusedQuery, ::testing::ValuesIn(kBadQueries),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
