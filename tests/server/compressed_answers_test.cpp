// The cached answers (the announcements feed, the live match, the calendar
// feed) go gzip-compressed to clients that accept it and plain to the
// others, always with "Vary: Accept-Encoding"; the compressed bytes are the
// plain answer. The calendar feed's ETag and 304 keep working either way.
#include "calendar_feed_reader.h"
#include "club_database.h"
#include "http/cached_body.h"
#include "support/demo_server.h"
#include "support/gunzip.h"

#include <functional>
#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoServer;
using fulvane::test::HttpRequest;
using fulvane::test::HttpResponse;
using nlohmann::json;
namespace demo = fulvane::test;
namespace http = fulvane::http;

namespace {

// gzip is offered here with no weight, so it counts as accepted. The tests that send this value
// expect gzip back, not the deflate offered beside it.
constexpr const char* kAppEncodings = "gzip, deflate";

// The club code as text for an SQL parameter. dump() writes a JSON number as its bare digits, so
// 12 becomes "12"; a JSON string would keep its quotes and match no row.
std::string club() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].dump();
}

HttpRequest withToken(HttpRequest request, const demo::DemoLogin& as) {
    request.bearer = DemoServer::instance().token(as);
    return request;
}

HttpRequest feedRequest() {
    return withToken({"GET", "/fulvane_api/obtener_anuncios_activos.php?codRol=1", "", ""},
                     demo::kManager);
}

// A live match of Sub 9 with a few events, so its answer is worth
// compressing; made once for the suite.
HttpRequest liveMatchRequest() {
    // The static is filled on the first call only, so the plain and the compressed request ask
    // about the same match. A new match per call would change the answer between two sends that
    // must agree byte for byte.
    static const std::string category = [] {
        ClubDatabase db;
        const std::string sub9 = std::to_string(db.number(
            "SELECT cod_cat FROM categories WHERE nom_cat = 'Sub 9' AND cod_equ = ?", {club()}));
        const long long match =
            db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, fec_par) "
                   "VALUES (?, ?, 'PARTIDO', 'Rival Comprimido', ?) RETURNING cod_par",
                   {club(), sub9, demo::utcMomentInDays(0)});
        auto& server = DemoServer::instance();
        const auto& coach = server.token(demo::kCoach);
        const json start{{"codPar", match}, {"codCategoria", std::stoll(sub9)},
                         {"codUsuCronista", 0}};
        // The match is started before its goals are sent. EXPECT is used because ASSERT returns
        // without a value, which a lambda returning a string does not allow.
        EXPECT_EQ(server.client().post("iniciar_partido.php", start.dump(), coach).status, 200);
        // Six nearly equal goals put repeated text into the answer, which is what gives gzip
        // enough to save for the size comparison below.
        for (int minute = 1; minute <= 6; ++minute) {
            const json goal{{"codPar", match},    {"tipo", "GOL"},
                            {"codUsu", 0},        {"minuto", minute},
                            {"descripcion", "Equipo Rival"}};
            EXPECT_EQ(server.client().post("registrar_evento_vivo.php", goal.dump(), coach).status,
                      200);
        }
        return sub9;
    }();
    return withToken({"POST", "/fulvane_api/get_partido_envivo.php",
                      json{{"codCategoria", std::stoll(category)}}.dump(), ""},
                     demo::kGuardian);
}

// The path is obtained once and then reused, so repeated sends ask for the same feed. Unlike the
// other two requests, this one does not go through withToken.
HttpRequest calendarFeedRequest() {
    static const std::string path = demo::feedPath(demo::kGuardian);
    return {"GET", "/fulvane_api/" + path, "", ""};
}

// An empty argument leaves its header out altogether, which differs from sending it with an empty
// value. Each call opens its own HTTPS connection, so no request depends on an earlier one's
// connection.
HttpResponse send(HttpRequest request, const std::string& acceptEncoding = {},
                  const std::string& ifNoneMatch = {}) {
    if (!acceptEncoding.empty()) {
        request.headers.emplace_back("Accept-Encoding", acceptEncoding);
    }
    if (!ifNoneMatch.empty()) {
        request.headers.emplace_back("If-None-Match", ifNoneMatch);
    }
    const auto& process = DemoServer::instance().process();
    demo::HttpsConnection connection(process.port(), process.certFile());
    return connection.send(request);
}

std::string header(const HttpResponse& response, const std::string& name) {
    const auto found = response.headers.find(name);
    return found == response.headers.end() ? "<none>" : found->second;
}

struct CachedAnswer {
    const char* name;
    // A function rather than a finished request, because the suite's parameters are built while
    // the tests are being registered. The server, its logins and the live match are needed only
    // once a test calls it.
    std::function<HttpRequest()> request;
};

class CompressedAnswer : public ::testing::TestWithParam<CachedAnswer> {};

