#include "startup/startup_probe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>
#include <optional>

#ifdef Q_OS_LINUX
#include <ctime>
#include <unistd.h>
#endif

namespace {

QElapsedTimer& mainEntryTimer() {
    static QElapsedTimer timer;
    return timer;
}

#ifdef Q_OS_LINUX
// The kernel's record of when this process started, in clock ticks since
// boot: field 22 of /proc/self/stat, counted after the command name, which
// may itself hold spaces and parentheses.
std::optional<double> millisecondsSinceKernelStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName)
        return std::nullopt;
    bool ok = false;
    const double startTicks = fields.at(kStartTimeAfterName).toDouble(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
    return nowMs - startTicks * 1000.0 / ticksPerSecond;
}
#endif

} // namespace

void StartupProbe::markMainEntry() {
    mainEntryTimer().start();
}

double StartupProbe::elapsedMilliseconds() {
#ifdef Q_OS_LINUX
    if (const auto fromKernel = millisecondsSinceKernelStart())
        return *fromKernel;
#endif
    return mainEntryTimer().isValid() ? mainEntryTimer().nsecsElapsed() / 1.0e6 : 0.0;
}

void StartupProbe::reportFirstFrame(QQuickWindow* window) {
    // Direct: with a threaded render loop the signal comes from the render
    // thread, and the time is taken there rather than after a queue hop.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::printf("%.0f\n", elapsedMilliseconds());
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}
