/*
 * Lets the user choose a picture or video and turns the chosen path into bytes plus a file name.
 * pickImage and pickVideo both await m_chooseFile, by default chooseInFileDialog, and pass the
 * path to readPicture or readVideo. The dialog is a QML object opened over an app window, and the
 * coroutine stays suspended until DialogOutcome reports its end. A cancelled choice and an
 * unreadable file both come back as an empty optional.
 */
#include "platform/desktop_media_picker.h"

#include "startup/qml_module_files.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace {

// The dialog's outcome as one typed signal the coroutine can wait for: the
// dialog's own signals exist only in its QML type.
class DialogOutcome : public QObject {
    Q_OBJECT

public:
    // The connections go by name because a pointer-to-member connect needs a C++ class that
    // declares these signals.
    explicit DialogOutcome(QObject* dialog) {
        connect(dialog, SIGNAL(accepted()), this, SLOT(accept()));
        connect(dialog, SIGNAL(rejected()), this, SLOT(reject()));
        // A window closed under the open dialog ends the choice too.
        connect(dialog, SIGNAL(destroyed()), this, SLOT(reject()));
    }

signals:
    void finished(bool accepted);

private slots:
    void accept() { emit finished(true); }
    void reject() { emit finished(false); }
};

// The focused window wins so that the dialog appears where the user is working. Focus may be null
// or rest on a window that is not Qt Quick, and then the first visible Quick window serves.
QQuickWindow* appWindow() {
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

// Where the choice starts: the user's pictures (or videos), else their home
// folder.
QUrl startFolder(DesktopMediaPicker::FileKind kind) {
    const QString usual = QStandardPaths::writableLocation(
        kind == DesktopMediaPicker::FileKind::Video ? QStandardPaths::MoviesLocation
                                                    : QStandardPaths::PicturesLocation);
    if (!usual.isEmpty() && QDir(usual).exists())
        return QUrl::fromLocalFile(usual);
    return QUrl::fromLocalFile(QDir::homePath());
}

} // namespace

DesktopMediaPicker::DesktopMediaPicker() : DesktopMediaPicker(&chooseInFileDialog) {}

// Taking the chooser as a function lets the reading half run without any window or dialog.
DesktopMediaPicker::DesktopMediaPicker(ChooseFile chooseFile)
    : m_chooseFile(std::move(chooseFile)) {}

QCoro::Task<std::optional<PickedImage>> DesktopMediaPicker::pickImage(Source, int imageQuality) {
    const std::optional<QString> path = co_await m_chooseFile(FileKind::Picture);
    if (!path)
        co_return std::nullopt;
    co_return readPicture(*path, imageQuality);
}

QCoro::Task<std::optional<PickedVideo>> DesktopMediaPicker::pickVideo(qint64 maxBytes) {
    const std::optional<QString> path = co_await m_chooseFile(FileKind::Video);
    if (!path)
        co_return std::nullopt;
    co_return readVideo(*path, maxBytes);
}

std::optional<PickedVideo> DesktopMediaPicker::readVideo(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size is filled in even when the bytes stay out, so a caller can tell a file that is too
    // large from one that could not be opened. With maxBytes 100, a file of 100 bytes is read,
    // while one of 101 returns size 101 and empty bytes.
    PickedVideo picked{{}, QFileInfo(path).fileName(), file.size()};
    // A film of gigabytes is refused by its size, not read into memory.
    if (picked.size <= maxBytes)
        picked.bytes = file.readAll();
    return picked;
}

std::optional<PickedImage> DesktopMediaPicker::readPicture(const QString& path, int imageQuality) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray original = file.readAll();
    const QString fileName = QFileInfo(path).fileName();
    QBuffer source;
    source.setData(original);
    QImageReader reader(&source);
    // Phones hand over pictures the right way up; so do we.
    reader.setAutoTransform(true);
    // Decoding comes first for every format, since it is also the test that the file is a picture
    // at all.
    const QImage image = reader.read();
    if (image.isNull()) {
        qWarning("media picker: %s is not a picture we can read", qPrintable(fileName));
        return std::nullopt;
    }
    // A PNG goes out with its original bytes, so it is not encoded again and imageQuality has no
    // effect on it.
    PickedImage picked{original, fileName};
    if (picked.contentType() == QLatin1String("image/png"))
        return picked;
    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "jpeg");
    // Out-of-range qualities are pulled to the nearest end: 150 becomes 100 and -5 becomes 0.
    writer.setQuality(std::clamp(imageQuality, 0, 100));
    // JPEG has no alpha channel, so the image is brought to an opaque format before writing.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return PickedImage{jpeg, fileName};
}

QCoro::Task<std::optional<QString>> DesktopMediaPicker::chooseInFileDialog(FileKind kind) {
    QQuickWindow* window = appWindow();
    QQmlEngine* engine = window ? qmlEngine(window) : nullptr;
    if (!engine) {
        qWarning("media picker: no app window to open the file dialog over");
        co_return std::nullopt;
    }
    // Our own picker rather than Qt's drawn file dialog, which does not fit
    // a phone-sized window: its columns overlap and its filter is cut.
    QQmlComponent component(engine, QmlModuleFiles::view(QStringLiteral("MediaFilePicker")));
    QVariantMap properties;
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(window->contentItem()));
    properties.insert(QStringLiteral("currentFolder"), startFolder(kind));
    properties.insert(QStringLiteral("videos"), kind == FileKind::Video);
    // The initial properties are set before the object's creation completes, so it never starts
    // without its parent or folder. The result is null when the QML fails to load or create.
    QPointer<QObject> dialog = component.createWithInitialProperties(properties);
    if (!dialog) {
        qWarning("media picker: %s", qPrintable(component.errorString()));
        co_return std::nullopt;
    }
    // The "parent" property above only places the dialog visually; this QObject parent ties its
    // lifetime to the window, so closing the window destroys it and ends the wait below.
    dialog->setParent(window);
    // Connected before open() so that no outcome can slip by, and kept in the coroutine's frame
    // while it is suspended.
    const auto outcome = std::make_unique<DialogOutcome>(dialog.data());
    QMetaObject::invokeMethod(dialog, "open");
    const bool accepted = co_await qCoro(outcome.get(), &DialogOutcome::finished);
    std::optional<QString> path;
    // The QPointer is null if the dialog was destroyed during the wait, so it is tested again
    // before each use.
    if (accepted && dialog) {
        const QUrl chosen = dialog->property("selectedFile").toUrl();
        // A choice that is not a local file leaves the path empty, which callers treat like a
        // cancel.
        if (chosen.isLocalFile())
            path = chosen.toLocalFile();
    }
    // Deletion waits for the event loop because the coroutine can resume from inside one of the
    // dialog's own signals.
    if (dialog)
        dialog->deleteLater();
    co_return path;
}

#include "desktop_media_picker.moc"
