/*
 * Asks the image provider directly, without a QML engine, for shadows described by an id made of a
 * prefix, corner radius, blur radius and colour. Valid ids are checked for size, centre colour,
 * fading and symmetry, and malformed or out-of-range ones must give a null image.
 */
#include "qml/soft_shadow_image_provider.h"

#include <QTest>

class TestSoftShadowImage : public QObject {
    Q_OBJECT

private slots:
    void shadowImage_data() {
        QTest::addColumn<int>("cornerRadius");
        QTest::addColumn<int>("blurRadius");
        QTest::newRow("card") << 16 << 15;
        QTest::newRow("square card") << 0 << 15;
        QTest::newRow("no blur") << 8 << 0;
    }
    void shadowImage() {
        QFETCH(int, cornerRadius);
        QFETCH(int, blurRadius);
        SoftShadowImageProvider provider;
        QSize reported;
        const QImage image = provider.requestImage(
            QStringLiteral("softshadow/%1/%2/0f000000").arg(cornerRadius).arg(blurRadius),
            &reported, {});

        // Each half is four blur radii plus the corner radius, around one centre pixel. For the
        // card that is 2 * (60 + 16) + 1 = 153, so the side is odd and side / 2 = 76 is the exact
        // middle.
        const int side = 2 * (4 * blurRadius + cornerRadius) + 1;
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(reported, image.size());
        // Under the card: the shadow's colour, black at 6 % (15 of 255).
        const QColor centre = image.pixelColor(side / 2, side / 2);
        QCOMPARE(centre.alpha(), 15);
        QCOMPARE(centre.red(), 0);
        // It fades out before the image's edge, and is the same on all sides.
        if (blurRadius > 0) {
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(0, side / 2)), 0);
        }
        // Compares the middle row with its own mirror image and with the middle column, which
        // covers all four directions from the centre.
        for (int x = 0; x < side; ++x) {
            QCOMPARE(image.pixel(x, side / 2), image.pixel(side - 1 - x, side / 2));
            QCOMPARE(image.pixel(x, side / 2), image.pixel(side / 2, x));
        }
    }

    void badAddressesGiveNoImage_data() {
        QTest::addColumn<QString>("id");
        // Each row spoils one part of an otherwise valid id, so a failure names the check that let
        // it through.
        QTest::newRow("other image") << "logo/16/15/0f000000";
        QTest::newRow("missing colour") << "softshadow/16/15";
        QTest::newRow("bad colour") << "softshadow/16/15/nocolour";
        QTest::newRow("negative radius") << "softshadow/-1/15/0f000000";
        QTest::newRow("huge blur") << "softshadow/16/100000/0f000000";
        QTest::newRow("not a number") << "softshadow/x/15/0f000000";
    }
    void badAddressesGiveNoImage() {
        QFETCH(QString, id);
        QSize reported;
        QVERIFY(SoftShadowImageProvider().requestImage(id, &reported, {}).isNull());
    }
};

QTEST_GUILESS_MAIN(TestSoftShadowImage)
#include "tst_soft_shadow_image.moc"
