/*
 * Drives the dashboards, and the screens reached from them, as QML pages in an exposed window
 * against the fake server. init() registers an empty feed and builds the window, and cleanup()
 * destroys it, so tests share no pages. A test pushes a view with its properties, waits for a
 * request or for the stack's transition to end, then triggers a tile, a key or a mouse gesture. It
 * checks the page on top, the state objects found inside it by object name, and the requests that
 * the server recorded, which are counted by path because a dashboard sends others besides the
 * feed's.
 */
#include "client_test.h"
#include "models/user_model.h"
#include "platform/fakes/fake_media_picker.h"
#include "platform/fakes/install_fakes.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "visual_tree.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is registered only if its plugin class is referenced. Without
// this line the linker can drop the plugin, and the QML imports would fail at run time.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kFeedPath = QStringLiteral("/fulvane_api/obtener_anuncios_activos.php");

// Team 4 is read back by the export test as "codEqui", so a change here must be made there too.
UserModel demoUser(qint64 codRol) {
    return UserModel::fromJson({{"codUsu", 30}, {"codRol", codRol}, {"codEqu", 4}});
}

} // namespace

// The two dashboards in a window, on the app's page stack: what their tiles
// open, the feed reload after the announcement form, and the manager's exit
// confirmation. A plain engine: Qt.quit() only reports, it ends nothing.
class DashboardViewsTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    int feedRequests() const {
        // The cast gives the int that the QTRY_COMPARE calls compare with; count_if returns a
        // wider signed type.
        return static_cast<int>(std::count_if(
            m_server->requests().begin(), m_server->requests().end(),
            [](const ReceivedRequest& request) { return request.path == kFeedPath; }));
    }

    // Other requests of the dashboard may land after the feed's.
    ReceivedRequest lastFeedRequest() const {
        const auto& all = m_server->requests();
        // Searches from the newest request backwards. With no feed request yet the result is an
        // empty ReceivedRequest, so a comparison of its query fails normally instead of reading
        // past the end.
        const auto found = std::find_if(
            all.rbegin(), all.rend(), [](const ReceivedRequest& r) { return r.path == kFeedPath; });
        return found == all.rend() ? ReceivedRequest{} : *found;
    }

    // Pushes the view with the properties it needs at creation and returns the page, or null when
    // push gives back no item. The stack keeps the page, so the pointer must not be used after
    // that page is popped.
    QQuickItem* openDashboard(const QString& view, qint64 codRol) {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty(
            "user", m_app->engine().toScriptValue(QVariant::fromValue(demoUser(codRol))));
        properties.setProperty("displayName", "Dana");
        properties.setProperty("photoUrl", "");
        const QJSValue page =
            m_app->call("push", {QmlModuleFiles::view(view).toString(), properties});
        return qobject_cast<QQuickItem*>(page.toQObject());
    }

    // Looks the state object up by its object name anywhere below the view. It needs a valid view,
    // and the result is null if the name is not found.
    QObject* dashboardState(QQuickItem* view) const {
        return view->findChild<QObject*>(QStringLiteral("dashboardState"));
    }

    // The manager's categories (one, code 5) and, from its card, the
    // attendance history; false when a step did not show.
    bool openHistoryFromCategoryCard() {
        // Registered before the dashboard opens, so the categories screen finds its one category
        // whenever it loads.
        m_server->answer(
            "/fulvane_api/categoria_listar_por_equipo.php",
            FakeAnswer::json(200,
                             R"({"categorias":[{"codCat":5,"nomCat":"Sub 8","anoCat":"2018"}]})"));
        QQuickItem* view = openDashboard("GerenteView", 1);
        QQuickItem* card = nullptr;
        // The steps are joined with && so that the chain stops at the first failure: a null view
        // is not searched for tiles, and the card is used only after the wait has found it.
        return view && QTest::qWaitFor([&] { return feedRequests() == 1; }) &&
               QMetaObject::invokeMethod(tileTitled(view, "Estructura Base"), "tapped") &&
               QTest::qWaitFor([&] {
                   // Polled until three things hold together: the categories page is on top, a
                   // card with the signal exists, and the transition is over. The card is looked
                   // up again at each poll, so no pointer from an earlier state of the page is
                   // kept.
                   return shownPage() == "CategoriesScreen" &&
                          (card = itemWithSignal(m_app->currentPage(), "historyTapped()")) &&
                          !m_app->stack().property("busy").toBool();
               }) &&
               QMetaObject::invokeMethod(card, "historyTapped");
    }

