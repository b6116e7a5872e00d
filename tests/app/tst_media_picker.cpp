#include "await_task.h"
#include "platform/desktop_media_picker.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The desktop picker: its file dialog, and what the chosen file becomes.
class MediaPickerTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // A picture with detail enough for the JPEG quality to matter.
    static QImage picture() {
        QImage image(96, 64, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
        }
        return image;
    }

    QString write(const QString& name, const char* format, int quality = -1) {
        const QString path = m_folder.filePath(name);
        QImageWriter writer(path, format);
        writer.setQuality(quality);
        if (!writer.write(picture()))
            qFatal("cannot write the test picture");
        return path;
    }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray formatOf(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        return QImageReader(&buffer).format();
    }

    static QObject* drawnDialogOf(QQuickWindow* window, QObject* dialog) {
        for (QObject* item : window->findChildren<QObject*>()) {
            if (item != dialog && item->property("selectedFile").isValid() &&
                item->metaObject()->indexOfProperty("currentFolder") >= 0)
                return item;
        }
        return nullptr;
    }

    static std::optional<PickedImage> pick(const std::optional<QString>& path, int quality) {
        DesktopMediaPicker picker(
            [path]() -> QCoro::Task<std::optional<QString>> { co_return path; });
        return awaitTask(picker.pickImage(MediaPicker::Source::Gallery, quality));
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void reencodesAsJpegAtTheQuality_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpeg") << "foto.JPG" << QByteArray("jpeg");
        QTest::newRow("bitmap") << "escudo.bmp" << QByteArray("bmp");
    }
    void reencodesAsJpegAtTheQuality() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = write(name, format, 100);
        const std::optional<PickedImage> low = pick(path, 10);
        const std::optional<PickedImage> high = pick(path, 90);
        QVERIFY(low && high);
        QCOMPARE(low->fileName, name);
        QCOMPARE(formatOf(low->bytes), "jpeg");
        QCOMPARE(formatOf(high->bytes), "jpeg");
        QVERIFY(low->bytes.size() < high->bytes.size());
        QCOMPARE(QImage::fromData(low->bytes).size(), picture().size());
    }

    void keepsPngAsItIs() {
        const QString path = write("logo.png", "png");
        const std::optional<PickedImage> picked = pick(path, 70);
        QVERIFY(picked);
        QCOMPARE(picked->fileName, "logo.png");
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
        QTest::ignoreMessage(QtWarningMsg, "media picker: notas.jpg is not a picture we can read");
        QVERIFY(!pick(path, 70));
        QVERIFY(!pick(m_folder.filePath("no-existe.png"), 70));
    }

    // The real dialog over an app window: here Qt draws its own, which needs
    // a module of its own (without it, opening the dialog crashed the app).
    void fileDialogAnswers_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("cancelled") << false;
        QTest::newRow("picture chosen") << true;
    }
    void fileDialogAnswers() {
        QFETCH(bool, choose);
        const QString path = write("dialog.png", "png");
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 400; height: 700; visible: true }",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));

        bool answered = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            QObject* dialog = window->findChild<QObject*>("imageFileDialog");
            if (!dialog || !dialog->property("visible").toBool())
                return;
            user.stop();
            // What a click on the file does: the drawn dialog's own item
            // holds the selection that accepting hands over.
            QObject* drawn = drawnDialogOf(window, dialog);
            answered = drawn != nullptr;
            if (choose && drawn) {
                drawn->setProperty("currentFolder", QUrl::fromLocalFile(m_folder.path()));
                drawn->setProperty("selectedFile", QUrl::fromLocalFile(path));
            }
            QMetaObject::invokeMethod(dialog, choose && drawn ? "accept" : "reject");
        });
        user.start();

        DesktopMediaPicker picker;
        const auto picked = awaitTask(picker.pickImage(MediaPicker::Source::Gallery, 70));
        QVERIFY(answered);
        QCOMPARE(picked.has_value(), choose);
        if (choose)
            QCOMPARE(picked->bytes, contents(path));
    }
};

QTEST_MAIN(MediaPickerTest)
#include "tst_media_picker.moc"
