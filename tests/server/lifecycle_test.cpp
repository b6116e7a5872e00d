// Start-up behaviour: schema upgrades, demo seeding, demo logins, secret
// files, key persistence and the failed-login brake.
#include "domain/password_hasher.h"
#include "startup/options.h"
#include "store/migrations.h"
#include "store/sqlite/sqlite_connection.h"
#include "store/stores.h"
#include "support/demo_server.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace fulvane;
namespace support = fulvane::test;
using fulvane::test::HttpsClient;
using fulvane::test::ServerProcess;
using nlohmann::json;

namespace {

// Passed to server starts so that each password hash stays cheap. The option and its value are two
// separate list entries, as a command line splits them.
const std::vector<std::string> kCheapHashes{"--hash-cost", "minimum"};

// Takes the list by value, so the caller's own copy stays as it was, and appends the two hashing
// entries after the given options.
std::vector<std::string> withCheapHashes(std::vector<std::string> args) {
    args.insert(args.end(), kCheapHashes.begin(), kCheapHashes.end());
    return args;
}

// Opens a connection of its own for one query and drops it on return, so it can be called while a
// server uses the same file. The statement must yield a row with a number first, as COUNT does
// even on an empty table.
long long count(const std::string& dbFile, const std::string& sql) {
    store::SqliteConnection db(dbFile);
    auto query = db.prepare(sql);
    query.step();
    return query.integer(0);
}

// Reduces a login to its HTTP status: 200 for the right password, 401 for a wrong one, 429 once
// the brake holds. The client is given the server's own certificate file.
int login(const ServerProcess& server, const std::string& email, const std::string& password) {
    return HttpsClient(server.port(), server.certFile())
        .post("login.php", json{{"emaUsu", email}, {"passUsu", password}}.dump())
        .status;
}

// Builds a database by hand at the first schema version, then lets a real server start on it and
// do the rest of the upgrade.
TEST(Migrations, UpgradeAnOlderDatabaseAndKeepItsData) {
    const std::string folder = support::makeTempFolder();
    const std::string dbFile = folder + "/fulvane.db";
    {
        // The connection lives in this inner block, so it is gone before the server process opens
        // the same file.
        store::Stores old(std::make_unique<store::SqliteConnection>(dbFile));
        // Stopping at migration 1 leaves the later ones for the server to apply; with a full
        // upgrade here the test would prove nothing.
        ASSERT_EQ(store::applyMigrations(old.connection(), 1), 1);
        const domain::PasswordHasher hasher(domain::PasswordHasher::Cost::Minimum);
        const auto club = old.clubs.createClub({"Club Antiguo", 1, "", "", ""});
        // Written through the store, with a real hash, so that the login at the end can verify the
        // old password after the upgrade.
        old.people.createUser({555, "Usuaria Antigua", "antigua@club.test",
                               hasher.hash("Antigua-2020"), 1, club, "1980-01-01", "", std::nullopt,
                               std::nullopt});
    }

    ServerProcess server(folder, kCheapHashes);
    // Comparing the highest version with the number of migrations holds while they are numbered
    // from 1 without gaps.
    EXPECT_EQ(count(dbFile, "SELECT MAX(version) FROM schema_version"),
              static_cast<long long>(store::allMigrations().size()));
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM users WHERE nom_usu = 'Usuaria Antigua'"), 1);
    // The upgraded database serves the old user, including the tables added
    // by the newer migrations (failed logins are counted there).
    EXPECT_EQ(login(server, "antigua@club.test", "wrong"), 401);
    // One earlier failure must not stand in the way of the right password, and the hash stored
    // before the upgrade must still verify.
    EXPECT_EQ(login(server, "antigua@club.test", "Antigua-2020"), 200);
}

TEST(Migrations, SecondStartAppliesNothingAgain) {
    const std::string folder = support::makeTempFolder();
    { ServerProcess first(folder, kCheapHashes); }
    // The first server's lifetime ended with its block, so this one finds a database that is
    // already up to date.
    ServerProcess second(folder, kCheapHashes);
    // Counts rows instead of taking the highest version: a migration recorded twice would leave
    // the maximum as it was but raise the count.
    EXPECT_EQ(count(second.dbFile(), "SELECT COUNT(*) FROM schema_version"),
              static_cast<long long>(store::allMigrations().size()));
}

TEST(DemoSeed, CreatesTheWholeClubOnceOnly) {
    const std::string folder = support::makeTempFolder();
    const auto seed = withCheapHashes({"--seed-demo"});
    { ServerProcess first(folder, seed); }
    const std::string dbFile = folder + "/fulvane.db";
    // The number of users after the first run is the yardstick for the second, so a repeated seed
    // would show up as a larger count.
    const long long users = count(dbFile, "SELECT COUNT(*) FROM users");
    { ServerProcess again(folder, seed); }

    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM clubs"), 1);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM users"), users);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(DISTINCT cod_rol) FROM users"), 6);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM users WHERE cod_rol = 3"), 2);
    // A colour that is NULL or not exactly six characters long drops its category from the count,
    // which then falls below 4.
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM categories WHERE length(color_cat) = 6"), 4);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(DISTINCT cod_cat) FROM category_coaches"), 4);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM users WHERE cod_rol = 2 AND cod_pos IS NOT NULL"),
              40);
    // Looks for players without a guardian, so zero rows is the good result.
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM users u WHERE cod_rol = 2 AND NOT EXISTS "
                            "(SELECT 1 FROM guardians g WHERE g.cod_jugador = u.cod_usu)"),
              0);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM category_players"), 40);
    EXPECT_EQ(count(dbFile, "SELECT COUNT(*) FROM competitions"), 2);
    // Counts categories, not matches: two coming matches of one category cannot hide another that
    // has none. SQLite's 'now' is UTC, so fec_par is compared as UTC.
    EXPECT_EQ(count(dbFile, "SELECT COUNT(DISTINCT cod_cat) FROM events WHERE tipo_evento = "
                            "'PARTIDO' AND estado = 'PROGRAMADO' AND fec_par > datetime('now')"),
              4);
}

