#pragma once

#include "platform/media_picker.h"

#include <QCoroTask>
#include <optional>

// Photos as the server takes them: a camera picture of 12 megapixels is
// several megabytes, over the upload limit, and far more than a card or
// an avatar shows. Every photo a screen picks goes through here.
namespace PhotoFit {

// The widest photo we send, in pixels.
inline constexpr int kMaxWidth = 1024;

// The picture upright (its EXIF orientation applied) and at most kMaxWidth
// wide, re-encoded at `quality` (JPEG percent; a PNG stays a PNG so a
// badge keeps its transparent corners). A picture that already fits and
// needs no turning is handed back as it is; bytes that are no picture we
// can read too (the server names the problem). The file name stays.
PickedImage fitted(const PickedImage& picked, int quality);

// Whether the bytes are a picture we can read (and the server can store).
bool readable(const PickedImage& picked);

// The platform's picker, then fitted(): none when the user cancels.
QCoro::Task<std::optional<PickedImage>> pick(MediaPicker::Source source, int quality);

} // namespace PhotoFit
