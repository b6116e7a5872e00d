#include "screens/events/eventos_calendario_page.h"
#include "services/api_service.h"
#include "services/event_service.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// A month of "obtener_partidos.php" with the variety the server sends:
// codes as numbers or texts, matches, trainings and free-text activities,
// rivals or none, places or none, several events a day.
QByteArray monthJson(int count) {
    QByteArray json = R"({"ok":true,"eventos":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        const QByteArray n = QByteArray::number(i);
        const QByteArray day = QByteArray::number(1 + i % 28).rightJustified(2, '0');
        const QByteArray hour = QByteArray::number(7 + i % 12).rightJustified(2, '0');
        const char* kind = i % 3 == 0   ? "PARTIDO"
                           : i % 3 == 1 ? "ENTRENAMIENTO"
                                        : "Reunión de padres";
        json += R"({"codPar":)" + (i % 2 ? R"(")" + n + R"(")" : n) + R"(,"tipoEvento":")" + kind +
                R"(","codEquLocal":3,"nomEquipo":"Club Deportivo Fulvane","nomRivalExt":)" +
                (i % 4 ? R"("Club Rival )" + n + R"(")" : QByteArray("null")) +
                R"(,"estado_juego":"PROGRAMADO","marcadorLocal":0,"marcadorVis":0,"lugar":)" +
                (i % 5 ? R"("Cancha )" + n + R"(")" : QByteArray("\"\"")) + R"(,"codCategoria":)" +
                QByteArray::number(1 + i % 9) + R"(,"fecPar":"2031-03-)" + day + " " + hour +
                R"(:30:00"})";
    }
    return json + "]}";
}

constexpr int kEvents = 500;

// From the answer's bytes to the calendar's dots and the busiest day's
// tiles: decoding, the event service's normalising and the month's layout.
void monthToCalendar(benchmark::State& state) {
    const QByteArray body = monthJson(kEvents);
    const QDate day(2031, 3, 1);
    for (auto _ : state) {
        const QVariant answer = ApiService::processResponse(200, body);
        const QVariantList events = answer.toMap().value(QStringLiteral("eventos")).toList();
        EventosCalendarioPageState calendar;
        calendar.mostrarEventos(events, day, {});
        benchmark::DoNotOptimize(calendar.marcas());
        benchmark::DoNotOptimize(calendar.eventosDelDia());
    }
}
BENCHMARK(monthToCalendar)->Unit(benchmark::kMillisecond);

// The event service's own reading of the answer, without the layout.
void monthToRecords(benchmark::State& state) {
    const QByteArray body = monthJson(kEvents);
    for (auto _ : state)
        benchmark::DoNotOptimize(EventService::eventosFrom(ApiService::processResponse(200, body)));
}
BENCHMARK(monthToRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
