// The attendance screen of a 60-player category filtering on each keystroke:
// the filter over the loaded players, as the view reads it.
#include "screens/attendance/crear_asistencia_screen.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

QVariantList players(int count) {
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QVariantMap{{"codUsu", i + 1},
                                {"nomUsu", QStringLiteral("Jugadora Peña %1 Ruiz").arg(i)},
                                {"docUsu", QString::number(1000000000 + i)}});
    return rows;
}

void filterKeystroke(benchmark::State& state) {
    CrearAsistenciaScreenState form;
    form.mostrarJugadores(players(60));
    const QStringList typed{"j", "ju", "jug", "juga", "jugad", "jugado", "jugador", "jugadora"};
    int i = 0;
    for (auto _ : state) {
        form.setBusqueda(typed[i++ % typed.size()]);
        benchmark::DoNotOptimize(form.jugadoresFiltrados());
    }
}
BENCHMARK(filterKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