TEST_P(CompressedAnswer, IsThePlainAnswerGzippedForClientsThatAcceptIt) {
    const auto plain = send(GetParam().request());
    ASSERT_EQ(plain.status, 200) << plain.body;
    EXPECT_EQ(header(plain, "content-encoding"), "<none>");
    EXPECT_EQ(header(plain, "vary"), "Accept-Encoding");

    const auto compressed = send(GetParam().request(), kAppEncodings);
    ASSERT_EQ(compressed.status, 200);
    EXPECT_EQ(header(compressed, "content-encoding"), "gzip");
    EXPECT_EQ(header(compressed, "vary"), "Accept-Encoding");
    EXPECT_EQ(header(compressed, "content-type"), header(plain, "content-type"));
    EXPECT_LT(compressed.body.size(), plain.body.size());
    // Comparing the unpacked bytes with the earlier plain body works only while the data behind
    // the request stays the same between the two sends.
    EXPECT_EQ(demo::gunzip(compressed.body), plain.body);
}

TEST_P(CompressedAnswer, StaysPlainForClientsThatRefuseGzip) {
    // Each value rules gzip out in its own way: it is not named, or its weight is zero. The last
    // one also covers capital letters, a space after the semicolon and zero written as 0.0.
    for (const char* refusing : {"deflate", "gzip;q=0, deflate", "identity", "GZIP; q=0.0"}) {
        SCOPED_TRACE(refusing);
        const auto response = send(GetParam().request(), refusing);
        ASSERT_EQ(response.status, 200);
        EXPECT_EQ(header(response, "content-encoding"), "<none>");
        EXPECT_EQ(header(response, "vary"), "Accept-Encoding");
        // Two of the answers are JSON and the third is an iCalendar text. Checking for either
        // catches compressed bytes sent without the header that announces them.
        EXPECT_TRUE(response.isJson() || response.body.starts_with("BEGIN:VCALENDAR"));
    }
}

INSTANTIATE_TEST_SUITE_P(CachedAnswers, CompressedAnswer,
                         ::testing::Values(CachedAnswer{"announcements_feed", feedRequest},
                                           CachedAnswer{"live_match", liveMatchRequest},
                                           CachedAnswer{"calendar_feed", calendarFeedRequest}),
                         [](const auto& info) { return std::string(info.param.name); });

// A calendar that fetched the feed compressed holds the weak form of the
// plain answer's ETag; either form brings a 304 in either encoding.
TEST(CompressedCalendarFeed, EitherFormOfItsETagBringsA304) {
    const auto plain = send(calendarFeedRequest());
    ASSERT_EQ(plain.status, 200);
    const std::string strong = header(plain, "etag");
    // A strong tag opens with a quote and a weak one with W/. The check matters because the weak
    // form is built below by putting W/ in front of this text.
    ASSERT_TRUE(strong.starts_with('"')) << strong;
    const auto compressed = send(calendarFeedRequest(), kAppEncodings);
    ASSERT_EQ(compressed.status, 200);
    EXPECT_EQ(header(compressed, "etag"), "W/" + strong);

    // If the plain tag is "abc", the client holds in turn "abc", W/"abc" and a list with "abc" as
    // its second entry. The list shows that each entry is compared, not just the first.
    for (const std::string& held : {strong, "W/" + strong, "\"other\", W/" + strong}) {
        SCOPED_TRACE(held);
        const auto again = send(calendarFeedRequest(), kAppEncodings, held);
        EXPECT_EQ(again.status, 304);
        EXPECT_TRUE(again.body.empty());
        EXPECT_EQ(header(again, "etag"), "W/" + strong);
        EXPECT_EQ(header(again, "vary"), "Accept-Encoding");
        const auto againPlain = send(calendarFeedRequest(), {}, held);
        EXPECT_EQ(againPlain.status, 304);
        // The 304 carries the tag of the encoding asked for now, not the form the client sent: a
        // plain request holding W/"abc" is still answered with "abc".
        EXPECT_EQ(header(againPlain, "etag"), strong);
    }
    // A tag that matches nothing gets the full answer, so the 304s above come from a comparison
    // and not from the mere presence of the header.
    EXPECT_EQ(send(calendarFeedRequest(), kAppEncodings, "W/\"other\"").status, 200);
}

// Small answers gain nothing from gzip and stay plain for everyone.
TEST(CachedBody, CompressesOnlyWhereItSavesBytes) {
    // The body is 11 bytes long, while gzip's header and trailer alone take 18, so compressing
    // could only make it longer. An empty gzip member marks a body that has no compressed form.
    const auto small = http::makeCachedBody(R"({"ok":true})");
    EXPECT_TRUE(small->gzip.empty());
    EXPECT_EQ(small->plain, R"({"ok":true})");
    const std::string repeated(4000, 'a');
    const auto large = http::makeCachedBody(repeated);
    EXPECT_EQ(large->plain, repeated);
    EXPECT_LT(large->gzip.size(), repeated.size() / 10);
    EXPECT_EQ(demo::gunzip(large->gzip), repeated);
}

} // namespace
