#pragma once

#include "platform/media_picker.h"

#include <QString>
#include <functional>

// Desktops have neither a gallery nor a camera app to hand the choice to:
// both sources open the app's file picker (MediaFilePicker) over the app's
// window, showing pictures or videos.
class DesktopMediaPicker : public MediaPicker {
public:
    enum class FileKind { Picture, Video };
    // Asks for the path of a file of the kind; none when the user cancels.
    using ChooseFile = std::function<QCoro::Task<std::optional<QString>>(FileKind)>;

    DesktopMediaPicker();
    explicit DesktopMediaPicker(ChooseFile chooseFile);

    QCoro::Task<std::optional<PickedImage>> pickImage(Source source, int imageQuality) override;
    QCoro::Task<std::optional<PickedVideo>> pickVideo(qint64 maxBytes) override;

    // The picture at path as the picker hands it over; none when the file
    // cannot be read as a picture.
    static std::optional<PickedImage> readPicture(const QString& path, int imageQuality);

    // The video at path as the picker hands it over: its bytes only when it
    // is within maxBytes; none when the file cannot be read.
    static std::optional<PickedVideo> readVideo(const QString& path, qint64 maxBytes);

    // The file picker over the app's window.
    static QCoro::Task<std::optional<QString>> chooseInFileDialog(FileKind kind);

private:
    ChooseFile m_chooseFile;
};
