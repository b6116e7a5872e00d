/*
 * Tests the categories grid twice: first CategoriesScreenState alone, then the real QML screen in
 * a window on the page stack. Both parts talk to a fake server that returns three categories
 * unless a test sets another answer for the same path. The state tests follow a load from open()
 * to the loadFinished signal and read the result from cards(); navigation is checked through the
 * arguments of the openScreen signal. The window tests click and measure the visible items and
 * count list requests to tell whether a reload happened. The main function at the end runs both
 * classes.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/categories/categories_screen.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "visual_tree.h"

#include <QColor>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked QML plugin so that it becomes part of this program; the window
// tests need its QML types.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// Used both to set the answers and to count the requests, so the two cannot drift apart.
const QString kListPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");

// Three categories: years as text and as a number, competitions with one
// logo short, and a row with neither year nor competitions.
const QByteArray kThreeCategories =
    R"({"ok":true,"categorias":[)"
    R"({"codCat":"12","nomCat":"Sub 15","anoCat":"2010","colorCat":"2563EB",)"
    R"("nombresCom":"Liga Norte||Copa Sur","fotosCom":"norte.png"},)"
    R"({"codCat":13,"nomCat":"Juvenil A","anoCat":2008,"nombresCom":"Copa Sur","fotosCom":null},)"
    R"({"codCat":14,"nomCat":"Infantil"})"
    R"(]})";

// The user code 30 is relied on by the navigation tests below; team 0 means a user without a team.
UserModel userOfTeam(qint64 codEqu) {
    return UserModel::fromJson({{"codUsu", 30}, {"codRol", 1}, {"codEqu", codEqu}});
}

// Keeps the order of the cards, so comparing the result checks the order as well as the names.
QStringList namesOf(const QVariantList& cards) {
    QStringList names;
    for (const QVariant& card : cards)
        names.append(card.toMap().value("nombre").toString());
    return names;
}

QVariantMap rowOf(const QByteArray& json) {
    return Json::decode(json).toMap();
}

} // namespace

// The categories grid: when it loads, what it shows for every answer, the
// search, and what its cards open.
class CategoriesScreenTest : public ClientTest {
    Q_OBJECT

    int listRequests() const {
        // The cast is needed because count_if returns a wider signed type, while QCOMPARE wants
        // the same type on both sides and the tests compare with int.
        return static_cast<int>(std::count_if(
            m_server->requests().begin(), m_server->requests().end(),
            [](const ReceivedRequest& request) { return request.path == kListPath; }));
    }

    // A screen of team 4 that has finished its first load.
    std::unique_ptr<CategoriesScreenState> loadedScreen() {
        auto screen = std::make_unique<CategoriesScreenState>();
        screen->setUser(userOfTeam(4));
        // The spy is made before open(), so the end of the load cannot be missed.
        QSignalSpy finished(screen.get(), &CategoriesScreenState::loadFinished);
        screen->open();
        // QVERIFY returns without a value when it fails, which would not compile in a function
        // that returns a pointer; the lambda gives it a void body. A timeout is thus recorded as a
        // failure, but the screen is still returned and the calling test goes on.
        [&] { QVERIFY(finished.wait()); }();
        return screen;
    }

private slots:
    // Gives every test the three categories; a test that needs something else sets its own answer
    // for the path before it loads.
    void init() {
        ClientTest::init();
        m_server->answer(kListPath, FakeAnswer::json(200, kThreeCategories));
    }

    void aUserWithoutTeamSendsNothing() {
        CategoriesScreenState screen;
        screen.setUser(userOfTeam(0));
        screen.open();
        QVERIFY(!screen.loading());
        // Calls the load directly too, so the check for a missing team is also proved for a caller
        // that does not come through open().
        awaitTask(screen._loadCategorias());
        QVERIFY(!screen.loading());
        // Had it asked, its request would have arrived before this one.
        auto other = loadedScreen();
        // Exactly one request, and the team 4 in its body shows that it came from the second
        // screen and not from the one without a team.
        QCOMPARE(listRequests(), 1);
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap().value("codEqu").toLongLong(),
                 4);
        QCOMPARE(screen.codEqu(), 0);
        QVERIFY(screen.cards().isEmpty());
    }

    void loadingShowsTheRowsInTheServersOrder() {
        CategoriesScreenState screen;
        screen.setUser(userOfTeam(4));
        QSignalSpy loading(&screen, &CategoriesScreenState::loadingChanged);
        QSignalSpy finished(&screen, &CategoriesScreenState::loadFinished);
        screen.open();
        // The spinner must be on as soon as open() returns, before the event loop has run.
        QVERIFY(screen.loading());
        QVERIFY(finished.wait());
        QVERIFY(!screen.loading());
        // One change to true and one back to false; a third would mean that the spinner flickered.
        QCOMPARE(loading.size(), 2);
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        // Decoding and encoding again removes differences in spacing but keeps the types, so a
        // team sent as the text "4" would fail.
        QCOMPARE(Json::encode(Json::decode(request.body)), R"({"codEqu":4})");
        QCOMPARE(namesOf(screen.cards()), QStringList({"Sub 15", "Juvenil A", "Infantil"}));
    }

    // The list service never fails: every bad answer is an empty grid, and
    // the load still ends (spinner off, fade played).
    void badAnswersGiveAnEmptyGrid_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::newRow("categorias not a list")
            << 200 << QByteArray(R"({"ok":true,"categorias":"x"})") << false;
        // The row in this list is well formed, but without the object around it nothing is shown.
        QTest::newRow("bare list")
            << 200 << QByteArray(R"([{"codCat":1,"nomCat":"Sub 9"}])") << false;
        QTest::newRow("refused") << 200 << QByteArray(R"({"ok":false,"error":"No"})") << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"boom"})") << false;
        // One bad element spoils the whole list: the valid category "A" is not shown either.
        QTest::newRow("an element not a map")
            << 200 << QByteArray(R"({"ok":true,"categorias":[{"nomCat":"A"},3]})") << false;
        QTest::newRow("connection dropped") << 200 << QByteArray() << true;
    }
    void badAnswersGiveAnEmptyGrid() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        FakeAnswer answer = FakeAnswer::json(status, body);
        answer.drop = drop;
        m_server->answer(kListPath, answer);
        CategoriesScreenState screen;
        QSignalSpy snack(&screen, &CategoriesScreenState::snackBar);
        screen.setUser(userOfTeam(4));
        QSignalSpy finished(&screen, &CategoriesScreenState::loadFinished);
        screen.open();
        QVERIFY(finished.wait());
        QVERIFY(!screen.loading());
        QVERIFY(screen.cards().isEmpty());
        // The failure is silent as well: the screen raises no message for any of these answers.
        QVERIFY(snack.isEmpty());
    }

    // The rows run against the three categories above. The text is looked for in the name, the
    // year and the competitions, so "copa" finds both categories that play the "Copa Sur".
    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed") << "" << QStringList{"Sub 15", "Juvenil A", "Infantil"};
        QTest::newRow("only spaces") << "   " << QStringList{"Sub 15", "Juvenil A", "Infantil"};
        QTest::newRow("year as text") << "2010" << QStringList{"Sub 15"};
        QTest::newRow("year as number") << "2008" << QStringList{"Juvenil A"};
        QTest::newRow("part of a competition") << "copa" << QStringList{"Sub 15", "Juvenil A"};
        // Trimmed and lowered this becomes "liga nor", a part of "Liga Norte"; the space inside
        // the text is kept.
        QTest::newRow("case and spaces") << "  LIGA nor " << QStringList{"Sub 15"};
        QTest::newRow("part of a name") << "fant" << QStringList{"Infantil"};
        // The text is matched as a whole and not word by word; otherwise "Sub" alone would find
        // "Sub 15".
        QTest::newRow("no match") << "Sub 17" << QStringList{};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        auto screen = loadedScreen();
        screen->setSearchText(typed);
        QCOMPARE(screen->query(), typed.trimmed().toLower());
        QCOMPARE(namesOf(screen->cards()), shown);
        // The search narrows only the cards; the loaded categories stay complete, so clearing the
        // text can bring them back without a request.
        QCOMPARE(screen->categorias().size(), 3);
    }

    void card_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("competitions");
        QTest::addColumn<QStringList>("logoFiles");
        // Names and logos are paired by position: "Liga||Copa" gives two names, "liga.png" belongs
        // to the first and the second is left without a logo. The spaces around the colour are
        // ignored.
        QTest::newRow("two competitions, one logo")
            << QByteArray(R"({"nomCat":"Sub 15","anoCat":2010,"colorCat":" 2563EB ",)"
                          R"("nombresCom":"Liga||Copa","fotosCom":"liga.png"})")
            << "Sub 15"
            << "2010" << QColor(0x25, 0x63, 0xEB) << "workspace_premium"
            << QStringList{"Liga", "Copa"} << QStringList{"liga.png", ""};
        QTest::newRow("nothing but a name")
            << QByteArray(R"({"nomCat":"Juvenil B","colorCat":""})") << "Juvenil B"
            << "" << QColor(0x10, 0xB9, 0x81) << "sports_soccer" << QStringList{} << QStringList{};
        // A colour with a number sign is not parsed but replaced by the same default green as in
        // the row above. A null name is shown as "-" and gets the "groups" icon.
        QTest::newRow("no name, colour with a number sign")
            << QByteArray("{\"nomCat\":null,\"anoCat\":null,\"colorCat\":\"#E11D48\"}") << "-"
            << "" << QColor(0x10, 0xB9, 0x81) << "groups" << QStringList{} << QStringList{};
        // With eight digits the first two are the alpha: "80E11D48" is alpha 80 and colour E1 1D
        // 48, while QColor takes the alpha last. The name holds both "Juvenil" and "Sub", and
        // "Sub" decides the icon.
        QTest::newRow("sub before juvenil, eight digits")
            << QByteArray(R"({"nomCat":"Juvenil Sub 19","colorCat":"80E11D48"})")
            << "Juvenil Sub 19"
            << "" << QColor(0xE1, 0x1D, 0x48, 0x80) << "workspace_premium" << QStringList{}
            << QStringList{};
        // The icon is chosen without regard to case, since the name is all capitals here.
        QTest::newRow("infantil") << QByteArray(
                                         R"({"nomCat":"INFANTIL","nombresCom":"","fotosCom":""})")
                                  << "INFANTIL"
                                  << "" << QColor(0x10, 0xB9, 0x81) << "child_care" << QStringList{}
                                  << QStringList{};
    }
    void card() {
        QFETCH(QByteArray, row);
        QFETCH(QString, nombre);
        QFETCH(QString, anio);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        QFETCH(QStringList, competitions);
        QFETCH(QStringList, logoFiles);
        // Replaces the answer set by init, so it has to come before loadedScreen() sends its
        // request.
        m_server->answer(kListPath,
                         FakeAnswer::json(200, R"({"ok":true,"categorias":[)" + row + "]}"));
        auto screen = loadedScreen();
        QCOMPARE(screen->cards().size(), 1);
        const QVariantMap card = screen->cards().first().toMap();
        QCOMPARE(card.value("nombre").toString(), nombre);
        QCOMPARE(card.value("anio").toString(), anio);
        QCOMPARE(card.value("color").value<QColor>(), color);
        QCOMPARE(card.value("icon").toString(), icon);
        // The card carries the server's row unchanged, with its original types, because the row is
        // what the opening methods take.
        QCOMPARE(card.value("row").toMap(), rowOf(row));
        const QVariantList shown = card.value("competiciones").toList();
        // Must come before the loop, which uses the same index for the expected lists; reading
        // past their end would abort the program.
        QCOMPARE(shown.size(), competitions.size());
        // The logo address is built from the host the app talks to, here the fake server, plus the
        // file name from the row.
        const QString logoFolder =
            "https://" + m_server->host() + "/fulvane_api/uploads/competiciones/";
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i).toMap().value("name").toString(), competitions.at(i));
            QCOMPARE(shown.at(i).toMap().value("logoUrl").toString(),
                     logoFiles.at(i).isEmpty() ? QString() : logoFolder + logoFiles.at(i));
        }
    }

    void openingThePlayers_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<qint64>("codCat");
        QTest::addColumn<QString>("title");
        QTest::newRow("with a year")
            << QByteArray(R"({"codCat":"12","nomCat":"Sub 15","anoCat":2010})") << qint64(12)
            << "Sub 15 (2010)";
        // The title is the name, a space and then the year in brackets if there is one, so without
        // a year the space stays at the end.
        QTest::newRow("without a year ends in a space")
            << QByteArray(R"({"codCat":5,"nomCat":"Sub 9"})") << qint64(5) << "Sub 9 ";
        QTest::newRow("without a code or a name")
            << QByteArray(R"({"nomCat":null,"anoCat":"2011"})") << qint64(0) << "Categoría (2011)";
        // The code must be a number as a whole: "12a" gives 0, not 12.
        QTest::newRow("unparsable code")
            << QByteArray(R"({"codCat":"12a","nomCat":"A"})") << qint64(0) << "A ";
    }
    void openingThePlayers() {
        QFETCH(QByteArray, row);
        QFETCH(qint64, codCat);
        QFETCH(QString, title);
        CategoriesScreenState screen;
        screen.setUser(userOfTeam(4));
        QSignalSpy open(&screen, &CategoriesScreenState::openScreen);
        // The row is handed over directly, so the screen needs no load and no answer from the
        // server for this test.
        screen._openJugadores(rowOf(row));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().at(0).toString(), "PlayersByCategoryScreen");
        const QVariantMap arguments = open.first().at(1).toMap();
        QCOMPARE(arguments.value("viewerCode").toLongLong(), 30);
        QCOMPARE(arguments.value("codCat").toLongLong(), codCat);
        QCOMPARE(arguments.value("title").toString(), title);
        QCOMPARE(arguments.value("flag").toBool(), false);
        QCOMPARE(arguments.value("user").value<UserModel>().codUsu(), 30);
        QCOMPARE(open.first().at(2).toInt(), 220);
    }

    void openingTheAddPlayerForm() {
        CategoriesScreenState screen;
        screen.setUser(userOfTeam(4));
        QSignalSpy open(&screen, &CategoriesScreenState::openScreen);
        screen._navigateToAddPlayer(rowOf(R"({"codCat":"7","anoCat":2012})"));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().at(0).toString(), "AgregarJugadorScreen");
        // Comparing the whole map also catches an argument too many. The missing name becomes
        // "Categoría" without the year 2012, unlike the title of the players screen, and the team
        // comes from the user, as the row has none.
        QCOMPARE(
            open.first().at(1).toMap(),
            QVariantMap({{"codCat", qint64(7)}, {"nomCat", "Categoría"}, {"codEqu", qint64(4)}}));
        QCOMPARE(open.first().at(2).toInt(), 250);
    }

    // Only the add-player form closing with exactly true reloads.
    void reloadAfterAddingAPlayer_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("saved") << "AgregarJugadorScreen" << QVariant(true) << true;
        QTest::newRow("closed without saving")
            << "AgregarJugadorScreen" << QVariant(false) << false;
        QTest::newRow("no result") << "AgregarJugadorScreen" << QVariant() << false;
        // QVariant("true").toBool() is true, so a check by toBool() alone would wrongly reload
        // here; the type has to be bool as well.
        QTest::newRow("a text true") << "AgregarJugadorScreen" << QVariant("true") << false;
        QTest::newRow("the players screen") << "PlayersByCategoryScreen" << QVariant(true) << false;
    }
    void reloadAfterAddingAPlayer() {
        QFETCH(QString, screen);
        QFETCH(QVariant, result);
        QFETCH(bool, reloads);
        auto categories = loadedScreen();
        // Made after the first load has ended, so the wait below can only be satisfied by the
        // reload.
        QSignalSpy finished(categories.get(), &CategoriesScreenState::loadFinished);
        categories->screenReturned(screen, result);
        // A load turns the spinner on at once.
        QCOMPARE(categories->loading(), reloads);
        if (reloads) {
            // The old cards go as soon as the reload starts, and they come back only with the new
            // answer.
            QVERIFY(categories->cards().isEmpty());
            QVERIFY(finished.wait());
            // The first load and the reload make two.
            QCOMPARE(listRequests(), 2);
            QCOMPARE(categories->cards().size(), 3);
        }
    }

    // The answer of a screen closed meanwhile changes nothing and crashes
    // nothing.
    void closingWhileLoading() {
        // The delay keeps the answer on its way while the screen is destroyed.
        m_server->answer(kListPath, FakeAnswer{.status = 200,
                                               .body = kThreeCategories,
                                               .delay = std::chrono::milliseconds(200)});
        auto screen = std::make_unique<CategoriesScreenState>();
        screen->setUser(userOfTeam(4));
        screen->open();
        QVERIFY(screen->loading());
        screen.reset();
        // Makes sure that the request really reached the server, so that there is an answer to
        // come for the destroyed screen.
        QTRY_COMPARE(listRequests(), 1);
        // This load has the same delay and starts later, so the event loop is still running when
        // the first answer falls due.
        auto other = loadedScreen();
        QCOMPARE(other->cards().size(), 3);
    }
};

// The screen in a window on the app's page stack: the add-player button
// opens its form with a fade, and the grid reloads only when the form
// closes with the result true.
class CategoriesWindowTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // Opens the categories screen of team 4 and waits for its three cards.
    void openTeamCategories(QQuickItem*& page) {
        // The page is handed back through the parameter because the QVERIFY macros need a void
        // function. When one fails, only this helper returns, so each caller has to ask
        // currentTestFailed() before it uses the page.
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("user",
                               m_app->engine().toScriptValue(QVariant::fromValue(userOfTeam(4))));
        page = qobject_cast<QQuickItem*>(
            m_app->call("openScreen", {"CategoriesScreen", properties}).toQObject());
        QVERIFY(page);
        auto* state = page->findChild<CategoriesScreenState*>("categoriesState");
        QVERIFY(state);
        QTRY_COMPARE(state->cards().size(), 3);
        // Waits for the page transition to end, so that callers find the page at rest.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
    }

    int listRequests() const {
        return static_cast<int>(std::count_if(
            m_server->requests().begin(), m_server->requests().end(),
            [](const ReceivedRequest& request) { return request.path == kListPath; }));
    }

private slots:
    void initTestCase() {
        // The inherited slot is hidden by this one and must be called by hand. The toolkit is
        // prepared once here, before init makes the first window.
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        m_server->answer(kListPath, FakeAnswer::json(200, kThreeCategories));
        m_app = std::make_unique<StackWindow>();
        // An error while loading the QML is reported here with its text, before the window is
        // used.
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    // Runs after every row, also after a failed one, so each test starts with a new window and an
    // empty stack.
    void cleanup() { m_app.reset(); }

    void addPlayerRoundTrip_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("loads");
        // The counts include the first load: saving adds a second one, going back leaves it at
        // one.
        QTest::newRow("saved") << true << 2;
        QTest::newRow("closed with the back arrow") << false << 1;
    }
    void addPlayerRoundTrip() {
        QFETCH(bool, saved);
        QFETCH(int, loads);
        QQuickItem* page = nullptr;
        openTeamCategories(page);
        if (QTest::currentTestFailed())
            return;
        auto* state = page->findChild<CategoriesScreenState*>("categoriesState");
        auto* grid = page->findChild<QQuickItem*>("categoryGrid");
        QVERIFY(grid && grid->isVisible());

        auto* addButton = itemNamed(page, "addPlayerButton");
        QVERIFY(addButton);
        // Raises the button's signal without a pointer, so this test does not depend on the
        // layout; the tests below check sizes and real clicks.
        QVERIFY(QMetaObject::invokeMethod(addButton, "clicked"));
        QTRY_COMPARE(m_app->currentPage()->objectName(), "AgregarJugadorScreen");
        // The form is closed only after its opening transition has ended.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        if (saved)
            m_app->call("closeWithResult", {true});
        else
            m_app->call("pop");
        // The same object must be on top again: the page was kept under the form and not made
        // anew.
        QTRY_COMPARE(m_app->currentPage(), page);
        QTRY_COMPARE(listRequests(), loads);
        // The request is counted when it arrives at the server, before its answer is back in the
        // app, so the end of the load has to be awaited before the cards are counted.
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->cards().size(), 3);
    }

    // Phones give the grid two narrow columns: every action of every card
    // must lie inside its card, wide enough to tap, and clear of the others.
    void cardActionsFitTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("small phone") << 320;
        QTest::newRow("phone") << 360;
        QTest::newRow("large phone") << 412;
        QTest::newRow("tablet") << 800;
    }
    void cardActionsFitTheWindow() {
        QFETCH(int, width);
        // Both sizes are set before the page is opened, so the grid is laid out at this width from
        // the start; the check of the page's width below confirms that it took effect.
        m_app->window().resize(width, 800);
        m_app->stack().setSize(QSizeF(width, 800));
        QQuickItem* page = nullptr;
        openTeamCategories(page);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page->width(), width);
        const QStringList actions{"addPlayerButton", "attendanceButton", "attendanceHistoryButton",
                                  "seasonMinutesButton"};
        const QList<QQuickItem*> cards = itemsNamed(page, "categoryCard");
        QCOMPARE(cards.size(), 3);
        for (QQuickItem* card : cards) {
            // The card in its own coordinates. The buttons are mapped into the same coordinates,
            // so they can be compared whatever items lie between them and the card.
            const QRectF inside(0, 0, card->width(), card->height());
            QList<QRectF> taken;
            for (const QString& name : actions) {
                QQuickItem* button = itemNamed(card, name);
                QVERIFY2(button && button->isVisible(), qPrintable(name));
                const QRectF rect =
                    button->mapRectToItem(card, QRectF(0, 0, button->width(), button->height()));
                QVERIFY2(inside.contains(rect), qPrintable(name));
                QVERIFY2(rect.width() >= 28 && rect.height() >= 28, qPrintable(name));
                // Each button is compared with those before it, so the four buttons give 0 + 1 + 2
                // + 3 = 6 pairs per card. Rectangles that only share an edge do not intersect, so
                // buttons may touch.
                for (const QRectF& other : taken)
                    QVERIFY2(!rect.intersects(other), qPrintable(name));
                taken.append(rect);
            }
        }
    }

    void tappingACardOpensItsPlayers() {
        QQuickItem* page = nullptr;
        openTeamCategories(page);
        if (QTest::currentTestFailed())
            return;
        auto* openArea = itemNamed(page, "openArea");
        QVERIFY(openArea);
        // The point is in the middle of the area and 150 down from its top, turned into window
        // coordinates for the click. It is a real mouse click, so an item lying over that point
        // would take it instead.
        const QPointF point = openArea->mapToScene(QPointF(openArea->width() / 2, 150));
        QTest::mouseClick(&m_app->window(), Qt::LeftButton, {}, point.toPoint());
        QTRY_COMPARE(m_app->currentPage()->objectName(), "PlayersByCategoryScreen");
    }
};

// Written by hand because QTEST_MAIN runs a single class. A GUI application is needed for the
// windows of the second one, and it must exist before either test object does.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    int status = 0;
    {
        CategoriesScreenTest test;
        // The results are joined with "or", so a failure in the first class still lets the second
        // run and is kept in the exit code. The blocks destroy one test object before the next is
        // made.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        CategoriesWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_categories_screen.moc"
