// What the live matches board costs while it sits open and nothing changes:
// the real view on the app's page stack in a shown window, 50 live matches,
// polled every 10 s from a local HTTPS server that always gives the same
// answer, with the header's dot blinking every 500 ms. The process's CPU
// time (every thread: interface, rendering, network) over a window of
// seconds is compared with the same window showing an empty page (the floor).
// The fake server answers inside this process, so its work is counted too.
//
// Usage: bench_live_board_idle [seconds per phase, default 60]

#include "fake_server.h"
#include "idle_window.h"
#include "models/user_model.h"
#include "platform/fakes/install_fakes.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

QByteArray fiftyLiveMatches() {
    QByteArray rows;
    for (int i = 1; i <= 50; ++i) {
        if (!rows.isEmpty())
            rows += ',';
        rows += R"({"codPar":)" + QByteArray::number(i) + R"(,"codCategoria":)" +
                QByteArray::number(1 + i % 8) + R"(,"nomEqu":"Club Deportivo Fulvane",)" +
                R"("nomRivalExt":"Rival )" + QByteArray::number(i) + R"(","marcadorLocal":)" +
                QByteArray::number(i % 4) + R"(,"marcadorVis":)" + QByteArray::number(i % 3) +
                R"(,"nomCategoria":"Sub )" + QByteArray::number(6 + i % 12) +
                R"(","codUsuCronista":)" + QByteArray::number(100 + i) + "}";
    }
    return R"({"ok":true,"partidos":[)" + rows + "]}";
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
    // The board logs every answer, as its screen does; the bench's output
    // stays readable.
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    PlatformFakes::install();
    Startup::prepareToolkit();
    auto server = FakeServer::forClient();
    const QString path = QStringLiteral("/fulvane_api/get_partidos_activos_club.php");
    server->answer(path, FakeAnswer::json(200, fiftyLiveMatches()));

    StackWindow shell;
    if (!shell.error().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shell.error()));
        return 1;
    }
    runFor(1000);
    report("floor (empty window)", measure(shell.window(), seconds));
    std::printf("%-28s drawn by the %s renderer\n", "", rendererName(shell.window()));

    const UserModel user = UserModel::fromJson(
        {{"codUsu", 30}, {"codRol", 4}, {"codEqu", 1}, {"nomEqu", "Club Deportivo Fulvane"}});
    QJSValue properties = shell.engine().newObject();
    properties.setProperty("user", shell.engine().toScriptValue(QVariant::fromValue(user)));
    shell.call("openScreen", {"PartidosEnVivoScreen", properties});
    QObject* board = shell.currentPage()->findChild<QObject*>(QStringLiteral("boardState"));
    QElapsedTimer waited;
    waited.start();
    while (board->property("partidos").toList().size() != 50 && waited.elapsed() < 10000)
        runFor(50);
    if (board->property("partidos").toList().size() != 50) {
        std::fprintf(stderr, "the board did not load its 50 matches\n");
        return 1;
    }
    // Settle: the page's entrance and the first frames are not idle cost.
    runFor(2000);
    const qsizetype pollsBefore = server->requests().size();
    const Phase open = measure(shell.window(), seconds);
    report("board, 50 live matches", open);
    std::printf("%-28s %lld polls answered during the window\n", "",
                static_cast<long long>(server->requests().size() - pollsBefore));
    return 0;
}
