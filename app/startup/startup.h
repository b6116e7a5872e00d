#pragma once

class PushService;
class QQmlEngine;
class QQmlApplicationEngine;
class QQuickWindow;
class QString;

// What happens between launch and the first screen. The application object
// (the toolkit) must exist before any of it runs.
namespace Startup {

// The look every engine of this process uses: Material controls, and the
// app's locale (English, United States).
void prepareToolkit();

// Lets `engine` find the app's own QML module in the resources, gives it
// the app's image provider (the card shadow), and makes its network manager
// trust the build's certificates.
void prepareEngine(QQmlEngine& engine);

// Push configuration: most verbose log level, initialisation with the app's
// identifier, then the notification permission, falling back to the
// system's settings. Nothing here waits for, or depends on, an answer.
void configurePush(PushService& push, const QString& appId);

// The root object, MyApp, whose page stack opens on the login route; null
// (after the engine's own diagnostics) when it cannot be created.
QQuickWindow* loadRootWindow(QQmlApplicationEngine& engine);

// The whole sequence, in order, with the platform's push service and the
// build's settings: toolkit look, push, root object. The build's trusted
// certificates are read with the first network manager (the service's or
// the engine's), not here.
QQuickWindow* start(QQmlApplicationEngine& engine);

} // namespace Startup
