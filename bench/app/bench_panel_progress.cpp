// A season of 60 matches read into the progress page: the answer's bytes
// decoded and turned into the figures, the match rows and the chart's scale.
#include "models/lenient_fields.h"
#include "screens/panel/panel_pages.h"
#include "shots/panel_season.h"

#include <benchmark/benchmark.h>

namespace {

void seasonIntoProgressPage(benchmark::State& state) {
    const QByteArray answer = PanelSeason::progreso(60);
    ProgresoJugadorState page;
    for (auto _ : state) {
        page.mostrar(LenientFields::decodeObject(answer));
        benchmark::DoNotOptimize(page.partidos());
    }
    state.counters["matches"] = double(page.partidos().size());
}
BENCHMARK(seasonIntoProgressPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
