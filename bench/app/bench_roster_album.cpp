#include "screens/roster/plantilla_activa_screen.h"
#include "utils/json_codec.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPlayers = 2'000;

const char* const kNames[] = {"Mateo",  "Martina", "Marco", "Santiago", "Valentina",
                              "Samuel", "Mariana", "Tomás", "Lucía",    "Martín"};
const char* const kSurnames[] = {"Martínez", "Gómez", "Marín", "Rodríguez", "López",
                                 "Pérez",    "Ruiz",  "Mora",  "Castro",    "Vargas"};
const char* const kPositions[] = {"Portero", "Defensa", "Volante", "Delantero", "Defensa"};

// A roster answer as the server sends it: every player with a guardian,
// contact data and a photo path, in eight categories.
QByteArray rosterAnswer(int count) {
    QVariantList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString nombre = QString::fromUtf8(kNames[i % 10]) + ' ' +
                               QString::fromUtf8(kSurnames[(i / 10) % 10]) + ' ' +
                               QString::number(i);
        rows.append(QVariantMap{
            {"codUsu", 1000 + i},
            {"codCat", 1 + i % 8},
            {"nomCat", "Sub " + QString::number(8 + 2 * (i % 8))},
            {"nomUsu", nombre},
            {"docUsu", 1000000000 + i},
            {"emaUsu", "jugador" + QString::number(i) + "@club.co"},
            {"telUsu", "+57 300 " + QString::number(1000000 + i)},
            {"fecNacUsu", "2012-03-14"},
            {"nomPos", QString::fromUtf8(kPositions[i % 5])},
            {"numDorsal", 1 + i % 30},
            {"fotUsu", "uploads/usuarios/j" + QString::number(i) + ".jpg"},
            {"nomAcu", "Acudiente " + QString::number(i)},
            {"docAcu", 50000000 + i},
            {"emaAcu", "acudiente" + QString::number(i) + "@club.co"},
            {"telAcu", "310 " + QString::number(2000000 + i)},
            {"nomEqu", "Club Deportivo Los Pumas"},
            {"fotEqu", "equipos/pumas.png"},
        });
    }
    return Json::encode(QVariantMap{{"status", "success"}, {"data", rows}});
}

// From the answer's bytes to the album: decoding, reading every row,
// the filters and the grid's model.
void answerToAlbum(benchmark::State& state) {
    const QByteArray body = rosterAnswer(kPlayers);
    PlantillaActivaScreenState roster;
    for (auto _ : state)
        roster.aplicarRespuesta(200, body);
    state.SetItemsProcessed(state.iterations() * kPlayers);
    state.counters["body_bytes"] = double(body.size());
}
BENCHMARK(answerToAlbum)->Name("answer to album/2000 rows")->Unit(benchmark::kMillisecond);

// One keystroke or chip tap: the filter pass over the whole roster and the
// grid model's reset, with the search text and position the user has then.
void filterPass(benchmark::State& state, const char* busqueda, const char* filtro) {
    PlantillaActivaScreenState roster;
    roster.aplicarRespuesta(200, rosterAnswer(kPlayers));
    roster.setBusqueda(QString::fromUtf8(busqueda));
    roster.setFiltro(QString::fromUtf8(filtro));
    for (auto _ : state)
        roster._aplicarFiltros();
    state.counters["shown"] = double(roster.filtrados().size());
}
BENCHMARK_CAPTURE(filterPass, no_search, "", "Todos")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(filterPass, typed_ma, "ma", "Todos")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(filterPass, typed_mar, "mar", "Todos")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(filterPass, typed_mart, "mart", "Todos")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(filterPass, mart_then_Defensa, "mart", "Defensa")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // QColor and the model need no window, but Qt wants an application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
