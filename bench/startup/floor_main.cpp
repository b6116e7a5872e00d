// The floor of the start-up benchmark: what any Qt Quick Controls window
// costs before the app adds anything of its own.

#include "startup/startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    StartupProbe::markMainEntry();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/FulvaneStartupFloor/FloorWindow.qml")));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    if (QCoreApplication::arguments().contains(QStringLiteral("--startup-probe")))
        StartupProbe::reportFirstFrame(window);
    return QGuiApplication::exec();
}
