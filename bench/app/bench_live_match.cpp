/*
 * Times how the live match screen takes in a poll answer that brings one new event. Two answers
 * are built beforehand, with 199 and 200 events; the shorter one is applied untimed to reset the
 * screen, then the longer one is processed and applied under the clock.
 */
#include "screens/live/juego_en_vivo_screen.h"
#include "services/api_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// "get_partido_envivo.php" for a match with `count` events, newest first.
QByteArray liveAnswer(int count) {
    QByteArray events;
    for (int i = count; i >= 1; --i) {
        if (!events.isEmpty())
            events += ',';
        // The test for 5 comes first, so event 15 is a "GOL" although 3 divides it too. Minutes
        // wrap at 95: event 200 has minute 10.
        events += R"({"idEvento":)" + QByteArray::number(i) + R"(,"tipo":")" +
                  (i % 5 == 0   ? "GOL"
                   : i % 3 == 0 ? "PENAL"
                                : "FALTA") +
                  R"(","minuto":)" + QByteArray::number(i % 95) + R"(,"codUsu":)" +
                  QByteArray::number(100 + i % 11) + R"(,"descripcion":"Jugadora Peña )" +
                  QByteArray::number(i) + R"x( (GOL)","idCliente":"0b6f1c2e-7d55-4c36-9d1e-)x" +
                  QByteArray::number(100000 + i) + R"("})";
    }
    return R"({"ok":true,"partido":{"codPar":7,"codCategoria":3,"estado_juego":"EN_VIVO",)"
           R"("codUsuCronista":41,"hora_inicio_real":"2025-05-01 10:00:00","marcadorLocal":3,)"
           R"("marcadorVis":1,"nomRivalExt":"Rival","eventos":[)" +
           events + "]}}";
}

// One poll answer of 200 events, from bytes to the screen's models (the
// record, the event list, the highlight), as every 10-second poll does.
void pollApply(benchmark::State& state) {
    const QByteArray body = liveAnswer(200);
    const QByteArray previous = liveAnswer(199);
    QTemporaryDir dir;
    JuegoEnVivoScreenState screen;
    screen.setProperty("loadOnOpen", false);
    screen.setProperty("outboxPath", dir.filePath(QStringLiteral("outbox.sqlite")));
    for (auto _ : state) {
        // Without this untimed step back to 199 events, passes after the first would apply an
        // unchanged answer and event 200 would no longer be new.
        state.PauseTiming();
        screen.applyAnswer(ApiService::processResponse(200, previous));
        state.ResumeTiming();
        screen.applyAnswer(ApiService::processResponse(200, body));
    }
}
BENCHMARK(pollApply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
