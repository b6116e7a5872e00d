/*
 * Checks what the desktop picker hands back for a chosen picture or video: the file name, the
 * bytes and, for videos, the size and content type. Most tests give the picker a coroutine in
 * place of its file dialog, so a path goes straight in and the result comes out. The last test
 * opens the real dialog over a window and plays the user from a timer. All test files share one
 * temporary folder that lasts for the whole run, so writing a name again replaces the earlier
 * file.
 */
#include "await_task.h"
#include "platform/desktop_media_picker.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// In a static build this pulls the plugin's registration into the executable; otherwise the linker
// may drop it and the QML module is not found. It has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The desktop picker: its file dialog, and what the chosen file becomes.
class MediaPickerTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // A picture with detail enough for the JPEG quality to matter.
    static QImage picture() {
        // Each channel wraps at 256, so neighbouring pixels jump: red is 222 at x = 6 and 3 at x =
        // 7, since 7 * 37 = 259.
        QImage image(96, 64, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
        }
        return image;
    }

    // The format argument decides the encoding whatever the name's suffix says, so a PNG can be
    // written as logo.jpg. A quality of -1 leaves the writer's default.
    QString write(const QString& name, const char* format, int quality = -1) {
        const QString path = m_folder.filePath(name);
        QImageWriter writer(path, format);
        writer.setQuality(quality);
        // QVERIFY returns without a value and so does not fit a function that returns a path;
        // qFatal ends the run instead.
        if (!writer.write(picture()))
            qFatal("cannot write the test picture");
        return path;
    }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // With no file name to go by, the reader tells the format from the bytes. It opens the buffer
    // itself.
    static QByteArray formatOf(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        return QImageReader(&buffer).format();
    }

    // isVisible() also takes the parents into account, so an item inside a hidden part of the
    // dialog is passed over.
    static QQuickItem* itemWith(QQuickItem* root, const char* property, const QVariant& value) {
        return findItem(root, [property, &value](QQuickItem* item) {
            return item->property(property) == value && item->isVisible();
        });
    }

    // mouseClick() wants window coordinates, while an item's own position is relative to its
    // parent, hence the mapping. The item must not be null.
    static void click(QQuickWindow* window, QQuickItem* item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    static std::optional<PickedImage> pick(const std::optional<QString>& path, int quality) {
        DesktopMediaPicker picker(
            [path](DesktopMediaPicker::FileKind kind) -> QCoro::Task<std::optional<QString>> {
                co_return kind == DesktopMediaPicker::FileKind::Picture ? path : std::nullopt;
            });
        // Waits for the result before returning, so the coroutine is finished when the local
        // picker is destroyed.
        return awaitTask(picker.pickImage(MediaPicker::Source::Gallery, quality));
    }

    static std::optional<PickedVideo> pickVideo(const std::optional<QString>& path,
                                                qint64 maxBytes) {
        DesktopMediaPicker picker(
            [path](DesktopMediaPicker::FileKind kind) -> QCoro::Task<std::optional<QString>> {
                co_return kind == DesktopMediaPicker::FileKind::Video ? path : std::nullopt;
            });
        return awaitTask(picker.pickVideo(maxBytes));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        Startup::prepareToolkit();
    }

    void reencodesAsJpegAtTheQuality_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpeg") << "foto.JPG" << QByteArray("jpeg");
        QTest::newRow("bitmap") << "escudo.bmp" << QByteArray("bmp");
    }
    void reencodesAsJpegAtTheQuality() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        // Written at quality 100, so the detail is still there to be lost when the picker encodes
        // at 10 and at 90.
        const QString path = write(name, format, 100);
        const std::optional<PickedImage> low = pick(path, 10);
        const std::optional<PickedImage> high = pick(path, 90);
        QVERIFY(low && high);
        // The name is handed on unchanged even though the bytes are now JPEG: escudo.bmp keeps its
        // suffix.
        QCOMPARE(low->fileName, name);
        QCOMPARE(formatOf(low->bytes), "jpeg");
        QCOMPARE(formatOf(high->bytes), "jpeg");
        // Had the file been passed on as it was, or the quality ignored, both results would have
        // the same size.
        QVERIFY(low->bytes.size() < high->bytes.size());
        QCOMPARE(QImage::fromData(low->bytes).size(), picture().size());
    }

    void keepsPngAsItIs() {
        const QString path = write("logo.png", "png");
        const std::optional<PickedImage> picked = pick(path, 70);
        QVERIFY(picked);
        QCOMPARE(picked->fileName, "logo.png");
        // Equal bytes show that the PNG was not encoded again, so the quality of 70 has no effect
        // on it.
        QCOMPARE(picked->bytes, contents(path));
    }

    // The content decides, not the name.
    void pngUnderAnotherNameIsKept() {
        const QString path = write("logo.jpg", "png");
        const std::optional<PickedImage> picked = pick(path, 70);
        QVERIFY(picked);
        QCOMPARE(picked->bytes, contents(path));
    }

    void cancelGivesNothing() { QVERIFY(!pick(std::nullopt, 70)); }

    void fileThatIsNoPictureGivesNothing() {
        const QString path = m_folder.filePath("notas.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html>no es una imagen</html>");
        file.close();
        // Must come before the pick that logs it. The test also fails if this warning never
        // appears.
        QTest::ignoreMessage(QtWarningMsg, "media picker: notas.jpg is not a picture we can read");
        QVERIFY(!pick(path, 70));
        QVERIFY(!pick(m_folder.filePath("no-existe.png"), 70));
    }

    // Videos come unchanged, their bytes only within the size asked for;
    // their kind is told by the container's signature, not the name.
    void videoPick_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("contentType");
        // The explicit length keeps the leading zero bytes, at which a plain C string would end.
        // With 8 letters and 20 bytes of filling the content is 32 bytes long.
        const QByteArray mp4 = QByteArray("\0\0\0\x18", 4) + "ftypisom" + QByteArray(20, 'm');
        const QByteArray webm = QByteArray("\x1a\x45\xdf\xa3", 4) + QByteArray(28, 'w');
        QTest::newRow("mp4 within") << "gol.mp4" << mp4 << qint64(1000) << true << "video/mp4";
        QTest::newRow("webm named mp4")
            << "gol.mp4" << webm << qint64(1000) << true << "video/webm";
        // The limit is inclusive: 32 bytes are read with a maximum of 32, but not with 31, as in
        // the next row.
        QTest::newRow("exactly the size")
            << "gol.webm" << webm << qint64(webm.size()) << true << "video/webm";
        // The type is told from the bytes, so a video that was not read gets the general type in
        // spite of its name.
        QTest::newRow("over the size is not read")
            << "largo.mp4" << mp4 << qint64(mp4.size() - 1) << false << "application/octet-stream";
        QTest::newRow("no video") << "notas.mp4" << QByteArray("<html>no</html>") << qint64(1000)
                                  << true << "application/octet-stream";
    }
    void videoPick() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, read);
        const QString path = m_folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content to disk, so the picker sees the full size.
        file.close();
        const std::optional<PickedVideo> picked = pickVideo(path, maxBytes);
        QVERIFY(picked);
        QCOMPARE(picked->fileName, name);
        // The size is reported even when the bytes are withheld: 32 with an empty array means too
        // large, not an empty file.
        QCOMPARE(picked->size, content.size());
        QCOMPARE(picked->bytes, read ? content : QByteArray());
        QTEST(picked->contentType(), "contentType");
        // Cancelling and a missing file give no result at all, unlike a file over the limit.
        QVERIFY(!pickVideo(std::nullopt, maxBytes));
        QVERIFY(!pickVideo(m_folder.filePath("no-existe.mp4"), maxBytes));
    }

    // The real picker over an app window, used as a user does: into the
    // folder, a tap on the picture, "Abrir"; or "Cancelar".
    void fileDialogAnswers_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("cancelled") << false;
        QTest::newRow("picture chosen") << true;
    }
    void fileDialogAnswers() {
        QFETCH(bool, choose);
        const QString path = write("dialog.png", "png");
        QQmlEngine engine;
        Startup::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 412; height: 892; visible: true }",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));

        bool answered = false;
        bool inFolder = false;
        // awaitTask() below does not return until the dialog is answered, so the clicks have to
        // come from a timer firing inside its event loop. Each tick takes the next step that is
        // possible.
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            QObject* dialog = window->findChild<QObject*>("mediaFileDialog");
            // The dialog may exist before it has opened, and a click would then miss it, so this
            // tick is skipped.
            if (!dialog || !dialog->property("opened").toBool())
                return;
            QQuickItem* layer = window->contentItem();
            if (!choose) {
                // Stopped before the click, so that a tick arriving while the click is handled
                // cannot click a second time.
                user.stop();
                answered = true;
                click(window, itemWith(layer, "objectName", "cancelPicture"));
                return;
            }
            if (!inFolder) {
                // The folder's entries may not be listed at once, so the picture is looked for
                // from the next tick on. The flag keeps the folder from being set again on every
                // tick.
                dialog->setProperty("currentFolder", QUrl::fromLocalFile(m_folder.path()));
                inFolder = true;
                return;
            }
            QQuickItem* entry = itemWith(layer, "fileName", "dialog.png");
            if (!entry)
                return;
            user.stop();
            answered = true;
            // The order matters: the first click selects the picture, the second confirms it.
            click(window, entry);
            click(window, itemWith(layer, "objectName", "openPicture"));
        });
        user.start();

        // Built without a coroutine, so it uses its own file dialog.
        DesktopMediaPicker picker;
        const auto picked = awaitTask(picker.pickImage(MediaPicker::Source::Gallery, 70));
        // Fails if the picker came back without the dialog having been used.
        QVERIFY(answered);
        QCOMPARE(picked.has_value(), choose);
        if (choose)
            QCOMPARE(picked->bytes, contents(path));
    }
};

QTEST_MAIN(MediaPickerTest)
#include "tst_media_picker.moc"
