/*
 * Feeds small QML snippets to the layout audit and checks what it reports. Each data row pairs a
 * snippet with a piece of the expected message, or with an empty string when the audit must stay
 * silent. The test body compiles the snippet as if it were one of the module's own files, shows it
 * in a 360 by 640 window, renders it once and then runs the audit. The geometry in the rows is
 * chosen against that window size, so the two have to change together.
 */
#include "startup/layout_audit.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// A statically linked QML plugin needs this reference, or the linker may drop it along with the
// type registrations it carries.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// Where our own views are declared.
const QUrl kOurFile(QStringLiteral("qrc") + QString::fromLatin1(QmlModuleFiles::moduleFolder) +
                    QStringLiteral("/ProbeOfLayouts.qml"));

} // namespace

// The layout audit of the shots: each fault it is meant to find, in a small
// window of a phone's width, and the ways of laying out that are no fault.
class LayoutAuditTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once ahead of the data rows, so the toolkit is prepared before the first
    // engine exists.
    void initTestCase() { Startup::prepareToolkit(); }

    // An empty finding demands no findings at all; any other is a substring that at least one
    // finding must contain, so further findings in the same row are tolerated.
    void findsEachFault_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("finding");
        const QString club = QStringLiteral("\"Federación Regional de Fútbol de Antioquia\"");

        // Texts.
        QTest::newRow("a text wider than its box")
            << "Text { width: 120; text: " + club + " }"
            // (the root's type reads as the probe's file name)
            << "ProbeOfLayouts.qml:4:1: ProbeOfLayouts \"Federación Regional de Fútbol de "
               "Antioquia\" is ";
        // Same snippet as the row above: that one pins the place and the item, this one the box
        // width. The measured width of the text stays out of both.
        QTest::newRow("a text wider than its box, without an ellipsis")
            << "Text { width: 120; text: " + club + " }"
            << "px wide in a box of 120 px, without \"…\"";
        QTest::newRow("the same text, elided")
            << "Text { width: 120; elide: Text.ElideRight; text: " + club + " }"
            << "";
        QTest::newRow("the same text, wrapped")
            << "Text { width: 120; wrapMode: Text.Wrap; text: " + club + " }"
            << "";
        QTest::newRow("lines dropped without an ellipsis")
            << "Text { width: 120; wrapMode: Text.Wrap; maximumLineCount: 1; text: " + club + " }"
            << "loses lines without";
        QTest::newRow("wrapped lines taller than the box")
            << "Text { width: 120; height: 20; wrapMode: Text.Wrap; text: " + club + " }"
            << "tall in a box of 20 px";
        QTest::newRow("our own words cut to an ellipsis")
            << R"(Text { width: 60; elide: Text.ElideRight; text: "Solicitudes de Eliminación" })"
            << "is our own text, cut";
        // Same width and elide mode as the row above, with the opposite result: what differs is
        // the words, not the geometry.
        QTest::newRow("a person's name cut to an ellipsis")
            << R"(Text { width: 60; elide: Text.ElideRight; text: "María Fernanda Rodríguez" })"
            << "";
        // The right edge of the text stays at 120, so the excess width runs past x = 0.
        QTest::newRow("a right-aligned text running off to the left")
            << "Text { x: 0; width: 120; horizontalAlignment: Text.AlignRight; text: " + club + " }"
            << "reaches outside the window";

        // The window, clipping items, lists.
        QTest::newRow("a button past the window's edge")
            << R"(Button { x: 300; width: 120; text: "Guardar" })"
            << "\"Guardar\" reaches outside the window (300,";
        QTest::newRow("a text cut by a clipping card")
            << R"(Rectangle { width: 100; height: 40; clip: true
                    Text { x: 20; text: "Copa Primavera Infantil" } })"
            << "is cut by the clipping ProbeOfLayouts at qrc:/qt/qml/Fulvane/"
               "ProbeOfLayouts.qml:4:1";
        QTest::newRow("a picture of a card that clips it on purpose")
            << R"(Rectangle { width: 100; height: 40; clip: true
                    Rectangle { x: 50; width: 200; height: 90; color: "red" } })"
            << "";
        // With rows 48 high and the view covering 300 to 500, row 6 (288 to 336) is cut at the top
        // and row 10 (480 to 528) at the bottom. Cuts along the scrolling direction must not
        // count.
        QTest::newRow("the rows of a list scrolled away")
            << R"(ListView { width: 360; height: 200; clip: true; model: 40; contentY: 300
                    delegate: Button { width: 360; height: 48; text: "Fila " + index } })"
            << "";
        // The list scrolls vertically, so the 30 px lost sideways cannot be scrolled into view.
        QTest::newRow("a row wider than its list")
            << R"(ListView { width: 300; height: 200; clip: true; model: 3
                    delegate: Button { width: 330; height: 48; text: "Fila " + index } })"
            << "Button \"Fila 0\" is cut by the clipping ProbeOfLayouts";
        QTest::newRow("chips of a strip that scrolls sideways")
            << R"(ListView { width: 360; height: 48; clip: true; orientation: ListView.Horizontal
                    model: 12; delegate: Button { width: 90; text: "Sub " + index } })"
            << "";

        // Layouts.
        QTest::newRow("a row whose items cannot shrink enough")
            << R"(RowLayout { width: 200
                    Rectangle { Layout.minimumWidth: 150; implicitHeight: 20 }
                    Rectangle { Layout.minimumWidth: 150; implicitHeight: 20 } })"
            << "reaches outside its ProbeOfLayouts";
        // The text takes what the 48 px rectangle and the spacing leave over, and elides there.
        // Without fillWidth it would keep its full width, as in the next row.
        QTest::newRow("a row whose name fills what is left")
            << "RowLayout { width: 200\n Rectangle { implicitWidth: 48; implicitHeight: 20 }\n"
               " Text { Layout.fillWidth: true; elide: Text.ElideRight; text: " +
                   club + " } }"
            << "";
        QTest::newRow("a rigid text in a row squeezes into its neighbour")
            << "RowLayout { width: 200\n Text { text: " + club +
                   " }\n Rectangle { implicitWidth: 48; implicitHeight: 20 } }"
            << "reaches outside its ProbeOfLayouts";

        // Tappable items.
        QTest::newRow("two buttons, one under the other")
            << R"(Item { width: 360; height: 100
                    Button { x: 0; width: 120; text: "Editar" }
                    Button { x: 80; width: 120; text: "Eliminar" } })"
            << "Button \"Eliminar\" overlaps Button \"Editar\"";
        QTest::newRow("a button on a tappable card") << R"(MouseArea { width: 300; height: 100
                    Button { x: 180; width: 100; text: "Eliminar" } })"
                                                     << "";
        QTest::newRow("buttons side by side")
            << R"(Row { Button { width: 120; text: "Editar" } Button { width: 120; text: "Eliminar" } })"
            << "";
        QTest::newRow("a disabled button under another") << R"(Item { width: 360; height: 100
                    Button { x: 0; width: 120; text: "Editar"; enabled: false }
                    Button { x: 80; width: 120; text: "Eliminar" } })"
                                                         << "";

        // What is not seen, and what says it overflows.
        QTest::newRow("hidden") << "Text { visible: false; x: 340; text: " + club + " }"
                                << "";
        // The opacity sits on the parent while the text's own stays 1, so the audit has to take
        // ancestors into account.
        QTest::newRow("transparent") << "Item { opacity: 0\n Text { x: 340; text: " + club + " } }"
                                     << "";
        // The property is set on the parent and has to cover the text inside it.
        QTest::newRow("on purpose")
            << "Item { property string overflowsOnPurpose: \"a ribbon across the corner\"\n"
               " Text { x: 340; text: " +
                   club + " } }"
            << "";
    }
    void findsEachFault() {
        QFETCH(QString, items);
        QFETCH(QString, finding);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport "
                                         "QtQuick.Layouts\n%1\n")
                              .arg(items)
                              .toUtf8(),
                          kOurFile);
        // Declared after the engine and before the window, so the window goes first, then the
        // item, then the engine.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);

        QQuickWindow window;
        window.resize(360, 640);
        // Sets the visual parent, not the QObject parent, so the unique_ptr remains the owner.
        root->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lays the window out, as the shots do.
        QVERIFY(!window.grabWindow().isNull());

        const QStringList found = LayoutAudit::findings(window);
        if (finding.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        } else {
            QVERIFY2(!found.filter(finding).isEmpty(),
                     qPrintable(found.isEmpty() ? QStringLiteral("the audit found nothing")
                                                : found.join('\n')));
        }
    }
};

QTEST_MAIN(LayoutAuditTest)
#include "tst_layout_audit.moc"
