/*
 * Logs in through AuthService against a prepared HTTP answer, then checks the returned user,
 * Session, the fake secure store and the fake preferences. One table lists answers that must
 * succeed and the other answers that must throw, and each row runs as its own test. Session is
 * read through static calls, so what one login leaves there would reach the next row; init
 * therefore clears it each time. The answer has to be set before login is called, because login
 * sends its request straight to the fake server.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/auth_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QTest>

// Login against the fake server: where the token and the user are found.
class AuthServiceTest : public ClientTest {
    Q_OBJECT

    void answerLogin(int status, const QByteArray& body) {
        m_server->answer("/fulvane_api/login.php", FakeAnswer::json(status, body));
    }

private slots:
    // This slot hides the inherited one, so the base setup has to be called by hand, or the fakes
    // would not be prepared for the row.
    void init() {
        ClientTest::init();
        awaitTask(Session::clear());
    }

    void findsTokenAndUser_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("token");
        const QByteArray user = R"({"codUsu":"7","docUsu":70,"codEqu":3,"nomUsu":"Ana"})";
        QTest::newRow("token + usuario") << R"({"ok":true,"token":"t1","usuario":)" + user + "}"
                                         << "t1";
        QTest::newRow("jwt + user") << R"({"jwt":"t2","user":)" + user + "}"
                                    << "t2";
        QTest::newRow("access_token") << R"({"access_token":"t3","usuario":)" + user + "}"
                                      << "t3";
        // A null token counts as absent, so the search goes on to jwt and finds "t4".
        QTest::newRow("null token falls to jwt")
            << R"({"token":null,"jwt":"t4","usuario":)" + user + "}"
            << "t4";
        QTest::newRow("numeric token as text") << R"({"token":123,"usuario":)" + user + "}"
                                               << "123";
        QTest::newRow("no token") << R"({"usuario":)" + user + "}"
                                  << "";
        QTest::newRow("null usuario falls to user")
            << R"({"token":"t5","usuario":null,"user":)" + user + "}"
            << "t5";
    }
    void findsTokenAndUser() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, token);
        answerLogin(200, answer);
        AuthService auth;
        const UserModel user = awaitTask(auth.login("ana@club.co", "secreta"));
        QCOMPARE(user.codUsu(), 7);
        QCOMPARE(user.docUsu(), 70);
        QCOMPARE(Session::codUsu(), 7);
        QCOMPARE(Session::codEqu(), 3);
        QCOMPARE(Session::nomUsu(), "Ana");
        QCOMPARE(Session::token(), token);
        // The default "missing" tells a key that was never written from one that was stored.
        QCOMPARE(m_fakes.secureStore->values.value("jwt_token", "missing"), token);
        QVERIFY(!m_fakes.preferences->values().contains("jwt_token"));

        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        // Compared as decoded maps, so the order of the keys in the body does not matter.
        QCOMPARE(Json::decode(request.body).toMap(),
                 (QVariantMap{{"emaUsu", "ana@club.co"}, {"passUsu", "secreta"}}));
    }

    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no user") << 200 << QByteArray(R"({"ok":true,"token":"t"})")
                                 << "Exception: El servidor no devolvió datos de usuario";
        QTest::newRow("null users") << 200 << QByteArray(R"({"usuario":null,"user":null})")
                                    << "Exception: El servidor no devolvió datos de usuario";
        // Valid JSON that is not an object ends in the same message as an object without a user.
        QTest::newRow("list answer")
            << 200 << QByteArray("[]") << "Exception: El servidor no devolvió datos de usuario";
        QTest::newRow("user not a map")
            << 200 << QByteArray(R"({"usuario":"Ana"})")
            << "Los datos de usuario del servidor no son un objeto JSON";
        QTest::newRow("refused") << 401
                                 << QByteArray(R"({"ok":false,"error":"Credenciales inválidas"})")
                                 << "Exception: Credenciales inválidas";
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        answerLogin(status, answer);
        AuthService auth;
        try {
            awaitTask(auth.login("ana@club.co", "x"));
            // QFAIL leaves the test here, so the checks after the catch run only when login threw.
            QFAIL("login succeeded");
        } catch (const std::exception& error) {
            QCOMPARE(errorText(error), failure);
        }
        // The "no user" row does carry a token, so this also checks that a token without a user is
        // not left in the store.
        QVERIFY(m_fakes.secureStore->values.isEmpty());
        QVERIFY(m_fakes.preferences->values().isEmpty());
        QCOMPARE(Session::codUsu(), 0);
    }
};

QTEST_GUILESS_MAIN(AuthServiceTest)
#include "tst_auth_service.moc"
