#include "startup/startup.h"

#include "build_settings.h"
#include "platform/platform.h"
#include "qml/soft_shadow_image_provider.h"
#include "utils/tls_trust.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

// Qt carries the date-formatting data of every locale in its core library,
// so the Spanish formats ("es", "es_ES") need nothing loaded here.

namespace {
constexpr int kMostVerbosePushLogLevel = 6;
}

void Startup::prepareToolkit() {
    // Once per process: the style is fixed by the first engine that loads
    // the controls.
    const QString style = QStringLiteral("Material");
    if (QQuickStyle::name() != style)
        QQuickStyle::setStyle(style);
    // The app's one locale, whatever the machine's: the toolkit's own texts
    // and number formats look the same everywhere. Spanish texts are fixed in
    // the screens and Spanish dates name their locale explicitly.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void Startup::prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("fulvane"), new SoftShadowImageProvider);
}

void Startup::configurePush(PushService& push, const QString& appId) {
    push.setLogLevel(kMostVerbosePushLogLevel);
    push.initialize(appId);
    push.requestPermission(/*fallbackToSettings=*/true);
}

QQuickWindow* Startup::loadRootWindow(QQmlApplicationEngine& engine) {
    prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Fulvane/MyApp.qml")));
    const QList<QObject*> roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

void Startup::afterFirstFrame(QQuickWindow* window) {
    // Reading the trusted certificate loads the TLS library, which nothing on
    // the login screen's first frame needs; the first request (the service
    // applies the trust itself) or a picture from the server comes later.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp, [] { TlsTrust::applyBuildSettings(); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QQuickWindow* Startup::start(QQmlApplicationEngine& engine) {
    prepareToolkit();
    configurePush(Platform::instance().push(), QString::fromUtf8(BuildSettings::oneSignalAppId));
    QQuickWindow* window = loadRootWindow(engine);
    if (window)
        afterFirstFrame(window);
    return window;
}
