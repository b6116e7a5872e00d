// Several server instances on one database (one folder: the same database,
// signing key and uploads): everything they share lives in the database, so
// any instance answers for what another stored.
#include "support/demo_server.h"

#include <ctime>
#include <gtest/gtest.h>
#include <memory>

using namespace fulvane;
namespace support = fulvane::test;
using support::clientOf;
using nlohmann::json;
using support::HttpsClient;
using support::ServerProcess;

namespace {

// Checks that servers sharing one folder behave as one: what is stored, signed or counted through
// one must hold on the others. The suite starts a pair once, and the tests reach it through first_
// and second_, with login, tokenFrom, publish and feedShows wrapping the requests. A test
// typically acts on one instance and reads from another, so an answer that relied on one process's
// memory would fail. Stored data remains from test to test, so they look for titles and places of
// their own. kPerPair is both the failure limit given to the servers and the number of wrong
// passwords sent.
constexpr int kPerPair = 3;

// The limit per address is set far above the limit of 3, so the latter is the one the brake test
// reaches. The minimum hash cost keeps the many logins quick.
std::vector<std::string> instanceArgs() {
    return {"--hash-cost",
            "minimum",
            "--login-max-failures",
            std::to_string(kPerPair),
            "--login-max-failures-per-address",
            "1000"};
}

// Local time moved by `seconds`, in the date and time form the endpoints are sent: 24 * 3600 gives
// this time tomorrow.
std::string localTimeIn(long seconds) {
    const std::time_t moment = std::time(nullptr) + seconds;
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

// `from` picks the address the client calls from. The brake test passes its own, so its failures
// are counted apart from the logins of the other tests.
support::HttpResponse login(const ServerProcess& server, const support::DemoLogin& who,
                            const std::string& password, const std::string& from = {}) {
    return clientOf(server, from)
        .post("login.php", json{{"emaUsu", who.email}, {"passUsu", password}}.dump());
}

std::string tokenFrom(const ServerProcess& server, const support::DemoLogin& who) {
    const auto response = login(server, who, who.password);
    if (response.status != 200) {
        // Throws because an ASSERT cannot be used in a function that returns a value; GoogleTest
        // reports the exception as a failure of the running test.
        throw std::runtime_error("login failed: " + response.body);
    }
    return response.json()["token"].get<std::string>();
}

int publish(const ServerProcess& server, const std::string& token, const std::string& titulo) {
    // Expires a day from now, so the announcement is still active when a test looks for it in the
    // feed.
    const json body{{"titulo", titulo},
                    {"mensaje", "Publicado en una instancia."},
                    {"roles_destino", "TODOS"},
                    {"tipo_alerta", "info"},
                    {"fecha_expiracion", localTimeIn(24 * 3600)}};
    return clientOf(server).post("crear_anuncio_global.php", body.dump(), token).status;
}

bool feedShows(const ServerProcess& server, const std::string& token, const std::string& titulo) {
    const auto response = clientOf(server).get("obtener_anuncios_activos.php?codRol=7", token);
    if (response.status != 200) {
        // A failed request must not pass for "not shown", so it throws, and false is left to mean
        // that the feed was read and lacks the title.
        throw std::runtime_error("feed failed: " + response.body);
    }
    const json answer = response.json();
    for (const auto& announcement : answer["data"]) {
        if (announcement["titulo"] == titulo) {
            return true;
        }
    }
    return false;
}

class TwoInstances : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Started once for the whole suite; both servers get the same arguments and so the same
        // failure limit.
        pair_ = new support::ServerPair(instanceArgs());
        folder_ = &pair_->folder();
        first_ = &pair_->first();
        second_ = &pair_->second();
    }
    static void TearDownTestSuite() { delete pair_; }

    // Owns both servers. The three pointers below borrow from it and are valid until
    // TearDownTestSuite deletes it.
    static inline support::ServerPair* pair_ = nullptr;
    static inline const std::string* folder_ = nullptr;
    static inline ServerProcess* first_ = nullptr;
    static inline ServerProcess* second_ = nullptr;
};

