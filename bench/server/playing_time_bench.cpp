// Minutes on the pitch of a 200-event match and the chronicle written from
// it, as "get_resumen_partido.php" computes them for every summary read.
#include "domain/match_report.h"
#include "domain/playing_time.h"

#include <benchmark/benchmark.h>

namespace {

using fulvane::store::MatchLogEntry;

// 11 starters, then 189 events over 60 minutes: substitutions in pairs,
// goals, cards, fouls and offsides of 18 players and the rival.
std::vector<MatchLogEntry> matchLog(int events) {
    // The wanted total includes the 11 starters, so 200 leaves 189 entries for the loop below.
    std::vector<MatchLogEntry> log;
    for (int player = 1; player <= 11; ++player) {
        log.push_back({player, "TITULAR", 0, player, "Jugador " + std::to_string(player),
                       "Arranca de Titular"});
    }
    const char* kinds[] = {"FALTA", "GOL", "FUERA_JUEGO", "TARJETA_AMARILLA", "FALTA", "GOL"};
    int next = 12;
    // Bounded by the log's size, not by i, because a substitution adds two entries. For 200
    // entries i stops at 171; a total that falls inside a pair would be passed by one.
    for (int i = 0; static_cast<int>(log.size()) < events; ++i) {
        // Integer division keeps minutes from ever going back: i = 100 gives 1 + 5900 / 200 = 30,
        // and the last i, 171, gives 51.
        const int minute = 1 + i * 59 / events;
        // 7 and 18 share no factor, so the codes go through all 18 players before one repeats: 1,
        // 8, 15, 4 and so on.
        const fulvane::store::Id player = 1 + (i * 7) % 18;
        if (i % 10 == 9) {
            log.push_back({next++, "SALIDA", minute, player, "", "Sustitución - Sale del campo"});
            // The player coming on is ten places further round the 18, so never the one going off:
            // 10 leaves and 2 enters.
            log.push_back({next++, "INGRESO", minute, 1 + (player + 9) % 18, "",
                           "Sustitución - Entra al campo"});
            continue;
        }
        // A rival's entry has no player code and an empty name.
        const bool rival = i % 13 == 0;
        log.push_back({next++, kinds[i % 6], minute,
                       rival ? std::nullopt : std::optional<fulvane::store::Id>(player),
                       rival ? "" : "Jugador " + std::to_string(player), "Jugador"});
    }
    return log;
}

fulvane::store::MatchHeader finishedMatch() {
    // The score is fixed here and not counted from the goals in the log.
    return {.codPar = 1,
            .codEqu = 1,
            .codCat = 1,
            .nomCat = "Sub 11",
            .nomEqu = "Club Deportivo Fulvane",
            .nomRivalExt = "Atlético Laureles",
            .estado = "FINALIZADO",
            .marcadorLocal = 5,
            .marcadorVis = 3,
            .nomCancha = "",
            .codUsuCronista = std::nullopt,
            .fecPar = "2026-03-07 10:00:00",
            .horaInicioReal = "2026-03-07 10:00:00",
            .horaFinReal = "2026-03-07 11:00:00"};
}

void PlayingMinutes200Events(benchmark::State& state) {
    const auto log = matchLog(200);
    const auto match = finishedMatch();
    // Holds every code matchLog can draw, so players who did not start are computed too.
    const std::vector<fulvane::store::Id> squad{1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (auto _ : state) {
        // finalMinuteOf runs inside the loop, so its cost is part of the result.
        const auto minutes =
            fulvane::domain::playingMinutes(log, fulvane::domain::finalMinuteOf(match, log), squad);
        benchmark::DoNotOptimize(minutes.data());
    }
}
BENCHMARK(PlayingMinutes200Events)->Unit(benchmark::kMicrosecond);

void MatchReport200Events(benchmark::State& state) {
    const auto log = matchLog(200);
    const auto match = finishedMatch();
    for (auto _ : state) {
        const std::string report = fulvane::domain::matchReport(match, log);
        benchmark::DoNotOptimize(report.data());
    }
}
BENCHMARK(MatchReport200Events)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
