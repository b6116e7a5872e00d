#include "startup/startup.h"

#include "build_settings.h"
#include "platform/platform.h"
#include "qml/material_icons.h"
#include "qml/scene_graph.h"
#include "qml/soft_shadow_image_provider.h"
#include "services/live/outbox_line.h"
#include "startup/qt_translations.h"
#include "utils/tls_trust.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

// Qt carries the date-formatting data of every locale in its core library,
// so the Spanish formats ("es", "es_ES") need nothing loaded here.

namespace {

constexpr int kMostVerbosePushLogLevel = 6;

// The engine's own network manager (pictures from the server) trusts the
// build's certificate as the service's does. Reading the certificate loads
// the TLS library, which the login screen never needs: it waits for the
// first manager.
class TrustingNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override {
        TlsTrust::applyBuildSettings();
        return new QNetworkAccessManager(parent);
    }
};

} // namespace

void Startup::prepareToolkit() {
    // Before the first window: the renderer is fixed by then.
    SceneGraph::chooseRenderer();
    // Once per process: the style is fixed by the first engine that loads
    // the controls.
    const QString style = QStringLiteral("Material");
    if (QQuickStyle::name() != style)
        QQuickStyle::setStyle(style);
    // The app's one locale, whatever the machine's: number formats look the
    // same everywhere. Spanish texts are fixed in the screens, Spanish dates
    // name their locale explicitly and the toolkit's own texts come from its
    // Spanish catalogues, loaded before the first engine so nothing needs
    // translating again.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MaterialIcons::registerFont();
    QtTranslations::installSpanish();
}

void Startup::prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    SceneGraph::adaptStyle(engine);
    engine.addImageProvider(QStringLiteral("fulvane"), new SoftShadowImageProvider);
    static TrustingNetworkFactory networkFactory;
    engine.setNetworkAccessManagerFactory(&networkFactory);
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
    QQuickWindow* window = loadRootWindow(engine);
    // What the touchline recorded in an earlier run and the server has not
    // confirmed goes out now, whichever screen opens; after the first frame,
    // so the start-up does not wait on the outbox file.
    QTimer::singleShot(0, [] { OutboxLine::drainWaiting(); });
    return window;
}
