#include "client_test.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/layout_audit.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QColor>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kFeedPath = QStringLiteral("/fulvane_api/obtener_anuncios_activos.php");
const QString kListPath = QStringLiteral("/fulvane_api/competiciones_listar_por_equipo.php");
const QString kCategoriesPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");

const QByteArray kCompetitions = R"({"ok":true,"data":[
 {"codCom":1,"nomCom":"Liga Metropolitana Infantil de Antioquia","orgCom":"Federación Regional de Fútbol de Antioquia","infCom":"Todos contra todos, partidos los sábados en la mañana.","fotCom":"","nomCat":"Sub 11","anoCat":2015},
 {"codCom":2,"nomCom":"Copa Primavera","orgCom":"Liga Antioqueña de Fútbol","infCom":"Eliminación directa.","fotCom":"","nomCat":"Sub 13","anoCat":2012},
 {"codCom":3,"nomCom":"Torneo Relámpago","nomCat":"Sub 9","anoCat":0}]})";

const QByteArray kCategories = R"({"ok":true,"data":[
 {"codCat":1,"nomCat":"Sub 9"},{"codCat":2,"nomCat":"Sub 11"},{"codCat":3,"nomCat":"Sub 13"}]})";

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// The competitions screens opened from the manager's tiles on the app's page
// stack, in a phone's window: two cards in a row, each card's menu within
// its card and every entry of it doing its part, the years as whole
// numbers, and the new competition's drop-down showing what is chosen.
class CompetitionsViewTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    QQuickItem* openFromTile(const QString& title, const QString& screen) {
        QQuickItem* page = m_app->openFromHome(
            "GerenteView",
            UserModel::fromJson({{"codUsu", 30}, {"codRol", 1}, {"codEqu", 4}, {"nomUsu", "Dana"}}),
            title);
        return page && page->objectName() == screen ? page : nullptr;
    }

    QList<QQuickItem*> menuButtons(QQuickItem* page) const {
        return itemsNamed(page, QStringLiteral("competitionMenuButton"));
    }

    // The visible item of that name in the window (a menu's entries and the
    // sheets live in the window's overlay).
    QQuickItem* shown(const QString& name) const {
        return findItem(m_app->window().contentItem(), [&name](QQuickItem* item) {
            return item->objectName() == name && item->isVisible();
        });
    }