TEST_F(TwoInstances, AWriteThroughOneIsReadThroughTheOther) {
    // Signed by the first instance and used on the second, so the write already depends on the
    // shared key.
    const std::string token = tokenFrom(*first_, support::kAdmin);
    ASSERT_EQ(publish(*second_, token, "Escrito en la segunda"), 200);
    EXPECT_TRUE(feedShows(*first_, token, "Escrito en la segunda"));
}

TEST_F(TwoInstances, ATokenIssuedByOneWorksOnTheOther) {
    const std::string token = tokenFrom(*second_, support::kCoach);
    EXPECT_EQ(clientOf(*first_).get("get_roles.php", token).status, 200);
    // The same token with one character added is refused, which shows that the 200 above came from
    // a real check.
    EXPECT_EQ(clientOf(*first_).get("get_roles.php", token + "x").status, 401);
}

TEST_F(TwoInstances, TheLoginBrakeCountsFailuresOnBoth) {
    const std::string from = "127.0.0.9";
    // Two failures go to the first instance and one to the second, 3 in all. Raising kPerPair
    // without adding entries here would leave null pointers in the array.
    const ServerProcess* turns[kPerPair] = {first_, second_, first_};
    for (const ServerProcess* server : turns) {
        // The third failure still answers 401: the brake holds from the next attempt on.
        ASSERT_EQ(login(*server, support::kManager, "wrong", from).status, 401);
    }
    // Neither instance saw all the failures itself.
    EXPECT_EQ(login(*second_, support::kManager, support::kManager.password, from).status, 429);
    EXPECT_EQ(login(*first_, support::kManager, support::kManager.password, from).status, 429);
}

TEST_F(TwoInstances, StoppingOneLosesNothingItAcknowledged) {
    // Issued by an instance that keeps running, so the token does not depend on the third one.
    const std::string token = tokenFrom(*second_, support::kAdmin);
    {
        ServerProcess third(*folder_, instanceArgs());
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(publish(third, token, "Antes de parar " + std::to_string(i)), 200);
        }
        // Stopped right after the last 200, which leaves no time for anything acknowledged but not
        // yet stored.
        third.stop();
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(feedShows(*second_, token, "Antes de parar " + std::to_string(i))) << i;
    }
}

TEST_F(TwoInstances, ACalendarFeedShowsAnEventRegisteredThroughTheOther) {
    constexpr support::DemoLogin kScheduler{"programador@demo.fulvane.test",
                                            "Demo-Programador-2025"};
    const auto signedIn = login(*first_, kScheduler, kScheduler.password).json();
    const std::string token = signedIn["token"];
    const json& user = signedIn["usuario"];
    const std::string route =
        clientOf(*first_).post("calendario_suscripcion.php", "{}", token).json()["ruta"];
    const auto fetchFeed = [&route](const ServerProcess& server, const std::string& etag) {
        // The request has no token: the route returned by the subscription is enough to read the
        // feed.
        support::HttpRequest request{"GET", "/fulvane_api/" + route, "", ""};
        request.headers.emplace_back("If-None-Match", etag);
        return clientOf(server).send(request);
    };
    // This tag matches no version of the feed, so the answer is the full body with its current
    // tag.
    const auto before = fetchFeed(*first_, "\"none\"");
    ASSERT_EQ(before.status, 200);
    const std::string etag = before.headers.at("etag");
    // Repeating the current tag gives 304. Without this step, the 200 expected later could simply
    // mean that tags are ignored.
    ASSERT_EQ(fetchFeed(*first_, etag).status, 304);

    const auto categories = clientOf(*second_).post("categorias_listar.php", "{}", token).json();
    // The start is five days ahead with its seconds set to zero: substr(0, 16) cuts a time of
    // 14:37:52 down to 14:37 and ":00" is added.
    const json event{{"codUsuCronista", user["codUsu"]},
                     {"tipoEvento", "OTROS"},
                     {"codeQuLocal", user["codEqu"]},
                     {"nomRivalExt", "Asamblea de familias"},
                     {"lugar", "Sede Segunda Instancia"},
                     {"fecPar", localTimeIn(5 * 24 * 3600).substr(0, 16) + ":00"},
                     {"codCategoria", categories["data"][0]["codCat"]},
                     {"notas", nullptr}};
    ASSERT_EQ(clientOf(*second_).post("guardar_evento.php", event.dump(), token).status, 200);

    // The first instance rendered the feed before; it must not confirm it.
    const auto after = fetchFeed(*first_, etag);
    ASSERT_EQ(after.status, 200);
    EXPECT_NE(after.body.find("LOCATION:Sede Segunda Instancia"), std::string::npos);
}

