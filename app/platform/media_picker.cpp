#include "platform/media_picker.h"

QString PickedImage::contentType() const {
    return bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")) ? QStringLiteral("image/png")
                                                                    : QStringLiteral("image/jpeg");
}

QUrl PickedImage::dataUrl() const {
    return QUrl(QStringLiteral("data:") + contentType() + QStringLiteral(";base64,") +
                QString::fromLatin1(bytes.toBase64()));
}
