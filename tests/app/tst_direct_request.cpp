/*
 * Sends each kind of direct request to the fake server, then checks either what arrived there or
 * what came back to the caller. A failure reaches the test as an exception, which errorText()
 * turns into the words compared here. The server host and the access layer's time-out are settings
 * shared by the whole process, so a test that changes one has to put it back before it can fail.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

// Requests sent straight to the server: what goes on the wire and what comes
// back, over real HTTPS to the fake server.
class DirectRequestTest : public ClientTest {
    Q_OBJECT

    QUrl address(const QString& endpoint) const {
        // The base address is read on each call, so a host changed with setServerHost() counts
        // from the next address on. The closed port test depends on that.
        return QUrl(Constants::baseUrl() + "/" + endpoint);
    }

private slots:
    void carriesOnlyTheBearerHeader_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("stored token") << "abc" << QByteArray("Bearer abc");
        QTest::newRow("no token") << "" << QByteArray();
    }
    void carriesOnlyTheBearerHeader() {
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        // Without a token the store has no entry at all, which is different from holding an empty
        // one.
        if (!token.isEmpty())
            m_fakes.secureStore->values.insert("jwt_token", token);
        m_server->answer("/fulvane_api/x.php", FakeAnswer::json(200, "{}"));
        awaitTask(DirectRequest::get(address("x.php?codEqu=3")));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.query, "codEqu=3");
        QCOMPARE(request.header("authorization"), authorization);
        // Asked with hasHeader(), which tells an absent header from one sent with an empty value.
        QVERIFY(!request.hasHeader("accept"));
    }

    // An error status does not raise here: a 500 returns with its status and body untouched, and
    // the caller decides what it means.
    void anyStatusIsAnAnswer() {
        m_server->answer("/fulvane_api/x.php", FakeAnswer::json(500, R"({"error":"caído"})"));
        const DirectAnswer answer = awaitTask(DirectRequest::get(address("x.php")));
        QCOMPARE(answer.status, 500);
        QCOMPARE(answer.body, R"({"error":"caído"})");
    }

    void postsJson() {
        m_server->answer("/fulvane_api/a.php", FakeAnswer::json(200, R"({"ok":true})"));
        awaitTask(DirectRequest::postJson(address("a.php"), {{"codUsu", 4}, {"codCat", 9}}));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.header("content-type"), "application/json");
        // Compared after decoding, so the order of the keys in the JSON text does not matter.
        QCOMPARE(Json::decode(request.body).toMap(), (QVariantMap{{"codUsu", 4}, {"codCat", 9}}));
    }

    void jsonPostOptions_data() {
        QTest::addColumn<bool>("acceptJson");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("failure");
        QTest::newRow("accept header, answered in time") << true << 0 << "";
        QTest::newRow("no accept header by default") << false << 0 << "";
        // The answer is held for 2000 ms against a limit of 300 ms, so the wait ends first and the
        // caller gets the time-out text.
        QTest::newRow("answer later than the time-out")
            << true << 2000 << "Exception: Tiempo de espera agotado";
    }
    void jsonPostOptions() {
        QFETCH(bool, acceptJson);
        QFETCH(int, delayMs);
        QFETCH(QString, failure);
        FakeAnswer answer = FakeAnswer::json(200, "{}");
        answer.delay = std::chrono::milliseconds(delayMs);
        m_server->answer("/fulvane_api/t.php", answer);
        QString failed;
        try {
            // The time-out given here applies to this call alone; the access layer's shared
            // setting is left as it is.
            awaitTask(DirectRequest::postJson(
                address("t.php"), {{"a", 1}},
                {.timeOut = std::chrono::milliseconds(300), .acceptJson = acceptJson}));
        } catch (const std::exception& error) {
            failed = errorText(error);
        }
        QCOMPARE(failed, failure);
        // The delay holds back the answer and not the reception, so the headers can be checked
        // even for the request that timed out.
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.header("accept"),
                 acceptJson ? QByteArray("application/json") : QByteArray());
    }

    void postsFormFieldsInOrder() {
        m_server->answer("/fulvane_api/f.php", FakeAnswer::json(200, "{}"));
        awaitTask(DirectRequest::postForm(address("f.php"), {{"nomUsu", "Iñaki Pérez "},
                                                             {"telUsu", "+57 300"},
                                                             {"emaUsu", "a&b=c@x.co"},
                                                             {"numDorsal", ""}}));
        const ReceivedRequest request = m_server->lastRequest();
        QVERIFY(request.header("content-type").startsWith("application/x-www-form-urlencoded"));
        // A space becomes "+", so a real plus has to become %2B; "&" and "=" inside a value are
        // escaped so they cannot split the field. The trailing space of the name survives as "+",
        // and the empty field is still sent.
        QCOMPARE(request.body, "nomUsu=I%C3%B1aki+P%C3%A9rez+&telUsu=%2B57+300&"
                               "emaUsu=a%26b%3Dc%40x.co&numDorsal=");
    }

    void postsMultipartParts() {
        m_server->answer("/fulvane_api/m.php", FakeAnswer::json(200, "{}"));
        // The length is given because the bytes are binary data: 8 for the signature and 6 for
        // "-bytes".
        const QByteArray png("\x89PNG\r\n\x1a\n-bytes", 14);
        awaitTask(DirectRequest::postMultipart(
            address("m.php"),
            {{.name = "nomEqu", .content = "Club \"Sol\"", .fileName = {}, .contentType = {}},
             {.name = "fotEqu",
              .content = png,
              .fileName = "logo.png",
              .contentType = "image/png"}}));
        const ReceivedRequest request = m_server->lastRequest();
        const QByteArray type = request.header("content-type");
        QVERIFY2(type.startsWith("multipart/form-data; boundary="), type);
        const QByteArray body = request.body;
        // The boundary is not fixed, so the body is checked by position: the text part's header
        // comes first, then its value, then the file part with its type ahead of its bytes.
        const qsizetype text = body.indexOf("Content-Disposition: form-data; name=\"nomEqu\"");
        const qsizetype file =
            body.indexOf("Content-Disposition: form-data; name=\"fotEqu\"; filename=\"logo.png\"");
        QVERIFY(text >= 0);
        QVERIFY(file > text);
        QVERIFY(body.indexOf("Club \"Sol\"") > text);
        QVERIFY(body.indexOf(png) > file);
        // In the file part's headers, which Qt may write in any order.
        const qsizetype fileType = body.toLower().indexOf("content-type: image/png");
        // Lowering the case changes no lengths, so this position can be compared with those found
        // in the original body.
        QVERIFY(fileType > text);
        QVERIFY(fileType < body.indexOf(png));
    }

    // A 4xx whose JSON names the reason raises it, whichever envelope the
    // endpoint uses; every other answer is handed back for its caller to read.
    void refusalsCarryTheServersReason_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("reason"); // empty: handed back as an answer
        QTest::newRow("400, message")
            << FakeAnswer::json(400, R"({"message":"Falta el nombre"})") << "Falta el nombre";
        QTest::newRow("403, ok envelope")
            << FakeAnswer::json(403, R"({"ok":false,"error":"Sin permiso"})") << "Sin permiso";
        QTest::newRow("409, status envelope")
            << FakeAnswer::json(409, R"({"status":"error","message":"Ya existe","data":null})")
            << "Ya existe";
        QTest::newRow("422, detail")
            << FakeAnswer::json(422, R"({"detail":"Fecha imposible"})") << "Fecha imposible";
        // Only the text after "Exception: " is kept as the reason.
        QTest::newRow("the kind's prefix is dropped")
            << FakeAnswer::json(400, R"({"ok":false,"message":"Exception: Imagen no válida"})")
            << "Imagen no válida";
        // The key decides and not the position: "message" wins although "error" comes first in the
        // JSON.
        QTest::newRow("message before error")
            << FakeAnswer::json(400, R"({"error":"e","message":"m"})") << "m";
        // A message made only of spaces counts as missing, so the next key is tried.
        QTest::newRow("blank message, then error")
            << FakeAnswer::json(400, R"({"message":"  ","error":"e"})") << "e";
        QTest::newRow("4xx without a reason")
            << FakeAnswer::json(403, R"({"status":"error"})") << "";
        // A number is not taken as a reason, so this 400 is handed back like one that gives none.
        QTest::newRow("reason that is no text") << FakeAnswer::json(400, R"({"message":5})") << "";
        QTest::newRow("4xx that is no JSON")
            << FakeAnswer{.status = 400, .body = "<html>no</html>"} << "";
        // Outside the 4xx range a reason raises nothing, neither with a 5xx nor with a 200 whose
        // envelope says no.
        QTest::newRow("5xx with a reason") << FakeAnswer::json(500, R"({"error":"caído"})") << "";
        QTest::newRow("200 refusal") << FakeAnswer::json(200, R"({"ok":false,"error":"no"})") << "";
    }
    void refusalsCarryTheServersReason() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, reason);
        m_server->answer("/fulvane_api/r.php", answer);
        // Each row runs twice: first with refusals raised, then with refusalsAsAnswers, where even
        // a 4xx with a reason must come back as an answer.
        for (const bool asAnswer : {false, true}) {
            try {
                const DirectAnswer got = awaitTask(DirectRequest::postJson(
                    address("r.php"), {{"a", 1}}, {.refusalsAsAnswers = asAnswer}));
                // Getting here means nothing was raised, which is right only if the row has no
                // reason or the call asked for answers.
                QVERIFY2(reason.isEmpty() || asAnswer, "the refusal should have been raised");
                QCOMPARE(got.status, answer.status);
                QCOMPARE(got.body, answer.body);
            } catch (const ServerRefusal& refusal) {
                QVERIFY(!asAnswer);
                QCOMPARE(refusal.reason(), reason);
                QCOMPARE(refusal.status(), answer.status);
                QCOMPARE(errorTextForUser(refusal), reason);
                // The fallback "otro" must not appear, since the refusal brings a reason of its
                // own.
                QCOMPARE(refusalOr(refusal, "otro"), reason);
            }
        }
    }

    // Every verb waits at most the access layer's time-out (a setting), and
    // says so in the access layer's words.
    void waitsAtMostTheAccessLayersTimeOut_data() {
        QTest::addColumn<QString>("verb");
        QTest::newRow("get") << "get";
        QTest::newRow("json") << "json";
        QTest::newRow("form") << "form";
        QTest::newRow("multipart") << "multipart";
    }
    void waitsAtMostTheAccessLayersTimeOut() {
        QFETCH(QString, verb);
        FakeAnswer late = FakeAnswer::json(200, "{}");
        // The three times work together: the limit is 200 ms, the answer takes 5000 and the check
        // allows up to 4000. Passing therefore means the wait was cut short, with room left for a
        // slow machine.
        late.delay = std::chrono::milliseconds(5000);
        m_server->answer("/fulvane_api/slow.php", late);
        ApiService& api = ApiService::instance();
        const std::chrono::milliseconds before = api.timeout();
        // Pins the default of 25 seconds, and would also notice a shorter time-out left behind by
        // another test.
        QCOMPARE(before, std::chrono::milliseconds(25'000));
        api.setTimeout(std::chrono::milliseconds(200));
        const QUrl slow = address("slow.php");
        QElapsedTimer clock;
        clock.start();
        QString failure;
        try {
            if (verb == "get")
                awaitTask(DirectRequest::get(slow));
            else if (verb == "json")
                awaitTask(DirectRequest::postJson(slow, {{"a", 1}}));
            else if (verb == "form")
                awaitTask(DirectRequest::postForm(slow, {{"a", "1"}}));
            else
                awaitTask(DirectRequest::postMultipart(slow, {MultipartPart{"a", "1", {}, {}}}));
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
        const qint64 waited = clock.elapsed();
        // Put back before the comparisons, because a failed QCOMPARE returns at once and would
        // leave later tests with 200 ms.
        api.setTimeout(before);
        QCOMPARE(failure, "Exception: Tiempo de espera agotado");
        QVERIFY2(waited < 4000, qPrintable(QString::number(waited)));
    }

    void aClosedPortIsAConnectionError() {
        QTcpServer probe;
        // With no port given, the system picks a free one. Closing the socket again leaves a port
        // number where nothing is listening.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Read while the socket is still listening; after close() the server reports port 0.
        const quint16 closedPort = probe.serverPort();
        probe.close();
        Constants::setServerHost(QStringLiteral("localhost:%1").arg(closedPort));
        QString failure;
        try {
            awaitTask(DirectRequest::get(address("x.php")));
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
        // Restored before the comparison for the same reason as the time-out above: a failure
        // there leaves the function.
        Constants::setServerHost(m_server->host());
        QCOMPARE(failure, "Exception: Error de conexión a internet");
    }
};

QTEST_GUILESS_MAIN(DirectRequestTest)
#include "tst_direct_request.moc"
