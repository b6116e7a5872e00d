// Minutes on the pitch from a match's recorded log, and the chronicle
// written from the same log.
#include "domain/match_report.h"
#include "domain/playing_time.h"

#include <gtest/gtest.h>
#include <map>

using namespace fulvane;
using store::MatchLogEntry;

namespace {

// A codUsu of 0 becomes an empty optional, which is how these logs mark an event of the rival
// side; other ids are kept as the player's. The two texts default to empty because the minutes
// tests need only type, minute and player.
MatchLogEntry logged(const char* tipo, std::int64_t minuto, store::Id codUsu,
                     std::string nomUsu = "", std::string descripcion = "") {
    // The values are positional, so their order must follow the fields of MatchLogEntry.
    return {0,
            tipo,
            minuto,
            codUsu == 0 ? std::nullopt : std::optional(codUsu),
            std::move(nomUsu),
            std::move(descripcion)};
}

// One row pairs a log with the exact minutes expected for each player. In back_on_again, player 1
// plays 0 to 20 and then 35 to 60, so 20 + 25 = 45.
struct MatchLog {
    const char* name;
    std::vector<MatchLogEntry> log;
    // Closes the stint of whoever is still on the pitch and caps later events: a SALIDA at 75 in a
    // match of 60 leaves the starter with 60 minutes.
    std::int64_t finalMinute;
    // Players listed here must appear in the result even with no event in the log, with 0 minutes.
    // The list does not limit the result: player 4, known only from a GOL, is expected as well.
    std::vector<store::Id> squad;
    std::map<store::Id, std::int64_t> expected;
};

// clang-format off
const MatchLog kLogs[] = {
    {"starter_subbed_off_at_30", {logged("TITULAR", 0, 1), logged("SALIDA", 30, 1)}, 60, {}, {{1, 30}}},
    {"sub_on_at_30",             {logged("TITULAR", 0, 1), logged("SALIDA", 30, 1), logged("INGRESO", 30, 2)}, 60, {}, {{1, 30}, {2, 30}}},
    {"double_substitution",      {logged("TITULAR", 0, 1), logged("TITULAR", 0, 2), logged("SALIDA", 40, 1), logged("INGRESO", 40, 3),
                                  logged("SALIDA", 40, 2), logged("INGRESO", 40, 4)}, 70, {}, {{1, 40}, {2, 40}, {3, 30}, {4, 30}}},
    {"red_card_stops_the_clock", {logged("TITULAR", 0, 1), logged("TITULAR", 0, 2), logged("TARJETA_ROJA", 25, 2)}, 60, {}, {{1, 60}, {2, 25}}},
    {"sent_off_after_coming_on", {logged("INGRESO", 10, 5), logged("TARJETA_ROJA", 15, 5)}, 50, {}, {{5, 5}}},
    {"back_on_again",            {logged("TITULAR", 0, 1), logged("SALIDA", 20, 1), logged("INGRESO", 35, 1)}, 60, {}, {{1, 45}}},
    {"no_events_at_all",         {}, 0, {7, 8}, {{7, 0}, {8, 0}}},
    {"called_up_never_played",   {logged("TITULAR", 0, 1)}, 60, {1, 9}, {{1, 60}, {9, 0}}},
    {"scorer_never_on_the_pitch",{logged("GOL", 12, 4)}, 60, {}, {{4, 0}}},
    {"rival_events_ignored",     {logged("TITULAR", 0, 1), logged("GOL", 20, 0), logged("TARJETA_ROJA", 30, 0)}, 60, {}, {{1, 60}}},
    {"minute_past_the_end",      {logged("TITULAR", 0, 1), logged("SALIDA", 75, 1)}, 60, {}, {{1, 60}}},
    {"repeated_entry_counts_once",{logged("TITULAR", 0, 1), logged("INGRESO", 20, 1)}, 60, {}, {{1, 60}}},
};
// clang-format on

class PlayingTime : public ::testing::TestWithParam<MatchLog> {};

// Runs once for each row of kLogs, passing its log, final minute and squad to playingMinutes and
// gathering the answer by player, so the order in which players come back does not matter.
TEST_P(PlayingTime, MinutesOfEveryPlayer) {
    const auto& row = GetParam();
    std::map<store::Id, std::int64_t> found;
    for (const auto& player : domain::playingMinutes(row.log, row.finalMinute, row.squad)) {
        // A map would silently drop a second entry for the same player, so the insertion itself is
        // checked; a player who is both in the squad and in the log must come out once.
        EXPECT_TRUE(found.emplace(player.codUsu, player.minutos).second) << player.codUsu;
    }
    // Comparing whole maps fails on a missing player, an extra one or a wrong count alike.
    EXPECT_EQ(found, row.expected);
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Logs, PlayingTime, ::testing::ValuesIn(kLogs),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a finished match with the given score. The real start and end are 70 minutes and 30
// seconds apart, which FinalMinute expects as 70; counting from the scheduled 10:00:00 would give
// 72 instead.
store::MatchHeader finished(std::int64_t local, std::int64_t visitor) {
    return {.codPar = 1,
            .codEqu = 1,
            .codCat = 1,
            .nomCat = "Sub 11",
            .nomEqu = "Club Deportivo Fulvane",
            .nomRivalExt = "Atlético Laureles",
            .estado = "FINALIZADO",
            .marcadorLocal = local,
            .marcadorVis = visitor,
            .nomCancha = "",
            .codUsuCronista = std::nullopt,
            .fecPar = "2026-03-07 10:00:00",
            .horaInicioReal = "2026-03-07 10:02:00",
            .horaFinReal = "2026-03-07 11:12:30"};
}

// The later of the played time and the last event wins: 74 beats 70. Without a real end the
// event's minute 52 stands alone, and a start that can't be parsed, with no events, gives 0.
TEST(FinalMinute, RealTimesOrTheLatestEvent) {
    auto match = finished(0, 0);
    EXPECT_EQ(domain::finalMinuteOf(match, {}), 70);
    EXPECT_EQ(domain::finalMinuteOf(match, {logged("FALTA", 74, 1)}), 74);
    match.horaFinReal.reset();
    EXPECT_EQ(domain::finalMinuteOf(match, {logged("FALTA", 52, 1)}), 52);
    match.horaInicioReal = "no es una fecha";
    match.horaFinReal = "2026-03-07 11:12:30";
    EXPECT_EQ(domain::finalMinuteOf(match, {}), 0);
}

// Compares the whole text, so line order and punctuation count too. The score comes from the
// header and agrees with the log: goals at 12, 40 and 58 against one at 33. The penalty marked
// ATAJADA is left out of the goals, so Ana Ruiz has 2, and the exit and entry at 46 are joined
// into one change.
TEST(MatchReport, WrittenFromTheLog) {
    const std::vector<MatchLogEntry> log{
        logged("TITULAR", 0, 11, "Ana Ruiz", "Arranca de Titular"),
        logged("GOL", 12, 11, "Ana Ruiz", "Ana Ruiz"),
        logged("TARJETA_AMARILLA", 20, 12, "Luis Mora", "Luis Mora"),
        logged("GOL", 33, 0, "", "Rival"),
        logged("PENAL", 40, 13, "Sara Gil", "Sara Gil (GOL)"),
        logged("PENAL", 44, 11, "Ana Ruiz", "Ana Ruiz (ATAJADA)"),
        logged("SALIDA", 46, 12, "Luis Mora", "Sustitución - Sale del campo"),
        logged("INGRESO", 46, 14, "Juan Paz", "Sustitución - Entra al campo"),
        logged("GOL", 58, 11, "Ana Ruiz", "Ana Ruiz"),
        logged("TARJETA_ROJA", 60, 14, "Juan Paz", "Juan Paz"),
    };
    EXPECT_EQ(domain::matchReport(finished(3, 1), log),
              "⚽ Club Deportivo Fulvane 3 - 1 Atlético Laureles (Sub 11)\n"
              "Victoria de Club Deportivo Fulvane por 3 a 1 ante Atlético Laureles.\n"
              "Goles: 12' Ana Ruiz, 33' Atlético Laureles, 40' Sara Gil (penal) y 58' Ana Ruiz.\n"
              "Tarjetas: amarilla para Luis Mora (20') y roja para Juan Paz (60').\n"
              "Cambios: 46' entra Juan Paz por Luis Mora.\n"
              "Figura: Ana Ruiz, con 2 goles.");
}

// One rival name throughout (the match's), and the standout only when one
// scorer has the most goals; a shared top is said as such.
TEST(MatchReport, OneRivalNameAndNoArbitraryStandout) {
    // Three scorers have one goal each, Sara Gil's from a penalty, so the top is shared. The
    // rival's rows carry a description that differs from the header's name, to show which one is
    // printed.
    const std::vector<MatchLogEntry> log{
        logged("GOL", 5, 11, "Ana Ruiz", "Ana Ruiz"),
        logged("GOL", 9, 0, "", "Equipo Rival"),
        logged("TARJETA_AMARILLA", 15, 0, "", "Equipo Rival"),
        logged("GOL", 21, 12, "Luis Mora", "Luis Mora"),
        logged("PENAL", 30, 13, "Sara Gil", "Sara Gil (GOL)"),
        logged("TARJETA_ROJA", 44, 0, "", "Equipo Rival"),
    };
    const std::string report = domain::matchReport(finished(3, 1), log);
    EXPECT_NE(report.find("Goles: 5' Ana Ruiz, 9' Atlético Laureles, 21' Luis Mora y "
                          "30' Sara Gil (penal)."),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Tarjetas: amarilla para Atlético Laureles (15') y roja para "
                          "Atlético Laureles (44')."),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("Equipo Rival"), std::string::npos) << report;
    // The search is case-sensitive, so the lowercase word in "Sin figura única" does not trip it.
    EXPECT_EQ(report.find("Figura"), std::string::npos) << report;
    EXPECT_NE(report.find("Sin figura única: Ana Ruiz, Luis Mora y Sara Gil marcaron 1 gol "
                          "cada uno."),
              std::string::npos)
        << report;

    // A second goal breaks the tie.
    auto more = log;
    // Luis Mora now has goals at 21 and 60 against one for each of the others. The log is copied
    // first, and the header's score rises to 4 to match it.
    more.push_back(logged("GOL", 60, 12, "Luis Mora", "Luis Mora"));
    const std::string decided = domain::matchReport(finished(4, 1), more);
    EXPECT_NE(decided.find("Figura: Luis Mora, con 2 goles."), std::string::npos) << decided;
    EXPECT_EQ(decided.find("Sin figura única"), std::string::npos) << decided;
}

// The club's goals are local and the rival's are visitor, and the sentence puts the club's first
// even in a defeat. The rival text "null" counts as no name and is reported as Equipo Rival.
struct ResultRow {
    const char* name;
    std::int64_t local;
    std::int64_t visitor;
    const char* rival;
    const char* sentence;
};

// clang-format off
const ResultRow kResults[] = {
    {"defeat",       0, 2, "Real Itagüí", "Derrota de Club Deportivo Fulvane por 0 a 2 ante Real Itagüí."},
    {"goalless",     0, 0, "Real Itagüí", "Empate sin goles entre Club Deportivo Fulvane y Real Itagüí."},
    {"draw",         2, 2, "Real Itagüí", "Empate a 2 entre Club Deportivo Fulvane y Real Itagüí."},
    {"nameless_rival", 1, 0, "null",      "Victoria de Club Deportivo Fulvane por 1 a 0 ante Equipo Rival."},
};
// clang-format on

class ReportResult : public ::testing::TestWithParam<ResultRow> {};

// Everything after the first line is compared, so an empty log must yield just the result sentence
// and the closing notice, even when the score is 1 to 0.
TEST_P(ReportResult, SecondLineWithoutIncidents) {
    auto match = finished(GetParam().local, GetParam().visitor);
    match.nomRivalExt = GetParam().rival;
    const std::string report = domain::matchReport(match, {});
    const auto firstBreak = report.find('\n');
    // If the report had no line break, npos + 1 wraps to 0 and the whole text is compared, which
    // fails and shows it.
    EXPECT_EQ(report.substr(firstBreak + 1),
              std::string(GetParam().sentence) + "\nSin incidencias registradas.");
}

INSTANTIATE_TEST_SUITE_P(Results, ReportResult, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
