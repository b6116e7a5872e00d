// Global announcements from the administrator's form to a dashboard's feed,
// through the client's access layer against the real club server.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "server_process.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"

#include <QDateTime>
#include <QtTest>

namespace {

constexpr int kManager = 1;
constexpr int kCoach = 3;
constexpr int kAdministrator = 7;

// The demo club's announcement for managers that expired yesterday.
const QString kExpiredDemoTitle = QStringLiteral("Cierre de inscripciones");

// Keeps the order of the answer, which the tests use to check what comes first. An answer without
// "data" gives an empty list, so a caller that needs entries has to check for them.
QStringList titlesOf(const QVariant& feedAnswer) {
    QStringList titles;
    const QVariantList data = feedAnswer.toMap().value(QStringLiteral("data")).toList();
    for (const QVariant& announcement : data)
        titles << announcement.toMap().value(QStringLiteral("titulo")).toString();
    return titles;
}

} // namespace

// One server serves the whole run, so what a test publishes is still there for the tests after it.
// The requests go through the shared ApiService, which acts for whoever logged in last.
class E2eAnnouncementsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void publishedAnnouncementReachesTheManagersFeed();
    void refusalsReachTheClientAsItsMessages_data();
    void refusalsReachTheClientAsItsMessages();
    void aCoachCannotReadTheManagersFeed();

private:
    UserModel logIn(int codRol);
    // The form's body as the administrator's screen sends it.
    static QVariantMap announcementForm(const UserModel& author, const QString& titulo);
    // The user only supplies the role in the query. The request itself is sent under the current
    // session, so pass the user who logged in last.
    static QVariant feedOf(const UserModel& user);

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

