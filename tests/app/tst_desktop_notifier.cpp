#include "platform/dbus_notification_service.h"
#include "platform/desktop_notifier.h"
#include "system_tray_messages.h"

#include <QApplication>
#include <QTest>

namespace {

// Where each message went, in order: "servicio: ...", "bandeja: ...",
// "registro: ..." (the notifier's own log lines).
QStringList g_routes;

class ScriptedService : public NotificationService {
public:
    enum class Answer { Shown, Refused, Pending };
    explicit ScriptedService(Answer answer) : m_answer(answer) {}

    void send(const QString& title, const QString& body,
              std::function<void(bool shown)> shown) override {
        if (m_answer == Answer::Pending) {
            pending = std::move(shown);
            return;
        }
        if (m_answer == Answer::Shown)
            g_routes << QStringLiteral("servicio: %1 / %2").arg(title, body);
        shown(m_answer == Answer::Shown);
    }

    std::function<void(bool)> pending;

private:
    Answer m_answer;
};

class ScriptedTray : public TrayMessages {
public:
    explicit ScriptedTray(bool available) : m_available(available) {}
    bool available() override { return m_available; }
    void show(const QString& title, const QString& body) override {
        g_routes << QStringLiteral("bandeja: %1 / %2").arg(title, body);
    }

private:
    bool m_available;
};

// Records the notifier's log lines while it lives; other messages go on to
// the test's own handler.
class NoticeLogCapture {
public:
    NoticeLogCapture() { s_previous = qInstallMessageHandler(&NoticeLogCapture::handle); }
    ~NoticeLogCapture() { qInstallMessageHandler(s_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (QLatin1String(context.category) == QLatin1String("fulvane.notices"))
            g_routes << QStringLiteral("registro: %1").arg(text);
        else
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

enum class Tray { None, Absent, Present };

std::shared_ptr<TrayMessages> trayOf(Tray tray) {
    if (tray == Tray::None)
        return nullptr;
    return std::make_shared<ScriptedTray>(tray == Tray::Present);
}

const QString kLogged =
    QStringLiteral("registro: Aviso sin servicio de notificaciones ni bandeja: Partido");

} // namespace

// Which way a family notice leaves the app: the desktop's notification
// service, else the system tray's message, else the log; never two ways,
// never none.
class DesktopNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void init() { g_routes.clear(); }

    void choosesOneRoute_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("tray");
        QTest::addColumn<QString>("route");
        const auto shown = int(ScriptedService::Answer::Shown);
        const auto refused = int(ScriptedService::Answer::Refused);
        const QString service = QStringLiteral("servicio: Partido / A las 9");
        const QString tray = QStringLiteral("bandeja: Partido / A las 9");
        QTest::newRow("service, tray too") << shown << int(Tray::Present) << service;
        QTest::newRow("service, no tray") << shown << int(Tray::Absent) << service;
        QTest::newRow("no service, tray") << refused << int(Tray::Present) << tray;
        QTest::newRow("no service, no tray") << refused << int(Tray::Absent) << kLogged;
        QTest::newRow("no service, no widgets") << refused << int(Tray::None) << kLogged;
    }
    void choosesOneRoute() {
        QFETCH(int, answer);
        QFETCH(int, tray);
        QFETCH(QString, route);
        NoticeLogCapture log;
        DesktopNotifier(std::make_shared<ScriptedService>(ScriptedService::Answer(answer)),
                        trayOf(Tray(tray)))
            .notify(QStringLiteral("Partido"), QStringLiteral("A las 9"));
        QCOMPARE(g_routes, QStringList{route});
    }

    // The service's refusal may come after the notifier is gone (the
    // platform swapped it): the message still reaches the tray.
    void lateRefusalStillReachesTheTray() {
        auto service = std::make_shared<ScriptedService>(ScriptedService::Answer::Pending);
        DesktopNotifier(service, trayOf(Tray::Present))
            .notify(QStringLiteral("Recordatorio"), QStringLiteral("Mañana"));
        QVERIFY(g_routes.isEmpty());
        QVERIFY(service->pending);
        auto answer = std::move(service->pending);
        answer(false);
        QCOMPARE(g_routes, QStringList{QStringLiteral("bandeja: Recordatorio / Mañana")});
    }

    // The app's own chain where the desktop has neither: no session bus (this
    // test runs without one) and no tray offscreen. The notice is logged.
    void realRoutesWithoutBusNorTrayLog() {
        QVERIFY(qobject_cast<QApplication*>(QCoreApplication::instance()));
        QVERIFY(!SystemTrayMessages().available());
        bool shown = true;
        DBusNotificationService().send(QStringLiteral("Partido"), QStringLiteral("A las 9"),
                                       [&shown](bool answer) { shown = answer; });
        QVERIFY(!shown);

        NoticeLogCapture log;
        SystemTrayMessages::desktopNotifier()->notify(QStringLiteral("Partido"),
                                                      QStringLiteral("A las 9"));
        QCOMPARE(g_routes, QStringList{kLogged});
    }
};

int main(int argc, char* argv[]) {
    // No session bus, whatever the machine has: no test may depend on one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/fulvane-test-bus");
    // The tray needs a widgets application, as the app makes.
    QApplication app(argc, argv);
    DesktopNotifierTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_notifier.moc"
