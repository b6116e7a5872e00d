#include "await_task.h"
#include "client_test.h"
#include "fake_server.h"
#include "multipart_parts.h"
#include "platform/fakes/install_fakes.h"
#include "screens/accounts/profile_screen.h"
#include "services/photo_fit.h"
#include "utils/session.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>

namespace {

// A picture whose left half is red and right half blue, encoded as `format`.
QByteArray picture(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// As a phone held upright stores it: the sensor's landscape JPEG with an
// EXIF orientation "turn a quarter clockwise to show" (6).
QByteArray turnedByExif(QSize size) {
    const QByteArray jpeg = picture(size, "jpeg");
    const QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08"                       // big-endian, IFD at 8
                          "\x00\x01"                                         // one entry
                          "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00" // Orientation = 6
                          "\x00\x00\x00\x00",                                // no next IFD
                          26);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const int length = payload.size() + 2;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QImage decoded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

// Picked photos leave the app upright and at most 1024 pixels wide.
class PhotoFitTest : public ClientTest {
    Q_OBJECT


private slots:

    void fitted_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("camera photo 4000x3000")
            << picture({4000, 3000}, "jpeg") << QSize(1024, 768) << "image/jpeg" << false;
        QTest::newRow("square 3000x3000")
            << picture({3000, 3000}, "jpeg") << QSize(1024, 1024) << "image/jpeg" << false;
        QTest::newRow("large badge stays a PNG")
            << picture({2048, 2048}, "png") << QSize(1024, 1024) << "image/png" << false;
        QTest::newRow("fits already")
            << picture({800, 600}, "jpeg") << QSize(800, 600) << "image/jpeg" << true;
        QTest::newRow("exactly the width")
            << picture({1024, 300}, "jpeg") << QSize(1024, 300) << "image/jpeg" << true;
        // A phone held upright stores the sensor's landscape and an EXIF turn.
        QTest::newRow("portrait by EXIF, small")
            << turnedByExif({400, 200}) << QSize(200, 400) << "image/jpeg" << false;
        QTest::newRow("portrait by EXIF, camera size")
            << turnedByExif({4000, 3000}) << QSize(1024, 1365) << "image/jpeg" << false;
    }
    void fitted() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QString, contentType);
        QFETCH(bool, unchanged);
        const PickedImage out = PhotoFit::fitted(PickedImage{bytes, "foto.jpg"}, 72);
        QCOMPARE(out.fileName, "foto.jpg");
        QCOMPARE(out.contentType(), contentType);
        QCOMPARE(out.bytes == bytes, unchanged);
        // Read without turning: what was sent must already be upright.
        QImage plain = QImage::fromData(out.bytes);
        QCOMPARE(plain.size(), size);
        QCOMPARE(decoded(out.bytes).size(), size);
        if (size.height() > size.width() && !unchanged) {
            // Turned a quarter clockwise: the red left half is now on top.
            QCOMPARE(qRed(plain.pixel(size.width() / 2, size.height() / 8)) > 200, true);
            QCOMPARE(qBlue(plain.pixel(size.width() / 2, size.height() * 7 / 8)) > 200, true);
        }
    }

    // Bytes that are no picture go as they are: the server says why not.
    void unreadableBytesAreKept() {
        const PickedImage in{QByteArray("no es una foto"), "x.jpg"};
        QCOMPARE(PhotoFit::fitted(in, 70).bytes, in.bytes);
    }

    // The profile's camera pick of a 12-megapixel photo is sent fitted.
    void theProfileSendsACameraPhotoFitted() {
        m_fakes.secureStore->values.insert(Session::tokenKey, "tok");
        m_server->answer("/fulvane_api/upload_foto.php",
                         FakeAnswer::json(200, R"({"ok":true,"filename":"nueva.jpg"})"));
        m_server->answer("/fulvane_api/update_user.php", FakeAnswer::json(200, R"({"ok":true})"));
        const QByteArray camera = picture({4000, 3000}, "jpeg");
        m_fakes.mediaPicker->picks.append(PickedImage{camera, "IMG_0001.jpg"});
        ProfileScreenState profile;
        profile.setUser(UserModel::fromJson({{"codUsu", 20}, {"docUsu", 5}, {"codRol", 1}}));
        awaitTask(profile._pickAndUploadPhoto(MediaPicker::Source::Camera));
        QByteArray sent;
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == "/fulvane_api/upload_foto.php")
                for (const ReceivedPart& part :
                     multipartParts(request.header("content-type"), request.body))
                    if (part.name == "foto")
                        sent = part.content;
        const QImage image = QImage::fromData(sent);
        QCOMPARE(image.size(), QSize(1024, 768));
        QVERIFY2(sent.size() < camera.size() / 4, qPrintable(QString::number(sent.size())));
    }
};

QTEST_MAIN(PhotoFitTest)
#include "tst_photo_fit.moc"
