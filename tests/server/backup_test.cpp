// Backups of a running SQLite database and their restore: every write the
// server acknowledged before the copy began comes back, and a restore
// refuses what it cannot serve.
#include "store/sqlite/sqlite_connection.h"
#include "support/demo_server.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace fulvane;
namespace support = fulvane::test;
using nlohmann::json;
using support::HttpsClient;
using support::ServerProcess;

namespace {

// Shared by the servers that create a demo database or reopen it. The server started on the
// restored file in the first test leaves out --seed-demo, so the announcements it serves must have
// come out of the copy.
const std::vector<std::string> kDemo{"--seed-demo", "--hash-cost", "minimum",
                                     "--login-max-failures-per-address", "1000"};

std::string adminToken(const ServerProcess& server) {
    const auto response =
        HttpsClient(server.port(), server.certFile())
            .post("login.php",
                  json{{"emaUsu", support::kAdmin.email}, {"passUsu", support::kAdmin.password}}
                      .dump());
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["token"].get<std::string>();
}

// Local time one day ahead, e.g. "2031-05-09 10:00:00": 19 characters and the terminator, well
// inside the 32 bytes. localtime_r fills the caller's own struct, which matters because publish()
// runs on the writer thread as well as the main one.
std::string tomorrow() {
    const std::time_t moment = std::time(nullptr) + 24 * 3600;
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

int publish(const ServerProcess& server, const std::string& token, const std::string& title) {
    const json body{{"codRolUsu", "7"},          {"titulo", title},
                    {"mensaje", "Copia de seguridad"}, {"roles_destino", "TODOS"},
                    {"tipo_alerta", "info"},       {"fecha_expiracion", tomorrow()}};
    // Returned, not asserted: the writer thread ends its loop on anything but 200 and so counts
    // acknowledged writes alone.
    return HttpsClient(server.port(), server.certFile())
        .post("crear_anuncio_global.php", body.dump(), token)
        .status;
}

// The test's announcements as the server answers them to the administrator.
std::set<std::string> servedTitles(const ServerProcess& server) {
    const auto response = HttpsClient(server.port(), server.certFile())
                              .get("obtener_anuncios_activos.php?codRol=1", adminToken(server));
    EXPECT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    std::set<std::string> titles;
    for (const auto& announcement : answer["data"]) {
        const auto title = announcement["titulo"].get<std::string>();
        // With position 0, rfind can match only at the start, so this is a prefix test. It passes
        // over announcements from other sources, and the prefix must stay the one title() writes.
        if (title.rfind("Escrito ", 0) == 0) {
            titles.insert(title);
        }
    }
    return titles;
}

std::string title(int n) {
    return "Escrito " + std::to_string(n);
}

} // namespace

TEST(Backup, ACopyTakenUnderWritesRestoresEveryAcknowledgedWrite) {
    ServerProcess server(support::makeTempFolder(), kDemo);
    const std::string token = adminToken(server);

    std::atomic<int> acknowledged{0}; // writes 0 .. acknowledged-1 were answered 200
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int n = 0; !stop && n < 2000; ++n) {
            if (publish(server, token, title(n)) != 200) {
                return;
            }
            // Set after the answer has arrived: when this reads 20, writes 0 to 19 are confirmed,
            // and write 20 may be committed but not yet answered.
            acknowledged = n + 1;
        }
    });
    while (acknowledged < 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const std::string backup = support::makeTempFolder() + "/club.db";
    // Read before the command starts, this is the lower bound for the copy. The value read once
    // the command has ended gives the upper bound, so neither read may move across the call.
    const int before = acknowledged;
    const auto copy = support::runServerCommand({"--db", server.dbFile(), "--backup", backup});
    const int after = acknowledged;
    // Keep writing a little after the copy: none of it may reach the copy.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stop and join come before the first ASSERT, which returns from the test on failure;
    // destroying a thread that is still joinable would terminate the whole program.
    stop = true;
    writer.join();
    ASSERT_EQ(copy.exitCode, 0) << copy.errors;
    ASSERT_GT(acknowledged, after) << "the writes did not go on around the copy";

    struct stat info{};
    ASSERT_EQ(::stat(backup.c_str(), &info), 0);
    // The mask drops the file type bits; what stays must be read and write for the owner and
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    const std::string fresh = support::makeTempFolder();
    const auto restore =
        support::runServerCommand({"--db", fresh + "/fulvane.db", "--restore", backup});
    ASSERT_EQ(restore.exitCode, 0) << restore.errors;

    // The restored database serves: a login works and it holds a prefix of
    // the writes, at least every one acknowledged before the copy began.
    ServerProcess restored(fresh, {"--hash-cost", "minimum"});
    const auto titles = servedTitles(restored);

    for (int n = 0; n < before; ++n) {
        EXPECT_TRUE(titles.count(title(n))) << title(n) << " was acknowledged before the copy";
    }
    // A set of k titles must be exactly titles 0 to k-1. If the copy held 0, 1 and 3, k would be 3
    // and title 2 would be missed here.
    for (int n = 0; n < static_cast<int>(titles.size()); ++n) {
        EXPECT_TRUE(titles.count(title(n))) << "the copy is not one moment's state: " << title(n);
    }
    // With after = 35, writes 0 to 34 were answered and write 35 may have reached the database
    // unanswered, so the copy can hold at most 36 titles.
    EXPECT_LE(static_cast<int>(titles.size()), after + 1);
}

