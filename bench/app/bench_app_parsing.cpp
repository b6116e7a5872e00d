/*
 * Measures how fast roster answers become records, in two separate stages and then end to end. The
 * builders make deterministic JSON from a player index, and each benchmark prepares its input
 * before the timed loop, so building the text is not counted. One benchmark times the model
 * conversion alone, one the response processing alone, and the last both together.
 */
#include "models/user_model.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <benchmark/benchmark.h>

namespace {

// A user map as the server sends it, with the leniencies it really shows:
// numbers as text, older key names, a photo address, categories as text.
QByteArray userJson(int i) {
    const QByteArray n = QByteArray::number(i);
    // Even players have numeric fields and the regular keys; odd ones have numbers as text, a
    // padded name, "fotoUrl", "posicion", a null "goles" and categories as "3, 9". A roster
    // therefore exercises both forms in equal shares.
    if (i % 2 == 0)
        return R"({"codUsu":)" + n + R"(,"docUsu":)" + QByteArray::number(1000000000 + i) +
               R"(,"nomUsu":"Jugador )" + n +
               R"(","emaUsu":"j)" + n +
               R"(@club.co","edad":12,"codRol":2,"nomRol":"Jugador","codEqu":3,"nomEqu":"Club",)"
               R"("fecNacUsu":"2013-05-01","fotUsu":"j)" +
               n + R"(.png","codPos":4,"nomPos":"Defensa","goles":3,"categorias":[3,9],"vidEqu":""})";
    return R"({"codUsu":")" + n + R"(","nomUsu":" Jugador )" + n +
           R"( ","edad":"12","codRol":"2","codEqu":"3","fotoUrl":"https://club.co/fulvane_api/uploads/usuarios/j)" +
           n + R"(.png?v=17","codPos":"4","posicion":"Defensa","goles":null,"categorias":"3, 9"})";
}

QByteArray rosterJson(int count) {
    QByteArray json = R"({"ok":true,"jugadores":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        json += userJson(i);
    }
    return json + "]}";
}

QByteArray answerOfAtLeast(qsizetype bytes) {
    int count = 1000;
    QByteArray json = rosterJson(count);
    while (json.size() < bytes) {
        // Scales the count by the missing ratio: if 1000 players gave 200,000 bytes and 1,048,576
        // were asked for, the next count is 5242 + 1 = 5243. The + 1 makes the count grow on each
        // pass, so the loop ends even when the ratio is barely above 1.
        count = int(count * double(bytes) / double(json.size())) + 1;
        json = rosterJson(count);
    }
    return json;
}

void userModelFromJson(benchmark::State& state) {
    // Decoded once, outside the timed loop, so that only the conversion of ready maps is measured.
    const QVariantList maps = Json::decode(rosterJson(10'000)).toMap().value("jugadores").toList();
    for (auto _ : state) {
        for (const QVariant& map : maps)
            benchmark::DoNotOptimize(UserModel::fromJson(map.toMap()));
    }
    state.SetItemsProcessed(state.iterations() * maps.size());
}
BENCHMARK(userModelFromJson)->Name("UserModel::fromJson/10000 maps")->Unit(benchmark::kMillisecond);

void processResponse(benchmark::State& state) {
    const QByteArray body = answerOfAtLeast(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(ApiService::processResponse(200, body));
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["body_bytes"] = double(body.size());
}
BENCHMARK(processResponse)->Name("processResponse/1 MiB answer")->Unit(benchmark::kMillisecond);

// The whole way from answer bytes to records, as a roster screen does it.
void rosterToRecords(benchmark::State& state) {
    const QByteArray body = rosterJson(2'000);
    for (auto _ : state) {
        const QVariantList maps =
            ApiService::processResponse(200, body).toMap().value("jugadores").toList();
        // A new list on each pass keeps its allocation and the records' destruction within the
        // measured cost.
        QList<UserModel> users;
        users.reserve(maps.size());
        for (const QVariant& map : maps)
            users.append(UserModel::fromJson(map.toMap()));
        benchmark::DoNotOptimize(users);
    }
    state.SetItemsProcessed(state.iterations() * 2'000);
}
BENCHMARK(rosterToRecords)->Name("answer to records/2000 players")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
