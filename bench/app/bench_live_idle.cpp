// What the open live match screen costs while nothing happens: the recorder's
// view of a match with 60 events in a shown window, its 1 s clock and blink
// running. The state is given, not loaded, so no 10 s poll runs: what is
// measured is the screen's own timers and drawing.
// Prints the process's CPU time over the window as a share of one core.
// Usage: bench_live_idle [SECONDS, default 60]

#include "models/user_model.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <ctime>

// A statically linked QML plugin has to be imported by name, or the engine cannot find its types.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// The process clock adds up the CPU time of all threads, so rendering done off the main thread is
// counted as well.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Events run from 60 down to 1, and multiples of 7 are goals: 7, 14, up to 56 make eight, which
// matches "marcadorLocal".
QVariantMap answer() {
    QVariantList events;
    for (int i = 60; i >= 1; --i)
        events.append(QVariantMap{{"idEvento", i},
                                  {"tipo", i % 7 == 0 ? "GOL" : "FALTA"},
                                  {"minuto", i},
                                  {"codUsu", 100 + i % 11},
                                  {"descripcion", QStringLiteral("Jugadora %1").arg(i)}});
    // A kick-off 25 minutes ago, in UTC, puts the match in progress, so the clock has a running
    // time to show.
    const QString kickOff = QDateTime::currentDateTimeUtc().addSecs(-25 * 60).toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {{"ok", true},
            {"partido", QVariantMap{{"codPar", 7},
                                    {"codCategoria", 3},
                                    {"estado_juego", "EN_VIVO"},
                                    {"codUsuCronista", 41},
                                    {"hora_inicio_real", kickOff},
                                    {"marcadorLocal", 8},
                                    {"marcadorVis", 0},
                                    {"nomRivalExt", "Rival"},
                                    {"eventos", events}}}};
}

// Codes 100 to 113 cover all the event authors, whose codes are 100 + i % 11, that is 100 to 110.
QVariantList players() {
    QVariantList list;
    for (int i = 0; i < 14; ++i)
        list.append(
            QVariantMap{{"codUsu", 100 + i}, {"nomUsu", QStringLiteral("Jugadora %1").arg(i)}});
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QGuiApplication is constructed, so this must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 60;
    Startup::prepareToolkit();
    QQmlEngine engine;
    Startup::prepareEngine(engine);
    QTemporaryDir dir;
    QQuickWindow window;
    window.resize(412, 892);
    QQmlComponent component(&engine, QmlModuleFiles::view(QStringLiteral("JuegoEnVivoScreen")));
    // Code 41 is also the answer's "codUsuCronista", which makes this user the match's recorder.
    const UserModel coach = UserModel::fromJson({{"codUsu", 41},
                                                 {"nomRol", "Formador"},
                                                 {"codRol", 3},
                                                 {"codEqu", 3},
                                                 {"nomEqu", "Fulvane"}});
    QObject* page = component.createWithInitialProperties(
        {{"user", QVariant::fromValue(coach)},
         {"codCategoria", 3},
         {"jugadores", players()},
         {"loadOnOpen", false},
         {"outboxPath", dir.filePath(QStringLiteral("outbox.sqlite"))}});
    // A failed creation gives a null page, and the cast of null is null, so this one check covers
    // both a load error and a root object that is not an item.
    auto* item = qobject_cast<QQuickItem*>(page);
    if (!item) {
        std::fprintf(stderr, "the live screen did not load: %s\n",
                     qPrintable(component.errorString()));
        return 1;
    }
    // The visual parent puts the page in the window's scene; without it nothing of the page would
    // be drawn.
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    window.show();
    QObject* live = page->findChild<QObject*>(QStringLiteral("liveState"));
    QMetaObject::invokeMethod(live, "applyAnswerFromView", Q_ARG(QVariant, answer()));

    // Settle first (the first frames, the entrance animations, the highlight).
    double startCpu = 0;
    QElapsedTimer wall;
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QTimer::singleShot(5000, [&] {
        // The counter has been running since before the settling time, so it restarts here
        // together with the CPU and wall clocks.
        frames = 0;
        startCpu = cpuSeconds();
        wall.start();
        // Started from inside the first timer, so the measured window begins only after the 5 s of
        // settling.
        QTimer::singleShot(seconds * 1000, [&] {
            const double cpu = cpuSeconds() - startCpu;
            // The share is taken over the time really elapsed, since a timer may fire late: 0.6 s
            // of CPU over 60 s gives 1 %.
            const double elapsed = double(wall.elapsed()) / 1000.0;
            std::printf("live screen idle: %.2f %% of a core over %.0f s (%d frames, clock %s)\n",
                        100.0 * cpu / elapsed, elapsed, frames,
                        qPrintable(live->property("clockText").toString()));
            QGuiApplication::quit();
        });
    });
    return QGuiApplication::exec();
}
