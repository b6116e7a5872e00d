#include "platform/dbus_notification_service.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// The desktop's notification service as the session bus offers it: it
// lists the capabilities it was given and keeps what it was asked to show.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList capabilities;
    QStringList summaries;
    QStringList bodies;

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int) {
        summaries << summary;
        bodies << body;
        return static_cast<uint>(bodies.size());
    }
};

} // namespace

// A notice's text reaches the desktop's notification service as it was
// typed: a service that reads bodies as markup gets it escaped. A private
// session bus (dbus-daemon), the service on a connection of its own.
class DBusNotificationsTest : public QObject {
    Q_OBJECT

    QProcess m_bus;
    FakeNotifications m_service;

private slots:
    void initTestCase() {
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        QVERIFY2(m_bus.waitForStarted(5000), "dbus-daemon (package dbus-daemon) does not start");
        QVERIFY(m_bus.waitForReadyRead(5000));
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Read by the app's session bus on its first use, which is below.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QDBusConnection desktop =
            QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("desktop"));
        QVERIFY(desktop.isConnected());
        QVERIFY(desktop.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_service,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(desktop.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
        m_bus.kill();
        m_bus.waitForFinished(5000);
    }

    void bodyShowsAsTyped_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("sent");
        const QString typed =
            QStringLiteral("<b>Hoy</b> <img src=\"https://127.0.0.1:9/x.png\"> & más");
        QTest::newRow("a service reading markup")
            << QStringList{"body", "body-markup", "body-images"}
            << QStringLiteral("&lt;b&gt;Hoy&lt;/b&gt; &lt;img src=&quot;https://127.0.0.1:9/x.png"
                              "&quot;&gt; &amp; más");
        QTest::newRow("a service showing bodies as they come") << QStringList{"body"} << typed;
    }
    void bodyShowsAsTyped() {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, sent);
        m_service.capabilities = capabilities;
        m_service.bodies.clear();
        m_service.summaries.clear();
        std::optional<bool> shown;
        DBusNotificationService().send(
            QStringLiteral("Reunión <b>hoy</b>"),
            QStringLiteral("<b>Hoy</b> <img src=\"https://127.0.0.1:9/x.png\"> & más"),
            [&shown](bool answer) { shown = answer; });
        QTRY_VERIFY(shown.has_value());
        QVERIFY(*shown);
        QCOMPARE(m_service.bodies, QStringList{sent});
        QCOMPARE(m_service.summaries, QStringList{QStringLiteral("Reunión <b>hoy</b>")});
    }
};

QTEST_GUILESS_MAIN(DBusNotificationsTest)
#include "tst_dbus_notifications.moc"
