/*
 * Derives the content type of picked media from its leading bytes, not from the file name, and
 * builds the preview address from that type.
 */
#include "platform/media_picker.h"

QString PickedImage::contentType() const {
    return bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")) ? QStringLiteral("image/png")
                                                                    : QStringLiteral("image/jpeg");
}

QUrl PickedImage::dataUrl() const {
    return QUrl(QStringLiteral("data:") + contentType() + QStringLiteral(";base64,") +
                QString::fromLatin1(bytes.toBase64()));
}

// The box type sits after a four-byte box size, so "ftyp" is looked for at offset 4 and needs at
// least 8 bytes.
QString PickedVideo::contentType() const {
    // MP4 files open with an "ftyp" box; WebM files with the EBML magic.
    if (bytes.size() >= 8 && bytes.mid(4, 4) == QByteArrayLiteral("ftyp"))
        return QStringLiteral("video/mp4");
    if (bytes.startsWith(QByteArrayLiteral("\x1a\x45\xdf\xa3")))
        return QStringLiteral("video/webm");
    return QStringLiteral("application/octet-stream");
}
