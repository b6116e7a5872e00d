// The finance desk of a club with 10,000 movements and 500 players: the
// "get_finanzas.php" answer to the screen's totals and movement rows (the 200
// newest, as the server sends them, and all 10,000, as an older server did),
// the players' answer to the drop-down, and the accounts sheet's rows.
#include "screens/finances/finanzas_equipo_screen.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The rows repeat a fixed pattern, so runs are comparable: row 4 is an "ingreso" of 10004 for
// player 4, row 6 an "egreso" of 10006. The three totals in the header are constants, not sums of
// the rows.
QByteArray movementsAnswer(int count) {
    QByteArray json =
        R"({"status":"success","message":"","balance":1234567,"ingresos":2345678,"gastos":1111111,"data":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        json += R"({"tipo":")" + QByteArray(i % 3 == 0 ? "egreso" : "ingreso") + R"(","monto":)" +
                QByteArray::number(10000 + i) + R"(,"concepto":"Mensualidad jugador )" +
                QByteArray::number(i % 500) + R"(","fecha":"2026-03-01 10:00:00"})";
    }
    return json + "]}";
}

// With `accounts` each row also carries two totals that cycle through 4 and 3 values, zero
// included: row 7 has 85000 * 3 = 255000 paid and 85000 * 1 = 85000 pending.
QByteArray playersAnswer(int count, bool accounts) {
    QByteArray json = R"({"status":"success","data":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        json += R"({"nomUsu":"Jugador )" + QByteArray::number(i) + R"(","docUsu":)" +
                QByteArray::number(1000000000 + i);
        if (accounts)
            json += R"(,"total_pagado":)" + QByteArray::number(85000 * (i % 4)) +
                    R"(,"total_pendiente":)" + QByteArray::number(85000 * (i % 3));
        json += "}";
    }
    return json + "]}";
}

// The answer is built before the loop and so is not timed; the screen is built anew in each round,
// so no round starts with rows from the one before, and its construction is part of the time.
void BM_FinanceMovements(benchmark::State& state) {
    const QByteArray answer = movementsAnswer(int(state.range(0)));
    for (auto _ : state) {
        FinanzasEquipoScreenState screen;
        screen.aplicarFinanzas(answer);
        // DoNotOptimize makes the result count as used, so the compiler cannot drop the work of
        // producing it.
        benchmark::DoNotOptimize(screen.movimientos());
        benchmark::DoNotOptimize(screen.balanceTexto());
    }
}
BENCHMARK(BM_FinanceMovements)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FinancePlayers(benchmark::State& state) {
    const QByteArray answer = playersAnswer(int(state.range(0)), false);
    for (auto _ : state) {
        FinanzasEquipoScreenState screen;
        screen.aplicarJugadores(answer);
        benchmark::DoNotOptimize(screen.opcionesJugadores());
    }
}
BENCHMARK(BM_FinancePlayers)->Arg(500)->Unit(benchmark::kMillisecond);

// Same row builder as the drop-down's benchmark, but with the totals switched on.
void BM_FinanceAccounts(benchmark::State& state) {
    const QByteArray answer = playersAnswer(int(state.range(0)), true);
    for (auto _ : state) {
        FinanzasEquipoScreenState screen;
        screen.aplicarCuentas(200, answer);
        benchmark::DoNotOptimize(screen.cuentas());
    }
}
BENCHMARK(BM_FinanceAccounts)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

// The application object is created first and outlives the runs, which BENCHMARK_MAIN() would not
// arrange. Initialize takes the benchmark library's own flags out of argc and argv.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
