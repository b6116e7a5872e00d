#include "startup/startup.h"

#include "build_settings.h"
#include "platform/platform.h"
#include "qml/soft_shadow_image_provider.h"
#include "startup/qt_translations.h"
#include "utils/tls_trust.h"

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
    QtTranslations::installSpanish();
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

QQuickWindow* Startup::start(QQmlApplicationEngine& engine) {
    prepareToolkit();
    configurePush(Platform::instance().push(), QString::fromUtf8(BuildSettings::oneSignalAppId));
    TlsTrust::applyBuildSettings();
    return loadRootWindow(engine);
}
