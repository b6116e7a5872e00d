/*
 * Turns an image address into a small blurred rounded rectangle. requestImage() splits and checks
 * the address, paints the sharp shape with room around it, then hands it to a two-pass blur whose
 * weights come from gaussianKernel(). The size comes from reach() and border(), so whatever
 * stretches the picture has to use the same border() value. No state is kept between requests.
 */
#include "qml/soft_shadow_image_provider.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace {

constexpr int kLargestRadius = 200;

// The blur radius read as the usual sigma of a Gaussian blur.
double sigmaOf(int blurRadius) {
    // A radius of 10 gives about 6.27. The kernel then spans ceil(18.8) = 19 pixels to a side,
    // inside the reach of 20.
    return blurRadius * 0.57735 + 0.5;
}

std::vector<float> gaussianKernel(double sigma) {
    const int half = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * half + 1);
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        kernel[i + half] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += kernel[i + half];
    }
    // Scaled to a sum of 1, the weights leave an evenly coloured area unchanged.
    for (float& weight : kernel)
        weight /= sum;
    return kernel;
}

// Separable Gaussian blur of a premultiplied image, all four channels.
QImage blurred(const QImage& source, double sigma) {
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int half = static_cast<int>(kernel.size() / 2);
    const int w = source.width();
    const int h = source.height();
    // Floats hold the horizontal pass, so rounding to whole channel values happens once, after the
    // vertical pass.
    std::vector<float> pass(static_cast<size_t>(w) * h * 4, 0.f);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            float* out = &pass[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = -half; k <= half; ++k) {
                const int sx = x + k;
                // Samples outside the image count as transparent: their weight is dropped, not
                // shared among the rest.
                if (sx < 0 || sx >= w)
                    continue;
                const QRgb pixel = line[sx];
                const float weight = kernel[k + half];
                out[0] += weight * qRed(pixel);
                out[1] += weight * qGreen(pixel);
                out[2] += weight * qBlue(pixel);
                out[3] += weight * qAlpha(pixel);
            }
        }
    }
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = -half; k <= half; ++k) {
                const int sy = y + k;
                if (sy < 0 || sy >= h)
                    continue;
                const float* in = &pass[(static_cast<size_t>(sy) * w + x) * 4];
                for (int c = 0; c < 4; ++c)
                    sum[c] += kernel[k + half] * in[c];
            }
            auto channel = [&](int c) { return qBound(0, qRound(sum[c]), 255); };
            line[x] = qRgba(channel(0), channel(1), channel(2), channel(3));
        }
    }
    return result;
}

} // namespace

SoftShadowImageProvider::SoftShadowImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SoftShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    // value() gives an empty string for a missing part, so a short address fails in the joint
    // check below instead of reading out of range.
    const QStringList parts = id.split(QLatin1Char('/'));
    bool radiusOk = false;
    bool blurOk = false;
    const int cornerRadius = parts.value(1).toInt(&radiusOk);
    const int blurRadius = parts.value(2).toInt(&blurOk);
    const QColor color(QLatin1Char('#') + parts.value(3));
    if (parts.size() != 4 || parts.first() != QLatin1String("softshadow") || !radiusOk || !blurOk ||
        !color.isValid() || cornerRadius < 0 || cornerRadius > kLargestRadius || blurRadius < 0 ||
        blurRadius > kLargestRadius)
        return {};

    // The card's own edge takes up the corner and the blur's reach inwards,
    // so the one middle pixel, which stretches under the card, has the
    // shadow's full colour.
    const int margin = reach(blurRadius);
    // Corner 12 and blur 10 give a border of 52 and a side of 105. The card then covers 20 to 85,
    // and the middle pixel starts 32 from its edge: corner plus reach.
    const int side = 2 * border(cornerRadius, blurRadius) + 1;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // This scope ends the painter before the image is read and replaced by its blurred copy.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(margin, margin, side - 2 * margin, side - 2 * margin),
                            cornerRadius, cornerRadius);
        painter.fillPath(card, color);
    }
    if (blurRadius > 0)
        image = blurred(image, sigmaOf(blurRadius));
    if (size)
        *size = image.size();
    return image;
}