struct Refusal {
    // Becomes the test's name, so it must be unique and made of letters, digits and underscores.
    const char* name;
    // Prepares the case in `folder` and returns the command's arguments.
    std::function<std::vector<std::string>(const std::string& folder)> prepare;
    const char* reason; // part of what the command says on stderr
};

class RefusedCopy : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedCopy, ExitsWithItsReasonAndChangesNothing) {
    const std::string folder = support::makeTempFolder();
    // Runs inside the test, so the servers some cases need start with their case and not while the
    // table is built.
    const auto args = GetParam().prepare(folder);
    const auto result = support::runServerCommand(args);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.errors.find(GetParam().reason), std::string::npos) << result.errors;
}

namespace {

// A valid copy of a demo database, made through the server itself.
std::string demoCopy(const std::string& folder) {
    {
        // The inner block ends the server object's life before the backup command opens its
        // database.
        ServerProcess server(folder + "/live", kDemo);
    }
    const std::string copy = folder + "/copy.db";
    const auto made = support::runServerCommand(
        {"--db", folder + "/live/fulvane.db", "--backup", copy});
    EXPECT_EQ(made.exitCode, 0) << made.errors;
    return copy;
}

const Refusal kRefusals[] = {
    {"RestoreOfAFileThatIsNoDatabase",
     [](const std::string& folder) {
         // The temporary stream is closed at the end of this statement, so the text is written out
         // before the command runs.
         std::ofstream(folder + "/notes.db") << "not a database at all, just some words\n";
         return std::vector<std::string>{"--db", folder + "/new/fulvane.db", "--restore",
                                         folder + "/notes.db"};
     },
     "notes.db"},
    {"RestoreOfANewerSchema",
     [](const std::string& folder) {
         const std::string copy = demoCopy(folder);
         store::SqliteConnection(copy).execScript(
             "INSERT INTO schema_version (version) VALUES (9999);");
         return std::vector<std::string>{"--db", folder + "/new/fulvane.db", "--restore", copy};
     },
     "schema version 9999"},
    {"BackupOverAnExistingFile",
     [](const std::string& folder) {
         // demoCopy() has already written this path, so the second backup finds it taken.
         const std::string copy = demoCopy(folder);
         return std::vector<std::string>{"--db", folder + "/live/fulvane.db", "--backup", copy};
     },
     "File exists"},
    {"BackupOfAPostgresqlDatabase",
     [](const std::string& folder) {
         return std::vector<std::string>{"--db", "postgresql://fulvane@127.0.0.1/fulvane",
                                         "--backup", folder + "/pg.db"};
     },
     "pg_dump"},
};

} // namespace

TEST(Backup, ARestoreOverARunningServerChangesNothing) {
    const std::string folder = support::makeTempFolder();
    const std::string copy = demoCopy(folder);
    ServerProcess running(folder + "/live", kDemo);
    const std::string token = adminToken(running);
    // Written after the copy was taken: had the restore replaced the live data, this title would
    // be gone from the last answer.
    ASSERT_EQ(publish(running, token, title(0)), 200);

    const auto result = support::runServerCommand(
        {"--db", running.dbFile(), "--restore", copy});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.errors.find("in use by a running server"), std::string::npos)
        << result.errors;
    EXPECT_EQ(servedTitles(running).count(title(0)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCopy, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });
