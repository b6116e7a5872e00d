/*
 * Checks how ApiService turns HTTP answers into values or exceptions, how it builds addresses and
 * headers, and what it raises when a connection fails. One table of answers is run twice, first
 * through the static processResponse alone and then through a get against the fake server, so both
 * paths must agree. The network tests script an answer for a path on m_server, drive the coroutine
 * to its end with awaitTask and then look at the request the server recorded. Failures are
 * compared as text forms such as "Exception: No existe". The service is a shared instance and the
 * server host is global, so a test that points the host elsewhere puts it back before it compares.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The text form of what a task raised, or "" when it completed.
template <typename T> QString failureOf(QCoro::Task<T> task) {
    try {
        // QCoro::Task can be moved but not copied. The task's result is dropped here, so tests
        // that need the value await it themselves.
        awaitTask(std::move(task));
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

// Counterpart of failureOf for the static call, which needs no event loop; "" means that the
// answer was accepted.
QString failureOfProcessing(int status, const QByteArray& body) {
    try {
        ApiService::processResponse(status, body);
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

// Rows shared by the pure reading of answers and the same answers over HTTPS.
// An expected failure is a text form (JSON errors: its prefix); an expected
// result is JSON text.
void addAnswerRows() {
    // The column order must match the order in which the row lambda streams its values.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QByteArray>("result");
    // The closing space is a signal to checkOutcome: an expected failure that ends in a space is
    // matched as a prefix, which leaves the rest of the decoder's message open.
    const QString json = QStringLiteral("JsonDecodeError: ");
    auto row = [](const char* name, int status, const QByteArray& body, const QString& failure,
                  const QByteArray& result = {}) {
        // Failing rows leave the result empty; checkOutcome decodes it only when no failure is
        // expected.
        QTest::newRow(name) << status << body << failure << result;
    };
    row("map", 200, R"({"ok":true,"n":1})", "", R"({"ok":true,"n":1})");
    row("list", 200, "[1,2]", "", "[1,2]");
    row("text", 201, R"("hola")", "", R"("hola")");
    row("fraction stays a fraction", 200, "12.0", "", "12.0");
    // Only the JSON boolean false marks a refusal. The text "false" and the number 0 are ordinary
    // data and pass through.
    row("ok as text false passes", 200, R"({"ok":"false"})", "", R"({"ok":"false"})");
    row("ok as number 0 passes", 200, R"({"ok":0})", "", R"({"ok":0})");
    // A blank body is reported as an empty answer whatever the status, so 200 and 503 give the
    // same sentence with their own code.
    row("white space only", 200, " \r\n\t ", "Exception: Respuesta vacía del servidor (HTTP 200)");
    row("empty error", 503, "", "Exception: Respuesta vacía del servidor (HTTP 503)");
    row("ok false", 200, R"({"ok":false})", "Exception: Error en la operación");
    row("ok false with null error", 200, R"({"ok":false,"error":null})",
        "Exception: Error en la operación");
    row("ok false with error", 200, R"({"ok":false,"error":"Sin permiso"})",
        "Exception: Sin permiso");
    row("ok false with a non-text error", 200, R"({"ok":false,"error":7})", "Exception: 7");
    row("404 detail", 404, R"({"detail":"No existe"})", "Exception: No existe");
    // At an error status the message comes from error, then detail, then the bare status. A null
    // error counts as missing, so {"error":null,"detail":"d"} gives "d", and without detail the
    // text is "Error 404".
    row("404 error before detail", 404, R"({"error":"Falta","detail":"x"})", "Exception: Falta");
    row("404 null error falls to detail", 404, R"({"error":null,"detail":"d"})", "Exception: d");
    row("404 null error, no detail", 404, R"({"error":null})", "Exception: Error 404");
    row("404 list", 404, "[1]", "Exception: Error del servidor (404)");
    row("500 map error", 500, R"({"error":{"c":1}})", R"(Exception: {"c":1})");
    // HTML is recognised before the status is judged, so the same message results at 500 and at
    // 200.
    row("HTML page beats status", 500, "<!DOCTYPE html><p>x</p>",
        "Exception: El servidor devolvió HTML en lugar de JSON.");
    row("HTML after white space", 200, "\n <html><body/>",
        "Exception: El servidor devolvió HTML en lugar de JSON.");
    row("upper-case HTML is just bad JSON", 200, "<HTML>", json);
    row("truncated JSON", 200, R"({"ok":)", json);
    // The explicit length is needed because the bytes start with a zero, at which a plain C string
    // would end and leave an empty body.
    row("binary", 200, QByteArray("\x00\xff\xfe\x01", 4), json);
    // The bytes C2 A0 are a non-breaking space, which JSON does not count as white space, so it
    // has to be trimmed before decoding.
    row("non-breaking spaces around", 200, "\xc2\xa0{\"a\":1}\n\xc2\xa0", "", R"({"a":1})");
    // FF cannot occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, and the answer still
    // counts as a success.
    row("invalid UTF-8 inside a text", 200, "\"a\xff\"", "", "\"a\xef\xbf\xbd\"");
    // A hundred thousand open brackets must end in a decode error and not exhaust the stack.
    row("deeply nested", 200, QByteArray(100000, '['), json);
}

// An empty failure expects success, one ending in a space is a prefix, and any other must match
// exactly. A failed QCOMPARE returns from this helper but not from its caller, so callers keep
// this call last.
void checkOutcome(const QString& failure, const QByteArray& result, const QString& actualFailure,
                  const QVariant& actualResult) {
    if (failure.isEmpty()) {
        QCOMPARE(actualFailure, QString());
        QCOMPARE(actualResult, Json::decode(result));
    } else if (failure.endsWith(u' ')) {
        QVERIFY2(actualFailure.startsWith(failure), qPrintable(actualFailure));
    } else {
        QCOMPARE(actualFailure, failure);
    }
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class ApiServiceTest : public ClientTest {
    Q_OBJECT

    ApiService& api = ApiService::instance();

    QVariant getOk(const QString& path, const QVariantMap& params = {}) {
        return awaitTask(api.get(path, params));
    }

private slots:
    void processResponse_data() { addAnswerRows(); }
    void processResponse() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(QByteArray, result);
        QVariant actual;
        QString actualFailure;
        // Caught here instead of through failureOfProcessing because successful rows also need the
        // returned value.
        try {
            actual = ApiService::processResponse(status, body);
        } catch (const std::exception& error) {
            actualFailure = errorText(error);
        }
        checkOutcome(failure, result, actualFailure, actual);
    }

    // The nearest codes on either side of the 2xx range; both must fail although the body says ok.
    void processResponseOutsideTheSuccessRange_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("199") << 199;
        QTest::newRow("300") << 300;
    }
    void processResponseOutsideTheSuccessRange() {
        QFETCH(int, status);
        // The body has neither error nor detail, so the message falls back to the status: 199
        // gives "Exception: Error 199".
        QCOMPARE(failureOfProcessing(status, R"({"ok":true})"),
                 QStringLiteral("Exception: Error %1").arg(status));
    }

    void answersOverHttps_data() { addAnswerRows(); }
    void answersOverHttps() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(QByteArray, result);
        m_server->answer("/fulvane_api/x.php", FakeAnswer::json(status, body));
        QVariant actual;
        QString actualFailure;
        try {
            actual = getOk("x.php");
        } catch (const std::exception& error) {
            actualFailure = errorText(error);
        }
        checkOutcome(failure, result, actualFailure, actual);
    }

    void sendsAuthorizationOnlyWithAToken_data() {
        QTest::addColumn<QVariant>("stored");          // invalid: nothing stored
        QTest::addColumn<QByteArray>("authorization"); // empty: no header
        QTest::newRow("nothing stored") << QVariant() << QByteArray();
        QTest::newRow("empty") << QVariant("") << QByteArray();
        QTest::newRow("spaces") << QVariant("   ") << QByteArray();
        QTest::newRow("token trimmed") << QVariant(" abc.def ") << QByteArray("Bearer abc.def");
    }
    void sendsAuthorizationOnlyWithAToken() {
        QFETCH(QVariant, stored);
        QFETCH(QByteArray, authorization);
        // An invalid variant skips the insert, which keeps a missing key apart from a stored
        // blank.
        if (stored.isValid())
            m_fakes.secureStore->values.insert("jwt_token", stored.toString());
        // A token among the preferences is not the one that counts.
        m_fakes.preferences->setValue("jwt_token", "viejo");
        m_server->answer("/fulvane_api/a.php", FakeAnswer::json(200, "{}"));
        getOk("a.php");
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.header("Content-Type"), "application/json; charset=utf-8");
        QCOMPARE(request.header("Accept"), "application/json");
        // Presence is checked separately because an absent header also reads as empty in the next
        // comparison.
        QCOMPARE(request.hasHeader("Authorization"), !authorization.isEmpty());
        QCOMPARE(request.header("Authorization"), authorization);
        QCOMPARE(awaitTask(api.authorizationHeader()).value_or(QByteArray()), authorization);
    }

    // The token is removed between two requests on the same service; a copy kept from the first
    // would still be sent and fail the last check.
    void readsTheTokenForEveryRequest() {
        m_server->answer("/fulvane_api/a.php", FakeAnswer::json(200, "{}"));
        m_fakes.secureStore->values.insert("jwt_token", "uno");
        getOk("a.php");
        QCOMPARE(m_server->lastRequest().header("Authorization"), "Bearer uno");
        m_fakes.secureStore->values.remove("jwt_token");
        getOk("a.php");
        QVERIFY(!m_server->lastRequest().hasHeader("Authorization"));
    }

    // The text has no "Exception: " prefix, so the store's own error got through unwrapped, and it
    // stopped the request before anything reached the server.
    void aFailingSecureStoreIsRaisedUnchanged() {
        m_fakes.secureStore->failing = true;
        QCOMPARE(failureOf(api.get("a.php")), "fake secure store is failing");
        QVERIFY(m_server->requests().isEmpty());
    }

    void buildsAddresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("address");
        const QString base = "https://h.co/fulvane_api";
        QTest::newRow("plain") << base << "get_roles.php" << QVariantMap()
                               << base + "/get_roles.php";
        QTest::newRow("leading slash")
            << base << "/get_roles.php" << QVariantMap() << base + "/get_roles.php";
        QTest::newRow("base with slash")
            << base + "/"
            << "/get_roles.php" << QVariantMap() << base + "/get_roles.php";
        QTest::newRow("query in path kept")
            << base << "a.php?codRol=3" << QVariantMap() << base + "/a.php?codRol=3";
        // Non-empty params replace the whole query of the path, so codRol=3 disappears; empty
        // params leave it alone, as in the row above.
        QTest::newRow("params replace the query")
            << base << "a.php?codRol=3" << QVariantMap{{"codEqu", 5}} << base + "/a.php?codEqu=5";
        // QVariantMap sorts its keys, hence b, n, q, z. A space becomes +, a real + becomes %2B, &
        // becomes %26, í becomes its two UTF-8 bytes, and null is sent as the word null.
        QTest::newRow("form encoding")
            << base << "a.php"
            << QVariantMap{{"q", "Ana María+1&x"}, {"n", 1.5}, {"z", Json::null()}, {"b", true}}
            << base + "/a.php?b=true&n=1.5&q=Ana+Mar%C3%ADa%2B1%26x&z=null";
    }
    void buildsAddresses() {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QVariantMap, params);
        QFETCH(QString, address);
        // The default string form of QUrl decodes some escapes, which would hide encoding
        // differences.
        QCOMPARE(ApiService::buildUri(base, path, params).toString(QUrl::FullyEncoded), address);
    }

    void getSendsTheBuiltAddress_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("no params") << "/a.php" << QVariantMap() << QByteArray();
        QTest::newRow("query in path")
            << "a.php?codRol=3" << QVariantMap() << QByteArray("codRol=3");
        QTest::newRow("params replace it")
            << "a.php?codRol=3" << QVariantMap{{"codEqu", 5}, {"n", "a b"}}
            << QByteArray("codEqu=5&n=a+b");
    }
    void getSendsTheBuiltAddress() {
        QFETCH(QString, path);
        QFETCH(QVariantMap, params);
        QFETCH(QByteArray, query);
        m_server->answer("/fulvane_api/a.php", FakeAnswer::json(200, "[]"));
        getOk(path, params);
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.path, "/fulvane_api/a.php");
        QCOMPARE(request.query, query);
        QVERIFY(request.body.isEmpty());
    }

    void postSendsTheBodyAsJson() {
        m_server->answer("/fulvane_api/p.php", FakeAnswer::json(200, R"({"ok":true})"));
        const QVariantMap body{{"codUsu", 7},
                               {"nombre", "Ñoño \"x\""},
                               {"lista", QVariantList{1, "a"}},
                               {"activo", false},
                               {"extra", QVariantMap{{"k", Json::null()}}}};
        awaitTask(api.post("/p.php", body));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.header("Content-Type"), "application/json; charset=utf-8");
        // The expected body goes through the codec as well, so both sides hold the types the
        // decoder makes.
        QCOMPARE(Json::decode(request.body).toMap(), Json::decode(Json::encode(body)).toMap());
        // Checked against the literal because a codec that garbled accents the same way on both
        // sides would pass the comparison above.
        QCOMPARE(Json::decode(request.body).toMap().value("nombre").toString(), "Ñoño \"x\"");
    }

    void timesOutAndIgnoresTheLateAnswer() {
        api.setTimeout(300ms);
        FakeAnswer slow = FakeAnswer::json(200, R"({"ok":true})");
        slow.delay = 1500ms;
        m_server->answer("/fulvane_api/lento.php", slow);
        QCOMPARE(failureOf(api.get("lento.php")), "Exception: Tiempo de espera agotado");
        // The late answer arrives meanwhile and nothing breaks; the next
        // request is answered normally.
        m_server->answer("/fulvane_api/rapido.php", FakeAnswer::json(200, "[1]"));
        // qWait keeps the event loop running. About 300 of the 1500 ms have already gone by, so
        // this wait reaches past the moment of the late answer.
        QTest::qWait(1500);
        QCOMPARE(getOk("rapido.php"), QVariant(QVariantList{1LL}));
    }

    void aDroppedConnectionIsAConnectionError() {
        m_server->answer("/fulvane_api/x.php", FakeAnswer{.drop = true});
        QCOMPARE(failureOf(api.post("x.php")), "Exception: Error de conexión a internet");
    }

    // Port 0 lets the system choose a free port; closing the probe leaves it with no listener, so
    // the connection is refused.
    void aClosedPortIsAConnectionError() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        Constants::setServerHost(QStringLiteral("localhost:%1").arg(closedPort));
        const QString failure = failureOf(api.get("x.php"));
        // Restored before the comparison, since a failed QCOMPARE returns at once and would leave
        // later tests pointed at the closed port.
        Constants::setServerHost(m_server->host());
        QCOMPARE(failure, "Exception: Error de conexión a internet");
    }

    void anUntrustedCertificateIsAConnectionError() {
        FakeServer stranger(TestCertificate::make());
        stranger.answer("/fulvane_api/x.php", FakeAnswer::json(200, "{}"));
        Constants::setServerHost(stranger.host());
        const QString failure = failureOf(api.get("x.php"));
        Constants::setServerHost(m_server->host());
        QCOMPARE(failure, "Exception: Error de conexión a internet");
        // No request was recorded, so the client gave up during the TLS handshake, before sending
        // any HTTP.
        QVERIFY(stranger.requests().isEmpty());
    }

    void userTextDropsEveryPrefix_data() {
        QTest::addColumn<QVariant>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QVariant("Sin permiso") << "Sin permiso";
        // The text form of this exception is "Exception: Exception: otra"; the user's text loses
        // both prefixes, not just the outer one.
        QTest::newRow("nested prefix") << QVariant("Exception: otra") << "otra";
        QTest::newRow("non-text message") << QVariant(7LL) << "7";
    }
    void userTextDropsEveryPrefix() {
        QFETCH(QVariant, message);
        QFETCH(QString, text);
        QCOMPARE(errorTextForUser(ApiException(message)), text);
        QCOMPARE(errorText(ApiException(message)), "Exception: " + Json::textForm(message));
    }
};

// Creates a QCoreApplication, which supplies the event loop for the network without needing a
// display.
QTEST_GUILESS_MAIN(ApiServiceTest)
#include "tst_api_service.moc"
