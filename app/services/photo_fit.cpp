/*
 * Decodes a picked photo, turns and narrows it where needed and encodes it again for upload.
 * fitted() does the work and falls back to the picture it was given when decoding or encoding
 * fails; pick() feeds it from the platform's picker.
 */
#include "services/photo_fit.h"

#include "platform/platform.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace PhotoFit {

PickedImage fitted(const PickedImage& picked, int quality) {
    QBuffer source;
    source.setData(picked.bytes);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return picked;
    // The EXIF turn, known once the data are read.
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    // Only the width counts, measured after the turn: 900 by 1600 upright stays as it is, 4000 by
    // 3000 becomes 1024 by 768, and a turned picture 900 wide is encoded again at its own size.
    if (image.width() <= kMaxWidth && !turned)
        return picked;
    if (image.width() > kMaxWidth)
        image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    const bool png = picked.contentType() == QLatin1String("image/png");
    QByteArray encoded;
    QBuffer target(&encoded);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, png ? "png" : "jpeg");
    if (!png) {
        writer.setQuality(std::clamp(quality, 0, 100));
        // JPEG has no alpha channel, so it is dropped before writing.
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (!writer.write(image))
        return picked;
    return PickedImage{encoded, picked.fileName};
}

bool readable(const PickedImage& picked) {
    QBuffer source;
    source.setData(picked.bytes);
    QImageReader reader(&source);
    return !reader.read().isNull();
}

QCoro::Task<std::optional<PickedImage>> pick(MediaPicker::Source source, int quality) {
    std::optional<PickedImage> picked =
        co_await Platform::instance().mediaPicker().pickImage(source, quality);
    if (!picked)
        co_return std::nullopt;
    co_return fitted(*picked, quality);
}

} // namespace PhotoFit
