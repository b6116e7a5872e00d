/*
 * Builds the dialog from inline QML in a window 412 wide, opens it and checks the laid-out
 * geometry of its five rows. The test first prepares the engine, then compiles the QML, waits for
 * the window to be exposed and for the dialog to be open, and only then measures. Labels are found
 * by object name, and the item after each one in its row is taken as its value.
 */
#include "startup/startup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The team details dialog at the phone's width: every label is whole and
// its value starts after it ("Representante:" ran into the name).
class TeamDetailsDialogTest : public QObject {
    Q_OBJECT

    static QList<QQuickItem*> named(QQuickItem* root, const QString& name) {
        // Depth-first walk over visual children, so a match is listed before matches nested in it.
        // The root itself is not tested.
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                found.append(child);
            found.append(named(child, name));
        }
        return found;
    }

private slots:
    void initTestCase() { Startup::prepareToolkit(); }

    void labelsKeepClearOfTheirValues() {
        QQmlEngine engine;
        Startup::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls\nimport Fulvane\n"
            "ApplicationWindow { width: 412; height: 892; visible: true\n"
            "  property alias dialog: dialog\n"
            "  TeamDetailsDialog { id: dialog; team: ({ nomEqu: 'Los Pumas' })\n"
            "    rows: [{ label: 'Código', value: '3' }, { label: 'NIT', value: '900123' },\n"
            "           { label: 'Representante', value: 'María Fernanda Ospina' },\n"
            "           { label: 'Lugar', value: 'Medellín' },\n"
            "           { label: 'Año creación', value: '2004-02-10' }] } }",
            QUrl());
        // Declared after the engine, so the window is destroyed before the engine it runs in. A
        // QML error gives null here and its text in the next check.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject* dialog = root->property("dialog").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        // A popup reports opened only once its enter transition has ended, hence the polling.
        QTRY_VERIFY(dialog->property("opened").toBool());

        // A popup's items live in the window's overlay, so the search starts at the window's
        // content item and not at the dialog.
        const QList<QQuickItem*> labels = named(window->contentItem(), "detailLabel");
        QCOMPARE(labels.size(), 5);
        for (QQuickItem* label : labels) {
            // A width below the implicit width would mean the text is cut or wrapped.
            QVERIFY2(label->width() >= label->implicitWidth(),
                     qPrintable(label->property("text").toString()));
            const QList<QQuickItem*> row = label->parentItem()->childItems();
            // value() gives null when the label is the last child, which the next check turns into
            // a failure.
            QQuickItem* value = row.value(row.indexOf(label) + 1);
            QVERIFY(value);
            // Both x values are in the row's coordinates: a label at 0 with 90 of text needs its
            // value at 90 or beyond.
            QVERIFY2(value->x() >= label->x() + label->implicitWidth(),
                     qPrintable(label->property("text").toString()));
        }
    }
};

QTEST_MAIN(TeamDetailsDialogTest)
#include "tst_team_details_dialog.moc"
