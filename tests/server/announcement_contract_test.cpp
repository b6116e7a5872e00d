// The announcements feed every dashboard loads and the administrator's form
// that publishes global announcements.
#include "support/demo_server.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// The server reads expiries as its own local time. Five hours west of UTC,
// a server that read them as UTC would take an expiry one hour ahead for one
// four hours past, so these tests would see it.
class FiveHoursWestOfUtc : public ::testing::Environment {
public:
    // Global environments are set up before the first test runs. In a POSIX TZ value a positive
    // offset lies west of Greenwich, so "COT5" means UTC-5, and tzset makes localtime_r in this
    // process follow it.
    void SetUp() override {
        setenv("TZ", "COT5", 1);
        tzset();
    }
};
// A namespace-level variable, so the registration happens before main without a main of its own
// here. GoogleTest takes ownership of the object and deletes it.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new FiveHoursWestOfUtc);

using fulvane::test::kScheduler;
// PublishedAudience reads the feed of each of these. 5 is left out because it is not a valid
// target: the form case roles_unknown_code expects "1,5" to be refused.
constexpr int kEveryRole[] = {1, 2, 3, 4, 6, 7};

// Titles of the demo club's announcements.
constexpr const char* kDemoExpired = "Cierre de inscripciones";
constexpr const char* kDemoWarningForAll = "Mantenimiento programado";
constexpr const char* kDemoErrorForManagers = "Pagos en línea detenidos";
constexpr const char* kDemoInfoForAll = "Nueva temporada";

// Gives the format the form accepts, in local time; a negative argument gives a moment in the
// past. At 10:00:00, localTimeIn(3600) is the same day's 11:00:00. The fields have fixed widths
// from year to second, so comparing two such texts also compares the moments.
std::string localTimeIn(long seconds) {
    const std::time_t moment = std::time(nullptr) + seconds;
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

// A body that passes every check of the form, so a test can spoil one field and know that a
// refusal is due to it. The expiry is a day ahead, which keeps the announcement active for the
// rest of the run.
json validAnnouncement(const std::string& titulo, const std::string& roles = "TODOS") {
    return {{"codRolUsu", "7"},
            {"titulo", titulo},
            {"mensaje", "Mensaje de prueba."},
            {"roles_destino", roles},
            {"tipo_alerta", "info"},
            {"fecha_expiracion", localTimeIn(24 * 3600)}};
}

// The token of `as` decides who publishes, whatever role the body claims.
demo::HttpResponse publish(const json& body, const DemoLogin& as = demo::kAdmin) {
    auto& server = DemoServer::instance();
    return server.client().post("crear_anuncio_global.php", body.dump(), server.token(as));
}

// `codRol` is the role whose feed is asked for and `as` is the person asking. The default is the
// administrator, who may read the feed of any role, so most tests need no second login.
json feed(int codRol, const DemoLogin& as = demo::kAdmin) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get(
        "obtener_anuncios_activos.php?codRol=" + std::to_string(codRol), server.token(as));
    EXPECT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_TRUE(answer["data"].is_array());
    return answer["data"];
}

// Keeps the order of the feed, which the tests of newest first rely on.
std::vector<std::string> titlesOf(const json& announcements) {
    std::vector<std::string> titles;
    for (const auto& announcement : announcements) {
        titles.push_back(announcement["titulo"].get<std::string>());
    }
    return titles;
}