private slots:
    // Qt Test calls this slot in place of the base class's slot of the same name, so the base
    // version has to be called by hand. The same goes for init() below.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }

    void init() {
        ClientTest::init();
        // The default feed is empty. Tests that want a banner register another answer, either
        // before opening the dashboard or, for a reload, after its first request.
        m_server->answer(kFeedPath, FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_app = std::make_unique<StackWindow>();
        // Stops here with the QML error text if the window's document did not load; the steps
        // after it need a working window.
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        // Mouse events, key events and grabs need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    // Runs after failed tests too, so the pages of one test are gone before the next one builds
    // its window.
    void cleanup() { m_app.reset(); }

    // The page on top: its screen name, and "VistaTemporal" + name while the
    // screen is still the placeholder.
    QString shownPage() const {
        // QML adds a generated suffix to the class name of a type defined in a file, hence the
        // test for a prefix instead of equality. A page must be on the stack. Qt Test does not run
        // this slot as a test, because it returns a value.
        QQuickItem* opened = m_app->currentPage();
        const QString className = QString::fromLatin1(opened->metaObject()->className());
        return className.startsWith("VistaTemporal") ? "VistaTemporal " + opened->objectName()
                                                     : opened->objectName();
    }

    static QQuickItem* itemWithSignal(QQuickItem* root, const char* signal) {
        return findItem(root, [signal](QQuickItem* item) {
            // The signature must include the parameter types, as in "activated(int)";
            // indexOfSignal returns -1 for a bare name.
            return item->metaObject()->indexOfSignal(signal) >= 0;
        });
    }

    // The administrator's tiles open the built screens with the arguments
    // they need (a missing required property would leave the stack as it
    // was), or the placeholder named after a screen still to come.
    void adminTileOpens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("page");
        // Screen and page are equal in these rows because the screens are built. If one fell back
        // to the placeholder, shownPage() would read "VistaTemporal RegisterScreen", for instance,
        // and the row would fail.
        for (const char* built :
             {"CrearAnuncioGlobalScreen", "RegisterTeamScreen", "TeamsListScreen",
              "RegisterCategoryScreen", "CategoriesScreen", "RegisterScreen"})
            QTest::newRow(built) << built << built;
    }
    void adminTileOpens() {
        QFETCH(QString, screen);
        QFETCH(QString, page);
        QQuickItem* view = openDashboard("AdminView", 7);
        QVERIFY(view);
        // Its feed request must not reach the server during the next test.
        QTRY_COMPARE(feedRequests(), 1);
        // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
        // argument has to be passed as one for the call to be found.
        QVERIFY(QMetaObject::invokeMethod(view, "open", Q_ARG(QVariant, screen)));
        // Depth 2 is the dashboard plus the opened page. A push that failed would leave it at 1.
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 2);
        QCOMPARE(shownPage(), page);
    }

    void managerTileOpens_data() {
        // The first column is the title shown on the tile, accents included; a reworded title has
        // to be changed here as well.
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::newRow("user form") << "Alta de Personal"
                                   << "RegisterScreen";
        QTest::newRow("roster album") << "Plantilla Activa"
                                      << "PlantillaActivaScreen";
        QTest::newRow("new category") << "Nueva Categoría"
                                      << "RegisterCategoryScreen";
        QTest::newRow("categories") << "Estructura Base"
                                    << "CategoriesScreen";
        QTest::newRow("coaching staff") << "Dirección Técnica"
                                        << "FormadoresScreen";
        QTest::newRow("competitions") << "Certámenes Activos"
                                      << "CompetitionsListScreen";
        QTest::newRow("new competition") << "Nuevo Certamen"
                                         << "RegisterCompetitionScreen";
    }
    void managerTileOpens() {
        QFETCH(QString, tile);
        QFETCH(QString, page);
        QQuickItem* view = openDashboard("GerenteView", 1);
        QVERIFY(view);
        // Waits for the feed as in adminTileOpens, so that no late request lands in the following
        // row's count.
        QTRY_COMPARE(feedRequests(), 1);
        QQuickItem* card = tileTitled(view, tile);
        QVERIFY2(card, qPrintable(tile));
        // Emits the card's signal directly. This checks what the tile is connected to, not whether
        // a click at its position reaches it.
        QVERIFY(QMetaObject::invokeMethod(card, "tapped"));
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 2);
        QCOMPARE(shownPage(), page);
    }

    // The profile's settings lead to "Eliminar Cuenta" with the account's
    // data as the view's required texts.
    void profileOpensDeletionRequest() {
        QJSValue properties = m_app->engine().newObject();
        // The codes are numbers here and must arrive as the texts "30" and "4455". Team code 0
        // stands for no team and has to come out as "Sin equipo".
        properties.setProperty("user", m_app->engine().toScriptValue(QVariant::fromValue(
                                           UserModel::fromJson({{"codUsu", 30},
                                                                {"docUsu", 4455},
                                                                {"codRol", 2},
                                                                {"codEqu", 0},
                                                                {"emaUsu", "ana@club.co"}}))));
        properties.setProperty("loadOnOpen", false);
        const QJSValue page =
            m_app->call("push", {QmlModuleFiles::view("ProfileScreen").toString(), properties});
        QVERIFY(page.toQObject());
        QVERIFY(QMetaObject::invokeMethod(page.toQObject(), "openDeletionRequest"));
        // Waits because the deletion page may not be on top as soon as the call returns; the state
        // is looked up in the new page, not in the profile.
        QTRY_COMPARE(shownPage(), "SolicitarEliminacionView");
        QObject* eliminacion = m_app->currentPage()->findChild<QObject*>("eliminacionState");
        QVERIFY(eliminacion);
        QCOMPARE(eliminacion->property("codUsu").toString(), "30");
        QCOMPARE(eliminacion->property("documento").toString(), "4455");
        QCOMPARE(eliminacion->property("equipo").toString(), "Sin equipo");
    }

    // "Cambiar Video" shows for the manager group only; tapped, it sends the
    // picked video and reads "Subiendo..." until the answer comes.
    void profileVideoButton_data() {
        QTest::addColumn<qint64>("codRol");
        QTest::addColumn<bool>("shown");
        QTest::newRow("manager") << qint64(1) << true;
        QTest::newRow("administrator") << qint64(7) << true;
        QTest::newRow("player") << qint64(2) << false;
        QTest::newRow("coach") << qint64(3) << false;
    }
    void profileVideoButton() {
        QFETCH(qint64, codRol);
        QFETCH(bool, shown);
        // The length 4 is given because the literal begins with zero bytes: built from the pointer
        // alone, the array would end at the first one and be empty. The whole file has 4 + 8 + 24
        // = 36 bytes.
        const QByteArray mp4 = QByteArray("\0\0\0\x18", 4) + "ftypisom" + QByteArray(24, 'v');
        PlatformFakes fakes = PlatformFakes::install();
        // Queued before the button is clicked, so the fake picker has a video ready to hand over.
        fakes.mediaPicker->videoPicks.append(PickedVideo{mp4, "club.mp4", mp4.size()});
        // The 300 ms delay keeps the upload open long enough for the checks below to see the flag
        // on and the button disabled. An immediate answer could be over before the first poll.
        m_server->answer("/fulvane_api/upload_video.php",
                         FakeAnswer{.status = 200,
                                    .body = R"({"ok":true,"vidEqu":"v_1.mp4"})",
                                    .headers = {{"Content-Type", "application/json"}},
                                    .delay = std::chrono::milliseconds(300)});
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty(
            "user", m_app->engine().toScriptValue(QVariant::fromValue(
                        UserModel::fromJson({{"codUsu", 30}, {"codRol", codRol}, {"codEqu", 4}}))));
        properties.setProperty("loadOnOpen", false);
        QVERIFY(m_app->call("push", {QmlModuleFiles::view("ProfileScreen").toString(), properties})
                    .toQObject());
        auto* button = m_app->currentPage()->findChild<QQuickItem*>("videoButton");
        QVERIFY(button);
        QCOMPARE(button->isVisible(), shown);
        // For a player or a coach the test ends here, and the queued video and the upload answer
        // stay unused.
        if (!shown)
            return;
        QObject* profile = m_app->currentPage()->findChild<QObject*>("profileState");
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QTRY_VERIFY(profile->property("videoUploading").toBool());
        QVERIFY(!button->isEnabled());
        QTRY_VERIFY(!profile->property("videoUploading").toBool());
        QVERIFY(button->isEnabled());
        // The file name from the answer's "vidEqu" has to end up in the profile's address, so the
        // new video is shown and not the former one.
        QVERIFY(profile->property("videoUrl").toString().endsWith("/equipos/v_1.mp4"));
    }

    // A list shows the form's choice: a fresh list of positions reads its
    // hint until one is chosen, though the box itself points at the first.
    void registerListShowsTheChoice() {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("user",
                               m_app->engine().toScriptValue(QVariant::fromValue(demoUser(1))));
        properties.setProperty("loadOnOpen", false);
        QVERIFY(m_app->call("push", {QmlModuleFiles::view("RegisterScreen").toString(), properties})
                    .toQObject());
        QObject* form = nullptr;
        // The inner parentheses hold an assignment: each poll searches again, and the pointer is
        // set once the form exists.
        QTRY_VERIFY((form = m_app->currentPage()->findChild<QObject*>("registerState")));
        QVERIFY(form);
        // Two positions, because the test later chooses the second. With one entry, a box that
        // showed its own first item could not be told from one that shows the form's choice.
        const QVariantMap fixture{
            {"roles", QVariantList{QVariantMap{{"codRol", 2}, {"nomRol", "Jugador"}}}},
            {"posiciones", QVariantList{QVariantMap{{"codPos", 1}, {"nomPos", "Portero"}},
                                        QVariantMap{{"codPos", 3}, {"nomPos", "Delantero"}}}}};
        QMetaObject::invokeMethod(form, "mostrarDatos", Q_ARG(QVariantMap, fixture));
        QMetaObject::invokeMethod(form, "seleccionarRol", Q_ARG(qint64, 2));
        // The same data is applied again after the role is chosen, so the hint is checked on a
        // renewed list and not just on the first one.
        QMetaObject::invokeMethod(form, "mostrarDatos", Q_ARG(QVariantMap, fixture));
        auto* choice = m_app->currentPage()->findChild<QQuickItem*>("positionChoice");
        QVERIFY(choice);
        // The named item wraps the actual box, which is found by the signal a combo box emits when
        // an entry is picked.
        QQuickItem* box = itemWithSignal(choice, "activated(int)");
        QVERIFY(box);
        QTRY_COMPARE(box->property("displayText").toString(), "Seleccione una posición");
        // "Delantero" is the second entry, so a box still following its own first index would read
        // "Portero".
        QMetaObject::invokeMethod(form, "seleccionarPosicion", Q_ARG(QString, "Delantero"));
        QCOMPARE(box->property("displayText").toString(), "Delantero");
    }

    // A category card opens its screens with the category's own code: the
    // players list and the add-player form send it to the server.
    void categoryCardOpensItsScreens_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("stateName");
        // The screens do not agree on the property's name: the attendance form calls it
        // codCategoria, the others codCat.
        QTest::addColumn<QString>("codeProperty");
        QTest::newRow("players") << "openTapped"
                                 << "PlayersByCategoryScreen"
                                 << "playersState"
                                 << "codCat";
        QTest::newRow("add player") << "addPlayerTapped"
                                    << "AgregarJugadorScreen"
                                    << "addPlayerState"
                                    << "codCat";
        QTest::newRow("take attendance") << "attendanceTapped"
                                         << "CrearAsistenciaScreen"
                                         << "formState"
                                         << "codCategoria";
        QTest::newRow("season minutes") << "minutesTapped"
                                        << "MinutosTemporadaScreen"
                                        << "minutesState"
                                        << "codCat";
    }
    void categoryCardOpensItsScreens() {
        QFETCH(QString, open);
        QFETCH(QString, page);
        QFETCH(QString, stateName);
        QFETCH(QString, codeProperty);
        m_server->answer(
            "/fulvane_api/categoria_listar_por_equipo.php",
            FakeAnswer::json(200,
                             R"({"categorias":[{"codCat":5,"nomCat":"Sub 8","anoCat":"2018"}]})"));
        QQuickItem* view = openDashboard("GerenteView", 1);
        QTRY_COMPARE(feedRequests(), 1);
        QVERIFY(QMetaObject::invokeMethod(tileTitled(view, "Estructura Base"), "tapped"));
        QTRY_COMPARE(shownPage(), "CategoriesScreen");
        QObject* categories = m_app->currentPage()->findChild<QObject*>("categoriesState");
        QVERIFY(categories);
        QQuickItem* card = nullptr;
        // The card appears only after the categories answer has been read, so it is polled for and
        // not expected at once.
        QTRY_VERIFY((card = itemWithSignal(m_app->currentPage(), "addPlayerTapped()")));
        // Waits for the transition to the categories page to finish, so the next push does not
        // start in the middle of it.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());

        QVERIFY(QMetaObject::invokeMethod(card, open.toLatin1()));
        // Three pages: dashboard, categories and the screen opened from the card.
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 3);
        QCOMPARE(shownPage(), page);
        QObject* state = m_app->currentPage()->findChild<QObject*>(stateName);
        QVERIFY(state);
        // The category's code 5 differs from the user's codes 30, 1 and 4, so passing the wrong
        // one would show.
        QCOMPARE(state->property(codeProperty.toLatin1()).toLongLong(), 5);
    }

    // The history opened from a category card reads that category only.
    void categoryCardOpensTheAttendanceHistory() {
        // Has to be registered before the history opens, which happens inside the helper called
        // next.
        m_server->answer("/fulvane_api/get_historial_asistencia.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        QVERIFY(openHistoryFromCategoryCard());
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 3);
        QCOMPARE(shownPage(), "HistorialAsistenciaScreen");
        QObject* state = m_app->currentPage()->findChild<QObject*>("formState");
        QVERIFY(state);
        // Polled, since the chosen category may be set after the page is already on top.
        QTRY_COMPARE(state->property("categoriaElegida").toLongLong(), 5);
    }

    // Pulling the history down past its top and letting go reads it again;
    // a plain flick through the list does not.
    void pullingTheHistoryDownReloadsIt() {
        const QString history = QStringLiteral("/fulvane_api/get_historial_asistencia.php");
        m_server->answer(history, FakeAnswer::json(200, R"({"ok":true,"data":[
            {"fecha":"2026-12-01","total":10,"asistieron":8,"faltaron":1,"excusados":1},
            {"fecha":"2026-11-24","total":10,"asistieron":10,"faltaron":0,"excusados":0}]})"));
        QVERIFY(openHistoryFromCategoryCard());
        QTRY_COMPARE(shownPage(), "HistorialAsistenciaScreen");
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        QQuickItem* list = nullptr;
        // The assignment is in its own parentheses so that it is done before &&; without them the
        // pointer would receive the result of the whole condition, which does not compile.
        QTRY_VERIFY((list = itemNamed(m_app->currentPage(), "historyList")) && list->isVisible());
        // Opening the screen reads the history once. This is the count that both drags are
        // measured against.
        QTRY_COMPARE(m_server->requestsTo(history), 1);
        // Presses in the middle of the list's width, 40 pixels below its top, and moves in 12
        // steps. The step is cut to whole pixels, so the path is a little shorter than asked: -40
        // gives 12 steps of -3, or -36, and 260 gives 12 steps of 21, or 252.
        const auto drag = [this, list](qreal distance) {
            QPoint at = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
            QTest::mousePress(&m_app->window(), Qt::LeftButton, {}, at);
            for (int step = 0; step < 12; ++step) {
                at.ry() += int(distance / 12);
                // The 16 ms between moves give the gesture a duration of about a frame per step,
                // instead of one jump.
                QTest::mouseMove(&m_app->window(), at, 16);
            }
            QTest::mouseRelease(&m_app->window(), Qt::LeftButton, {}, at, 16);
        };
        drag(-40);
        // That no request comes cannot be polled for, so the test waits a fixed time and then
        // checks that the count is still 1.
        QTest::qWait(300);
        QCOMPARE(m_server->requestsTo(history), 1);
        // A positive distance moves the pointer down, which pulls the list past its top.
        drag(260);
        QTRY_COMPARE(m_server->requestsTo(history), 2);
    }

    // "Exportar Datos del Sistema" opens the export with the user's team.
    void adminExportTileOpensTheExport() {
        QQuickItem* view = openDashboard("AdminView", 7);
        QVERIFY(view);
        QTRY_COMPARE(feedRequests(), 1);
        QQuickItem* card = tileTitled(view, "Exportar Datos del Sistema");
        QVERIFY(card);
        QVERIFY(QMetaObject::invokeMethod(card, "tapped"));
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 2);
        QCOMPARE(shownPage(), "DescargarEventosScreen");
        QObject* state = m_app->currentPage()->findChild<QObject*>("formState");
        QVERIFY(state);
        // 4 is the team of demoUser, so the export received the signed-in user's team and not a
        // default.
        QCOMPARE(state->property("codEqui").toLongLong(), 4);
        // Its month picker tells what to choose.
        QObject* picker = m_app->currentPage()->findChild<QObject*>("datePicker");
        QVERIFY(picker);
        QCOMPARE(picker->property("helpText").toString(),
                 QStringLiteral("Selecciona una fecha del mes a exportar"));
    }

    void announcementFormClosingReloadsTheFeed() {
        QQuickItem* view = openDashboard("AdminView", 7);
        QTRY_COMPARE(feedRequests(), 1);
        // The reload uses the role of the user that was pushed, 7 for the administrator.
        QCOMPARE(lastFeedRequest().query, "codRol=7");
        QVERIFY(
            QMetaObject::invokeMethod(view, "open", Q_ARG(QVariant, "CrearAnuncioGlobalScreen")));
        QTRY_COMPARE(m_app->currentPage()->objectName(), "CrearAnuncioGlobalScreen");
        // Opening the form must not reload the feed; the second request may come only after the
        // form closes.
        QCOMPARE(feedRequests(), 1);

        // The answer is changed after the first load, so the one announcement found at the end can
        // only come from the reload.
        m_server->answer(kFeedPath,
                         FakeAnswer::json(200, R"({"ok":true,"data":[{"titulo":"Nuevo"}]})"));
        m_app->call("pop");
        QTRY_COMPARE(feedRequests(), 2);
        // The view is still valid here because it stayed on the stack below the form.
        QTRY_COMPARE(dashboardState(view)->property("anunciosSistema").toList().size(), 1);
    }

    // The whole round: the administrator opens the form, picks the expiry
    // in the pickers, publishes; the form closes and the dashboard shows the
    // new banner without a pull.
    void publishingFromTheDashboard() {
        const QString createPath = QStringLiteral("/fulvane_api/crear_anuncio_global.php");
        m_server->answer(createPath, FakeAnswer::json(200, R"({"ok":true})"));
        // The first feed request must be over before the answer is changed further down, otherwise
        // the new banner could come from the first load and hide a lacking reload.
        QQuickItem* view = openDashboard("AdminView", 7);
        QTRY_COMPARE(feedRequests(), 1);
        QVERIFY(
            QMetaObject::invokeMethod(view, "open", Q_ARG(QVariant, "CrearAnuncioGlobalScreen")));
        QTRY_COMPARE(m_app->currentPage()->objectName(), "CrearAnuncioGlobalScreen");
        QQuickItem* page = m_app->currentPage();
        QObject* form = page->findChild<QObject*>("formState");
        QVERIFY(form);
        form->setProperty("titulo", "Corte de luz");
        form->setProperty("mensaje", "Sin entrenamiento hoy");

        // A QML signal appears to script as a function. Wrapping the picker and calling "accepted"
        // emits the signal with its arguments, as if the user had confirmed the picker.
        QJSValue datePicker = m_app->engine().newQObject(page->findChild<QObject*>("datePicker"));
        datePicker.property("accepted")
            .call({m_app->engine().toScriptValue(QDateTime(QDate(2031, 3, 9), QTime(0, 0)))});
        QJSValue timePicker = m_app->engine().newQObject(page->findChild<QObject*>("timePicker"));
        timePicker.property("accepted").call({18, 30});
        // The form shows day, month and year, while the server gets the ISO order checked below.
        QCOMPARE(form->property("fechaTexto").toString(), "09/03/2031");

        // Changed before publishing, because closing the form starts the reload and leaves no
        // later moment to do it.
        m_server->answer(
            kFeedPath, FakeAnswer::json(200, R"({"ok":true,"data":[{"titulo":"Corte de luz"}]})"));
        QVERIFY(QMetaObject::invokeMethod(form, "publicar"));
        // The test does not pop the form itself: depth 1 shows that a successful publication
        // closed it.
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 1);
        // The home also counts deletion requests: the publication by its path.
        QByteArray sent;
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == createPath)
                sent = request.body;
        // If no request matched, "sent" is empty and the expiry comparison below fails.
        const QVariantMap body = Json::decode(sent).toMap();
        // Joins both pickers: 9 March 2031 and 18:30 become "2031-03-09 18:30:00", with the
        // seconds filled in as zero.
        QCOMPARE(body.value("fecha_expiracion").toString(), "2031-03-09 18:30:00");
        QTRY_COMPARE(feedRequests(), 2);
        QTRY_COMPARE(dashboardState(view)->property("anunciosSistema").toList().size(), 1);
        // The success message stays on the window after the form closed.
        QQuickItem* snack = m_app->window().contentItem()->findChild<QQuickItem*>("snackBar");
        QVERIFY(snack);
        QCOMPARE(snack->property("text").toString(), "📢 Anuncio publicado con éxito");
    }

    void avatarOpensTheProfile_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("administrator") << "AdminView";
        QTest::newRow("manager") << "GerenteView";
    }
    void avatarOpensTheProfile() {
        QFETCH(QString, view);
        // Role 7 goes with the administrator's view and 1 with the manager's, as in the other
        // tests.
        QQuickItem* dashboard = openDashboard(view, view == "AdminView" ? 7 : 1);
        QTRY_COMPARE(feedRequests(), 1);
        // The click position is computed once, so the page must have stopped moving; during the
        // transition the avatar would no longer be where the click lands.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        // The signal is declared in QML, so there is no C++ member to point to and the string form
        // is needed.
        QSignalSpy profile(dashboard, SIGNAL(profileRequested()));
        auto* avatar = dashboard->findChild<QQuickItem*>("avatar");
        QVERIFY(avatar);
        const QPointF centre =
            avatar->mapToScene(QPointF(avatar->width() / 2, avatar->height() / 2));
        // A real click on the window, unlike the tiles' emitted signals: it also shows that
        // nothing lies over the avatar and takes the press.
        QTest::mouseClick(&m_app->window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(profile.size(), 1);
    }

    // Pulling the column down and letting go reloads the feed.
    void pullReloadsTheFeed() {
        QQuickItem* view = openDashboard("AdminView", 7);
        QTRY_COMPARE(feedRequests(), 1);
        // A drag begun during the page transition could miss the column, so the test waits for the
        // stack to settle.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        m_server->answer(kFeedPath,
                         FakeAnswer::json(200, R"({"ok":true,"data":[{"titulo":"B"}]})"));
        // From y 300 the pointer goes down 20 steps of 15 pixels, 300 in all, and ends at y 600
        // before the release.
        QPoint at(200, 300);
        QTest::mousePress(&m_app->window(), Qt::LeftButton, {}, at);
        for (int step = 0; step < 20; ++step) {
            at.ry() += 15;
            QTest::mouseMove(&m_app->window(), at, 16);
        }
        QTest::mouseRelease(&m_app->window(), Qt::LeftButton, {}, at, 16);
        QTRY_COMPARE(feedRequests(), 2);
        QTRY_COMPARE(dashboardState(view)->property("anunciosSistema").toList().size(), 1);
        // The reload flag has to go off again once the answer is in, or the spinner would stay.
        QTRY_VERIFY(!dashboardState(view)->property("reloading").toBool());
    }

    void managerBackKeyAsksFirst_data() {
        // Either the object name of a button in the dialog, or "outside" for a click beside it.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("seguir jugando") << "seguirJugando" << false;
        QTest::newRow("tap outside") << "outside" << false;
        QTest::newRow("finalizar") << "finalizar" << true;
    }
    void managerBackKeyAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, quits);
        // Registered before the view opens, so the list holds one entry from the first load. The
        // final checks use it to show that the dialog neither reloaded nor emptied the dashboard.
        m_server->answer(kFeedPath,
                         FakeAnswer::json(200, R"({"ok":true,"data":[{"titulo":"A"}]})"));
        QQuickItem* view = openDashboard("GerenteView", 1);
        QTRY_COMPARE(dashboardState(view)->property("anunciosSistema").toList().size(), 1);
        QObject* dialog = view->findChild<QObject*>("exitConfirmation");
        QVERIFY(dialog);
        // Attached before the key press. Qt.quit() in QML emits this signal of the engine, so its
        // count tells whether the app would have closed.
        QSignalSpy quit(&m_app->engine(), &QQmlEngine::quit);

        m_app->window().requestActivate();
        // Key events go to the item with active focus, and here the view sits directly on the
        // stack, so the test gives it the focus itself.
        view->forceActiveFocus();
        QTRY_VERIFY(view->hasActiveFocus());
        QTest::keyClick(&m_app->window(), Qt::Key_Back);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("message").toString(),
                 "Estás a punto de abandonar el terreno de juego y cerrar la aplicación.");

        if (answer == "outside") {
            // The point is near the window's top left corner, away from the dialog, so it counts
            // as a tap outside.
            QTest::mouseClick(&m_app->window(), Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            QObject* button = dialog->findChild<QObject*>(answer);
            QVERIFY(button);
            QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        }
        // Waits for "visible" and not "opened": the dialog has to be gone after its closing
        // animation before the result is counted.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(quit.size(), quits ? 1 : 0);
        // Whatever the answer, the dashboard stays the one page on the stack; quitting is left to
        // the engine's signal and not done by a pop.
        QCOMPARE(m_app->stack().property("depth").toInt(), 1);
        QCOMPARE(m_app->currentPage(), view);
        QCOMPARE(dashboardState(view)->property("anunciosSistema").toList().size(), 1);
        QCOMPARE(feedRequests(), 1);
    }

    // In the app the manager's dashboard sits in the home shell's loader: the
    // back key must reach it there without anyone forcing the focus.
    void managerBackKeyInsideTheHomeShell() {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("user",
                               m_app->engine().toScriptValue(QVariant::fromValue(demoUser(1))));
        const QJSValue page =
            m_app->call("push", {QmlModuleFiles::view("Homescreen").toString(), properties});
        auto* home = qobject_cast<QQuickItem*>(page.toQObject());
        QVERIFY(home);
        QObject* dialog = nullptr;
        // The shell's loader may create the dashboard after the push returns, so the dialog is
        // polled for.
        QTRY_VERIFY((dialog = home->findChild<QObject*>("exitConfirmation")));

        m_app->window().requestActivate();
        // No forceActiveFocus() before the key, unlike managerBackKeyAsksFirst: the test passes
        // only if the shell itself hands the focus down to the dashboard.
        QTest::keyClick(&m_app->window(), Qt::Key_Back);
        QTRY_VERIFY(dialog->property("opened").toBool());
    }

    // Pushes the home shell for a manager and returns it, or null when push gives back no item. It
    // returns a value, so Qt Test does not take it for a test.
    QQuickItem* openManagerHome() {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("user",
                               m_app->engine().toScriptValue(QVariant::fromValue(demoUser(1))));
        return qobject_cast<QQuickItem*>(
            m_app->call("push", {QmlModuleFiles::view("Homescreen").toString(), properties})
                .toQObject());
    }

    // Behind "¿Pitas el final?" the dashboard is blurred where it is on
    // screen: the picture no longer moves up by the top bar's height.
    void exitBackdropCoversTheWindow() {
        QQuickItem* home = openManagerHome();
        QVERIFY(home);
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = home->findChild<QObject*>("exitConfirmation")));
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        m_app->window().requestActivate();
        // Escape has to open the same confirmation as the back key does in the tests above.
        QTest::keyClick(&m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Looked up from the window's content item and not from the home page, since a dialog's
        // items are shown in the window's overlay.
        QQuickItem* backdrop = itemNamed(m_app->window().contentItem(), "exitBackdrop");
        QVERIFY(backdrop);
        QQuickItem* dashboard = itemNamed(home, "dashboardScroll")->parentItem();
        // Both rectangles are mapped to the scene, so items with different parents can be
        // compared: position and size have to match.
        QCOMPARE(backdrop->mapRectToScene(QRectF(0, 0, backdrop->width(), backdrop->height())),
                 dashboard->mapRectToScene(QRectF(0, 0, dashboard->width(), dashboard->height())));
        // Makes the comparison meaningful: with the dashboard at the window's top, a picture
        // shifted up by the bar could not be told from a correct one.
        QVERIFY(dashboard->mapToScene(QPointF(0, 0)).y() >= 56);
    }

    // Coming back from a tile's screen, the dashboard is where it was left.
    void returningKeepsTheScroll() {
        QQuickItem* home = openManagerHome();
        QVERIFY(home);
        QQuickItem* scroll = nullptr;
        QTRY_VERIFY((scroll = itemNamed(home, "dashboardScroll")));
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        // The content must exceed the visible height by more than 150, or a contentY of 150 would
        // lie beyond the end: with a height of 600 it has to be over 750.
        QTRY_VERIFY(scroll->property("contentHeight").toReal() > scroll->height() + 150);
        scroll->setProperty("contentY", 150);
        // Records where the scrolling area itself sits. The area could move in the window while
        // contentY stays at 150, so both are compared after the return.
        const QPointF placed = scroll->mapToScene(QPointF(0, 0));

        QVERIFY(QMetaObject::invokeMethod(tileTitled(home, "Certámenes Activos"), "tapped"));
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 2);
        // The push has to be finished before the pop, and the pop before the measurements, because
        // positions taken during a transition are not final.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        m_app->call("pop");
        QTRY_COMPARE(m_app->stack().property("depth").toInt(), 1);
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        QCOMPARE(scroll->property("contentY").toReal(), 150.0);
        QCOMPARE(scroll->mapToScene(QPointF(0, 0)), placed);
    }

    // Tile titles are whole, on two lines where one is too short.
    void tileTitlesAreWhole_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("administrator") << "AdminView";
        QTest::newRow("manager") << "GerenteView";
    }
    void tileTitlesAreWhole() {
        QFETCH(QString, view);
        QQuickItem* dashboard = openDashboard(view, view == "AdminView" ? 7 : 1);
        QVERIFY(dashboard);
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        const QList<QQuickItem*> titles = itemsNamed(dashboard, "tileTitle");
        // Guards the loop below: if the object name changed, the list would be empty and the loop
        // would pass without checking a title.
        QVERIFY(titles.size() >= 5);
        // As drawn: the cards take the height their titles need when the
        // window is laid out for its frame.
        QVERIFY(!m_app->window().grabWindow().isNull());
        for (QQuickItem* title : titles)
            QVERIFY2(!title->property("truncated").toBool(),
                     qPrintable(title->property("text").toString()));
    }
};

// Creates a GUI application, which the windows, mouse and key events of these tests need.
QTEST_MAIN(DashboardViewsTest)
#include "tst_dashboard_views.moc"
