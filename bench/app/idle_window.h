#pragma once

// What the idle benches share: the process's CPU time (every thread), a
// wait that keeps the event loop running, and one measured window with the
// frames the window drew in it.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace IdleWindow {

inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Phase {
    double cpu = 0;
    double wall = 0;
    int frames = 0;
};

inline Phase measure(QQuickWindow& window, int seconds) {
    int frames = 0;
    const auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QElapsedTimer wall;
    const double before = cpuSeconds();
    wall.start();
    runFor(seconds * 1000);
    Phase phase{cpuSeconds() - before, double(wall.elapsed()) / 1000.0, frames};
    QObject::disconnect(connection);
    return phase;
}

// What drew the window: Qt Quick's software renderer or OpenGL (or another).
inline const char* rendererName(const QQuickWindow& window) {
    const QSGRendererInterface* renderer = window.rendererInterface();
    if (renderer == nullptr)
        return "unknown";
    switch (renderer->graphicsApi()) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "OpenGL";
    default:
        return "other";
    }
}

inline void report(const char* what, const Phase& phase) {
    std::printf("%-28s CPU %7.1f ms over %5.1f s = %5.2f %% of a core, %d frames\n", what,
                phase.cpu * 1000.0, phase.wall, 100.0 * phase.cpu / phase.wall, phase.frames);
}

} // namespace IdleWindow
