#include "startup/startup.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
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
                              QByteArray::number(kWindowHeight) +
                              "; visible: true\n"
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

    // A message raised while the sheet is open (a link that cannot be
    // opened from the sheet's buttons) is seen above the sheet and its veil,
    // not behind them, in the colour and weight it was raised with.
    void snackBarAboveTheSheet_data() {
        QTest::addColumn<bool>("bold");
        QTest::newRow("plain") << false;
        QTest::newRow("bold") << true;
    }
    void snackBarAboveTheSheet() {
        QFETCH(bool, bold);
        QQmlEngine engine;
        Startup::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls\nimport Fulvane\n"
            "ApplicationWindow { width: 400; height: 800; visible: true\n"
            "  property alias sheet: sheet\n"
            "  function raise(bold) {\n"
            "    return SnackBars.show(content, 'No se pudo abrir WhatsApp.',\n"
            "                          '#EF4444', bold) }\n"
            "  BottomSheet { id: sheet; showHandle: false\n"
            "    Rectangle { id: content; width: 400; height: 700; color: 'white' } } }",
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* sheet = root->property("sheet").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(sheet, "open"));
        QTRY_VERIFY(sheet->property("opened").toBool());

        QVariant raised;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "raise", Q_RETURN_ARG(QVariant, raised),
                                          Q_ARG(QVariant, bold)));
        auto* snack = raised.value<QQuickItem*>();
        QVERIFY(snack);
        // Drawn in the same top layer as the sheet, and after it.
        auto* sheetItem = sheet->property("contentItem").value<QQuickItem*>()->parentItem();
        QCOMPARE(snack->parentItem(), sheetItem->parentItem());
        QVERIFY(snack->z() > sheetItem->z());
        const QPointF centre = snack->mapToScene(QPointF(snack->width() / 2, 4));
        QTRY_COMPARE(window->grabWindow().pixelColor(centre.toPoint()).name(), "#ef4444");
        QCOMPARE(snack->findChild<QQuickItem*>("snackText")->property("font").value<QFont>().bold(),
                 bold);
    }
};

QTEST_MAIN(BottomSheetTest)
#include "tst_bottom_sheet.moc"
