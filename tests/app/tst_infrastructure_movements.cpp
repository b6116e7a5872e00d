/*
 * Checks how counts of material are typed, sent and refused, partly through the real QML window
 * and partly on a bare InfrastructureScreenState. In the window tests a tap on a material card
 * opens its dialog, which fetches the movements, and the exit button sends the typed count; the
 * fake server's record per path then shows which requests happened and how often. The list and the
 * movements must be answered before the window opens a screen, because opening it loads at once.
 * The tests on the bare state load the list first, so that index 0 names a material.
 */
#include "await_task.h"
#include "client_test.h"
#include "fake_server.h"
#include "platform/fakes/install_fakes.h"
#include "screens/infrastructure/infrastructure_screen.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "utils/session.h"
#include "visual_tree.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Pulls in the plugin of a statically linked QML module; without it the linker may drop the plugin
// and the screens' types would not be found.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kList = QStringLiteral("/fulvane_api/infrastructure/get_infrastructure.php");
const QString kMaterial = QStringLiteral("/fulvane_api/infrastructure/add_inventario.php");
const QString kEntry = QStringLiteral("/fulvane_api/infrastructure/ingreso_inventario.php");
const QString kExit = QStringLiteral("/fulvane_api/infrastructure/egreso_inventario.php");
const QString kMovements = QStringLiteral("/fulvane_api/infrastructure/movimientos_inventario.php");

UserModel manager() {
    return UserModel::fromJson({{"codUsu", 3}, {"codEqu", 7}, {"codRol", 1}});
}

// One material, so index 0 in the tests below is always code 9, with 12 units at hand.
const QByteArray kListed = R"({"ok":true,"resumen":{"canchas":0,"materiales":30},"canchas":[],
    "inventario":[{"id_material":9,"cod_equ":7,"nombre":"Balones","stock_actual":12,
                   "stock_total":30,"color_hex":"F59E0B","icono":"sports_soccer_rounded"}]})";
// Newest first, and consistent with the list: an entry of 5 left 15 units, then the exit of 3 left
// the 12 that kListed reports. One row has no responsible person, so the dialog also meets an
// empty name.
const QByteArray kMoved = R"({"ok":true,"movimientos":[
    {"id":2,"tipo":"egreso","cantidad":3,"stock_actual":12,"responsable":"Dana","fecha":"2027-01-02 06:40:00"},
    {"id":1,"tipo":"ingreso","cantidad":5,"stock_actual":15,"responsable":"","fecha":"2027-01-01 09:00:00"}]})";

} // namespace

// Material going out and its movements: counts typed by the user are checked
// before anything is sent, an exit is sent from the material's dialog, a
// refusal says the server's reason and the dialog lists earlier movements.
class InfrastructureMovementsTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;



    // Searches from the window's content item and not from the page, since Qt Quick Controls
    // places an open popup in the window's overlay, outside the page's own items.
    QQuickItem* named(const char* name) {
        return itemNamed(m_app->window().contentItem(), QString::fromLatin1(name));
    }

    // The screen from the stack, its material card tapped: the dialog open.
    QObject* openMaterialDialog() {
        // The screen's properties are handed over as a JavaScript object, so the user has to be
        // wrapped as a script value of this same engine.
        QJSValue arguments = m_app->engine().newObject();
        arguments.setProperty("user",
                              m_app->engine().toScriptValue(QVariant::fromValue(manager())));
        auto* page = qobject_cast<QQuickItem*>(
            m_app->call("openScreen", {"InfrastructureScreen", arguments}).toQObject());
        if (!page)
            return nullptr;
        QQuickItem* card = nullptr;
        // The card is looked up again on every round because it appears only after the list has
        // arrived. Being found is not enough for a click: it must have a width, and the stack must
        // have finished its transition, or the tap could miss it.
        QTest::qWaitFor([&] {
            card = findItem(page, [](QQuickItem* item) {
                // Types defined in QML get a generated suffix on their class name, so only the
                // beginning can be compared.
                return QByteArray(item->metaObject()->className()).startsWith("InfraMaterialCard");
            });
            return card && card->isVisible() && card->width() > 0 &&
                   !m_app->stack().property("busy").toBool();
        });
        if (!card)
            return nullptr;
        m_app->click(card);
        // The dialog is reached through the page's "ingreso" property, also for exits: one dialog
        // serves both directions.
        QObject* dialog = page->property("ingreso").value<QObject*>();
        // A popup reports "opened" only after its enter transition has ended, which is later than
        // "visible". A nullptr from here or from the steps above tells the test that the dialog
        // never came up.
        if (!QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }))
            return nullptr;
        return dialog;
    }

