/*
 * Paints small test pictures in memory, encodes them as JPEG or PNG and wraps such bytes in a
 * scripted answer for the fake server. Nothing is read from or written to disk, and the same
 * colour gives the same drawing.
 */
#include "fixture_images.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

} // namespace

namespace FixtureImages {

QByteArray portrait(const QColor& background) {
    QImage image(360, 480, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Black and white come out of lighter() unchanged, so the figure shows only on other
    // backgrounds.
    painter.setBrush(background.lighter(160));
    painter.drawEllipse(QPointF(180, 250), 70, 85);
    // The shape runs down to y = 550 on a picture 480 high, so the lower edge cuts it off like
    // shoulders.
    painter.drawRoundedRect(QRectF(60, 350, 240, 200), 90, 90);
    return encode(image, "JPG");
}

QByteArray badge(const QColor& fill) {
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(128, 8);
    shield.lineTo(240, 48);
    shield.cubicTo(240, 160, 190, 220, 128, 250);
    shield.cubicTo(66, 220, 16, 160, 16, 48);
    shield.closeSubpath();
    painter.fillPath(shield, fill);
    // Half the 10 pixel outline falls outside the path, so the sides at x = 16 and 240 reach 11
    // and 245 and stay within the 256 pixels.
    painter.setPen(QPen(Qt::white, 10));
    painter.drawPath(shield);
    return encode(image, "PNG");
}

QByteArray broken() {
    return QByteArrayLiteral("\xFF\xD8\xFF\xE0 esto no es una foto");
}

FakeAnswer picture(const QByteArray& bytes, std::chrono::milliseconds delay) {
    // Whatever lacks the PNG signature is labelled JPEG, including the bytes of broken().
    const QByteArray type = bytes.startsWith("\x89PNG") ? "image/png" : "image/jpeg";
    return FakeAnswer{
        .status = 200, .body = bytes, .headers = {{"Content-Type", type}}, .delay = delay};
}

} // namespace FixtureImages
