// What every answer and every log line of the server keeps to, whatever a
// client sends: no secret, token or query in the log and no line a client
// forged; the security headers on every kind of answer; uploads judged by
// their container's structure; JSON inside a body under the body's limits.
#include "sample_images.h"
#include "sample_videos.h"
#include "support/demo_server.h"
#include "team_forms.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using fulvane::test::HttpRequest;
using fulvane::test::HttpResponse;
using fulvane::test::HttpsClient;
using fulvane::test::ServerProcess;
using nlohmann::json;
namespace support = fulvane::test;

namespace {

// Starts a real server process for each suite and checks its answers and its log over HTTPS.
// SecurityHeaders and VideoUploads derive from this fixture, so gtest runs the same set-up and
// tear-down around each of them, and the one static pointer holds whichever process is current.
// Tests take a client from client(), a bearer token from token() and the manager's club from
// club(), all of which need that process running. Parameter rows are built before the set-up runs,
// so they hold plain data and leave tokens and club codes to the test body.
class ServerHardening : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ =
            new ServerProcess(support::makeTempFolder(), {"--seed-demo", "--hash-cost", "minimum"},
                              ServerProcess::WithLog{});
    }
    static void TearDownTestSuite() { delete server_; }

    static HttpsClient client() { return HttpsClient(server_->port(), server_->certFile()); }
    // Logs in afresh on every call. A failed login is recorded with EXPECT, since ASSERT cannot be
    // used in a function that returns a value; an answer object without "token" then gives an
    // empty string.
    static std::string token(const support::DemoLogin& who) {
        const auto response = client().post(
            "login.php", json{{"emaUsu", who.email}, {"passUsu", who.password}}.dump());
        EXPECT_EQ(response.status, 200) << response.body;
        return response.json().value("token", "");
    }
    static std::string club() {
        const auto response =
            client().post("login.php", json{{"emaUsu", support::kManager.email},
                                            {"passUsu", support::kManager.password}}
                                           .dump());
        // dump() turns the code into JSON text, so a number 7 becomes "7": fit for a multipart
        // field as it is, and for json::parse where a body needs the value itself.
        return response.json()["usuario"]["codEqu"].dump();
    }

    static inline ServerProcess* server_ = nullptr;
};

// getline drops the newline but keeps a carriage return, so the control-character check in the log
// test still sees one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// ---- the log ----

TEST_F(ServerHardening, TheLogCarriesNoSecretTokenOrQueryAndNoForgedLine) {
    const std::string manager = token(support::kManager);
    const auto subscribed = client().post("calendario_suscripcion.php", "{}", manager);
    ASSERT_EQ(subscribed.status, 200) << subscribed.body;
    const std::string feed = subscribed.json()["ruta"]; // "calendario/<secret>.ics"
    // Cuts between the slash and the extension: the 5 is the slash plus ".ics". With a
    // 64-character secret the path has 79 characters and the slash is at 10, so 79 - 10 - 5 = 64.
    const std::string secret = feed.substr(feed.find('/') + 1, feed.size() - feed.find('/') - 5);
    ASSERT_GE(secret.size(), 32u);
    ASSERT_EQ(client().get(feed).status, 200);
    // The token travels twice here, in the query and as the bearer, and the query also carries a
    // marker of its own, so the log can be searched for both.
    EXPECT_EQ(client().get("get_roles.php?token=" + manager + "&clave=Q-SECRETA", manager).status,
              200);
    // A value that a client sends, with a line of its own inside, reaches
    // the log through the gateway's refusal and a failing path.
    const json forged{{"event", "transaction.updated"},
                      {"data",
                       {{"transaction",
                         {{"id", "1-2"},
                          {"amount_in_cents", 100},
                          {"reference", "ref\nGET /fulvane_api/login.php 200 0.1ms 10.0.0.1"},
                          {"currency", "COP"},
                          {"status", "APPROVED"}}}}},
                      {"signature", {{"properties", {"transaction.id"}}, {"checksum", "00"}}},
                      {"timestamp", 1}};
    client().post("wompi_eventos.php", forged.dump());
    // A path shaped like a feed but with a made-up secret: its 404 must be masked in the log just
    // as the real feed's 200 is.
    client().get("calendario/" + std::string(64, 'a') + ".ics");

    std::string log;
    // The answer can reach the client before the log entry can be read, so this polls up to 50
    // times, 20 ms apart, about one second in all, and stops once the entry appears.
    for (int i = 0; i < 50 && log.find("wompi_eventos.php") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        log = server_->log();
    }
    ASSERT_NE(log.find("wompi_eventos.php"), std::string::npos) << log;
    EXPECT_NE(log.find("/fulvane_api/calendario/***.ics 200"), std::string::npos) << log;
    EXPECT_NE(log.find("/fulvane_api/calendario/***.ics 404"), std::string::npos) << log;
    EXPECT_EQ(log.find(secret), std::string::npos) << "the feed's secret is in the log";
    EXPECT_EQ(log.find(std::string(64, 'a')), std::string::npos);
    EXPECT_EQ(log.find(manager), std::string::npos) << "a token is in the log";
    EXPECT_EQ(log.find("Q-SECRETA"), std::string::npos) << "a query is in the log";
    for (const auto& line : linesOf(log)) {
        // Had the newline inside "reference" been written raw, the text after it would start a
        // line of its own, which is why the start of each line is compared.
        EXPECT_FALSE(line.starts_with("GET /fulvane_api/login.php 200 0.1ms 10.0.0.1"))
            << "a forged line: " << line;
        for (const char c : line) {
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there and count as a control character, while as unsigned it is 195.
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20)
                << "a control character in: " << line;
        }
    }
}

