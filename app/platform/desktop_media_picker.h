#pragma once

#include "platform/media_picker.h"

#include <QString>
#include <functional>

// Desktops have neither a gallery nor a camera app to hand the choice to:
// both sources open the app's picture picker (ImageFilePicker) over the
// app's window.
class DesktopMediaPicker : public MediaPicker {
public:
    // Asks for the path of a picture; none when the user cancels.
    using ChooseFile = std::function<QCoro::Task<std::optional<QString>>()>;

    DesktopMediaPicker();
    explicit DesktopMediaPicker(ChooseFile chooseFile);

    QCoro::Task<std::optional<PickedImage>> pickImage(Source source, int imageQuality) override;

    // The picture at path as the picker hands it over; none when the file
    // cannot be read as a picture.
    static std::optional<PickedImage> readPicture(const QString& path, int imageQuality);

    // The picture picker over the app's window.
    static QCoro::Task<std::optional<QString>> chooseInFileDialog();

private:
    ChooseFile m_chooseFile;
};
