// The reminders staff schedule are sent by the server at their time, with
// no app open: they survive a restart, and with two instances on one
// database each reaches the families exactly once. The instances' reminder
// clock runs ahead (a test option), so nothing waits for real minutes.
#include "club_database.h"
#include "support/demo_server.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>

using namespace fulvane;
namespace support = fulvane::test;
using nlohmann::json;
using support::ClubDatabase;
using support::HttpsClient;
using support::ServerProcess;

namespace {

constexpr support::DemoLogin kScheduler{"programador@demo.fulvane.test",
                                        "Demo-Programador-2025"};
constexpr int kReminders = 12;
// Ahead far enough that reminders due within two minutes are due now, and
// not so far that their events (five minutes away) seem to have begun.
constexpr const char* kClockAhead = "150";

std::string localMomentIn(long seconds) {
    return support::localMinuteIn(seconds);
}

std::vector<std::string> instanceArgs(const char* clockAhead, const char* tickMs) {
    return {"--hash-cost", "minimum", "--reminder-clock-ahead", clockAhead, "--reminder-tick-ms",
            tickMs};
}

std::string tokenFrom(const ServerProcess& server, const support::DemoLogin& who) {
    const auto response = HttpsClient(server.port(), server.certFile())
                              .post("login.php", json{{"emaUsu", who.email},
                                                      {"passUsu", who.password}}
                                                     .dump());
    if (response.status != 200) {
        throw std::runtime_error("login failed: " + response.body);
    }
    return response.json()["token"];
}

TEST(ReminderScheduler, SendsEachReminderOnceAcrossARestartAndTwoInstances) {
    const std::string folder = support::makeTempFolder();
    std::vector<long long> events;
    long long begun = 0;
    std::string guardianToken;
    {
        // The first instance takes the reminders and stops before their
        // time: only the database keeps them.
        ServerProcess first(folder, [] {
            auto args = instanceArgs("0", "60000");
            args.push_back("--seed-demo");
            return args;
        }());
        ClubDatabase db(first);
        const std::string guardian = std::to_string(
            db.number("SELECT cod_usu FROM users WHERE ema_usu = ?", {support::kGuardian.email}));
        const std::string category =
            std::to_string(db.number("SELECT MIN(cp.cod_cat) FROM category_players cp JOIN "
                                     "guardians g ON g.cod_jugador = cp.cod_usu "
                                     "WHERE g.cod_acudiente = ?",
                                     {guardian}));
        const std::string club = std::to_string(db.number("SELECT MIN(cod_equ) FROM clubs"));
        const std::string token = tokenFrom(first, kScheduler);
        HttpsClient client(first.port(), first.certFile());
        auto eventAt = [&](const std::string& when) {
            return db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, lugar, fec_par) "
                          "VALUES (?, ?, 'ENTRENAMIENTO', 'Cancha Norte', ?) RETURNING cod_par",
                          {club, category, when});
        };
        for (int i = 0; i < kReminders; ++i) {
            events.push_back(eventAt(localMomentIn(5 * 60)));
            const auto made = client.post("programar_recordatorio.php",
                                          json{{"codPar", events.back()},
                                               {"minutosAntes", 3},
                                               {"mensaje", "Traer hidratación"}}
                                              .dump(),
                                          token);
            ASSERT_EQ(made.status, 200) << made.body;
        }
        // Due at the event's own start: by the time it is found the event
        // has begun, so it is marked and not sent.
        begun = eventAt(localMomentIn(2 * 60));
        ASSERT_EQ(client.post("programar_recordatorio.php",
                              json{{"codPar", begun}, {"minutosAntes", 0}}.dump(), token)
                      .status,
                  200);
        guardianToken = tokenFrom(first, support::kGuardian);
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM event_reminders WHERE sent_at IS NOT NULL"), 0);
        first.stop();
    }

    ServerProcess second(folder, instanceArgs(kClockAhead, "20"));
    ServerProcess third(folder, instanceArgs(kClockAhead, "20"));
    HttpsClient client(second.port(), second.certFile());

    // The guardian's long poll hears every reminder, each once.
    const auto start = client.post("esperar_notificaciones.php", "{}", guardianToken);
    ASSERT_EQ(start.status, 200) << start.body;
    long long after = 0; // from the first notice: the instances may have sent already
    std::multiset<long long> heard;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (heard.size() < static_cast<std::size_t>(kReminders) &&
           std::chrono::steady_clock::now() < deadline) {
        const auto polled = client.post("esperar_notificaciones.php",
                                        json{{"ultimoId", after}}.dump(), guardianToken);
        ASSERT_EQ(polled.status, 200) << polled.body;
        const json answer = polled.json();
        after = answer["ultimoId"];
        for (const auto& notice : answer["notificaciones"]) {
            if (notice["tipo"] != "RECORDATORIO") {
                continue;
            }
            heard.insert(notice["codPar"].get<long long>());
            EXPECT_EQ(notice["pideDisponibilidad"], true);
            EXPECT_NE(notice["mensaje"].get<std::string>().find("Traer hidratación"),
                      std::string::npos);
        }
    }
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(kReminders));
    // Both instances kept looking a while longer: still one notice each.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClubDatabase db(second);
    for (const long long event : events) {
        EXPECT_EQ(heard.count(event), 1u) << event;
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM family_notices WHERE cod_par = ? "
                            "AND tipo = 'RECORDATORIO'",
                            {std::to_string(event)}),
                  1)
            << event;
    }
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM event_reminders WHERE resultado = 'enviado' "
                        "AND claimed_by IS NOT NULL"),
              kReminders);
    EXPECT_EQ(db.text("SELECT resultado FROM event_reminders WHERE cod_par = ?",
                      {std::to_string(begun)}),
              "omitido");
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM family_notices WHERE cod_par = ?",
                        {std::to_string(begun)}),
              0);
    const auto listed =
        client.get("recordatorios_evento.php?codPar=" + std::to_string(events[0]),
                   tokenFrom(second, kScheduler));
    ASSERT_EQ(listed.status, 200) << listed.body;
    EXPECT_EQ(listed.json()["recordatorios"][0]["estado"], "enviado");
    EXPECT_FALSE(listed.json()["recordatorios"][0]["enviadoEn"].is_null());
}

} // namespace
