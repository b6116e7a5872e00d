/*
 * Times the path a players answer takes into the grid in three cuts: bytes to rows, rows to cards
 * in the model, and both together. The JSON body is built before the timed loops, so making it
 * costs nothing in the results. Each benchmark counts 2,000 items per iteration, which gives
 * per-player rates that can be set side by side.
 */
#include "screens/players/display_rows_model.h"
#include "screens/players/players_by_category_screen.h"
#include "services/api_service.h"
#include "services/player_service.h"

#include <benchmark/benchmark.h>

namespace {

// A player row as "jugadores_por_equipo_categoria.php" sends it, with the
// variety the server shows: photos as names, paths, addresses or none,
// codes as text, documents as numbers, accented names.
QByteArray playerJson(int i) {
    const QByteArray n = QByteArray::number(i);
    QByteArray photo;
    switch (i % 4) {
    case 0:
        photo = R"("j)" + n + R"(.png")";
        break;
    case 1:
        photo = R"("uploads/usuarios/2024/j)" + n + R"(.jpg")";
        break;
    case 2:
        photo = R"("https://cdn.club.co/fotos/j)" + n + R"(.png")";
        break;
    default:
        photo = "null";
    }
    // Odd rows carry the code as quoted text, even rows as a bare number. Both choices hang on i,
    // so they are tied: i = 5 gives "5" with an uploads path, i = 4 gives 4 with a bare file name.
    const QByteArray code = i % 2 ? R"(")" + n + R"(")" : n;
    return R"({"codUsu":)" + code + R"(,"nomUsu":" Jugadora Peña )" + n + R"( Ruiz ","docUsu":)" +
           QByteArray::number(1000000000 + i) + R"(,"nomPos":"Volante","fotUsu":)" + photo +
           R"(,"codCat":9,"emaUsu":"j)" + n + R"(@club.co"})";
}

QByteArray answerJson(int count) {
    QByteArray json = R"({"ok":true,"jugadores":[)";
    for (int i = 0; i < count; ++i) {
        // The comma goes before every element but the first, so a count of 0 still gives a valid
        // empty array.
        if (i > 0)
            json += ',';
        json += playerJson(i);
    }
    return json + "]}";
}

constexpr int kPlayers = 2'000;

void parse(benchmark::State& state) {
    const QByteArray body = answerJson(kPlayers);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerService::playerRows(ApiService::processResponse(200, body)));
    state.SetItemsProcessed(state.iterations() * kPlayers);
    state.counters["body_bytes"] = double(body.size());
}
BENCHMARK(parse)->Name("players answer to rows/2000 players")->Unit(benchmark::kMillisecond);

void model(benchmark::State& state) {
    // Decoded once, outside the loop, so only building the cards and handing them to the screen is
    // timed.
    const QVariantList rows =
        PlayerService::playerRows(ApiService::processResponse(200, answerJson(kPlayers)));
    // One screen serves all iterations, so after the first pass showJugadores is called on a
    // screen that has already been given cards.
    PlayersByCategoryScreenState screen;
    for (auto _ : state)
        screen.showJugadores(PlayersByCategoryScreenState::playerCards(rows));
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(model)->Name("rows to grid model/2000 players")->Unit(benchmark::kMillisecond);

// The whole way a load takes once the bytes have arrived.
void answerToGrid(benchmark::State& state) {
    const QByteArray body = answerJson(kPlayers);
    PlayersByCategoryScreenState screen;
    for (auto _ : state) {
        const QVariantList rows = PlayerService::playerRows(ApiService::processResponse(200, body));
        screen.showJugadores(PlayersByCategoryScreenState::playerCards(rows));
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(answerToGrid)->Name("answer to grid model/2000 players")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
