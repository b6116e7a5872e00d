#include "client_test.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include "services/team_video_cache.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// What the debug log received while a test ran.
QStringList g_logged;
QtMessageHandler g_previous = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_logged.append(message);
    if (g_previous)
        g_previous(type, context, message);
}

UserModel manager(const QString& vidEqu) {
    return UserModel::fromJson({{"codUsu", 3},
                                {"docUsu", 100},
                                {"codRol", 1},
                                {"codEqu", 6},
                                {"nomUsu", "Dana"},
                                {"vidEqu", vidEqu}});
}

} // namespace

// The team video behind the profile's header: the player takes the team's
// video address and plays it muted (no audio output at all, so no sound
// device is opened) and looping; it shows only once it plays, a failure is
// logged as "Error cargando video: " and nothing shows, and without a video
// nothing plays. The player is the real one of Qt Multimedia.
class TeamVideoTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    QQuickItem* openProfile(const UserModel& user) {
        return m_app->openScreen(QStringLiteral("ProfileScreen"),
                                 {{QStringLiteral("user"), QVariant::fromValue(user)}});
    }

    static QObject* player(QQuickItem* profile) {
        return profile->findChild<QObject*>("teamVideoPlayer");
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        g_logged.clear();
        QDir(TeamVideoCache::folder()).removeRecursively();
        g_previous = qInstallMessageHandler(keepMessage);
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
    }
    void cleanup() {
        m_app.reset();
        qInstallMessageHandler(g_previous);
    }

    void withoutAVideoNothingPlays_data() {
        QTest::addColumn<QString>("vidEqu");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        QTest::newRow("null text") << "NULL";
    }
    void withoutAVideoNothingPlays() {
        QFETCH(QString, vidEqu);
        QQuickItem* profile = openProfile(manager(vidEqu));
        QObject* video = player(profile);
        QVERIFY(video);
        QCOMPARE(video->property("source").toUrl(), QUrl());
        QTest::qWait(100);
        QCOMPARE(video->property("playbackState").toInt(), 0); // stopped
        QVERIFY(!itemNamed(profile, "teamVideo")->isVisible());
        QObject* state = profile->findChild<QObject*>("profileState");
        QVERIFY(!state->property("videoReady").toBool());
        QCOMPARE(state->property("videoError").toString(), QString());
    }

    // The team's video is fetched through the app's own connection (its
    // TLS trust) and played from the device; one that cannot be fetched
    // leaves the header as it was and says why in the debug log.
    void aVideoThatCannotLoadIsLoggedAndNotShown() {
        m_server->answer(QStringLiteral("/fulvane_api/uploads/equipos/perdido.webm"),
                         FakeAnswer::json(404, R"({"ok":false,"error":"No existe"})"));
        QQuickItem* profile = openProfile(manager("perdido.webm"));
        QObject* state = profile->findChild<QObject*>("profileState");
        QTRY_VERIFY(!state->property("videoError").toString().isEmpty());
        QVERIFY(!state->property("videoReady").toBool());
        QCOMPARE(player(profile)->property("source").toUrl(), QUrl());
        QVERIFY(!itemNamed(profile, "teamVideo")->isVisible());
        const QString logged = "Error cargando video: " + state->property("videoError").toString();
        QVERIFY2(g_logged.contains(logged), qPrintable(g_logged.join('\n')));
    }

    // Bytes that are no video reach the player, which fails: logged once.
    void aFileThatIsNoVideoIsLoggedOnce() {
        m_server->answer(QStringLiteral("/fulvane_api/uploads/equipos/roto.mp4"),
                         FakeAnswer{.status = 200, .body = QByteArray(4096, 'x')});
        QQuickItem* profile = openProfile(manager("roto.mp4"));
        QObject* state = profile->findChild<QObject*>("profileState");
        QTRY_VERIFY(player(profile)->property("source").toUrl().isLocalFile());
        QTRY_VERIFY_WITH_TIMEOUT(!state->property("videoError").toString().isEmpty(), 15000);
        QTest::qWait(200);
        QVERIFY(!state->property("videoReady").toBool());
        QVERIFY(!itemNamed(profile, "teamVideo")->isVisible());
        QCOMPARE(g_logged.filter("Error cargando video: ").size(), 1);
    }

    // A real video plays looping with no sound output, and then shows; a
    // second visit plays the copy on the device without fetching it again.
    void aPlayableVideoShowsOnceItPlays() {
        QFile clip(QStringLiteral(TEAM_VIDEO_FILE));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const QString path = QStringLiteral("/fulvane_api/uploads/equipos/presentacion.webm");
        m_server->answer(path, FakeAnswer{.status = 200, .body = clip.readAll()});
        for (int visit = 1; visit <= 2; ++visit) {
            QQuickItem* profile = openProfile(manager("presentacion.webm"));
            QObject* video = player(profile);
            QObject* state = profile->findChild<QObject*>("profileState");
            QCOMPARE(video->property("loops").toInt(), -1); // infinite
            QCOMPARE(video->property("audioOutput").value<QObject*>(), nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(state->property("videoReady").toBool(), 15000);
            QVERIFY(itemNamed(profile, "teamVideo")->isVisible());
            QVERIFY(video->property("source").toUrl().isLocalFile());
            QCOMPARE(state->property("videoError").toString(), QString());
            QCOMPARE(video->property("playbackState").toInt(), 1); // playing
            int fetched = 0;
            for (const ReceivedRequest& request : m_server->requests())
                fetched += request.path == path ? 1 : 0;
            QCOMPARE(fetched, 1);
            m_app->call("pop");
            QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        }
    }
};

QTEST_MAIN(TeamVideoTest)
#include "tst_team_video.moc"