// Families poll the live match through one instance while the touchline
// records through the other: each poll shows what was stored by then,
// whichever instance stored it, though the answers are kept per match.
TEST_F(TwoInstances, TheLiveMatchAnswerFollowsWritesThroughTheOther) {
    const json coachLogin = login(*first_, support::kCoach, support::kCoach.password).json();
    const std::string coach = coachLogin["token"].get<std::string>();
    const std::string family = tokenFrom(*first_, support::kGuardian);
    const json kSub9 = {{"codEqu", 1}, {"codCategoria", 1}};
    const auto players =
        clientOf(*first_).post("obtener_jugadores_categoria.php", kSub9.dump(), coach);
    ASSERT_EQ(players.status, 200) << players.body;
    const json player = players.json()["jugadores"][0]["codUsu"];
    // The order matters for the scene: the player is called up, the match is started, and then
    // events are recorded for that player.
    const json callUp{{"codPar", 1},
                      {"jugadores", json::array({player})},
                      {"codUsuEmisor", coachLogin["usuario"]["codUsu"]}};
    ASSERT_EQ(clientOf(*first_).post("guardar_convocatoria.php", callUp.dump(), coach).status, 200);
    const json startBody{{"codPar", 1}, {"codCategoria", 1}, {"codUsuCronista", 0}};
    ASSERT_EQ(clientOf(*first_).post("iniciar_partido.php", startBody.dump(), coach).status, 200);

    auto poll = [&] {
        const auto response = clientOf(*first_).post("get_partido_envivo.php",
                                                     json{{"codCategoria", 1}}.dump(), family);
        EXPECT_EQ(response.status, 200) << response.body;
        return response.json()["partido"];
    };
    // Besides checking the empty start, this poll makes the first instance build an answer before
    // any write, so a stale copy would show in the loop.
    EXPECT_EQ(poll()["eventos"].size(), 0u);
    // Each event with the home score expected after it: the foul leaves it at 1 and the second
    // goal makes it 2.
    const std::pair<const char*, int> recorded[] = {{"GOL", 1}, {"FALTA", 1}, {"GOL", 2}};
    int minute = 0;
    for (const auto& [kind, goals] : recorded) {
        // Braced initialisers are evaluated from left to right, so ++minute runs before idCliente
        // is built: the first event has minute 1 and "dos-1".
        const json body{{"codPar", 1},        {"tipo", kind},
                        {"codUsu", player},   {"minuto", ++minute},
                        {"descripcion", "x"}, {"idCliente", "dos-" + std::to_string(minute)}};
        ASSERT_EQ(clientOf(*second_).post("registrar_evento_vivo.php", body.dump(), coach).status,
                  200);
        const json seen = poll();
        // `minute` goes up by one per event, so it is also the number of events stored so far.
        EXPECT_EQ(seen["eventos"].size(), static_cast<std::size_t>(minute)) << kind;
        // The newest event comes first in the list, so index 0 has the minute just recorded.
        EXPECT_EQ(seen["eventos"][0]["minuto"], minute);
        EXPECT_EQ(seen["marcadorLocal"], goals);
    }
}

} // namespace
