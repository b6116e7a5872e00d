#pragma once

class QQuickWindow;

// Measures start-up: from the process's start to the first frame on screen.
namespace StartupProbe {

// Call first thing in main(): the fallback origin where the process's own
// start time cannot be read.
void markMainEntry();

// Milliseconds since the process started (or since markMainEntry()).
double elapsedMilliseconds();

// When `window` first shows a frame, prints the milliseconds to standard
// output and quits the application.
void reportFirstFrame(QQuickWindow* window);

} // namespace StartupProbe
