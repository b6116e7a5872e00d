/*
 * These tests hand LineDrawings a size and compare the LineDrawing that comes back with exact
 * colours, widths and coordinates. Nothing is painted: a drawing is plain data holding a stroke
 * plus lists of outlines, lines and circles. The lists are compared in order, so drawing the same
 * lines in another sequence fails too.
 */
#include "screens/dashboard/widgets/line_painters.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<QLineF>)

// The decorative drawings behind the dashboard headers.
class LinePaintersTest : public QObject {
    Q_OBJECT

private slots:
    // At 400 by 200 the halfway line stands at x = 400 / 2 = 200 and the circle sits at the centre
    // (200, 100).
    void pitch() {
        const LineDrawing drawing = LineDrawings::pitch(QSizeF(400, 200));
        QCOMPARE(drawing.stroke, QColor::fromRgbF(1, 1, 1, 0.15f));
        QCOMPARE(drawing.strokeWidth, 1.5);
        QCOMPARE(drawing.outlines, QList<QRectF>{QRectF(0, 0, 400, 200)});
        QCOMPARE(drawing.lines, QList<QLineF>{QLineF(200, 0, 200, 200)});
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument.
        QCOMPARE(drawing.circles, (QList<LineDrawing::Circle>{{QPointF(200, 100), 50}}));
    }

    void tactical() {
        const LineDrawing drawing = LineDrawings::tactical(QSizeF(200, 100));
        QCOMPARE(drawing.stroke, QColor::fromRgbF(1, 1, 1, 0.12f));
        QCOMPARE(drawing.strokeWidth, 2.0);
        QVERIFY(drawing.outlines.isEmpty());
        QCOMPARE(drawing.circles, (QList<LineDrawing::Circle>{{QPointF(40, 50), 8}}));
        // The first line is the arrow's stroke; the other two are the diagonals of a 10 by 10
        // cross between (140, 40) and (150, 50).
        const QList<QLineF> expected{QLineF(50, 50, 80, 30), QLineF(140, 40, 150, 50),
                                     QLineF(150, 40, 140, 50)};
        QCOMPARE(drawing.lines, expected);
    }

    void goalNet_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::newRow("nothing on 0x0") << QSizeF(0, 0) << QList<QLineF>{};
        QTest::newRow("one each way below 20")
            << QSizeF(19, 10) << QList<QLineF>{QLineF(0, 0, 0, 10), QLineF(0, 0, 19, 0)};
        QTest::newRow("20 is not below 20")
            << QSizeF(20, 20) << QList<QLineF>{QLineF(0, 0, 0, 20), QLineF(0, 0, 20, 0)};
        // Without height the vertical lines have no length, but they are there.
        QTest::newRow("no height")
            << QSizeF(30, 0) << QList<QLineF>{QLineF(0, 0, 0, 0), QLineF(20, 0, 20, 0)};
        // Lines start at 0 and repeat every 20 while below the size: x = 0, 20, 40 (below 41),
        // then y = 0, 20 (below 21). Vertical lines come first.
        QTest::newRow("41 by 21") << QSizeF(41, 21)
                                  << QList<QLineF>{QLineF(0, 0, 0, 21), QLineF(20, 0, 20, 21),
                                                   QLineF(40, 0, 40, 21), QLineF(0, 0, 41, 0),
                                                   QLineF(0, 20, 41, 20)};
    }
    void goalNet() {
        QFETCH(QSizeF, size);
        QFETCH(QList<QLineF>, lines);
        const LineDrawing drawing = LineDrawings::goal(size);
        QCOMPARE(drawing.lines, lines);
        QCOMPARE(drawing.stroke, QColor::fromRgbF(1, 1, 1, 0.08f));
        QCOMPARE(drawing.strokeWidth, 1.0);
        QVERIFY(drawing.circles.isEmpty());
    }

    void largeNetCountsLines() {
        const LineDrawing drawing = LineDrawings::goal(QSizeF(412, 200));
        // x = 0..400 (21 lines), y = 0..180 (10 lines).
        QCOMPARE(drawing.lines.size(), 31);
    }
};

QTEST_GUILESS_MAIN(LinePaintersTest)
#include "tst_line_painters.moc"
