// Writes under contention: every check of a write runs under the write lock,
// a database locked for too long gives a JSON 503 with Retry-After, a broken
// uniqueness rule a 409, and the store refuses a file that cannot use WAL.
#include "domain/password_hasher.h"
#include "domain/secret_sealing.h"
#include "http/dispatcher.h"
#include "http/endpoint_registry.h"
#include "http/recent_callers.h"
#include "http/request_context.h"
#include "http/token_service.h"
#include "store/migrations.h"
#include "store/notice_signal.h"
#include "store/sqlite/sqlite_connection.h"
#include "store/stores.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>

using namespace fulvane;
using fulvane::test::DemoLogin;
using fulvane::test::HttpsClient;
using fulvane::test::ServerProcess;
using nlohmann::json;
namespace support = fulvane::test;

namespace {

// Opens a connection of its own on each call, so it sees what the server has committed. It gives
// -1 when the query yields no row; an aggregate such as MIN yields a row even over an empty set,
// so -1 does not cover that case.
long long number(const std::string& dbFile, const std::string& sql) {
    store::SqliteConnection db(dbFile);
    auto query = db.prepare(sql);
    return query.step() ? query.integer(0) : -1;
}

// One row of the table below. `body` is a plain function pointer, so a builder cannot capture
// anything and gets the database path as its argument. The two defaulted fields come last so that
// most rows can leave them out.
struct WriteCase {
    const char* name;
    const char* endpoint;
    DemoLogin as;
    // The request body, given the database to look codes up in (and to
    // prepare the case in).
    std::string (*body)(const std::string& dbFile);
    // The status expected once the lock is free: 409 for the rows whose own checks refuse the
    // write.
    int afterRelease = 200;
    const char* contentType = "application/json; charset=utf-8";
};

std::string announcement(const std::string&) {
    return json{{"titulo", "Aviso"},
                {"mensaje", "Cancha cerrada"},
                {"tipo_alerta", "info"},
                {"roles_destino", "TODOS"},
                {"fecha_expiracion", "2099-01-01 10:00:00"}}
        .dump();
}

std::string categoryOf(const std::string& dbFile, const char* name) {
    return std::to_string(number(
        dbFile, std::string("SELECT cod_cat FROM categories WHERE nom_cat = '") + name + "'"));
}

std::string callUp(const std::string& dbFile) {
    const std::string category = categoryOf(dbFile, "Sub 9");
    return json{
        {"codPar", number(dbFile, "SELECT cod_par FROM events WHERE tipo_evento = "
                                  "'PARTIDO' AND cod_cat = " +
                                      category)},
        {"jugadores",
         {number(dbFile, "SELECT MIN(cod_usu) FROM category_players "
                         "WHERE cod_cat = " +
                             category)}},
        {"codUsuEmisor", number(dbFile, std::string("SELECT cod_usu FROM users WHERE ema_usu = '") +
                                            support::kManager.email + "'")}}
        .dump();
}

// The match has started meanwhile: its state is read under the write lock,
// so the answer waits for it instead of judging a state that may change.
std::string callUpOfAStartedMatch(const std::string& dbFile) {
    // Marks every event, so the one that callUp() picks is started whichever it is. The temporary
    // connection closes at the end of this statement and leaves no lock behind.
    store::SqliteConnection(dbFile).execScript("UPDATE events SET estado = 'EN_VIVO';");
    return callUp(dbFile);
}

// Takes a player already in "Sub 9" and links them to "Sub 11". categoryOf() returns text, so
// std::stoll turns the code back into a JSON number.
std::string categoryLink(const std::string& dbFile) {
    return json{{"codUsu", number(dbFile, "SELECT MIN(cod_usu) FROM category_players WHERE "
                                          "cod_cat = " +
                                              categoryOf(dbFile, "Sub 9"))},
                {"codCat", std::stoll(categoryOf(dbFile, "Sub 11"))}}
        .dump();
}

std::string newCategory(const std::string& dbFile) {
    return json{{"nomCat", "Sub 17"},
                {"anoCat", 2010},
                {"codEqu", number(dbFile, "SELECT MIN(cod_equ) FROM users WHERE cod_rol = 1")},
                {"formadores", json::array()},
                {"colorCat", "10B981"}}
        .dump();
}

// A form body rather than JSON, which is why its row also sets the content type; each + stands for
// a space.
std::string newPlayer(const std::string& dbFile) {
    return "codEqu=" +
           std::to_string(number(dbFile, "SELECT MIN(cod_equ) FROM users WHERE cod_rol = 1")) +
           "&codCat=" + categoryOf(dbFile, "Sub 13") +
           "&nomUsu=Ana+Nueva&docUsu=99887766&fecNacUsu=2012-05-04&nomPos=Portero"
           "&telUsu=3001234567";
}

class LockedDatabase : public testing::TestWithParam<WriteCase> {};

// A valid creation except for the name: "sub 9" differs from the seeded "Sub 9" only in case, and
// the expected 409 shows that the comparison ignores case.
std::string takenCategoryName(const std::string& dbFile) {
    auto body = json::parse(newCategory(dbFile));
    body["nomCat"] = "sub 9";
    return body.dump();
}

// The server waits 200 ms for the write lock. While this test holds it, each
// write answers 503, also one whose checks would refuse it: they run under
// the lock. Once it is free, the same request gets its usual answer; reads
// are served all along.
TEST_P(LockedDatabase, WriteAnswers503ThenItsUsualAnswerOnceTheLockIsFree) {
    // Each row gets a server and folder of its own, because the rows change the data they share.
    // The short busy timeout keeps the wait for the 503 brief.
    ServerProcess server(support::makeTempFolder(),
                         {"--seed-demo", "--hash-cost", "minimum", "--db-busy-timeout", "200"});
    const HttpsClient client(server.port(), server.certFile());
    const auto& row = GetParam();
    const auto login = client.post(
        "login.php", json{{"emaUsu", row.as.email}, {"passUsu", row.as.password}}.dump());
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string token = login.json()["token"];
    // The body is built before the lock is taken: callUpOfAStartedMatch() writes to the database
    // and would itself be blocked later. Building it once also makes both sends identical.
    support::HttpRequest request{"POST", std::string("/fulvane_api/") + row.endpoint,
                                 row.body(server.dbFile()), token};
    request.contentType = row.contentType;

    store::SqliteConnection holder(server.dbFile());
    // IMMEDIATE takes SQLite's write lock at once, although nothing is written. A plain BEGIN
    // would take it only at the first write, and the server's write would go through.
    holder.execScript("BEGIN IMMEDIATE;");
    // The call returns only with the answer, so the lock is held for the whole request. The result
    // is not const because operator[] on its header map needs a mutable object.
    auto busy = client.send(request);
    EXPECT_EQ(client.get("get_roles.php", token).status, 200);
    // Frees the lock without changing data; without this the second send would meet it again.
    holder.rollbackIfOpen();

    EXPECT_EQ(busy.status, 503) << busy.body;
    EXPECT_EQ(busy.headers["retry-after"], "2");
    // Stops the test here if the body is not JSON, since json() below would throw on it.
    ASSERT_TRUE(busy.isJson()) << busy.body;
    EXPECT_EQ(busy.json()["ok"], false);
    EXPECT_TRUE(busy.json()["error"].is_string());

    // A refused attempt must leave nothing behind: had the 503 for CategoryCreation stored "Sub
    // 17", this repeat would find the name taken and get 409 instead of 200.
    const auto done = client.send(request);
    EXPECT_EQ(done.status, row.afterRelease) << done.body;
}

// Two endpoints appear twice, once accepted and once refused with 409, so both outcomes are shown
// to wait for the lock. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Writes, LockedDatabase,
    testing::Values(
        WriteCase{"Announcement", "crear_anuncio_global.php", support::kAdmin, announcement},
        WriteCase{"CallUp", "guardar_convocatoria.php", support::kManager, callUp},
        WriteCase{"CallUpOfAStartedMatch", "guardar_convocatoria.php", support::kManager,
                  callUpOfAStartedMatch, 409},
        WriteCase{"CategoryLink", "asociar_jugador_categoria.php", support::kManager, categoryLink},
        WriteCase{"CategoryCreation", "categoria_crear_y_asignar_formadores.php", support::kManager,
                  newCategory},
        WriteCase{"CategoryNameTaken", "categoria_crear_y_asignar_formadores.php",
                  support::kManager, takenCategoryName, 409},
        WriteCase{"PlayerCreation", "crear_jugador.php", support::kManager, newPlayer, 200,
                  "application/x-www-form-urlencoded"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// How the dispatcher answers what escapes a handler.
struct EscapeCase {
    const char* name;
    std::function<void()> raise;
    int status;
    int retryAfter;
};

class HandlerFailure : public testing::TestWithParam<EscapeCase> {};

// Calls the dispatcher directly, with no server process or socket. No migrations are applied, as
// the handler only throws and touches no table.
TEST_P(HandlerFailure, BecomesItsJsonAnswer) {
    store::Stores store(
        std::make_unique<store::SqliteConnection>(support::makeTempFolder() + "/unit.db"));
    const domain::PasswordHasher hasher(domain::PasswordHasher::Cost::Minimum);
    const http::TokenService tokens(std::string(32, 'k'), std::chrono::seconds(60));
    store::NoticeSignal notices;
    const domain::SecretSealer sealer(std::string(32, 's'));
    http::RecentCallers recentCallers;
    const http::ServerServices services{hasher, tokens,  {}, "/nonexistent", notices,
                                        sealer, {},      recentCallers};
    // Public access lets the empty request, which carries no token, reach the handler.
    const http::Endpoint endpoint{"prueba.php",
                                  http::Method::Post,
                                  {.access = http::Access::Public},
                                  [&](http::RequestContext&) -> http::Reply {
                                      GetParam().raise();
                                      return http::answer(json::object());
                                  }};
    const auto reply = http::dispatch(endpoint, {}, store, services);
    EXPECT_EQ(reply.status, GetParam().status);
    EXPECT_EQ(reply.retryAfterSeconds, GetParam().retryAfter);
    EXPECT_EQ(reply.body["ok"], false);
    EXPECT_TRUE(reply.body["error"].is_string());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HandlerFailure,
    testing::Values(
        EscapeCase{"Busy", [] { throw store::StoreBusy("database is locked"); }, 503, 2},
        EscapeCase{"Conflict", [] { throw store::StoreConflict("UNIQUE constraint failed"); }, 409,
                   0},
        EscapeCase{"Fault", [] { throw store::SqliteError("disk I/O error"); }, 500, 0}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(SqliteStore, ARepeatedUniqueKeyIsAConflict) {
    store::Stores store(
        std::make_unique<store::SqliteConnection>(support::makeTempFolder() + "/unit.db"));
    // Creates the tables and their unique keys, so it must come before the first insert.
    store::applyMigrations(store.connection());
    const auto club = store.clubs.createClub({"Club Único", 1, "", "", ""});
    const store::NewUser user{4455,         "Uno", "uno@club.test", std::nullopt, 2, club,
                              "2012-01-01", "",    std::nullopt,    std::nullopt};
    store.people.createUser(user);
    // Each copy repeats just one key: here the document 4455 with a new email, below the email
    // with document 4456. The other key therefore cannot be what causes the conflict.
    auto sameDocument = user;
    sameDocument.emaUsu = "otro@club.test";
    // The conflict must pass through inTransaction() unchanged and leave the connection usable,
    // since the next insert runs on it.
    EXPECT_THROW(store.inTransaction([&] { store.people.createUser(sameDocument); }),
                 store::StoreConflict);
    auto sameEmail = user;
    sameEmail.docUsu = 4456;
    sameEmail.emaUsu = "UNO@club.test";
    EXPECT_THROW(store.people.createUser(sameEmail), store::StoreConflict);
}

// SQLite keeps the journal of an in-memory database in memory and cannot switch it to WAL. The
// message is checked too, so that a failure to open for another reason does not pass.
TEST(SqliteStore, RefusesADatabaseThatCannotUseWriteAheadLogging) {
    try {
        store::SqliteConnection memory(":memory:");
        ADD_FAILURE() << "an in-memory database was accepted";
    } catch (const store::SqliteError& error) {
        EXPECT_NE(std::string(error.what()).find("write-ahead"), std::string::npos) << error.what();
    }
}

} // namespace
