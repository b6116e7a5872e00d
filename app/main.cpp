#include "platform/platform.h"
#include "startup/self_test.h"
#include "startup/startup.h"
#include "startup/startup_probe.h"
#include "system_tray_messages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// References the statically linked QML plugin, which the linker could otherwise drop.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

int main(int argc, char* argv[]) {
    StartupProbe::markMainEntry();
    // A widgets application: family notices fall back to the system tray's
    // messages where the desktop has no notification service, and the tray
    // is made of widgets.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Fulvane"));
    QApplication::setApplicationName(QStringLiteral("Fulvane"));
    QApplication::setApplicationVersion(QStringLiteral(FULVANE_VERSION));
    // The desktop entry's name: docks and task bars match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.fulvane.Fulvane"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.fulvane.Fulvane.png")));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Load every QML view; fail on any warning."));
    const QCommandLineOption startupProbe(
        QStringLiteral("startup-probe"),
        QStringLiteral("Print the milliseconds from process start to the first frame, then exit."));
    parser.addOptions({selfTest, startupProbe});
    parser.process(app);

    if (parser.isSet(selfTest))
        return SelfTest::run();

    Platform::instance().setNotifier(SystemTrayMessages::desktopNotifier());
    QQmlApplicationEngine engine;
    QQuickWindow* window = Startup::start(engine);
    if (!window)
        return 1;
    if (parser.isSet(startupProbe))
        StartupProbe::reportFirstFrame(window);
    return QApplication::exec();
}
