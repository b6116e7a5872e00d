// The pickers: the media picker on a folder of pictures or of videos, and
// the date picker's list of years.

#include "shots/shot_catalogue.h"
#include "shots/shot_images.h"
#include "startup/qml_module_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// A folder with a sub-folder, two videos and a picture the video picker
// leaves out; it lasts as long as the tool runs.
QString videoFolder() {
    static QTemporaryDir folder;
    // A static initialiser runs once, so the folder is filled on the first call and later calls
    // just return its path.
    static const bool filled = [] {
        QDir(folder.path()).mkdir(QStringLiteral("Partidos"));
        // The sizes are what the files contribute to the picture: 9 MiB, about 2.3 MiB and 20 KiB.
        // Their content is zero bytes, so none of them can be played or decoded.
        const QList<std::pair<const char*, qsizetype>> files{
            {"presentacion-club.mp4", 9 * 1024 * 1024},
            {"entrenamiento-sub12.webm", 2400 * 1024},
            {"escudo.png", 20 * 1024}};
        for (const auto& [name, size] : files) {
            QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(size, '\0'));
        }
        return true;
    }();
    // The variable is there for the work its initialiser does; this keeps the compiler from
    // warning that it is never read.
    Q_UNUSED(filled);
    return folder.path();
}

// The picker as the desktop media picker opens it over the app's window.
void openPicturePicker(const ShotContext& shot, bool withChoice, bool videos = false) {
    // Uses the engine that runs the app's navigation, so the picker is created among the same
    // types and settings as the screens behind it.
    QQmlEngine* engine = qmlEngine(&shot.navigation);
    QQmlComponent component(engine, QmlModuleFiles::view(QStringLiteral("MediaFilePicker")));
    const QString folder = videos ? videoFolder() : ShotImages::pictureFolder();
    // These values are set before creation completes, so the picker starts in the right folder and
    // mode instead of switching to them afterwards.
    QObject* picker = component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(shot.window.contentItem())},
         {QStringLiteral("currentFolder"), QUrl::fromLocalFile(folder)},
         {QStringLiteral("videos"), videos}});
    if (!picker)
        throw std::runtime_error(component.errorString().toStdString());
    // The parent property above places the picker visually; this call gives it an owner. An object
    // made by a component belongs to the caller, and here the window takes over deleting it.
    picker->setParent(&shot.window);
    // The names must match files that exist in the chosen folder: the video is one that
    // videoFolder() writes, the picture one expected in ShotImages::pictureFolder().
    if (withChoice)
        picker->setProperty("selectedFile",
                            QUrl::fromLocalFile(QDir(folder).filePath(
                                videos ? "presentacion-club.mp4" : "escudo-club.png")));
    QMetaObject::invokeMethod(picker, "open");
    // The folder is listed, and its thumbnails read, in the background.
    QDeadlineTimer listed(1500);
    // Waits the full 1.5 seconds, because no signal is checked for the end of the listing. Events
    // have to run meanwhile for results from the background to reach the picker.
    while (!listed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The list of years is a mode of the date picker, so the picker is opened first and then switched
// with choosingYear. One helper serves both screens because the picker is found by its object
// name.
void openYearList(const ShotContext& shot, const QString& screen, const char* pickerName) {
    QObject* page = shot.openScreen(screen);
    QObject* picker = childNamed(page, pickerName);
    QMetaObject::invokeMethod(picker, "open");
    picker->setProperty("choosingYear", true);
}

const bool registered = [] {
    const QString picker = QStringLiteral("selector-imagen");
    ShotCatalogue::add(picker, QStringLiteral("carpeta"),
                       [](const ShotContext& shot) { openPicturePicker(shot, false); });
    ShotCatalogue::add(picker, QStringLiteral("imagen-elegida"),
                       [](const ShotContext& shot) { openPicturePicker(shot, true); });
    // Both flags are set: the picker lists videoFolder() and the mp4 file is already chosen.
    ShotCatalogue::add(QStringLiteral("selector-video"), QStringLiteral("video-elegido"),
                       [](const ShotContext& shot) { openPicturePicker(shot, true, true); });

    const QString dates = QStringLiteral("selector-fecha");
    ShotCatalogue::add(dates, QStringLiteral("anios-club-oscuro"), [](const ShotContext& shot) {
        openYearList(shot, QStringLiteral("RegisterTeamScreen"), "datePicker");
    });
    ShotCatalogue::add(dates, QStringLiteral("anios-equipo-claro"), [](const ShotContext& shot) {
        openYearList(shot, QStringLiteral("AddTeamScreen"), "datePicker");
    });
    // Leaves choosingYear alone, so the picker shows the view it opens with.
    ShotCatalogue::add(dates, QStringLiteral("mes-club-oscuro"), [](const ShotContext& shot) {
        QObject* page = shot.openScreen(QStringLiteral("RegisterTeamScreen"));
        QMetaObject::invokeMethod(childNamed(page, "datePicker"), "open");
    });
    return true;
}();

} // namespace
