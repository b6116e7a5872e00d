#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// A picture the user chose: its bytes as they are to be uploaded and the
// name of the file it came from.
struct PickedImage {
    QByteArray bytes;
    QString fileName;

    // "image/png" for PNG bytes, else "image/jpeg" (what the picker hands
    // over), for upload parts.
    QString contentType() const;
    // The picture as a data: address, so a form can show it before upload.
    QUrl dataUrl() const;
};

// A video the user chose. Its bytes are read only when the file is within
// the size the caller asked for; size is always the file's.
struct PickedVideo {
    QByteArray bytes;
    QString fileName;
    qint64 size = 0;

    // "video/mp4" or "video/webm" by the container's signature, else
    // "application/octet-stream", for upload parts.
    QString contentType() const;
};

// Lets the user choose a picture from the gallery or take one with the
// camera. Pictures come re-encoded as JPEG at the given quality (percent),
// except PNG pictures, which come unchanged; the file name stays the
// original's. None when the user cancels.
class MediaPicker {
public:
    enum class Source { Gallery, Camera };

    virtual ~MediaPicker() = default;
    virtual QCoro::Task<std::optional<PickedImage>> pickImage(Source source, int imageQuality) = 0;
    // A video from the gallery, unchanged; its bytes only up to maxBytes.
    virtual QCoro::Task<std::optional<PickedVideo>> pickVideo(qint64 maxBytes) = 0;
};
