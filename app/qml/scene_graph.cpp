#include "scene_graph.h"

#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#endif

namespace {

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
bool userChoseRenderer() {
    return !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND") ||
           !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
           !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE");
}

// The platforms whose windows go through the system's OpenGL.
bool desktopOpenGlPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// Without a render node there is no graphics driver: Mesa can only
// rasterise in software.
bool hasRenderNode() {
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}

// The renderer the system's OpenGL names, asked with a context of its own
// (the window would load the same driver anyway).
QByteArray openGlRenderer() {
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer(name ? name : "");
    context.doneCurrent();
    return renderer;
}

bool onlySoftwareOpenGl() {
    const QByteArray forced = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    if (!forced.isEmpty() && forced != "0" && forced.toLower() != "false")
        return true;
    if (!hasRenderNode())
        return true;
    return SceneGraph::isSoftwareRasteriser(openGlRenderer());
}
#endif

// The style's effect, by the end of its address (a file or a resource).
class PlainElevationInterceptor : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl& url, DataType type) override {
        if (type == QmlFile &&
            url.path().endsWith(QLatin1String("/QtQuick/Controls/Material/impl/ElevationEffect.qml")))
            return QUrl(QStringLiteral("qrc:/qt/qml/Fulvane/PlainElevation.qml"));
        return url;
    }
};

} // namespace

void SceneGraph::adaptStyle(QQmlEngine& engine) {
    if (drawsEffects())
        return;
    static PlainElevationInterceptor interceptor;
    engine.addUrlInterceptor(&interceptor);
}

bool SceneGraph::drawsEffects() {
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software") ||
        QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return false;
    // The offscreen and minimal platforms have no OpenGL: Qt Quick draws
    // with its software renderer there.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void SceneGraph::chooseRenderer() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    if (userChoseRenderer() || !desktopOpenGlPlatform())
        return;
    if (onlySoftwareOpenGl())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#endif
}

bool SceneGraph::isSoftwareRasteriser(const QByteArray& rendererName) {
    const QByteArray name = rendererName.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("swrast") ||
           name.contains("software rasterizer");
}
