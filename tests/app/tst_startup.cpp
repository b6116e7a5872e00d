#include "build_settings.h"
#include "models/user_model.h"
#include "platform/fakes/fake_push_service.h"
#include "platform/platform.h"
#include "startup/startup.h"
#include "startup/startup_probe.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// Records each call with whether the user interface existed at that point,
// and can refuse the notification permission.
class RecordingPushService : public FakePushService {
public:
    void setLogLevel(int level) override {
        record(QStringLiteral("log level %1").arg(level));
        FakePushService::setLogLevel(level);
    }
    void initialize(const QString& id) override {
        record(QStringLiteral("initialize %1").arg(id));
        FakePushService::initialize(id);
    }
    void requestPermission(bool fallback) override {
        record(QStringLiteral("permission, fallback %1").arg(fallback));
        FakePushService::requestPermission(fallback);
        // A refusal reaches nobody: the interface has no answer to give.
        if (refuse)
            refused = true;
    }

    bool refuse = false;
    bool refused = false;
    QStringList calls;

private:
    void record(const QString& call) {
        const bool uiExists = !QGuiApplication::topLevelWindows().isEmpty();
        calls.append(uiExists ? call + QStringLiteral(" (after the UI)") : call);
    }
};

QQuickItem* navigationOf(QQuickWindow* window) {
    return window ? window->findChild<QQuickItem*>(QStringLiteral("navigation")) : nullptr;
}

QString currentScreen(QQuickItem* navigation) {
    const auto* page = navigation->property("currentItem").value<QQuickItem*>();
    return page ? page->objectName() : QString();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void startsInOrderAndOpensLogin_data() {
        QTest::addColumn<bool>("refusePermission");
        QTest::newRow("permission granted") << false;
        QTest::newRow("permission refused") << true;
    }
    void startsInOrderAndOpensLogin() {
        QFETCH(bool, refusePermission);
        auto owned = std::make_unique<RecordingPushService>();
        RecordingPushService* push = owned.get();
        push->refuse = refusePermission;
        Platform::instance().setPush(std::move(owned));

        QQmlApplicationEngine engine;
        QQuickWindow* window = Startup::start(engine);

        const QStringList expected{QStringLiteral("log level 6"),
                                   QStringLiteral("initialize ") +
                                       QString::fromUtf8(BuildSettings::oneSignalAppId),
                                   QStringLiteral("permission, fallback 1")};
        QCOMPARE(push->calls, expected);
        QCOMPARE(push->refused, refusePermission);

        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Fulvane"));
        QCOMPARE(window->size(), QSize(412, 892));
        QQuickItem* navigation = navigationOf(window);
        QVERIFY(navigation);
        QCOMPARE(navigation->property("depth").toInt(), 1);
        QCOMPARE(currentScreen(navigation), QStringLiteral("LoginScreen"));
    }

    // Qt's own texts are Spanish (the standard buttons of dialogs and
    // pickers), while the app's locale stays English.
    void qtTextsInSpanish_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("spanish");
        QTest::newRow("cancel") << "Cancel"
                                << "Cancelar";
        QTest::newRow("open") << "Open"
                              << "Abrir";
        QTest::newRow("save") << "Save"
                              << "Guardar";
    }
    void qtTextsInSpanish() {
        QFETCH(QString, english);
        QFETCH(QString, spanish);
        Startup::prepareToolkit();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", english.toUtf8()), spanish);
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }

    // The style writes button texts in capitals ("CANCELAR"); the app's
    // window shows them as the screens write them, in every button.
    void buttonsShowTheirTextAsWritten() {
        QQmlApplicationEngine engine;
        QQuickWindow* window = Startup::start(engine);
        QVERIFY(window);
        QQmlComponent component(&engine);
        component.setData("import QtQuick.Controls\nButton { text: 'Cancelar' }", QUrl());
        std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(button, qPrintable(component.errorString()));
        button->setParentItem(window->contentItem());
        QCOMPARE(button->property("font").value<QFont>().capitalization(), QFont::MixedCase);
    }

    // The probe counts from the process's start, read from the kernel, not
    // from whenever it is first asked.
    void startupProbeCountsFromProcessStart() {
        const double first = StartupProbe::elapsedMilliseconds();
        QTest::qWait(50);
        const double second = StartupProbe::elapsedMilliseconds();
        QVERIFY2(first > 0 && first < 10 * 60 * 1000, qPrintable(QString::number(first)));
        // The kernel's clock ticks are 10 ms at the coarsest.
        QVERIFY2(second - first >= 40, qPrintable(QString::number(second - first)));
    }

    // Navigation from QML, with arguments as QML hands them over; the stack
    // holds login and "/add_team" when the helper runs.
    void navigationHelpers_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("depth");

        const QVariant user = QVariant::fromValue(UserModel::fromJson({{"codUsu", 9}}));
        const QVariant map = QVariantMap{{QStringLiteral("codUsu"), 9}};
        QTest::newRow("push home with user") << "pushNamed"
                                             << "/home" << user << "Homescreen" << 3;
        QTest::newRow("push home with map") << "pushNamed"
                                            << "/home" << map << "LoginScreen" << 3;
        QTest::newRow("push unknown") << "pushNamed"
                                      << "/nada" << QVariant() << "LoginScreen" << 3;
        QTest::newRow("replace with profile") << "replaceNamed"
                                              << "/profile" << user << "ProfileScreen" << 2;
        QTest::newRow("reset to register") << "resetNamed"
                                           << "/register" << user << "RegisterScreen" << 1;
        QTest::newRow("reset to login") << "resetNamed"
                                        << "/login" << QVariant() << "LoginScreen" << 1;
    }
    void navigationHelpers() {
        QFETCH(QString, helper);
        QFETCH(QString, route);
        QFETCH(QVariant, argument);
        QFETCH(QString, screen);
        QFETCH(int, depth);

        QQmlApplicationEngine engine;
        QQuickItem* navigation = navigationOf(Startup::loadRootWindow(engine));
        QVERIFY(navigation);
        // Two pages, so replace and reset differ from push.
        QVERIFY(QMetaObject::invokeMethod(navigation, "pushNamed", Q_ARG(QVariant, "/add_team"),
                                          Q_ARG(QVariant, QVariant())));

        // A user record that went through JavaScript is still one: it opens
        // its screen rather than the login.
        QVERIFY(QMetaObject::invokeMethod(navigation, helper.toLatin1(), Q_ARG(QVariant, route),
                                          Q_ARG(QVariant, argument)));
        QTRY_VERIFY(!navigation->property("busy").toBool());
        QCOMPARE(currentScreen(navigation), screen);
        QCOMPARE(navigation->property("depth").toInt(), depth);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