private slots:
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        m_server->answer(kFeedPath, FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_server->answer(kListPath, FakeAnswer::json(200, kCompetitions));
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, kCategories));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    void cleanup() { m_app.reset(); }

    // At 412 px the grid holds two cards in a row; each card's content,
    // the menu button included, lies within the card, and nothing in the
    // window is cut or overlapped.
    void twoCardsInARowKeepTheirContent() {
        QQuickItem* page = openFromTile("Certámenes Activos", "CompetitionsListScreen");
        QVERIFY(page);
        QTRY_COMPARE(menuButtons(page).size(), 3);
        QTRY_VERIFY(page->findChild<QObject*>("competitionsState")->property("cargando") == false);
        QVERIFY(!m_app->window().grabWindow().isNull());
        const QList<QQuickItem*> buttons = menuButtons(page);
        QCOMPARE(sceneRect(buttons[0]).top(), sceneRect(buttons[1]).top());
        QVERIFY(sceneRect(buttons[0]).right() < sceneRect(buttons[1]).left());
        for (QQuickItem* button : buttons) {
            QQuickItem* card = button;
            while (
                card &&
                !QString::fromLatin1(card->metaObject()->className()).startsWith("CompetitionCard"))
                card = card->parentItem();
            QVERIFY(card);
            QVERIFY(sceneRect(card).contains(sceneRect(button)));
        }
        const QStringList faults = LayoutAudit::findings(m_app->window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Each entry of the right-hand card's menu, tapped as a user does.
    void menuEntriesOfTheSecondCard_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("opens");
        QTest::newRow("details") << "detailsItem"
                                 << "detailsSheet";
        QTest::newRow("edit") << "editItem"
                              << "editSheet";
        QTest::newRow("delete") << "deleteItem"
                                << "confirmDelete";
    }
    void menuEntriesOfTheSecondCard() {
        QFETCH(QString, entry);
        QFETCH(QString, opens);
        QQuickItem* page = openFromTile("Certámenes Activos", "CompetitionsListScreen");
        QVERIFY(page);
        QTRY_COMPARE(menuButtons(page).size(), 3);
        QVERIFY(!m_app->window().grabWindow().isNull());
        m_app->click(menuButtons(page)[1]);
        QQuickItem* item = nullptr;
        QTRY_VERIFY(item = shown(entry));
        QTRY_VERIFY(item->property("y").toReal() >= 0 && !m_app->stack().property("busy").toBool());
        QTest::qWait(300); // the menu's entrance
        m_app->click(item);
        auto* popup = page->findChild<QObject*>(opens);
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());

        if (opens == "detailsSheet") {
            // The year went through the view as a JavaScript number.
            QQuickItem* category = shown("detailsCategory");
            QVERIFY(category);
            QCOMPARE(category->property("text").toString(), "Sub 13 (2012)");
            QQuickItem* content = shown("detailsContent");
            QVERIFY(content);
            QVERIFY(sceneRect(content).left() >= 16);
            QVERIFY(sceneRect(content).right() <= m_app->window().width() - 16);
        } else if (opens == "editSheet") {
            QQuickItem* name = shown("editName");
            QVERIFY(name);
            QCOMPARE(name->property("text").toString(), "Copa Primavera");
            // Filled, the field keeps its name above the text.
            QQuickItem* label = itemNamed(name, "fieldName");
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->property("text").toString(), "Nombre del Torneo");
            QVERIFY(sceneRect(shown("editContent")).left() >= 16);
        } else {
            QVERIFY(popup->property("text").toString().contains("'Copa Primavera'"));
        }
    }

    // "Eliminar" stands out in red in the card's menu.
    void deleteEntryIsRed() {
        QQuickItem* page = openFromTile("Certámenes Activos", "CompetitionsListScreen");
        QVERIFY(page);
        QTRY_COMPARE(menuButtons(page).size(), 3);
        m_app->click(menuButtons(page)[0]);
        QQuickItem* item = nullptr;
        QTRY_VERIFY(item = shown("deleteItem"));
        auto* label = item->property("contentItem").value<QQuickItem*>();
        QVERIFY(label);
        QCOMPARE(label->property("color").value<QColor>(), QColor("#E53935"));
    }

    // The years on the cards, after the rows went through the view.
    void cardYearsAreWholeNumbers() {
        QQuickItem* page = openFromTile("Certámenes Activos", "CompetitionsListScreen");
        QVERIFY(page);
        QTRY_COMPARE(menuButtons(page).size(), 3);
        QStringList categories;
        for (QQuickItem* label : findItems(page, [](QQuickItem* item) {
                 return item->property("text").toString().startsWith("Categoría: ");
             }))
            categories << label->property("text").toString();
        categories.sort();
        QCOMPARE(categories, (QStringList{"Categoría: Sub 11 (2015)", "Categoría: Sub 13 (2012)",
                                          "Categoría: Sub 9"}));
    }

    // The new competition's drop-down shows no category until one is
    // chosen, refuses the save while none is, and shows the one chosen.
    void theCategoryShownIsTheOneChosen() {
        QQuickItem* page = openFromTile("Nuevo Certamen", "RegisterCompetitionScreen");
        QVERIFY(page);
        QObject* form = page->findChild<QObject*>("formState");
        QVERIFY(form);
        QTRY_VERIFY(!form->property("cargandoCategorias").toBool());
        QQuickItem* box = itemNamed(page, "categoryBox");
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->property("count").toInt(), 3);
        QCOMPARE(box->property("displayText").toString(), "Selecciona la Categoría");
        QVERIFY(!form->property("codCat").isValid());

        QVERIFY(QMetaObject::invokeMethod(form, "guardar"));
        QCOMPARE(form->property("catError").toString(), "Por favor selecciona una categoría");
        QCOMPARE(box->property("displayText").toString(), "Selecciona la Categoría");

        // Chosen in the open list, as a tap does.
        QVERIFY(!m_app->window().grabWindow().isNull());
        m_app->click(box);
        QQuickItem* choice = nullptr;
        QTRY_VERIFY(choice = findItem(m_app->window().contentItem(), [](QQuickItem* item) {
                        return item->property("text").toString() == "Sub 11" &&
                               item->inherits("QQuickAbstractButton") && item->isVisible();
                    }));
        QTest::qWait(300); // the list's entrance
        m_app->click(choice);
        QTRY_COMPARE(form->property("codCat").toLongLong(), 2);
        QCOMPARE(box->property("displayText").toString(), "Sub 11");
        QVERIFY(QMetaObject::invokeMethod(form, "guardar"));
        QCOMPARE(form->property("catError").toString(), "");
    }
};

QTEST_MAIN(CompetitionsViewTest)
#include "tst_competitions_view.moc"