bool contains(const std::vector<std::string>& titles, const std::string& title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// Reads the database file directly, without going through the server. The parameter is bound just
// when the statement has a `?`, and -1 stands for no row, which no COUNT can return.
long long queryNumber(const char* sql, long long parameter = 0) {
    auto db = DemoServer::instance().process().openDatabase();
    auto query = db->prepare(sql);
    if (std::string_view(sql).find('?') != std::string_view::npos) {
        query.bind(1, std::int64_t{parameter});
    }
    return query.step() ? query.integer(0) : -1;
}

// Counts every stored row, whoever it is for and expired or not. Taken before and after a request,
// it shows whether something was written even if no feed would display it.
long long announcementCount() {
    return queryNumber("SELECT COUNT(*) FROM announcements");
}

// ---- Answers from the warm cache ----
// While a role's feed is fresh and the caller was confirmed by the database
// within the last second, the network thread answers without a worker. The
// requests below come right after such reads, so they are answered there.

demo::HttpResponse feedRequest(const std::string& query, const std::string& bearer,
                               bool gzip = false) {
    auto& server = DemoServer::instance();
    // The query is appended as it is, with no escaping or checking, so malformed ones such as
    // "codRol=3x" reach the server unchanged.
    demo::HttpRequest request{.target = "/fulvane_api/obtener_anuncios_activos.php?" + query,
                              .bearer = bearer};
    if (gzip) {
        request.headers.emplace_back("Accept-Encoding", "gzip, deflate");
    }
    return server.client().send(request);
}

// Reads that make the manager's and the coach's feeds fresh and the coach a
// recent caller.
void warmUp() {
    // The manager's feed is made fresh as well, so that the coach's request for it meets an answer
    // already in memory and must still get 403. A failed ASSERT here leaves this function but not
    // the test that called it.
    auto& server = DemoServer::instance();
    ASSERT_EQ(feedRequest("codRol=1", server.token(demo::kAdmin)).status, 200);
    ASSERT_EQ(feedRequest("codRol=3", server.token(demo::kCoach)).status, 200);
}

struct WarmCase {
    const char* name;
    // A function and not a text, because the table is built before main while names_own_club has
    // to ask the running server for the coach's club. Lambdas that capture nothing convert to this
    // pointer type.
    std::string (*query)();
    bool foreignKey; // a token for the coach signed with another key
    // The answer expected from memory; "ok" in the body must be true for 200 and false otherwise.
    int status;
};

// clang-format off
const WarmCase kWarmCases[] = {
    {"own_feed",              [] { return std::string("codRol=3"); }, false, 200},
    {"managers_feed",         [] { return std::string("codRol=1"); }, false, 403},
    {"role_not_a_number",     [] { return std::string("codRol=3x"); }, false, 400},
    {"role_zero",             [] { return std::string("codRol=0"); }, false, 400},
    {"role_missing",          [] { return std::string("codrol=3"); }, false, 400},
    {"names_another_club",    [] { return std::string("codRol=3&codEqu=987654"); }, false, 403},
    {"names_own_club",        [] {
         // Here the club named is the caller's own, so the extra parameter does no harm; the row
         // above names another one and gets 403.
         return "codRol=3&codEqu=" +
                DemoServer::instance().user(demo::kCoach)["codEqu"].dump();
     }, false, 200},
    {"token_of_another_key",  [] { return std::string("codRol=3"); }, true, 401},
};
// clang-format on

class WarmFeed : public ::testing::TestWithParam<WarmCase> {};

TEST_P(WarmFeed, RefusesWhatAWorkerRefuses) {
    const WarmCase& row = GetParam();
    auto& server = DemoServer::instance();
    // The foreign token names the same coach and expires in an hour, so nothing but its signature
    // can be the reason for the 401.
    const std::string bearer =
        row.foreignKey
            ? demo::signToken(std::string(32, 'k'), server.user(demo::kCoach)["codUsu"].dump(),
                              demo::secondsFromNow(3600))
            : server.token(demo::kCoach);
    // Comes after the token is ready and right before the request, since the caller counts as
    // confirmed for just one second.
    warmUp();
    const auto response = feedRequest(row.query(), bearer);
    EXPECT_EQ(response.status, row.status) << response.body;
    // Refusals must be JSON too, also when the network thread writes them.
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_EQ(response.json()["ok"], row.status == 200);
}

INSTANTIATE_TEST_SUITE_P(Requests, WarmFeed, ::testing::ValuesIn(kWarmCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WarmFeed, AnswersTheSameBytesAndHeadersAsAWorker) {
    auto& server = DemoServer::instance();
    ASSERT_EQ(publish(validAnnouncement("Aviso en memoria")).status, 200);
    // Publishing emptied the cache: the first read is made by a worker, the
    // second comes from memory.
    for (const bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        // Every round publishes again to empty the cache. Otherwise the gzip round could find the
        // feed already in memory, and its first read would not come from a worker.
        ASSERT_EQ(publish(validAnnouncement(gzip ? "Aviso comprimido" : "Aviso plano")).status,
                  200);
        const auto made = feedRequest("codRol=1", server.token(demo::kManager), gzip);
        const auto warm = feedRequest("codRol=1", server.token(demo::kManager), gzip);
        ASSERT_EQ(made.status, 200);
        ASSERT_EQ(warm.status, 200);
        // Compares the whole body, so a difference in the order of fields or in spacing between
        // the two paths fails as well.
        EXPECT_EQ(warm.body, made.body);
        auto headers = made.headers;
        auto warmHeaders = warm.headers;
        // The date may move on by a second between the two requests; every other header has to be
        // equal.
        headers.erase("date");
        warmHeaders.erase("date");
        EXPECT_EQ(warmHeaders, headers);
        // Guards against a stored gzip body being sent to a client that did not ask for it, and
        // the reverse.
        EXPECT_EQ(warm.headers.count("content-encoding"), gzip ? 1u : 0u);
    }
}

TEST(WarmFeed, AVoidTokenIsRefusedWithinASecond) {
    auto& server = DemoServer::instance();
    // A guardian of its own, because the account stays inactive for the rest of the process;
    // kGuardian must remain usable.
    const demo::DemoLogin guardian{"acudiente09@demo.fulvane.test", "Demo-Acudiente-2025"};
    const std::string token = server.token(guardian);
    ASSERT_EQ(feedRequest("codRol=4", token).status, 200);
    // The second read can be answered from memory, so the token is known to work on that path
    // before the account is disabled.
    ASSERT_EQ(feedRequest("codRol=4", token).status, 200);
    // The update goes straight to the database. No route of the server is called, so it cannot
    // drop what it remembers and has to notice by asking again.
    server.process()
        .openDatabase()
        ->prepare("UPDATE users SET estado = 'inactivo' WHERE ema_usu = ?")
        .bind(1, std::string(guardian.email))
        .run();
    // A little more than the one second for which a confirmed caller is trusted.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Another family keeps the role's feed fresh meanwhile.
    ASSERT_EQ(feedRequest("codRol=4", server.token(demo::kGuardian)).status, 200);
    // The feed is fresh but the confirmation of this caller is too old, so the server must look up
    // the account again and refuse.
    const auto refused = feedRequest("codRol=4", token);
    EXPECT_EQ(refused.status, 401) << refused.body;
}

// ---- The demo club's feed, as each role reads its own ----

struct RoleFeed {
    const char* name;
    DemoLogin login;
    int codRol;
    // Must list every demo title the role sees, in feed order: the comparison is exact.
    std::vector<std::string> demoTitles; // newest first
};

class DemoFeed : public ::testing::TestWithParam<RoleFeed> {};

TEST_P(DemoFeed, ActiveAnnouncementsOfTheRoleNewestFirst) {
    const RoleFeed& row = GetParam();
    const json data = feed(row.codRol, row.login);
    // Covers every announcement in the feed, including those published by other tests, since the
    // dashboards depend on these fields.
    for (const auto& announcement : data) {
        EXPECT_TRUE(announcement["titulo"].is_string());
        EXPECT_TRUE(announcement["mensaje"].is_string());
        const auto kind = announcement["tipo_alerta"].get<std::string>();
        EXPECT_TRUE(kind == "info" || kind == "warning" || kind == "error") << kind;
    }
    // Other tests of this process publish more; the demo ones keep their order.
    std::vector<std::string> demoTitles;
    // Keeps just the four demo titles. The expired one is looked for although no row expects it,
    // so if it came back in a feed the comparison below would fail.
    for (const auto& title : titlesOf(data)) {
        if (title == kDemoExpired || title == kDemoWarningForAll ||
            title == kDemoErrorForManagers || title == kDemoInfoForAll) {
            demoTitles.push_back(title);
        }
    }
    // Comparing the vectors checks presence, order and repeats at once. For the manager it is
    // information, error, warning; for the other roles the error is missing.
    EXPECT_EQ(demoTitles, row.demoTitles);
}

// The administrator's own feed, role 7, lacks the managers' error too: being allowed to read other
// feeds does not merge them into this one.
INSTANTIATE_TEST_SUITE_P(
    Roles, DemoFeed,
    ::testing::Values(
        RoleFeed{"manager",
                 demo::kManager,
                 1,
                 {kDemoInfoForAll, kDemoErrorForManagers, kDemoWarningForAll}},
        RoleFeed{"player", demo::kPlayer, 2, {kDemoInfoForAll, kDemoWarningForAll}},
        RoleFeed{"coach", demo::kCoach, 3, {kDemoInfoForAll, kDemoWarningForAll}},
        RoleFeed{"guardian", demo::kGuardian, 4, {kDemoInfoForAll, kDemoWarningForAll}},
        RoleFeed{"scheduler", kScheduler, 6, {kDemoInfoForAll, kDemoWarningForAll}},
        RoleFeed{"administrator", demo::kAdmin, 7, {kDemoInfoForAll, kDemoWarningForAll}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Feed, TheAdministratorReadsAnyRolesFeed) {
    // Both calls use the administrator's token and differ in `codRol` alone, so it is the role
    // asked for, not the caller, that selects the announcements.
    EXPECT_TRUE(contains(titlesOf(feed(1)), kDemoErrorForManagers));
    EXPECT_FALSE(contains(titlesOf(feed(4)), kDemoErrorForManagers));
    // An unknown role is still answered with 200 and an empty list, as feed() checks the status. A
    // code that is not a positive number gets 400 instead, as the warm cases show.
    EXPECT_TRUE(feed(99).empty()) << "a role that does not exist has no announcements";
}

TEST(Feed, EachAnnouncementCarriesItsIdAndExpiry) {
    for (const auto& announcement : feed(1)) {
        EXPECT_GT(announcement["id"].get<long long>(), 0);
        // A comparison of texts, valid because both sides have the fixed-width form of
        // localTimeIn.
        EXPECT_GT(announcement["fecha_expiracion"].get<std::string>(), localTimeIn(0));
    }
}

// ---- Publishing ----

struct Audience {
    const char* name;
    const char* rolesDestino;
    // Roles whose feed must show the announcement; it must be absent from the feeds of all others
    // in kEveryRole.
    std::set<int> reached;
};

class PublishedAudience : public ::testing::TestWithParam<Audience> {};

TEST_P(PublishedAudience, ReachesExactlyTheTargetedRolesAsTheNewest) {
    const Audience& row = GetParam();
    // The row's name makes the title unique in this suite, so finding it in a feed means this very
    // publication.
    const std::string title = std::string("Para ") + row.name;
    const auto response = publish(validAnnouncement(title, row.rolesDestino));
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);

    // Looks at the roles not targeted too, so an announcement that reaches too many people fails
    // as surely as one that reaches too few.
    for (const int role : kEveryRole) {
        const auto titles = titlesOf(feed(role));
        if (row.reached.count(role) != 0) {
            ASSERT_FALSE(titles.empty()) << "role " << role;
            // It was published last, so it must stand before everything the demo data and earlier
            // tests left in that feed.
            EXPECT_EQ(titles.front(), title) << "role " << role;
        } else {
            EXPECT_FALSE(contains(titles, title)) << "role " << role;
        }
    }
}

// "4,2" shows that the codes need no order, and "1,1,1" that a repeated code is accepted and still
// reaches role 1 alone.
INSTANTIATE_TEST_SUITE_P(Targets, PublishedAudience,
                         ::testing::Values(Audience{"todos", "TODOS", {1, 2, 3, 4, 6, 7}},
                                           Audience{"formadores", "3", {3}},
                                           Audience{"acudientes_y_jugadores", "4,2", {2, 4}},
                                           Audience{"gerente_repetido", "1,1,1", {1}},
                                           Audience{"programador_y_admin", "6,7", {6, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Publish, StoresTrimmedTextsWithTheAuthorAndAnswersTheId) {
    auto& server = DemoServer::instance();
    // Blanks and a line break at the ends here, a tab in the message below: all of them have to be
    // gone when the feed is read, while the spaces between words stay.
    json body = validAnnouncement("  Entrenamiento suspendido \n");
    body["mensaje"] = "\tLluvia fuerte en la cancha.  ";
    body["tipo_alerta"] = "error";
    const auto response = publish(body);
    ASSERT_EQ(response.status, 200) << response.body;
    const long long id = response.json()["id"].get<long long>();

    // Read with a guardian's token, so the check covers what a family receives and not just what
    // was stored. at(0) throws on an empty feed, which fails the test.
    const json newest = feed(4, demo::kGuardian).at(0);
    EXPECT_EQ(newest["id"], id);
    EXPECT_EQ(newest["titulo"], "Entrenamiento suspendido");
    EXPECT_EQ(newest["mensaje"], "Lluvia fuerte en la cancha.");
    EXPECT_EQ(newest["tipo_alerta"], "error");
    // The expiry must come back exactly as sent, with no shift between time zones.
    EXPECT_EQ(newest["fecha_expiracion"], body["fecha_expiracion"]);
    // The author is taken from the token: the body carries a role but no user.
    EXPECT_EQ(queryNumber("SELECT created_by FROM announcements WHERE id = ?", id),
              server.user(demo::kAdmin)["codUsu"].get<long long>());
}

TEST(Publish, ExpiryIsTheServersLocalTime) {
    json body = validAnnouncement("Expira en una hora", "2");
    // Short on purpose: with the default of 24 hours, a server that mistook the zone by five hours
    // would still show the announcement.
    body["fecha_expiracion"] = localTimeIn(3600);
    const auto response = publish(body);
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_TRUE(contains(titlesOf(feed(2, demo::kPlayer)), "Expira en una hora"));

    // The same body with the expiry an hour in the past, so the refusal is due to the date alone.
    body["fecha_expiracion"] = localTimeIn(-3600);
    EXPECT_EQ(publish(body).status, 400);
}

// The body from validAnnouncement claims role 7 while the token belongs to a manager. The token
// must win, with 403 and no new row.
TEST(Publish, TheRoleInTheBodyDoesNotMakeAManagerAnAdministrator) {
    const long long before = announcementCount();
    const auto response = publish(validAnnouncement("Intento del gerente"), demo::kManager);
    EXPECT_EQ(response.status, 403);
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_EQ(announcementCount(), before);
}

// ---- Every form refusal: a 400 with a Spanish message, nothing stored ----

struct FormCase {
    const char* name;
    const char* key;
    // A null without `remove` is sent as an explicit JSON null; both forms must give the same
    // "Falta el campo" message, as title_missing and title_null show.
    json value; // null with `remove` drops the key
    bool remove;
    int status;
    // Empty for the accepted rows, where it is not looked at, and for refusals whose wording is
    // left open.
    const char* error; // the exact message, or "" for any text
};

// Repeats the whole piece, not a byte. "á" takes two bytes in UTF-8, so title_50_accented sends
// 100 bytes and must pass, which proves that the limit of 50 counts characters;
// message_250_characters does the same with "ñ".
std::string repeated(const char* piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// clang-format off
const FormCase kFormCases[] = {
    {"title_blank",            "titulo", "   ", false, 400, "Ingresa un título."},
    {"title_empty",            "titulo", "", false, 400, "Ingresa un título."},
    {"title_51_characters",    "titulo", repeated("a", 51), false, 400, "El título admite como máximo 50 caracteres."},
    {"title_50_accented",      "titulo", repeated("á", 50), false, 200, ""},
    {"title_50_within_spaces", "titulo", "  " + repeated("b", 50) + "  ", false, 200, ""},
    {"title_missing",          "titulo", nullptr, true, 400, "Falta el campo obligatorio titulo."},
    {"title_null",             "titulo", nullptr, false, 400, "Falta el campo obligatorio titulo."},
    {"title_number",           "titulo", 5, false, 400, "El campo titulo no es válido."},
    {"message_blank",          "mensaje", " \n ", false, 400, "Ingresa el mensaje."},
    {"message_251_characters", "mensaje", repeated("ñ", 251), false, 400, "El mensaje admite como máximo 250 caracteres."},
    {"message_250_characters", "mensaje", repeated("ñ", 250), false, 200, ""},
    {"message_missing",        "mensaje", nullptr, true, 400, "Falta el campo obligatorio mensaje."},
    {"message_list",           "mensaje", json::array({"a"}), false, 400, "El campo mensaje no es válido."},
    {"kind_unknown",           "tipo_alerta", "aviso", false, 400, "El tipo de alerta debe ser info, warning o error."},
    {"kind_in_capitals",       "tipo_alerta", "ERROR", false, 400, "El tipo de alerta debe ser info, warning o error."},
    {"kind_warning",           "tipo_alerta", "warning", false, 200, ""},
    {"kind_missing",           "tipo_alerta", nullptr, true, 400, "Falta el campo obligatorio tipo_alerta."},
    {"kind_number",            "tipo_alerta", 1, false, 400, "El campo tipo_alerta no es válido."},
    {"roles_empty",            "roles_destino", "", false, 400, ""},
    {"roles_unknown_code",     "roles_destino", "1,5", false, 400, ""},
    {"roles_trailing_comma",   "roles_destino", "1,", false, 400, ""},
    {"roles_words",            "roles_destino", "gerente", false, 400, ""},
    {"roles_all_in_lowercase", "roles_destino", "todos", false, 400, ""},
    {"roles_with_sign",        "roles_destino", "+1", false, 400, ""},
    {"roles_as_json_list",     "roles_destino", json::array({1, 2}), false, 400, "El campo roles_destino no es válido."},
    {"roles_missing",          "roles_destino", nullptr, true, 400, "Falta el campo obligatorio roles_destino."},
    {"expiry_past",            "fecha_expiracion", "2020-05-01 10:00:00", false, 400, "La fecha de expiración debe ser posterior al momento actual."},
    {"expiry_without_seconds", "fecha_expiracion", "2030-05-01 10:00", false, 400, ""},
    {"expiry_with_t",          "fecha_expiracion", "2030-05-01T10:00:00", false, 400, ""},
    {"expiry_with_zone",       "fecha_expiracion", "2030-05-01 10:00:00Z", false, 400, ""},
    {"expiry_30_february",     "fecha_expiracion", "2030-02-30 10:00:00", false, 400, ""},
    {"expiry_hour_24",         "fecha_expiracion", "2030-05-01 24:00:00", false, 400, ""},
    {"expiry_second_60",       "fecha_expiracion", "2030-05-01 10:00:60", false, 400, ""},
    {"expiry_29_february_leap","fecha_expiracion", "2032-02-29 10:00:00", false, 200, ""},
    {"expiry_date_only",       "fecha_expiracion", "2030-05-01", false, 400, ""},
    {"expiry_missing",         "fecha_expiracion", nullptr, true, 400, "Falta el campo obligatorio fecha_expiracion."},
    {"expiry_number",          "fecha_expiracion", 1893456000, false, 400, "El campo fecha_expiracion no es válido."},
    {"role_in_body_ignored",   "codRolUsu", "1", false, 200, ""},
};
// clang-format on

class PublishForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(PublishForm, AcceptsOrRefusesWithoutHalfWriting) {
    const FormCase& row = GetParam();
    // The row's name goes into the title, which may hold 50 characters. The prefix takes 11 and
    // the longest name, expiry_29_february_leap, takes 23, so 34 are used; a new row's name must
    // stay within 39.
    json body = validAnnouncement(std::string("Formulario ") + row.name);
    // Dropping the key and sending null are different requests, hence the separate flag.
    if (row.remove) {
        body.erase(row.key);
    } else {
        body[row.key] = row.value;
    }
    // Taken right before the request. The tests of a process run one after another, so any
    // difference afterwards comes from this publication.
    const long long before = announcementCount();
    const auto response = publish(body);

    EXPECT_EQ(response.status, row.status) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], row.status == 200);
    if (row.status == 200) {
        // Exactly one row, even for an announcement meant for several roles.
        EXPECT_EQ(announcementCount(), before + 1);
        return;
    }
    ASSERT_TRUE(answer["error"].is_string());
    EXPECT_FALSE(answer["error"].get<std::string>().empty());
    // An empty `error` skips just the exact comparison; the two checks above still demand a text
    // that is not empty.
    if (*row.error != '\0') {
        EXPECT_EQ(answer["error"], row.error);
    }
    // A refused form must leave nothing behind, whichever field was wrong.
    EXPECT_EQ(announcementCount(), before);
}

// Each row of kFormCases becomes a test of its own, so one bad field fails without hiding the
// others.
INSTANTIATE_TEST_SUITE_P(Fields, PublishForm, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
