#pragma once

#include <QObject>

class QQmlEngine;
#include <QtQml/qqmlregistration.h>

// How the windows are drawn. Where the only OpenGL is a software rasteriser
// (a machine without a graphics driver, a virtual display), Qt Quick's own
// software renderer costs a fraction of it: it redraws only what changed,
// where software OpenGL redraws the whole window on every frame (a blinking
// dot or a running clock then cost more than a percent of a core). That
// renderer draws no shader effects (blurs, masks, the style's elevation
// shadows): views ask `drawsEffects` and draw their plain form instead.
class SceneGraph : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool drawsEffects READ drawsEffects CONSTANT)

public:
    explicit SceneGraph(QObject* parent = nullptr) : QObject(parent) {}

    // Whether shader effects are drawn: not by the software renderer.
    static bool drawsEffects();

    // Chooses the software renderer where the only OpenGL is a software
    // one, unless the user chose a renderer (QSG_RHI_BACKEND,
    // QT_QUICK_BACKEND). Called once the application exists, before the
    // first window.
    static void chooseRenderer();

    // Whether an OpenGL renderer's name is a software rasteriser's.
    static bool isSoftwareRasteriser(const QByteArray& rendererName);

    // Where shader effects are not drawn, the engine loads the style's
    // elevation effect (which would hide the buttons, drop-downs and pop-ups
    // it is set on) as PlainElevation, which draws them without a shadow.
    static void adaptStyle(QQmlEngine& engine);
};
