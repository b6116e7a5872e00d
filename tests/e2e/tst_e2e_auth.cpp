// The client's login and authenticated requests against the real club
// server with its demo club.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "server_process.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "utils/session.h"

#include <QtTest>

// The tests share one server but not a session: the fakes that hold the token and the preferences
// are installed anew before each test and each data row.
class E2eAuthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loginEveryRole_data();
    void loginEveryRole();
    void wrongPasswordIsRefused();
    void loggedOutRequestsAreRefused();

private:
    ServerProcess m_server;
    PlatformFakes m_fakes;
};

void E2eAuthTest::initTestCase() {
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void E2eAuthTest::init() {
    m_fakes = PlatformFakes::install();
}

void E2eAuthTest::loginEveryRole_data() {
    QTest::addColumn<int>("codRol");
    QTest::newRow("administrator") << 7;
    QTest::newRow("manager") << 1;
    QTest::newRow("coach") << 3;
    QTest::newRow("scheduler") << 6;
    QTest::newRow("guardian") << 4;
    QTest::newRow("player") << 2;
}

void E2eAuthTest::loginEveryRole() {
    QFETCH(int, codRol);
    const DemoLogin demo = m_server.demoLogin(codRol);
    // demoLogin() returns an empty login for a role it does not find. Without this check a missing
    // account would look like a refused login.
    QVERIFY2(!demo.email.isEmpty(), "the server lists no demo account of this role");

    AuthService auth;
    const UserModel user = awaitTask(auth.login(demo.email, demo.password));
    QCOMPARE(user.codRol(), codRol);
    QCOMPARE(user.emaUsu(), demo.email);
    QVERIFY(user.codUsu() > 0);
    QVERIFY(user.docUsu() > 0);
    // The administrator is the one role not required to belong to a club.
    if (codRol != 7)
        QVERIFY(user.codEqu() > 0);

    // The session is saved: the token only in the secure store.
    QCOMPARE(Session::codUsu(), user.codUsu());
    // value() gives an empty result for a missing key, so this one check covers both a missing and
    // an empty token.
    QVERIFY(!m_fakes.secureStore->values.value(Session::tokenKey).isEmpty());
    QVERIFY(!m_fakes.preferences->values().contains(Session::tokenKey));

    // The stored token authorises the next request.
    const QVariant roles = awaitTask(ApiService::instance().get(QStringLiteral("get_roles.php")));
    QVERIFY(!roles.toMap().value(QStringLiteral("roles")).toList().isEmpty());
}

void E2eAuthTest::wrongPasswordIsRefused() {
    const DemoLogin demo = m_server.demoLogin(1);
    AuthService auth;
    try {
        // The address belongs to an existing account and the password is one character too long,
        // so only the password can be the cause of the refusal.
        awaitTask(auth.login(demo.email, demo.password + QStringLiteral("x")));
        QFAIL("a wrong password was accepted");
    } catch (const ApiException& error) {
        QVERIFY(!error.message().toString().isEmpty());
    }
    // A refused login must leave no token behind. The store was new at the start of this test, so
    // a token found here could only come from this attempt.
    QVERIFY(!m_fakes.secureStore->values.contains(Session::tokenKey));
}

void E2eAuthTest::loggedOutRequestsAreRefused() {
    const DemoLogin demo = m_server.demoLogin(1);
    AuthService auth;
    awaitTask(auth.login(demo.email, demo.password));
    // Awaited, so that the session is gone before the next request is built.
    awaitTask(Session::clear());

    // The same request succeeds after a login in loginEveryRole(), so the refusal here comes from
    // the cleared session and not from the endpoint.
    QVERIFY_THROWS_EXCEPTION(
        ApiException, awaitTask(ApiService::instance().get(QStringLiteral("get_roles.php"))));
}

QTEST_GUILESS_MAIN(E2eAuthTest)
#include "tst_e2e_auth.moc"
