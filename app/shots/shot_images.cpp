/*
 * Serves made-up pictures to the app from one shared fake server and lets a shot wait until they
 * have loaded. serve must run before a view asks for its pictures; rows then carry the names given
 * by photo, clubLogo, brokenPhoto and slowPhoto, which are the names the server answers to.
 * waitForPictures walks the window's items to see what is still loading. pictureFolder is
 * separate: it offers similar pictures as files on disk.
 */
#include "shots/shot_images.h"

#include "fake_server.h"
#include "fixture_images.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <array>
#include <memory>

using namespace std::chrono_literals;

namespace {

const std::array<QColor, 6> kPortraits{QColor("#1F5FA8"), QColor("#7D3C98"), QColor("#B9770E"),
                                       QColor("#117864"), QColor("#922B21"), QColor("#2E4053")};
const QString kUserPhotos = QStringLiteral("/fulvane_api/uploads/usuarios/");
const QString kTeamPhotos = QStringLiteral("/fulvane_api/uploads/");

// The slow picture is left out on purpose: it is meant to be still loading in the shot, and
// counting it would make each wait run to its deadline. The class name must match exactly.
bool isLoadingPicture(const QQuickItem* item) {
    return qstrcmp(item->metaObject()->className(), "RoundedPicture") == 0 &&
           item->property("status").toInt() == 1 /* Loading */ &&
           !item->property("source").toUrl().path().endsWith(ShotImages::slowPhoto());
}

// Counts the item itself and everything below it, so the window's content item covers the whole
// scene.
int loadingPictures(const QQuickItem* root) {
    int count = isLoadingPicture(root) ? 1 : 0;
    for (const QQuickItem* child : root->childItems())
        count += loadingPictures(child);
    return count;
}

} // namespace

namespace ShotImages {

std::unique_ptr<FakeServer>& sharedServer() {
    static std::unique_ptr<FakeServer> server;
    return server;
}

void serve() {
    auto& server = sharedServer();
    // Later calls change nothing, so any setup may call serve without checking. The server is kept
    // until the program ends.
    if (server)
        return;
    server = FakeServer::forClient();
    for (int i = 0; i < int(kPortraits.size()); ++i)
        server->answer(kUserPhotos + photo(i),
                       FixtureImages::picture(FixtureImages::portrait(kPortraits[i])));
    server->answer(kTeamPhotos + clubLogo(),
                   FixtureImages::picture(FixtureImages::badge(QColor("#1B5E20"))));
    server->answer(kUserPhotos + brokenPhoto(), FixtureImages::picture(FixtureImages::broken()));
    // Ten minutes is far beyond the five-second limit of waitForPictures, so this picture stays in
    // its loading state.
    server->answer(kUserPhotos + slowPhoto(),
                   FixtureImages::picture(FixtureImages::portrait(Qt::gray), 10min));
}

// Scripts a JSON reply with status 200 for one path, sent after delayMs. Starts the server if
// needed, so no earlier call to serve is required.
void answer(const QString& path, const QByteArray& json, int delayMs) {
    serve();
    FakeAnswer scripted = FakeAnswer::json(200, json);
    scripted.delay = std::chrono::milliseconds(delayMs);
    sharedServer()->answer(path, scripted);
}

QString photo(int index) {
    // Indexes wrap round the six portraits: photo(7) is "foto-1.jpg", the same as photo(1). Names
    // therefore stay among those registered by serve for any index from 0 up.
    return QStringLiteral("foto-%1.jpg").arg(index % int(kPortraits.size()));
}

QString clubLogo() {
    return QStringLiteral("escudo-pumas.png");
}

QString brokenPhoto() {
    return QStringLiteral("rota.jpg");
}

QString slowPhoto() {
    return QStringLiteral("lenta.jpg");
}

void waitForPictures(QQuickWindow& window) {
    QDeadlineTimer deadline(5000);
    // Runs for at least 300 ms, as views may not have begun loading when the wait starts and a
    // count of 0 would end it too soon. After that it stops at the first count of 0, or at 5
    // seconds without an error.
    QDeadlineTimer atLeast(300);
    while (!deadline.hasExpired() &&
           (!atLeast.hasExpired() || loadingPictures(window.contentItem()) > 0))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString pictureFolder() {
    // The folder and its files are made on the first call and shared by later ones; QTemporaryDir
    // removes them when the program ends.
    static QTemporaryDir folder;
    static const bool filled = [] {
        QDir root(folder.path());
        root.mkdir(QStringLiteral("Partido final"));
        root.mkdir(QStringLiteral("Uniformes 2025"));
        // One name is long and one has its extension in capitals, so a file list meets both, next
        // to two subfolders left empty.
        const QList<std::pair<QString, QByteArray>> files{
            {QStringLiteral("escudo-club.png"), FixtureImages::badge(QColor("#1B5E20"))},
            {QStringLiteral("escudo-alterno-azul-y-blanco.png"),
             FixtureImages::badge(QColor("#1F5FA8"))},
            {QStringLiteral("foto-equipo.jpg"), FixtureImages::portrait(kPortraits[3])},
            {QStringLiteral("entrenador.JPG"), FixtureImages::portrait(kPortraits[2])}};
        for (const auto& [name, bytes] : files) {
            QFile file(root.filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        return true;
    }();
    Q_UNUSED(filled);
    return folder.path();
}

} // namespace ShotImages
