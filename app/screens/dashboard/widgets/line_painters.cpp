/*
 * Works out the header drawings as geometry for a given size and strokes them with a QPainter. The
 * LineDrawings functions only fill a plain struct; paint asks the virtual drawing() for one at the
 * item's current size on every repaint, so no geometry is kept that could go stale after a resize.
 */
#include "line_painters.h"

#include <QPainter>
#include <QPen>

namespace {

QColor whiteAt(qreal opacity) {
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(opacity));
    return white;
}

constexpr qreal kNetStep = 20;

} // namespace

LineDrawing LineDrawings::pitch(QSizeF size) {
    const qreal w = size.width();
    const qreal h = size.height();
    LineDrawing drawing{.stroke = whiteAt(0.15), .strokeWidth = 1.5};
    drawing.outlines = {QRectF(0, 0, w, h)};
    drawing.lines = {QLineF(w / 2, 0, w / 2, h)};
    drawing.circles = {{QPointF(w / 2, h / 2), 50}};
    return drawing;
}

LineDrawing LineDrawings::tactical(QSizeF size) {
    const qreal w = size.width();
    const qreal h = size.height();
    LineDrawing drawing{.stroke = whiteAt(0.12), .strokeWidth = 2.0};
    drawing.circles = {{QPointF(0.2 * w, 0.5 * h), 8}};
    // Positions are fractions of the size, so the sketch stretches with the header: at 200 by 100
    // the pass runs from (50, 50) to (80, 30) and the cross spans x 140 to 150 and y 40 to 50.
    drawing.lines = {
        QLineF(0.25 * w, 0.5 * h, 0.4 * w, 0.3 * h),
        QLineF(0.7 * w, 0.4 * h, 0.75 * w, 0.5 * h),
        QLineF(0.75 * w, 0.4 * h, 0.7 * w, 0.5 * h),
    };
    return drawing;
}

LineDrawing LineDrawings::goal(QSizeF size) {
    const qreal w = size.width();
    const qreal h = size.height();
    LineDrawing drawing{.stroke = whiteAt(0.08), .strokeWidth = 1.0};
    // The strict bound leaves out the far edge: a width of 60 gives lines at 0, 20 and 40, and a
    // width of zero gives none.
    for (qreal x = 0; x < w; x += kNetStep)
        drawing.lines.append(QLineF(x, 0, x, h));
    for (qreal y = 0; y < h; y += kNetStep)
        drawing.lines.append(QLineF(0, y, w, y));
    return drawing;
}

LinePainter::LinePainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The drawing follows the header's size, which settles after layout.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void LinePainter::paint(QPainter* painter) {
    const LineDrawing lines = drawing(size());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(lines.stroke, lines.strokeWidth));
    // Without a brush the outlines and circles stay hollow.
    painter->setBrush(Qt::NoBrush);
    painter->drawRects(lines.outlines.constData(), static_cast<int>(lines.outlines.size()));
    painter->drawLines(lines.lines.constData(), static_cast<int>(lines.lines.size()));
    for (const LineDrawing::Circle& circle : lines.circles)
        painter->drawEllipse(circle.centre, circle.radius, circle.radius);
}
