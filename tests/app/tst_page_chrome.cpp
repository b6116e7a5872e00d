#include "startup/startup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The page every screen opens on, and its title bar: which of the loading,
// empty and error states shows, a centred title that stays in the middle of
// the bar whatever stands beside it, and the room under the bar's row that
// exists only while something is shown there.
class PageChromeTest : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_window;

    // A window with a first page and, over it, the page under test.
    QQuickItem* openPage(const QByteArray& page) {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\n"
                          "import Fulvane\n"
                          "ApplicationWindow { width: 400; height: 700; visible: true\n"
                          "  property alias stack: stack\n"
                          "  StackView { id: stack; anchors.fill: parent; initialItem: Page {} }\n"
                          "  Component { id: tested\n" +
                              page +
                              "\n  }\n"
                              "  Component.onCompleted: stack.push(tested, StackView.Immediate) }",
                          QUrl());
        m_window.reset(component.create());
        if (!m_window) {
            qWarning() << component.errorString();
            return nullptr;
        }
        auto* stack = m_window->property("stack").value<QQuickItem*>();
        return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    }

    static QQuickItem* child(QQuickItem* root, const char* name) {
        return root->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase() {
        Startup::prepareToolkit();
        Startup::prepareEngine(m_engine);
    }
    void cleanup() { m_window.reset(); }

    // The spinner hides the texts while loading; an error hides the empty
    // text; without either text nothing is laid over the content.
    void oneStateAtATime_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("content") << false << ""
                                 << ""
                                 << "";
        QTest::newRow("loading over both texts") << true << "Sin datos"
                                                 << "Falló"
                                                 << "pageLoading";
        QTest::newRow("empty") << false << "Sin datos"
                               << ""
                               << "pageEmpty";
        QTest::newRow("error over empty") << false << "Sin datos"
                                          << "Falló"
                                          << "pageError";
        QTest::newRow("error alone") << false << ""
                                     << "Falló"
                                     << "pageError";
    }
    void oneStateAtATime() {
        QFETCH(bool, loading);
        QFETCH(QString, emptyText);
        QFETCH(QString, errorText);
        QFETCH(QString, shown);
        QQuickItem* page = openPage("AppPage { title: 'Lista' }");
        QVERIFY(page);
        page->setProperty("loading", loading);
        page->setProperty("emptyText", emptyText);
        page->setProperty("errorText", errorText);
        for (const char* name : {"pageLoading", "pageEmpty", "pageError"}) {
            QQuickItem* item = child(page, name);
            QVERIFY2(item, name);
            QCOMPARE(item->isVisible(), shown == QLatin1String(name));
        }
        if (shown == "pageEmpty" || shown == "pageError")
            QCOMPARE(child(page, qPrintable(shown))->property("text").toString(),
                     shown == "pageEmpty" ? emptyText : errorText);
    }

    // Actions narrower or wider than the back arrow, or none: the title's
    // middle is the bar's middle.
    void centredTitleStaysInTheMiddle_data() {
        QTest::addColumn<QByteArray>("actions");
        QTest::newRow("no action") << QByteArray();
        QTest::newRow("one narrow action")
            << QByteArray("Item { implicitWidth: 20; implicitHeight: 20 }");
        QTest::newRow("two actions, wider than the arrow")
            << QByteArray("ToolButton { text: 'A' } ToolButton { text: 'B' }");
    }
    void centredTitleStaysInTheMiddle() {
        QFETCH(QByteArray, actions);
        QQuickItem* page = openPage("AppPage { title: 'Jugadores'\n"
                                    "  header: TitleBar { centred: true\n" +
                                    actions + "\n } }");
        QVERIFY(page);
        auto* bar = page->property("header").value<QQuickItem*>();
        QVERIFY(bar);
        QQuickItem* back = child(bar, "backButton");
        QVERIFY(back && back->isVisible());
        QQuickItem* title = child(bar, "titleBarTitle");
        QVERIFY(title);
        QTRY_VERIFY(title->width() > 0);
        const QPointF middle = title->mapToItem(bar, QPointF(title->width() / 2, 0));
        QVERIFY2(qAbs(middle.x() - bar->width() / 2) <= 1.0,
                 qPrintable(QStringLiteral("title middle %1, bar middle %2")
                                .arg(middle.x())
                                .arg(bar->width() / 2)));
    }

    // A child selector under the bar's row takes its gap only while it is
    // shown (a guardian with one child sees no selector and no gap), also
    // when it comes or goes after the page opened (the children arrive
    // later).
    void roomUnderTheRowOnlyWhenShown_data() {
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true << true;
        QTest::newRow("hidden") << false << false;
        QTest::newRow("shown once loaded") << false << true;
        QTest::newRow("hidden once loaded") << true << false;
    }
    void roomUnderTheRowOnlyWhenShown() {
        QFETCH(bool, shownFirst);
        QFETCH(bool, shown);
        QQuickItem* page =
            openPage("AppPage { title: 'Mis Finanzas'\n"
                     "  header: TitleBar { rowHeight: 48; padding: 12; belowSpacing: 8\n"
                     "    below: Rectangle { objectName: 'selector'; visible: " +
                     QByteArray(shownFirst ? "true" : "false") +
                     "; Layout.fillWidth: true; implicitHeight: 30 } } }");
        QVERIFY(page);
        auto* bar = page->property("header").value<QQuickItem*>();
        QVERIFY(bar);
        QTRY_COMPARE(bar->implicitHeight(), shownFirst ? 12 + 48 + 8 + 30 + 12.0 : 12 + 48 + 12.0);
        child(bar, "selector")->setVisible(shown);
        QTRY_COMPARE(bar->implicitHeight(), shown ? 12 + 48 + 8 + 30 + 12.0 : 12 + 48 + 12.0);
    }
};

QTEST_MAIN(PageChromeTest)
#include "tst_page_chrome.moc"