// ---- headers on every kind of answer ----

struct HeaderRow {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    HttpRequest request; // "{token}" as bearer is the manager's
};

class SecurityHeaders : public ServerHardening, public ::testing::WithParamInterface<HeaderRow> {};

TEST_P(SecurityHeaders, EveryAnswerCarriesThem) {
    // A copy, because the parameter is const and the placeholder has to be replaced by a token
    // that exists only once the server runs.
    HttpRequest request = GetParam().request;
    if (request.bearer == "{token}") {
        request.bearer = token(support::kManager);
    }
    HttpResponse response = client().send(request);
    ASSERT_GT(response.status, 0);
    // Presence is counted before the value is read, since operator[] on a standard map would add a
    // missing key and hide its absence.
    EXPECT_EQ(response.headers.count("strict-transport-security"), 1u) << response.status;
    EXPECT_EQ(response.headers["strict-transport-security"], "max-age=31536000");
    EXPECT_EQ(response.headers.count("x-content-type-options"), 1u);
    EXPECT_EQ(response.headers["x-content-type-options"], "nosniff");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SecurityHeaders,
    ::testing::Values(HeaderRow{"json_ok", {"GET", "/fulvane_api/get_roles.php", "", "{token}"}},
                      HeaderRow{"json_401", {"GET", "/fulvane_api/get_roles.php"}},
                      HeaderRow{"json_400", {"POST", "/fulvane_api/login.php", "{", ""}},
                      HeaderRow{"not_found_outside_the_api", {"GET", "/index.html"}},
                      HeaderRow{"method_not_allowed", {"PUT", "/fulvane_api/login.php"}},
                      HeaderRow{"public_page", {"GET", "/registro.html"}},
                      HeaderRow{"missing_upload",
                                {"GET", "/fulvane_api/uploads/usuarios/nada.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- uploaded videos ----

struct VideoRow {
    const char* name;
    std::string bytes;
    int status;
};

// The rows differ in structure, not only in content. "box_past_the_end" drops the last byte of a
// sample whose mdat box declares 8 + 200 = 208 bytes, so only 207 are left and the file is
// refused. A document type padded with zeros to six bytes still reads as "webm", while "webmx"
// does not.
class VideoUploads : public ServerHardening, public ::testing::WithParamInterface<VideoRow> {};

// Every row is sent under the name "v.mp4", the WebM files and the picture too, so the file name
// cannot explain why one is accepted and another refused.
TEST_P(VideoUploads, AreJudgedByTheirContainer) {
    const auto response = support::postMultipart(
        client(), "upload_video.php",
        support::multipartBody({{"codEqu", club()}, {"video", GetParam().bytes, "v.mp4"}}),
        token(support::kManager));
    EXPECT_EQ(response.status, GetParam().status) << response.body;
    if (GetParam().status != 200) {
        EXPECT_EQ(response.json()["error"], "El video debe ser MP4 o WebM.");
    }
}

using support::ebmlElement;
using support::mp4Box;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Containers, VideoUploads, ::testing::Values(
    VideoRow{"mp4", support::sampleMp4(), 200},
    VideoRow{"mp4_media_first", support::mp4FileType() + mp4Box("mdat", "xyz") + support::mp4Movie(), 200},
    VideoRow{"webm", support::sampleWebm(), 200},
    VideoRow{"webm_doctype_zero_padded", ebmlElement("\x1A\x45\xDF\xA3", ebmlElement("\x42\x82", std::string("webm\0\0", 6))) + ebmlElement("\x18\x53\x80\x67", support::webmInfo() + support::webmTracks() + support::webmCluster(), true), 200},
    VideoRow{"webm_doctype_longer", ebmlElement("\x1A\x45\xDF\xA3", ebmlElement("\x42\x82", "webmx")) + ebmlElement("\x18\x53\x80\x67", support::webmInfo() + support::webmTracks() + support::webmCluster(), true), 400},
    VideoRow{"html_behind_ftyp", support::mp4FileType() + "<html><script>alert(1)</script></html>", 400},
    VideoRow{"ftyp_alone", support::mp4FileType(), 400},
    VideoRow{"no_movie", support::mp4FileType() + mp4Box("mdat", "xyz"), 400},
    VideoRow{"no_media", support::mp4FileType() + support::mp4Movie(), 400},
    VideoRow{"movie_without_track", support::mp4FileType() + mp4Box("moov", mp4Box("mvhd", std::string(100, '\0'))) + mp4Box("mdat", "x"), 400},
    VideoRow{"ftyp_not_first", support::mp4Movie() + support::mp4FileType() + mp4Box("mdat", "x"), 400},
    VideoRow{"box_past_the_end", support::sampleMp4().substr(0, support::sampleMp4().size() - 1), 400},
    VideoRow{"html_box", support::sampleMp4() + mp4Box("html", "<script>x</script>"), 400},
    VideoRow{"webm_header_alone", support::webmHeader() + std::string(100, 'w'), 400},
    VideoRow{"webm_cluster_before_tracks", support::webmHeader() + ebmlElement("\x18\x53\x80\x67", support::webmInfo() + support::webmCluster(), true), 400},
    VideoRow{"matroska_not_webm", ebmlElement("\x1A\x45\xDF\xA3", ebmlElement("\x42\x82", "matroska")) + ebmlElement("\x18\x53\x80\x67", support::webmInfo() + support::webmTracks() + support::webmCluster(), true), 400},
    VideoRow{"picture", support::kSmallPng, 400}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- bodies far past the limit ----

// A body past what the server reads at all is still answered: the client
// sends it whole, then reads a JSON 413 before the connection closes.
TEST_F(ServerHardening, AHugeBodyGetsAReadable413) {
    const std::string manager = token(support::kManager);
    const std::string huge(50u * 1024 * 1024, 'x');
    // One endpoint that takes JSON and one that takes uploads: both must give the same 413,
    // although their normal bodies differ.
    for (const char* endpoint : {"/fulvane_api/login.php", "/fulvane_api/upload_video.php"}) {
        HttpRequest request{"POST", endpoint, huge, manager};
        HttpResponse response;
        // A connection cut while the 50 MiB are still being sent would surface as an exception in
        // the client, so not throwing is part of what is tested.
        ASSERT_NO_THROW(response = client().send(request)) << endpoint;
        EXPECT_EQ(response.status, 413) << endpoint;
        ASSERT_TRUE(response.isJson()) << response.body;
        EXPECT_EQ(response.json()["error"], "La solicitud es demasiado grande.");
        EXPECT_EQ(response.headers["connection"], "close");
        EXPECT_EQ(response.headers["strict-transport-security"], "max-age=31536000");
    }
    // The server goes on answering.
    EXPECT_EQ(client().get("get_roles.php", manager).status, 200);
}

// ---- JSON text inside a body ----

std::string nested(int depth) {
    // nested(2) gives [["10:00 PM"]]. A depth of 1 would be the plain list that the last check of
    // the next test sends and expects to be accepted.
    return std::string(static_cast<std::size_t>(depth), '[') + "\"10:00 PM\"" +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST_F(ServerHardening, JsonTextInsideABodyHasTheBodysLimits) {
    const std::string manager = token(support::kManager);
    // "horarios" is passed as a string holding JSON text, not as an array, so the outer body stays
    // shallow whatever the slots contain and the server has to apply its limits to the inner text
    // as well.
    const auto add = [&](const std::string& slots) {
        const json body{{"cod_equ", json::parse(club())}, {"nombre", "Cancha Límite"},
                        {"color_hex", "3B82F6"},          {"ubicacion", "Sede"},
                        {"estado", "Disponible"},         {"horarios", slots}};
        return client().post("infrastructure/add_cancha.php", body.dump(), manager);
    };
    json wide = json::array();
    for (int i = 0; i < 5000; ++i) {
        wide.push_back("10:00 PM");
    }
    // Three ways to go too far: 100000 levels, about 200 kB of brackets; 17 levels in only 44
    // characters, so depth alone must be enough; and a flat list of 5000 entries, so width alone
    // must be enough too.
    for (const std::string& slots : {nested(100000), nested(17), wide.dump()}) {
        const auto response = add(slots);
        EXPECT_EQ(response.status, 400) << slots.substr(0, 40) << ": " << response.body;
        EXPECT_EQ(response.json()["error"], "El campo horarios debe ser una lista de horarios.");
    }
    // The same request with one plain slot passes, which shows that the refusals above come from
    // "horarios" and not from another field.
    EXPECT_EQ(add(R"(["10:00 PM"])").status, 200);
}

} // namespace