private slots:
    // The toolkit is prepared once, before init() creates the first window.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    // The order counts: token and answers must be in place before a screen opens, as it loads the
    // list by itself. The window is then exposed and activated because typed keys go to the active
    // window.
    void init() {
        ClientTest::init();
        Session::setToken(QStringLiteral("tok"));
        m_server->answer(kList, FakeAnswer::json(200, kListed));
        m_server->answer(kMovements, FakeAnswer::json(200, kMoved));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
        m_app->window().requestActivate();
    }
    // Destroys the window after each test, so no screen of one test is still polling or loading in
    // the next.
    void cleanup() { m_app.reset(); }

    // Typed like a user: a tap on the card, the count, "Egreso".
    void anExitIsSentFromTheMaterialsDialogAndItsMovementsShow() {
        // The answer agrees with the request to come: 12 at hand less 3 leaves 9.
        m_server->answer(kExit, FakeAnswer::json(200, R"({"ok":true,"material":{"id_material":9,
            "cod_equ":7,"nombre":"Balones","stock_actual":9,"stock_total":30}})"));
        QObject* dialog = openMaterialDialog();
        QVERIFY(dialog);
        // Opening the dialog alone is enough to ask for the movements, once and only for the
        // tapped material.
        QTRY_COMPARE(m_server->requestsFor(kMovements).size(), 1);
        QCOMPARE(m_server->requestsFor(kMovements).first().query, "id_material=9");
        auto* list = named("movimientosLista");
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        // The notice for an empty history must stay hidden once there are rows.
        QVERIFY(!named("movimientosVacios")->isVisible());

        m_app->retype(named("cantidadIngreso"), "3");
        m_app->click(named("confirmarEgreso"));
        QTRY_COMPARE(m_server->requestsFor(kExit).size(), 1);
        const QVariantMap body = Json::decode(m_server->requestsFor(kExit).first().body).toMap();
        QCOMPARE(body.value("id_material").toLongLong(), 9);
        QCOMPARE(body.value("cantidad").toLongLong(), 3);
        // The dialog closes only after the server's answer, so this has to be waited for.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // Two list requests: the one made on opening the screen and the reload after the exit.
        QTRY_COMPARE(m_server->requestsFor(kList).size(), 2);
        // Entry and exit share the same count field, so a wrongly wired button would show up as a
        // request on the entry path.
        QVERIFY(m_server->requestsFor(kEntry).isEmpty());
    }

    // More than are at hand: the server's reason shows, the dialog stays
    // open with the count typed, and nothing reloads.
    void aRefusedExitSaysWhyAndKeepsTheDialog() {
        // The server decides whether enough units are left: a count of 20 against 12 at hand is
        // still sent, and the 409 carries the reason.
        m_server->answer(kExit, FakeAnswer::json(409, R"({"ok":false,
            "error":"No hay suficientes unidades de Balones: hay 12 disponibles."})"));
        QObject* dialog = openMaterialDialog();
        QVERIFY(dialog);
        // The state is taken from the page that is on show, and the spy is attached before the
        // click, so the message cannot slip by.
        auto* state = m_app->currentPage()->findChild<InfrastructureScreenState*>();
        QSignalSpy snacks(state, &InfrastructureScreenState::snackBar);
        m_app->retype(named("cantidadIngreso"), "20");
        m_app->click(named("confirmarEgreso"));
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(),
                 "No hay suficientes unidades de Balones: hay 12 disponibles.");
        QVERIFY(dialog->property("opened").toBool());
        QCOMPARE(named("cantidadIngreso")->property("text").toString(), "20");
        // Still one, the load made on opening: a refusal changed no stock, so there is nothing to
        // fetch again.
        QCOMPARE(m_server->requestsFor(kList).size(), 1);
    }

    // Words, decimals, zero and signs are refused with a message, for an
    // entry, an exit and a new material's count alike; nothing is sent.
    void countsThatAreNoWholeNumberAreRefused_data() {
        // Every text is tried for an entry and for an exit. The empty one matters there as well,
        // since the user can press a button without typing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        for (const char* typed : {"veinte", "12.5", "0", "-3", "", "3 4"}) {
            QTest::addRow("entry %s", typed) << typed << "ingreso";
            QTest::addRow("exit %s", typed) << typed << "egreso";
        }
        // Two texts are left out for a new material on purpose: "0" is a valid start, and an empty
        // count gets the message about the main fields instead. "1e3" is there because a parser
        // for decimals would read it as 1000.
        for (const char* typed : {"veinte", "12.5", "-3", "1e3"})
            QTest::addRow("new material %s", typed) << typed << "material";
    }
    void countsThatAreNoWholeNumberAreRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        InfrastructureScreenState state;
        state.setUser(manager());
        // Without the loaded list, index 0 would name nothing and a refusal could have another
        // cause than the count.
        awaitTask(state._loadData());
        QSignalSpy snacks(&state, &InfrastructureScreenState::snackBar);
        // Counted after the load, so its own request does not spoil the comparison at the end.
        const auto before = m_server->requests().size();
        if (action == "ingreso")
            state.confirmarIngreso(0, typed);
        else if (action == "egreso")
            state.confirmarEgreso(0, typed);
        else
            state.guardarRegistro("Material", "Conos", typed, "10B981", "", {},
                                  "inventory_2_rounded");
        QCOMPARE(snacks.size(), 1);
        // The wording differs in gender between the messages, so either form is accepted; the full
        // text is printed if neither is found.
        QVERIFY2(snacks.first().first().toString().contains("entera") ||
                     snacks.first().first().toString().contains("entero"),
                 qPrintable(snacks.first().first().toString()));
        QTest::qWait(20);
        QCOMPARE(m_server->requests().size(), before);
    }

    // Whole numbers are sent as numbers; a new material may start with none.
    void wholeCountsAreSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("sent");
        // The blanks around the 7 are trimmed, whereas a blank inside, as in "3 4" above, makes
        // the text invalid.
        QTest::newRow("entry") << " 7 "
                               << "ingreso" << kEntry << qint64(7);
        // Exactly what is at hand: taking out all 12 units is allowed.
        QTest::newRow("exit") << "12"
                              << "egreso" << kExit << qint64(12);
        // Zero is refused for a movement but accepted here, as a material can be registered before
        // any unit arrives.
        QTest::newRow("material of none") << "0"
                                          << "material" << kMaterial << qint64(0);
    }
    void wholeCountsAreSent() {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(qint64, sent);
        m_server->answer(path,
                         FakeAnswer::json(200, R"({"ok":true,"material":{"id_material":9}})"));
        InfrastructureScreenState state;
        state.setUser(manager());
        awaitTask(state._loadData());
        if (action == "ingreso")
            state.confirmarIngreso(0, typed);
        else if (action == "egreso")
            state.confirmarEgreso(0, typed);
        else
            state.guardarRegistro("Material", "Conos", typed, "10B981", "", {},
                                  "inventory_2_rounded");
        // Counted per path, since the list has been loaded before and a reload may follow.
        QTRY_COMPARE(m_server->requestsFor(path).size(), 1);
        const QVariantMap body = Json::decode(m_server->requestsFor(path).first().body).toMap();
        // A new material's count travels as its total stock, a movement's count as "cantidad".
        QCOMPARE(body.value(action == "material" ? "stock_total" : "cantidad").toLongLong(), sent);
    }
};

QTEST_MAIN(InfrastructureMovementsTest)
#include "tst_infrastructure_movements.moc"
