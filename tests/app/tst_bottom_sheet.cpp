#include "startup/startup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The shared bottom sheet in a window: whatever its content does while the
// sheet slides in, the sheet stays on the window's bottom edge, at most 90 %
// of the window tall, so all of its content can be scrolled into view.
class BottomSheetTest : public QObject {
    Q_OBJECT

    static constexpr int kWindowHeight = 800;

private slots:
    void initTestCase() { Startup::prepareToolkit(); }

    void staysOnTheBottomEdge_data() {
        QTest::addColumn<int>("contentBefore");
        QTest::addColumn<int>("contentAfter");
        QTest::addColumn<qreal>("expectedHeight");
        QTest::newRow("grows past the window") << 200 << 1500 << 0.9 * kWindowHeight;
        QTest::newRow("grows, still fits") << 200 << 400 << 400.0;
        QTest::newRow("shrinks") << 600 << 300 << 300.0;
    }
    void staysOnTheBottomEdge() {
        QFETCH(int, contentBefore);
        QFETCH(int, contentAfter);
        QFETCH(qreal, expectedHeight);
        QQmlEngine engine;
        Startup::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Fulvane\n"
                          "ApplicationWindow { width: 400; height: " +
                              QByteArray::number(kWindowHeight) + "; visible: true\n"
                          "  property alias sheet: sheet\n"
                          "  BottomSheet { id: sheet; showHandle: false\n"
                          "    Rectangle { objectName: 'content'; width: 400; height: 10 } } }",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* sheet = root->property("sheet").value<QObject*>();
        auto* content = sheet->findChild<QQuickItem*>("content");
        QVERIFY(content);
        content->setHeight(contentBefore);
        QVERIFY(QMetaObject::invokeMethod(sheet, "open"));
        // Views fill their sheets while it slides in.
        content->setHeight(contentAfter);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(sheet->property("height").toReal(), expectedHeight);
        QCOMPARE(sheet->property("y").toReal() + sheet->property("height").toReal(),
                 qreal(kWindowHeight));
    }
};

QTEST_MAIN(BottomSheetTest)
#include "tst_bottom_sheet.moc"
