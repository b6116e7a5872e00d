#pragma once

#include <QColor>
#include <QString>

class QQuickWindow;

// The pictures of the shots, served as the club server serves them: a
// local HTTPS fixture server (the tests' FakeServer) with painted photos,
// logos, a broken picture and one that never finishes arriving.
namespace ShotImages {

// Starts the server once per process and points the app's addresses at it.
void serve();

// Scripts one more answer of that server (API answers for screens that
// load on opening); starts it first when needed.
void answer(const QString& path, const QByteArray& json, int delayMs = 0);
// Stored file names the server answers (as in "fotUsu" and "fotEqu").
QString photo(int index); // one of six portraits in different colours
QString clubLogo();
QString brokenPhoto();
QString slowPhoto();

// Runs the event loop until every picture on the window has arrived or
// failed (the slow one excepted), at most a few seconds.
void waitForPictures(QQuickWindow& window);

// A folder with a few pictures and a sub-folder, for the picture picker.
QString pictureFolder();

} // namespace ShotImages
