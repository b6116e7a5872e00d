#pragma once

#include "fake_server.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <chrono>

// Pictures for the views' photo paths, painted at run time so no binary
// lives in the repository: the views must show them as a server sends them.
namespace FixtureImages {

// A portrait (JPEG, 3:4): a flat `background` with a lighter head and
// shoulders below the middle, so the upper fifth is the plain background.
QByteArray portrait(const QColor& background);
// A club badge (PNG, square, transparent corners) filled with `fill` at
// its centre.
QByteArray badge(const QColor& fill);
// Bytes sent as a JPEG that are no picture at all.
QByteArray broken();

// The answer that serves `bytes` as a picture, after `delay`.
FakeAnswer picture(const QByteArray& bytes, std::chrono::milliseconds delay = {});

} // namespace FixtureImages
