#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QTcpServer>
#include <QTest>

// Requests sent straight to the server: what goes on the wire and what comes
// back, over real HTTPS to the fake server.
class DirectRequestTest : public ClientTest {
    Q_OBJECT

    QUrl address(const QString& endpoint) const {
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
        if (!token.isEmpty())
            m_fakes.secureStore->values.insert("jwt_token", token);
        m_server->answer("/fulvane_api/x.php", FakeAnswer::json(200, "{}"));
        awaitTask(DirectRequest::get(address("x.php?codEqu=3")));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.query, "codEqu=3");
        QCOMPARE(request.header("authorization"), authorization);
        QVERIFY(!request.hasHeader("accept"));
    }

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
        QCOMPARE(Json::decode(request.body).toMap(), (QVariantMap{{"codUsu", 4}, {"codCat", 9}}));
    }

    void jsonPostOptions_data() {
        QTest::addColumn<bool>("acceptJson");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("failure");
        QTest::newRow("accept header, answered in time") << true << 0 << "";
        QTest::newRow("no accept header by default") << false << 0 << "";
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
            awaitTask(DirectRequest::postJson(
                address("t.php"), {{"a", 1}},
                {.timeOut = std::chrono::milliseconds(300), .acceptJson = acceptJson}));
        } catch (const std::exception& error) {
            failed = errorText(error);
        }
        QCOMPARE(failed, failure);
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
        QCOMPARE(request.body, "nomUsu=I%C3%B1aki+P%C3%A9rez+&telUsu=%2B57+300&"
                               "emaUsu=a%26b%3Dc%40x.co&numDorsal=");
    }

    void postsMultipartParts() {
        m_server->answer("/fulvane_api/m.php", FakeAnswer::json(200, "{}"));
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
        const qsizetype text = body.indexOf("Content-Disposition: form-data; name=\"nomEqu\"");
        const qsizetype file =
            body.indexOf("Content-Disposition: form-data; name=\"fotEqu\"; filename=\"logo.png\"");
        QVERIFY(text >= 0);
        QVERIFY(file > text);
        QVERIFY(body.indexOf("Club \"Sol\"") > text);
        QVERIFY(body.indexOf(png) > file);
        // In the file part's headers, which Qt may write in any order.
        const qsizetype fileType = body.toLower().indexOf("content-type: image/png");
        QVERIFY(fileType > text);
        QVERIFY(fileType < body.indexOf(png));
    }

    void aClosedPortIsAConnectionError() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        Constants::setServerHost(QStringLiteral("localhost:%1").arg(closedPort));
        QString failure;
        try {
            awaitTask(DirectRequest::get(address("x.php")));
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
        Constants::setServerHost(m_server->host());
        QCOMPARE(failure, "Exception: Error de conexión a internet");
    }
};

QTEST_GUILESS_MAIN(DirectRequestTest)
#include "tst_direct_request.moc"
