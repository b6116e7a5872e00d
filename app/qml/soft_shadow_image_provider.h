#pragma once

#include <QQuickImageProvider>

// Draws the card shadow as a small nine-patch image: a rounded rectangle in
// the shadow's colour, blurred. A border image stretches it under cards of
// any size, so the shadow costs no shader and looks the same on every
// renderer, the software one included.
//
// Address: image://fulvane/softshadow/<corner radius>/<blur radius>/<AARRGGBB>
// The image is square: a border on each side (see border()) around one
// stretchable pixel. Cards should be at least twice (corner + reach) wide
// and high.
class SoftShadowImageProvider : public QQuickImageProvider {
public:
    SoftShadowImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // How far the shadow reaches beyond the card for a blur radius.
    static int reach(int blurRadius) { return 2 * blurRadius; }
    // The nine-patch border: the reach outside the card, then the corner and
    // the reach inside it, where the blur still shows.
    static int border(int cornerRadius, int blurRadius) {
        return 2 * reach(blurRadius) + cornerRadius;
    }
};
