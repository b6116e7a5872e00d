#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QtQmlIntegration>

// The thin white drawings behind a dashboard header, as plain geometry so
// that what is drawn for a size can be checked without a window.
struct LineDrawing {
    struct Circle {
        QPointF centre;
        qreal radius;
        friend bool operator==(const Circle&, const Circle&) = default;
    };

    QColor stroke;
    qreal strokeWidth = 1;
    QList<QRectF> outlines = {};
    QList<QLineF> lines = {};
    QList<Circle> circles = {};
};

namespace LineDrawings {

// The whole area outlined, the half-way line and a centre circle of radius 50.
LineDrawing pitch(QSizeF size);
// A player, a pass and a cross: a tactics sketch.
LineDrawing tactical(QSizeF size);
// A net of 20-pixel squares: lines at 0, 20, 40, ... below the width and the height.
LineDrawing goal(QSizeF size);

} // namespace LineDrawings

// Paints one LineDrawing over the item's whole area.
class LinePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit LinePainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

protected:
    virtual LineDrawing drawing(QSizeF size) const = 0;
};

class PitchPainter : public LinePainter {
    Q_OBJECT
    QML_ELEMENT

public:
    using LinePainter::LinePainter;

protected:
    LineDrawing drawing(QSizeF size) const override { return LineDrawings::pitch(size); }
};

class TacticalPainter : public LinePainter {
    Q_OBJECT
    QML_ELEMENT

public:
    using LinePainter::LinePainter;

protected:
    LineDrawing drawing(QSizeF size) const override { return LineDrawings::tactical(size); }
};

class GoalPainter : public LinePainter {
    Q_OBJECT
    QML_ELEMENT

public:
    using LinePainter::LinePainter;

protected:
    LineDrawing drawing(QSizeF size) const override { return LineDrawings::goal(size); }
};
