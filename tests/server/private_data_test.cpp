// What the server writes on disk is its own account's alone: database files
// 0600, data folders 0700, looser ones from an older start tightened, and a
// key file others can read stops the start.
#include "sample_images.h"
#include "support/demo_server.h"
#include "team_forms.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using fulvane::test::HttpsClient;
using fulvane::test::ServerProcess;
using nlohmann::json;
namespace support = fulvane::test;
namespace fs = std::filesystem;

namespace {

// The tests that use this list do not log in, so they start the server without --seed-demo.
const std::vector<std::string> kCheapHashes{"--hash-cost", "minimum"};

// The mask drops the file type bits but keeps setuid, setgid and sticky, so a stray one of those
// also breaks a comparison. A path that cannot be read records a failure and returns 0, letting
// the caller's loop go on to the remaining paths.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        ADD_FAILURE() << "missing: " << path;
        return 0;
    }
    return info.st_mode & 07777;
}

// Modes are compared as text so that a failure shows 0644 and not the decimal 420. Four digits
// hold the largest masked mode, 7777, and fit the buffer with the closing zero.
std::string octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

// Stores a team logo through the API; returns its path relative to the data
// folder.
std::string uploadTeamLogo(const ServerProcess& server) {
    const HttpsClient client(server.port(), server.certFile());
    const auto login = client.post(
        "login.php",
        json{{"emaUsu", support::kAdmin.email}, {"passUsu", support::kAdmin.password}}.dump());
    // The ASSERT macros return without a value, so they cannot be used in a function that returns
    // a string; EXPECT records the failure and carries on.
    EXPECT_EQ(login.status, 200) << login.body;
    auto fields = support::teamFields(1);
    fields.push_back({"fotEqu", support::kSmallPng, "escudo.png"});
    const auto created =
        support::postMultipart(client, "agregar_equipo.php", support::multipartBody(fields),
                               login.json()["token"].get<std::string>());
    EXPECT_EQ(created.status, 200) << created.body;
    // If the answer has no fotEqu, the "?" gives a path that modeOf then reports as missing.
    return "uploads/" + created.json().value("fotEqu", std::string("?"));
}

TEST(PrivateData, AFreshDataFolderIsOwnerOnly) {
    // One level below the temporary folder, so the server makes it.
    const std::string data = support::makeTempFolder() + "/datos";
    ServerProcess server(data, {"--seed-demo", "--hash-cost", "minimum"});
    // This file is written by a request while the server runs, so its mode covers uploads as well
    // as what the start creates. It must be stored before the modes are read.
    const std::string logo = uploadTeamLogo(server);

    // The -wal and -shm files exist while the server runs.
    const std::vector<std::pair<std::string, unsigned>> expected{
        {"", 0700},
        {"fulvane.db", 0600},
        {"fulvane.db-wal", 0600},
        {"fulvane.db-shm", 0600},
        {"uploads", 0700},
        {"uploads/equipos", 0700},
        {"uploads/equipos/club-deportivo-fulvane.png", 0600},
        {logo, 0600},
        {"keys", 0700},
        {"keys/jwt-signing.key", 0600},
        {"keys/sealing.key", 0600},
        {"tls", 0700},
        {"tls/server.key", 0600},
    };
    for (const auto& [path, mode] : expected) {
        // The empty path checks the data folder itself.
        EXPECT_EQ(octal(modeOf(data + "/" + path)), octal(mode)) << "'" << path << "'";
    }
}

TEST(PrivateData, LooserFilesOfAnEarlierStartAreTightened) {
    const std::string data = support::makeTempFolder();
    { ServerProcess first(data, kCheapHashes); }
    // The folder must exist before the second start, so that tightening is tested on a subfolder
    // of uploads and not just on uploads. The inner block above has already ended the first
    // server's lifetime, so the modes set below are what the second one finds.
    fs::create_directories(data + "/uploads/usuarios");
    const std::vector<std::pair<std::string, unsigned>> loosened{
        {"fulvane.db", 0644}, {"uploads", 0755}, {"uploads/usuarios", 0775}};
    for (const auto& [path, mode] : loosened) {
        ASSERT_EQ(::chmod((data + "/" + path).c_str(), mode), 0) << path;
    }

    ServerProcess second(data, kCheapHashes);
    for (const auto& [path, mode] : loosened) {
        // Folders keep the owner's execute bit, without which their contents could not be reached;
        // the database file does not need it.
        const unsigned wanted = path == "fulvane.db" ? 0600 : 0700;
        EXPECT_EQ(octal(modeOf(data + "/" + path)), octal(wanted)) << path;
    }
    EXPECT_EQ(octal(modeOf(data + "/fulvane.db-wal")), "0600");
}

class KeyFileOthersCanRead : public testing::TestWithParam<const char*> {};

// The first start creates the keys, so the file under test is a valid one and its mode is the one
// thing changed before the refused start.
TEST_P(KeyFileOthersCanRead, StopsTheStartWithAClearMessage) {
    const std::string data = support::makeTempFolder();
    { ServerProcess first(data, kCheapHashes); }
    const std::string key = data + "/" + GetParam();
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);

    // Port 0 lets the system pick a free port, so a port already in use cannot be the cause of the
    // exit status 1.
    const auto refused = support::runServerCommand(
        {"--listen", "127.0.0.1:0", "--db", data + "/fulvane.db", "--quiet"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output.find("listening"), std::string::npos) << refused.output;
    // The message must name the full path of the offending key as well as the command that mends
    // it.
    EXPECT_NE(refused.errors.find(key), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("chmod 600"), std::string::npos) << refused.errors;

    // Made owner-only again, the same files start the server.
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    // A successful start with the same files shows that the mode alone caused the refusal.
    ServerProcess again(data, kCheapHashes);
    EXPECT_GT(again.port(), 0);
}

// No name generator is given, so the cases are numbered; the paths contain characters that test
// names do not allow.
INSTANTIATE_TEST_SUITE_P(EveryKey, KeyFileOthersCanRead,
                         testing::Values("keys/jwt-signing.key", "keys/sealing.key",
                                         "tls/server.key"));

} // namespace
