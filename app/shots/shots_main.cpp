// fulvane-shots: renders a screen of the app in a given state to a PNG file,
// offscreen, with the platform fakes and fixture data.

#include "platform/fakes/install_fakes.h"
#include "shots/shot_catalogue.h"
#include "startup/layout_audit.h"
#include "startup/plain_text_audit.h"
#include "startup/startup.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <vector>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

std::optional<QSize> parseSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool wOk = false;
    bool hOk = false;
    const QSize size(parts.value(0).toInt(&wOk), parts.value(1).toInt(&hOk));
    if (parts.size() != 2 || !wOk || !hOk || size.isEmpty())
        return std::nullopt;
    return size;
}

// Runs the event loop until page transitions are over and the screen's own
// loads (answered at once by the fakes) have been shown.
void settle(const QQuickItem& navigation) {
    QDeadlineTimer deadline(5000);
    while (navigation.property("busy").toBool() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QDeadlineTimer quiet(300);
    while (!quiet.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Qt Quick's software renderer, all the offscreen platform has, leaves out
// shader effects: the Material tool bars and the card shadows would be
// missing from the picture. Where a virtual X server is installed, the tool
// runs itself again inside one, with OpenGL rendering, still without any
// window on a screen.
void reexecInVirtualDisplay(int argc, char* argv[]) {
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (access("/usr/bin/xvfb-run", X_OK) != 0)
        return;
    // Listing and help render nothing.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--list" || arg == "--help" || arg == "-h")
            return;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The virtual display's OpenGL is a software one, where the app would
    // choose the renderer without effects; the pictures show them unless
    // a renderer is asked for.
    if (qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND") && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x2000x24"),
                            const_cast<char*>("/proc/self/exe")};
    // xvfb-run runs the program by a path; /proc/self/exe would name
    // xvfb-run itself by then, so the real path is resolved first.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return;
    self[length] = '\0';
    args[4] = self;
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execv("/usr/bin/xvfb-run", args.data());
    // Only reached when exec failed: render offscreen after all.
    qunsetenv("QT_QPA_PLATFORM");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

// The name a shot has when it is only checked, not written (--check).
const QString kNoFile = QStringLiteral("(not written)");

bool complain(const QString& message) {
    std::fprintf(stderr, "fulvane-shots: %s\n", qPrintable(message));
    return false;
}

int fail(const QString& message) {
    complain(message);
    return 2;
}

// Each shot gets fresh fakes and a fresh window, so no shot sees what an
// earlier one left behind.
bool renderShot(const ShotSetup& setup, QSize size, const QString& outFile) {
    PlatformFakes::install();
    QQmlApplicationEngine engine;
    QQuickWindow* window = Startup::loadRootWindow(engine);
    auto* navigation =
        window ? window->findChild<QQuickItem*>(QStringLiteral("navigation")) : nullptr;
    if (!navigation)
        return complain(QStringLiteral("the main window did not load"));
    window->resize(size);

    try {
        setup(ShotContext{*window, *navigation});
    } catch (const std::exception& error) {
        return complain(QString::fromUtf8(error.what()));
    }
    settle(*navigation);

    // Grabbing also lays the window out, so it is done even when no file is
    // wanted.
    const QImage image = window->grabWindow();
    if (image.isNull() || (!outFile.endsWith(kNoFile) && !image.save(outFile, "PNG")))
        return complain(QStringLiteral("cannot write %1").arg(outFile));
    // The fixtures hold names and notices with markup in them: each shown
    // text must be plain, or the picture shows them run as markup.
    const QStringList unsafe = PlainTextAudit::findings(*window);
    for (const QString& finding : unsafe)
        complain(QStringLiteral("%1: text shown as markup: %2").arg(outFile, finding));
    // Cut text, content wider than its card and buttons under their
    // neighbours show only in the picture: the layout audit finds them.
    const QStringList misplaced = LayoutAudit::findings(*window);
    for (const QString& finding : misplaced)
        complain(QStringLiteral("%1: layout: %2").arg(outFile, finding));
    return unsafe.isEmpty() && misplaced.isEmpty();
}

// Every screen in every state, as FOLDER/screen-state.png; with no folder,
// only checked.
int renderAll(const QString& folder, QSize size) {
    if (!folder.isEmpty() && !QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(folder));
    int failures = 0;
    for (const QString& entry : ShotCatalogue::list()) {
        const QString screen = entry.section(QLatin1Char(' '), 0, 0);
        const QString state = entry.section(QLatin1Char(' '), 1);
        const QString name = screen + QLatin1Char('-') + state;
        const QString file = folder.isEmpty() ? name + QLatin1Char(' ') + kNoFile
                                              : QDir(folder).filePath(name + ".png");
        if (!renderShot(*ShotCatalogue::find(screen, state), size, file))
            ++failures;
    }
    return failures == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char* argv[]) {
    reexecInVirtualDisplay(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Fulvane"));
    QGuiApplication::setApplicationName(QStringLiteral("Fulvane"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a screen of the app to a PNG file."));
    parser.addHelpOption();
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Print screens and states."));
    const QCommandLineOption screen(QStringLiteral("screen"), QStringLiteral("Screen to render."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption state(QStringLiteral("state"), QStringLiteral("State to show."),
                                   QStringLiteral("STATE"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file to write."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."),
                                  QStringLiteral("WxH"), QStringLiteral("412x892"));
    const QCommandLineOption all(QStringLiteral("all"),
                                 QStringLiteral("Render every screen and state into FOLDER."),
                                 QStringLiteral("FOLDER"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Render and check every screen and state, writing no file."));
    parser.addOptions({list, screen, state, out, size, all, check});
    parser.process(app);

    if (parser.isSet(list)) {
        for (const QString& line : ShotCatalogue::list())
            std::printf("%s\n", qPrintable(line));
        return 0;
    }
    const std::optional<QSize> windowSize = parseSize(parser.value(size));
    if (!windowSize)
        return fail(QStringLiteral("--size must look like 412x892"));
    Startup::prepareToolkit();

    if (parser.isSet(check))
        return renderAll(QString(), *windowSize);
    const ShotSetup* setup = nullptr;
    if (!parser.isSet(all)) {
        if (!parser.isSet(screen) || !parser.isSet(state) || !parser.isSet(out))
            return fail(QStringLiteral(
                "--screen, --state and --out are required (or --list, --all, --check)"));
        setup = ShotCatalogue::find(parser.value(screen), parser.value(state));
        if (!setup)
            return fail(QStringLiteral("unknown screen and state: %1 %2; see --list")
                            .arg(parser.value(screen), parser.value(state)));
    }

    if (parser.isSet(all))
        return renderAll(parser.value(all), *windowSize);
    return renderShot(*setup, *windowSize, parser.value(out)) ? 0 : 2;
}
