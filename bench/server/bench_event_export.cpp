// Making a month's export file from 2,000 events, in each format: the work
// the export endpoints do after their one query.
#include "export/csv_export.h"
#include "export/pdf_export.h"
#include "export/xlsx_export.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

// Every field follows from the index alone, so each run exports the same sheet and the byte counts
// of two runs can be compared.
fulvane::exporting::EventSheet monthOf(int events) {
    fulvane::exporting::EventSheet sheet{
        .clubName = "Club Deportivo Fulvane", .year = 2026, .month = 3, .events = {}};
    constexpr const char* kPitches[] = {"Cancha Norte", "Cancha Sur", "Coliseo Cubierto"};
    for (int i = 0; i < events; ++i) {
        // Days stay within 1 to 31, which March has, and hours within 07 to 18: i = 40 gives
        // 2026-03-10 11:00:00. Dates start over after 31 events, so the list is not in date order.
        sheet.events.push_back({.fecPar = fmt::format("2026-03-{:02} {:02}:00:00", 1 + i % 31,
                                                      7 + i % 12),
                                .tipoEvento = i % 3 == 0 ? "ENTRENAMIENTO" : "PARTIDO",
                                .nomCat = fmt::format("Sub {}", 9 + 2 * (i % 4)),
                                .nomRivalExt = fmt::format("Atlético Niños del Valle {}", i),
                                .cancha = kPitches[i % 3],
                                .lugar = "Polideportivo Sur, Medellín",
                                .estado = i % 5 == 0 ? "FINALIZADO" : "PROGRAMADO",
                                .marcadorLocal = i % 4,
                                .marcadorVis = i % 3});
    }
    return sheet;
}

// The exporter is a template argument, so one loop serves the three formats and each gets its own
// instantiation.
template <std::string (*Make)(const fulvane::exporting::EventSheet&)>
void exportMonth(benchmark::State& state) {
    const auto sheet = monthOf(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The string is built and freed in each pass, so its allocation is part of the time.
        const std::string file = Make(sheet);
        // Kept outside the loop because the file is gone when the pass ends.
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(exportMonth<fulvane::exporting::eventsPdf>)
    ->Name("pdf")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(exportMonth<fulvane::exporting::eventsXlsx>)
    ->Name("xlsx")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(exportMonth<fulvane::exporting::eventsCsv>)
    ->Name("csv")->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