// Demo passwords are published: the demo club is only made for a server
// that other machines cannot reach.
TEST(DemoSeed, RefusesToRunOnAnAddressOtherMachinesReach) {
    // Wildcard and specific addresses, in IPv4 and IPv6. Port 0 lets the system choose, so a busy
    // port cannot be the cause of the refusal.
    for (const char* listen : {"0.0.0.0:0", "192.0.2.10:0", "[::]:0", "[2001:db8::1]:0"}) {
        const std::string folder = support::makeTempFolder();
        const auto refused = support::runServerCommand(
            {"--listen", listen, "--db", folder + "/fulvane.db", "--seed-demo", "--quiet"});
        EXPECT_EQ(refused.exitCode, 2) << listen;
        EXPECT_NE(refused.errors.find("--seed-demo"), std::string::npos) << refused.errors;
        EXPECT_NE(refused.errors.find("loopback"), std::string::npos) << refused.errors;
        // The refusal must come before the database is opened, so that a rejected command leaves
        // no file behind.
        EXPECT_FALSE(std::filesystem::exists(folder + "/fulvane.db")) << listen;
    }
}

TEST(DemoSeed, LoopbackMeansThisMachineOnly) {
    const std::vector<std::pair<std::string, bool>> hosts{{"127.0.0.1", true},
                                                          {"127.8.9.10", true},
                                                          {"::1", true},
                                                          {"[::1]", true},
                                                          {"localhost", true},
                                                          {"LocalHost", true},
                                                          {"0.0.0.0", false},
                                                          {"::", false},
                                                          {"128.0.0.1", false},
                                                          {"10.0.0.1", false},
                                                          {"192.168.1.20", false},
                                                          {"2001:db8::1", false},
                                                          {"club.example", false},
                                                          {"localhost.club.example", false},
                                                          {"", false}};
    // The cases pin the edges: the whole 127 block counts, brackets and letter case do not matter,
    // a name that merely starts with localhost fails, and so does an empty host.
    for (const auto& [host, loopback] : hosts) {
        EXPECT_EQ(startup::isLoopbackHost(host), loopback) << "'" << host << "'";
    }
}

TEST(DemoLogins, PrintsRoleEmailAndPasswordPerLineAndTheyWork) {
    const auto printed = support::runServerCommand({"--print-demo-logins"});
    ASSERT_EQ(printed.exitCode, 0);
    std::istringstream lines(printed.output);
    std::string line;
    std::map<int, std::pair<std::string, std::string>> firstPerRole;
    // Hides the helper function of the same name inside this test.
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        std::istringstream fields(line);
        std::string role, email, password, extra;
        // Reads the three fields in order and stops the test at a line that is too short, since
        // the checks below need all of them.
        ASSERT_TRUE(std::getline(fields, role, '\t') && std::getline(fields, email, '\t') &&
                    std::getline(fields, password, '\t'))
            << line;
        EXPECT_FALSE(std::getline(fields, extra, '\t')) << "more than three fields: " << line;
        EXPECT_NE(email.find('@'), std::string::npos);
        // emplace leaves an existing entry alone, so the first account printed for a role is the
        // one kept. A role that is not a number makes stoi throw and fails the test.
        firstPerRole.emplace(std::stoi(role), std::make_pair(email, password));
    }
    EXPECT_EQ(count, 55);
    std::set<int> roles;
    for (const auto& [role, account] : firstPerRole) {
        roles.insert(role);
    }
    // The same six roles that the seeding test counts; there is no role 5.
    EXPECT_EQ(roles, (std::set<int>{1, 2, 3, 4, 6, 7}));

    // Printing and seeding are two separate runs, so these logins show that both use the same
    // accounts. One account per role keeps it to six logins instead of 55.
    ServerProcess server(support::makeTempFolder(), withCheapHashes({"--seed-demo"}));
    for (const auto& [role, account] : firstPerRole) {
        EXPECT_EQ(login(server, account.first, account.second), 200) << account.first;
    }
}

