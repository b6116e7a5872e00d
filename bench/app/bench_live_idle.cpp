// What the open live match screen costs while nothing happens: the
// recorder's view of a match with 60 events on the app's page stack in a
// shown window, polled every 10 s from a local HTTPS server that always
// gives the same answer, with its 1 s clock and blink running. The process's
// CPU time (every thread: interface, rendering, network; the fake server
// answers inside this process and is counted too) over a window of seconds
// is compared with the same window showing an empty page (the floor).
// The platform is QT_QPA_PLATFORM's (offscreen when unset): under xcb on a
// virtual display it draws as a real window does.
//
// Usage: bench_live_idle [seconds per phase, default 60]

#include "fake_server.h"
#include "idle_window.h"
#include "models/user_model.h"
#include "platform/fakes/install_fakes.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

// A statically linked QML plugin has to be imported by name, or the engine cannot find its types.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

QByteArray liveMatch() {
    QVariantList events;
    for (int i = 60; i >= 1; --i)
        events.append(QVariantMap{{"idEvento", i},
                                  {"tipo", i % 7 == 0 ? "GOL" : "FALTA"},
                                  {"minuto", i},
                                  {"codUsu", 100 + i % 11},
                                  {"descripcion", QStringLiteral("Jugadora %1").arg(i % 11)}});
    const QString kickOff = QDateTime::currentDateTimeUtc().addSecs(-25 * 60).toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return Json::encode(QVariantMap{
        {"ok", true},
        {"partido", QVariantMap{{"codPar", 7},
                                {"codCategoria", 3},
                                {"estado_juego", "EN_VIVO"},
                                {"codUsuCronista", 41},
                                {"hora_inicio_real", kickOff},
                                {"marcadorLocal", 8},
                                {"marcadorVis", 0},
                                {"nomRivalExt", "Rival"},
                                {"eventos", events}}}});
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

using IdleWindow::measure;
using IdleWindow::Phase;
using IdleWindow::rendererName;
using IdleWindow::report;
using IdleWindow::runFor;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    PlatformFakes::install();
    Startup::prepareToolkit();
    auto server = FakeServer::forClient();
    const QString path = QStringLiteral("/fulvane_api/get_partido_envivo.php");
    server->answer(path, FakeAnswer::json(200, liveMatch()));
    Session::setToken(QStringLiteral("bench"));
    Session::setCodUsu(41);

    StackWindow shell;
    if (!shell.error().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shell.error()));
        return 1;
    }
    runFor(1000);
    report("floor (empty window)", measure(shell.window(), seconds));
    std::printf("%-28s drawn by the %s renderer\n", "", rendererName(shell.window()));

    QTemporaryDir dir;
    const UserModel coach = UserModel::fromJson({{"codUsu", 41},
                                                 {"nomRol", "Formador"},
                                                 {"codRol", 3},
                                                 {"codEqu", 3},
                                                 {"nomEqu", "Fulvane"}});
    QJSValue properties = shell.engine().newObject();
    properties.setProperty("user", shell.engine().toScriptValue(QVariant::fromValue(coach)));
    properties.setProperty("codCategoria", 3);
    properties.setProperty("jugadores", shell.engine().toScriptValue(players()));
    properties.setProperty("outboxPath", dir.filePath(QStringLiteral("outbox.sqlite")));
    shell.call("openScreen", {"JuegoEnVivoScreen", properties});
    QObject* live = shell.currentPage()->findChild<QObject*>(QStringLiteral("liveState"));
    QElapsedTimer waited;
    waited.start();
    while (live->property("eventos").toList().size() != 60 && waited.elapsed() < 10000)
        runFor(50);
    if (live->property("eventos").toList().size() != 60) {
        std::fprintf(stderr, "the live screen did not load its 60 events\n");
        return 1;
    }
    // Settle: the page's entrance and the first frames are not idle cost.
    runFor(3000);
    const qsizetype pollsBefore = server->requests().size();
    const Phase open = measure(shell.window(), seconds);
    report("live screen, 60 events", open);
    std::printf("%-28s %lld polls answered during the window, clock %s\n", "",
                static_cast<long long>(server->requests().size() - pollsBefore),
                qPrintable(live->property("clockText").toString()));
    return 0;
}
