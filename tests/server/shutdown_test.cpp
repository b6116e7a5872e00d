// A stop (SIGTERM) under load: the server stops accepting, lets the queued
// requests finish and answer, and exits with status 0; every write it
// acknowledged is there after a restart.
#include "support/demo_server.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace support = fulvane::test;
using fulvane::test::HttpsConnection;
using fulvane::test::ServerProcess;
using nlohmann::json;

namespace {

// Each writer is a thread with its own connection that sends its next request after the previous
// answer, so at most this many writes are waiting at once.
constexpr int kWriters = 4;
// Acknowledged writes before the stop is asked for: enough for every writer
// to have requests in the queue when the signal arrives.
constexpr int kWritesBeforeStop = 40;

// Used for both servers, each with its own login. If the answer has no token, at() throws and the
// test ends there.
std::string adminToken(const ServerProcess& server) {
    const auto answer = support::HttpsClient(server.port(), server.certFile())
                            .post("login.php", json{{"emaUsu", support::kAdmin.email},
                                                    {"passUsu", support::kAdmin.password}}
                                                   .dump());
    return answer.json().at("token").get<std::string>();
}

std::string announcement(const std::string& title) {
    return json{{"titulo", title},
                {"mensaje", "Escrito durante la parada"},
                {"tipo_alerta", "info"},
                {"roles_destino", "TODOS"},
                {"fecha_expiracion", "2099-12-31 23:59:00"}}
        .dump();
}

TEST(Shutdown, UnderLoadAnswersTheQueuedWritesExitsCleanlyAndLosesNone) {
    const std::string folder = support::makeTempFolder();
    auto server = std::make_unique<ServerProcess>(
        folder, std::vector<std::string>{"--seed-demo", "--hash-cost", "minimum", "--quiet"});
    const std::string token = adminToken(*server);

    // The mutex guards the set, while the separate atomic count lets the main thread poll progress
    // without taking the lock.
    std::mutex acknowledgedMutex;
    std::set<std::string> acknowledged;
    std::atomic<int> acknowledgedCount{0};
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        // The writer number is copied because the loop variable changes while threads run. The
        // rest is captured by reference, which holds because every thread is joined before those
        // variables go away.
        writers.emplace_back([&, writer] {
            // An exception leaving a thread function would terminate the whole test program, so a
            // broken connection has to be caught here.
            try {
                HttpsConnection connection(server->port(), server->certFile());
                for (int n = 0;; ++n) {
                    // Titles such as "parada 2-17" are unique across writers, so the set cannot
                    // merge two writes into one.
                    const std::string title =
                        "parada " + std::to_string(writer) + "-" + std::to_string(n);
                    const auto answer =
                        connection.send({"POST", "/fulvane_api/crear_anuncio_global.php",
                                         announcement(title), token});
                    if (answer.status != 200) {
                        return; // 503 once the stop has begun
                    }
                    // A title is recorded after its 200 has arrived, so a write whose answer was
                    // lost is not claimed as acknowledged. The lock is taken after the request,
                    // leaving the writers free to send at the same time.
                    std::lock_guard lock(acknowledgedMutex);
                    acknowledged.insert(title);
                    ++acknowledgedCount;
                }
            } catch (const std::exception&) {
                // The connection ends with the server.
            }
        });
    }
    while (acknowledgedCount < kWritesBeforeStop) {
        std::this_thread::yield();
    }
    // The stop comes while the writers are still sending, and before the joins: their loops have
    // no end of their own and finish when the server refuses or disconnects.
    EXPECT_EQ(server->stop(), 0);
    for (auto& writer : writers) {
        writer.join();
    }

    // No --seed-demo this time: the admin account used to log in must come from the folder the
    // first server left behind.
    ServerProcess restarted(folder, {"--hash-cost", "minimum", "--quiet"});
    const auto feed = support::HttpsClient(restarted.port(), restarted.certFile())
                          .get("obtener_anuncios_activos.php?codRol=1", adminToken(restarted));
    ASSERT_EQ(feed.status, 200) << feed.body;
    const json rows = feed.json().at("data");
    std::set<std::string> stored;
    for (const auto& row : rows) {
        stored.insert(row.at("titulo").get<std::string>());
    }
    // The check goes one way. The feed may also hold other announcements, including a write that
    // was stored but whose answer never reached its writer.
    for (const auto& title : acknowledged) {
        EXPECT_TRUE(stored.contains(title)) << title << " was acknowledged but is missing";
    }
}

} // namespace