TEST(SecretFiles, KeysAndCertificateAreOwnerOnly) {
    ServerProcess server(support::makeTempFolder(), kCheapHashes);
    for (const char* file :
         {"keys/jwt-signing.key", "keys/sealing.key", "tls/server.key", "tls/server.crt"}) {
        // The word struct is needed because a function named stat exists too.
        struct stat info {};
        ASSERT_EQ(::stat((server.folder() + "/" + file).c_str(), &info), 0) << file;
        // The mask drops the file type bits from st_mode. What remains must be read and write for
        // the owner and nothing for others, for the certificate as well as the keys.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

TEST(SecretFiles, TokensSurviveARestart) {
    const std::string folder = support::makeTempFolder();
    std::string token;
    {
        ServerProcess server(folder, withCheapHashes({"--seed-demo"}));
        const auto answer = HttpsClient(server.port(), server.certFile())
                                .post("login.php", json{{"emaUsu", support::kManager.email},
                                                        {"passUsu", support::kManager.password}}
                                                       .dump());
        token = answer.json()["token"];
    }
    // Started without --seed-demo: the user comes from the stored database, and the old token
    // passes only if the signing key was read back from the folder.
    ServerProcess restarted(folder, kCheapHashes);
    EXPECT_EQ(
        HttpsClient(restarted.port(), restarted.certFile()).get("get_roles.php", token).status,
        200);
}

TEST(CommandLine, HelpListsTheOptionsAndBadOptionsFail) {
    const auto help = support::runServerCommand({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--listen", "--db", "--tls-cert", "--tls-key", "--uploads",
                               "--seed-demo", "--print-demo-logins", "--max-body"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(support::runServerCommand({"--no-such-option"}).exitCode, 2);
    // A host without a port is refused like an unknown option, with exit code 2.
    EXPECT_EQ(support::runServerCommand({"--listen", "localhost"}).exitCode, 2);
}

TEST(LoginBrake, BlocksAnAccountAfterRepeatedFailuresAcrossInstances) {
    const std::string folder = support::makeTempFolder();
    const auto args = withCheapHashes({"--seed-demo", "--login-max-failures", "3"});
    ServerProcess server(folder, args);
    const auto& manager = support::kManager;
    // The limit is 3, and the third failure itself still answers 401; the block shows from the
    // next attempt on.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(login(server, manager.email, "wrong"), 401);
    }
    // Sends the right password, so the refusal comes from the brake. The capital letter must not
    // open a fresh count for the same account.
    const auto blocked = HttpsClient(server.port(), server.certFile())
                             .post("login.php", json{{"emaUsu", "Gerente@demo.fulvane.test"},
                                                     {"passUsu", manager.password}}
                                                    .dump());
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.json()["ok"], false);
    EXPECT_TRUE(blocked.json()["error"].is_string());

    // Another instance on the same database sees the same counters.
    ServerProcess second(folder, args);
    EXPECT_EQ(login(second, manager.email, manager.password), 429);
    // Other accounts are not affected.
    EXPECT_EQ(login(second, support::kCoach.email, support::kCoach.password), 200);
}

TEST(LoginBrake, BlocksAnAddressThatTriesManyAccounts) {
    ServerProcess server(support::makeTempFolder(),
                         withCheapHashes({"--seed-demo", "--login-max-failures-per-address", "4"}));
    // Four different emails fail once each, so no single account gathers more than one failure and
    // the block that follows must come from the address.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(login(server, "nadie" + std::to_string(i) + "@demo.fulvane.test", "x"), 401);
    }
    // A fifth attempt from the same address is refused although its password is right.
    EXPECT_EQ(login(server, support::kCoach.email, support::kCoach.password), 429);
}

} // namespace