void E2eAnnouncementsTest::initTestCase() {
    // If the server does not start, Qt Test runs none of the test functions, and the reason from
    // error() is in the report.
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

// Qt Test calls this before each test function and before each data row, so every row logs in
// against newly installed fakes.
void E2eAnnouncementsTest::init() {
    m_fakes = PlatformFakes::install();
}

// Replaces the current session: after logIn(kManager) the next request is the manager's, even if
// an administrator was logged in before.
UserModel E2eAnnouncementsTest::logIn(int codRol) {
    const DemoLogin demo = m_server.demoLogin(codRol);
    AuthService auth;
    return awaitTask(auth.login(demo.email, demo.password));
}

// Builds a form the server accepts from an administrator; the refusal test then spoils one field
// at a time. The target role "1" is kManager, which is why the result is looked for in the
// manager's feed.
QVariantMap E2eAnnouncementsTest::announcementForm(const UserModel& author, const QString& titulo) {
    // The seconds are written as 00, so 14:30:45 today becomes 14:30:00 tomorrow, still well ahead
    // of the present.
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    return {{QStringLiteral("codRolUsu"), QString::number(author.codRol())},
            {QStringLiteral("titulo"), titulo},
            {QStringLiteral("mensaje"), QStringLiteral("El entrenamiento del sábado se mueve.")},
            {QStringLiteral("roles_destino"), QStringLiteral("1")},
            {QStringLiteral("tipo_alerta"), QStringLiteral("warning")},
            {QStringLiteral("fecha_expiracion"), tomorrow.toString("yyyy-MM-dd HH:mm:00")}};
}

QVariant E2eAnnouncementsTest::feedOf(const UserModel& user) {
    return awaitTask(ApiService::instance().get(
        QStringLiteral("obtener_anuncios_activos.php?codRol=%1").arg(user.codRol())));
}

void E2eAnnouncementsTest::publishedAnnouncementReachesTheManagersFeed() {
    const UserModel admin = logIn(kAdministrator);
    const QString title = QStringLiteral("Cambio de horario");
    const QVariant published = awaitTask(ApiService::instance().post(
        QStringLiteral("crear_anuncio_global.php"), announcementForm(admin, title)));
    QCOMPARE(published.toMap().value(QStringLiteral("ok")), QVariant(true));

    // The feed is read under a new login, so the announcement has to travel through the server
    // from one account to another.
    const UserModel manager = logIn(kManager);
    const QVariant feed = feedOf(manager);
    QCOMPARE(feed.toMap().value(QStringLiteral("ok")), QVariant(true));
    const QStringList titles = titlesOf(feed);
    // Guards the first() calls below, which need a list that is not empty.
    QVERIFY(!titles.isEmpty());
    // The announcement just published must lead the feed, ahead of the demo club's own.
    QCOMPARE(titles.first(), title);
    QVERIFY2(!titles.contains(kExpiredDemoTitle), qPrintable(titles.join(", ")));

    const QVariantMap newest = feed.toMap().value(QStringLiteral("data")).toList().first().toMap();
    QCOMPARE(newest.value(QStringLiteral("tipo_alerta")), QVariant(QStringLiteral("warning")));
    QCOMPARE(newest.value(QStringLiteral("mensaje")),
             QVariant(QStringLiteral("El entrenamiento del sábado se mueve.")));
}

// Each row names the account that sends the form, the one field to replace, its new value and the
// exact message expected back.
void E2eAnnouncementsTest::refusalsReachTheClientAsItsMessages_data() {
    QTest::addColumn<int>("author");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    // The manager's form carries "1" and is sent with "7" instead, while the session remains the
    // manager's. The refusal shows that the role in the body does not decide.
    QTest::newRow("manager claiming the administrator's role")
        << kManager << "codRolUsu" << QVariant(QStringLiteral("7"))
        << "No tienes permiso para esta operación.";
    QTest::newRow("blank title") << kAdministrator << "titulo" << QVariant(QStringLiteral("  "))
                                 << "Ingresa un título.";
    // One hour back with the seconds at 00: at 14:30:45 the row sends 13:30:00 of the same day.
    QTest::newRow("expired moment")
        << kAdministrator << "fecha_expiracion"
        << QVariant(QDateTime::currentDateTime().addSecs(-3600).toString("yyyy-MM-dd HH:mm:00"))
        << "La fecha de expiración debe ser posterior al momento actual.";
}

void E2eAnnouncementsTest::refusalsReachTheClientAsItsMessages() {
    QFETCH(int, author);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    QVariantMap form = announcementForm(logIn(author), QStringLiteral("Rechazado"));
    // insert() replaces the value already under this key, so the rest of the form stays valid and
    // the refusal can be put down to this field.
    form.insert(key, value);
    try {
        awaitTask(ApiService::instance().post(QStringLiteral("crear_anuncio_global.php"), form));
        // Reached only if the request did not throw. QFAIL then leaves the test, so the feed check
        // below runs only after a refusal.
        QFAIL("the server accepted the announcement");
    } catch (const ApiException& error) {
        QCOMPARE(error.message().toString(), message);
    }
    // A refusal must also store nothing. The manager logs in again because two of the rows leave
    // the administrator's session active, and the form was addressed to managers.
    const QStringList titles = titlesOf(feedOf(logIn(kManager)));
    QVERIFY(!titles.contains(QStringLiteral("Rechazado")));
}

void E2eAnnouncementsTest::aCoachCannotReadTheManagersFeed() {
    logIn(kCoach);
    try {
        // The query is written out here because feedOf() would ask for the coach's own role, 3.
        // This one asks for role 1 under a coach's session.
        awaitTask(ApiService::instance().get(
            QStringLiteral("obtener_anuncios_activos.php?codRol=%1").arg(kManager)));
        QFAIL("a coach read the manager's announcements");
    } catch (const ApiException& error) {
        QCOMPARE(error.message().toString(),
                 QStringLiteral("No tienes permiso para esta operación."));
    }
}

QTEST_GUILESS_MAIN(E2eAnnouncementsTest)
#include "tst_e2e_announcements.moc"
