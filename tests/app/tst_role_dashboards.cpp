/*
 * Drives the role dashboards as QML pages in a real window, with a fake server behind them. Before
 * each test, init queues answers with no notices and no live matches and builds a new StackWindow;
 * a test may replace answers, then pushes its page with a user made by userOf. Tiles are found by
 * title or object name and triggered by emitting their tapped signal, after which the tests wait
 * for the stack depth to change before they look at the page on top. Answers and page changes
 * arrive through the event loop, so checks that depend on them use the QTRY macros.
 */
#include "client_test.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "visual_tree.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// Refers to the statically linked plugin so that the linker keeps the QML module in this
// executable. Like other plugin imports it belongs outside any namespace.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kLivePath = QStringLiteral("/fulvane_api/get_partidos_activos_club.php");
const QString kFamilyPath = QStringLiteral("/fulvane_api/get_partido_acudiente.php");

// codUsuCronista is not a number and codCategoria is absent. coachLiveCardOpensTheRecording relies
// on both to check how unreadable codes are taken in.
const QByteArray kOneLive =
    R"({"ok":true,"partidos":[{"codPar":"x","codUsuCronista":"abc","nomRivalExt":"Pinos","nomCategoria":"Sub 11"}]})";

// Only the role and the position vary. The fixed values reappear in expectations further down: 30
// as codJugador and codUsuCronista, 4 as the only entry of equipos, "Fulvane" as nomEquipo. Change
// them together.
UserModel userOf(qint64 codRol, const QString& nomPos = {}) {
    return UserModel::fromJson({{"codUsu", 30},
                                {"codRol", codRol},
                                {"codEqu", 4},
                                {"nomEqu", "Fulvane"},
                                {"nomPos", nomPos}});
}

} // namespace

// The coach's, scheduler's, guardian's and player's dashboards in a window
// on the app's page stack: what their tiles and cards open, and the
// sections that show only with live matches.
class RoleDashboardsTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // Pushes a dashboard with the properties it is given on creation and returns the new page, or
    // null if the push yields no QQuickItem. The property object is made by the window's own
    // engine because a QJSValue cannot be used with another one.
    QQuickItem* openDashboard(const QString& view, const UserModel& user) {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("user", m_app->engine().toScriptValue(QVariant::fromValue(user)));
        properties.setProperty("displayName", "Dana");
        properties.setProperty("photoUrl", "");
        const QJSValue page =
            m_app->call("push", {QmlModuleFiles::view(view).toString(), properties});
        return qobject_cast<QQuickItem*>(page.toQObject());
    }

    // The dashboard alone counts as 1, a page opened from it makes 2, and a pop brings it back to
    // 1.
    int depth() const { return m_app->stack().property("depth").toInt(); }

    // Names the top page for comparison. The VistaTemporal prefix is tested first so that those
    // pages keep it in front of their object name. Otherwise the object name wins, and a page
    // without one gives its class name cut at "_QML": a generated name such as
    // SolicitudesView_QMLTYPE_12 becomes "SolicitudesView".
    QString shownPage() const {
        QQuickItem* opened = m_app->currentPage();
        const QString className = QString::fromLatin1(opened->metaObject()->className());
        if (className.startsWith("VistaTemporal"))
            return "VistaTemporal " + opened->objectName();
        // A screen without an object name is known by its QML type.
        return opened->objectName().isEmpty() ? className.section("_QML", 0, 0)
                                              : opened->objectName();
    }

    // Depth-first search below root, which is not tested itself. The title alone is not enough:
    // the item must also have a tapped signal without arguments, so a plain heading with the same
    // title is passed over. Returns null when nothing matches.
    static QQuickItem* tileTitled(QQuickItem* root, const QString& title) {
        for (QQuickItem* child : root->childItems()) {
            if (child->property("title").toString() == title &&
                child->metaObject()->indexOfSignal("tapped()") >= 0)
                return child;
            if (QQuickItem* found = tileTitled(child, title))
                return found;
        }
        return nullptr;
    }

    // Delegates are visual children only, so the search walks the item tree.
    static QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
        // Matches come in tree order, an item before its descendants and siblings as childItems
        // lists them. schedulerListsTheClubsNextEvents compares this order with the expected one.
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                found << child;
            found << itemsNamed(child, name);
        }
        return found;
    }

    // Follows QObject ownership instead of the visual tree, so delegates need itemsNamed. Many
    // callers use the result without a null check, which makes the object names part of what the
    // QML pages must keep.
    static QQuickItem* named(QQuickItem* root, const char* name) {
        return root->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

private slots:
    // This slot hides the one in the base class, so it has to call it explicitly. The toolkit is
    // prepared once here, before init builds the first window.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    // Runs before every test row. The default answers are queued before any page exists that could
    // ask for them; a later answer for the same path takes over, which is how tests bring in live
    // matches.
    void init() {
        ClientTest::init();
        m_server->answer(QStringLiteral("/fulvane_api/obtener_anuncios_activos.php"),
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_server->answer(kLivePath, FakeAnswer::json(200, R"({"ok":true,"partidos":[]})"));
        m_server->answer(kFamilyPath,
                         FakeAnswer::json(200, R"({"ok":true,"partido_activos":false})"));
        m_app = std::make_unique<StackWindow>();
        // The window's own error text is reported first, so broken QML shows its message instead
        // of a timeout on the next line.
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    // QtTest calls this after a failed row too, so pages and timers of one row do not live on into
    // the next.
    void cleanup() { m_app.reset(); }

    // The tile column holds the title shown on the card, the page column what shownPage returns
    // once it is open.
    void coachTileOpens_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::newRow("live board") << "Juego en Vivo"
                                    << "PartidosEnVivoScreen";
        QTest::newRow("roster") << "Plantilla Activa"
                                << "PlantillaActivaScreen";
        QTest::newRow("categories") << "Categorías"
                                    << "CategoriesScreen";
        QTest::newRow("requests") << "Solicitudes"
                                  << "SolicitudesView";
        QTest::newRow("upcoming events") << "Futuros eventos"
                                         << "FuturosEventosScreen";
    }
    void coachTileOpens() {
        QFETCH(QString, tile);
        QFETCH(QString, page);
        QQuickItem* view = openDashboard("FormadorView", userOf(3));
        QVERIFY(view);
        // Waits until the empty list from init has been taken in, so the tile is tapped on a
        // settled dashboard.
        QTRY_VERIFY(named(view, "noLiveMatches")->isVisible());
        QQuickItem* card = tileTitled(view, tile);
        QVERIFY2(card, qPrintable(tile));
        // Emits the signal directly, so neither the tile's position nor mouse handling plays a
        // part. The call returns false if there is no such signal.
        QVERIFY(QMetaObject::invokeMethod(card, "tapped"));
        // Has to come before shownPage: until the push is done, the top page is still the
        // dashboard.
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), page);
    }

    // A card without a readable category or chronicler still opens the
    // recording screen; closing it reloads the board without a spinner.
    void coachLiveCardOpensTheRecording() {
        // Replaces the empty default before the dashboard opens, so its first load already finds a
        // match.
        m_server->answer(kLivePath, FakeAnswer::json(200, kOneLive));
        QQuickItem* view = openDashboard("FormadorView", userOf(3));
        QTRY_VERIFY(named(view, "liveStrip")->isVisible());
        const QVariantList partidos =
            view->findChild<QObject*>("liveMatchesState")->property("partidos").toList();
        QCOMPARE(partidos.size(), 1);
        // The absent category reads as 0, whereas "abc" leaves an invalid variant for the
        // chronicler rather than a 0 that could pass for a code.
        QCOMPARE(partidos.first().toMap().value("codCategoria").toLongLong(), 0);
        QVERIFY(!partidos.first().toMap().value("codUsuCronista").isValid());
        // The card's own function is called with the match as the state holds it. Untyped
        // parameters of QML functions are QVariants, hence the argument type.
        QVERIFY(
            QMetaObject::invokeMethod(view, "openLiveMatch", Q_ARG(QVariant, partidos.first())));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), "JuegoEnVivoScreen");
        // Taken before the pop, so a request sent on the way back raises the count. The spinner is
        // looked at only after that request has reached the server.
        const int before = m_server->requests().size();
        m_app->call("pop");
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(m_server->requests().size() > before);
        QVERIFY(!named(view, "liveSpinner")->isVisible());
    }

    void guardianSectionsFollowTheLiveMatches() {
        QQuickItem* view = openDashboard("AcudienteView", userOf(4));
        QObject* state = view->findChild<QObject*>("acudienteState");
        // The first load has to be over before the sections are checked as hidden; otherwise they
        // might be hidden only because nothing had arrived yet.
        QTRY_VERIFY(!state->property("avisosCargando").toBool());
        QVERIFY(!named(view, "liveAlert")->isVisible());
        QVERIFY(!named(view, "clubLiveMatches")->isVisible());

        // From here on the guardian's own match is live and she is its chronicler, while the club
        // list holds one match.
        m_server->answer(
            kFamilyPath,
            FakeAnswer::json(
                200,
                R"({"ok":true,"partido_activos":true,"partido":{"codCategoria":2},"soy_cronista":true})"));
        m_server->answer(kLivePath, FakeAnswer::json(200, kOneLive));
        // Makes the state ask again now instead of waiting for a timer. Each section then waits
        // for itself, since the two answers come from different paths.
        QVERIFY(QMetaObject::invokeMethod(state, "tick"));
        QTRY_VERIFY(named(view, "liveAlert")->isVisible());
        QTRY_VERIFY(named(view, "clubLiveMatches")->isVisible());
        // The number in the subtitle is the length of the club's list, 1 here. The alert's title
        // follows soy_cronista.
        QCOMPARE(named(view, "clubLiveMatches")->property("subtitle").toString(),
                 "Hay 1 partidos jugándose ahora");
        QCOMPARE(named(view, "liveAlertTitle")->property("text").toString(),
                 "¡ERES EL CRONISTA HOY!");
        QVERIFY(QMetaObject::invokeMethod(named(view, "clubLiveMatches"), "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), "PartidosEnVivoScreen");
    }

    // The board's "EN DIRECTO" dot takes each blink's opacity at once: a fade
    // would keep the window drawing between blinks while nothing changes.
    void boardDotSwitchesWithoutFading() {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("user",
                               m_app->engine().toScriptValue(QVariant::fromValue(userOf(4))));
        // The board is opened by its screen name through openScreen, with no dashboard underneath.
        auto* board = qobject_cast<QQuickItem*>(
            m_app->call("openScreen", {"PartidosEnVivoScreen", properties}).toQObject());
        QVERIFY(board);
        QObject* blink = board->findChild<QObject*>("blinkTimer");
        const QList<QQuickItem*> dots = itemsNamed(board, "liveDot");
        QVERIFY(blink);
        QCOMPARE(dots.size(), 1);
        QCOMPARE(blink->property("interval").toInt(), 500);
        // The timer is stopped so that its own ticks cannot change "on" between setting it and
        // reading the opacity.
        blink->setProperty("running", false);
        // Goes through both directions: 0.2, then 1.0, then 0.2. The comparison does not wait, so
        // any animated change would still be at its old value and fail.
        for (const bool on : {false, true, false}) {
            blink->setProperty("on", on);
            QCOMPARE(dots.first()->opacity(), on ? 1.0 : 0.2);
        }
    }

    // Each of the player's areas opens its page for the guardian's first
    // child; "Eventos" its list.
    void guardianTileOpens_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::newRow("attendance") << "Asistencia"
                                    << "AsistenciaJugadorScreen";
        QTest::newRow("progress") << "Progreso"
                                  << "ProgresoJugadorScreen";
        QTest::newRow("medical file") << "Ficha Médica"
                                      << "FichaMedicaScreen";
        QTest::newRow("honours") << "Palmarés"
                                 << "PalmaresJugadorScreen";
        QTest::newRow("events") << "Eventos"
                                << "FuturosEventosScreen";
    }
    void guardianTileOpens() {
        QFETCH(QString, tile);
        QFETCH(QString, page);
        QQuickItem* view = openDashboard("AcudienteView", userOf(4));
        QQuickItem* card = tileTitled(view, tile);
        QVERIFY2(card, qPrintable(tile));
        QVERIFY(QMetaObject::invokeMethod(card, "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), page);
    }

    // The guardian's calendar starts its week on Sunday, with Spanish heads.
    void theGuardiansCalendarNamesItsDaysInSpanish() {
        QQuickItem* view = openDashboard("AcudienteView", userOf(4));
        QVERIFY(QMetaObject::invokeMethod(tileTitled(view, "Eventos"), "tapped"));
        QTRY_COMPARE(depth(), 2);
        QList<QQuickItem*> labels;
        // The assignment is part of the condition, so the search is repeated on each retry until
        // the calendar has created its heads.
        QTRY_VERIFY(!(labels = itemsNamed(m_app->currentPage(), "weekdayHead")).isEmpty());
        // Tree order need not be screen order, so the heads are sorted from left to right. x is
        // relative to the parent item, which means the comparison holds only while the heads share
        // one parent.
        std::sort(labels.begin(), labels.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        QStringList heads;
        for (QQuickItem* label : labels)
            heads << label->property("text").toString();
        QCOMPARE(heads, QStringList({"Dom", "Lun", "Mar", "Mié", "Jue", "Vie", "Sáb"}));
    }

    // A position is appended to "Jugador - "; an empty one gives "Jugador Pro" and no dangling
    // dash.
    void playerBadge_data() {
        QTest::addColumn<QString>("nomPos");
        QTest::addColumn<QString>("badge");
        QTest::newRow("with position") << "Portero"
                                       << "Jugador - Portero";
        QTest::newRow("without position") << ""
                                          << "Jugador Pro";
    }
    void playerBadge() {
        QFETCH(QString, nomPos);
        QFETCH(QString, badge);
        QQuickItem* view = openDashboard("JugadorView", userOf(2, nomPos));
        // Read without waiting, because the badge depends on the user passed in and not on a
        // server answer.
        QCOMPARE(view->property("badge").toString(), badge);
        QVERIFY(QMetaObject::invokeMethod(tileTitled(view, "Mis Estadísticas"), "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), "ProgresoJugadorScreen");
        QCOMPARE(m_app->currentPage()->property("title").toString(), "Progreso");
    }

    // The player reads his own medical file; only guardians may change it.
    void thePlayerReadsHisMedicalFile() {
        QQuickItem* view = openDashboard("JugadorView", userOf(2));
        QVERIFY(QMetaObject::invokeMethod(tileTitled(view, "Mi Ficha Médica"), "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), "FichaMedicaScreen");
        QObject* state = m_app->currentPage()->findChild<QObject*>("fichaMedicaState");
        QVERIFY(state);
        QCOMPARE(state->property("editable").toBool(), false);
        // 30 is the codUsu from userOf: the player's own code is what selects the file.
        QCOMPARE(state->property("codJugador").toLongLong(), 30);
    }

    // Each event tile opens its screen with the logged-in user's codes under
    // the names the screen's state reads.
    void eventTileHandsItsScreenTheUser_data() {
        QTest::addColumn<QString>("dashboard");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("stateName");
        // Keys are property names on the page's state object, found by stateName. The coach and
        // guardian rows open the same screen and differ in the role code it receives.
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("scheduler, Programar Evento")
            << "ProgramadorView" << 6 << "Programar Evento"
            << "RegistrarEventoFuturoPage"
            << "registrarEventoState"
            << QVariantMap{{"codUsuCronista", 30}, {"codeQuLocal", 4}, {"nomEquipo", "Fulvane"}};
        QTest::newRow("coach, Futuros eventos")
            << "FormadorView" << 3 << "Futuros eventos"
            << "FuturosEventosScreen"
            << "futurosState" << QVariantMap{{"rolCodigo", 3}, {"equipos", QVariantList{4}}};
        QTest::newRow("guardian, Eventos")
            << "AcudienteView" << 4 << "Eventos"
            << "FuturosEventosScreen"
            << "futurosState" << QVariantMap{{"rolCodigo", 4}, {"equipos", QVariantList{4}}};
    }
    void eventTileHandsItsScreenTheUser() {
        QFETCH(QString, dashboard);
        QFETCH(int, role);
        QFETCH(QString, tile);
        QFETCH(QString, page);
        QFETCH(QString, stateName);
        QFETCH(QVariantMap, expected);
        QQuickItem* view = openDashboard(dashboard, userOf(role));
        QVERIFY(view);
        QQuickItem* card = tileTitled(view, tile);
        QVERIFY2(card, qPrintable(tile));
        QVERIFY(QMetaObject::invokeMethod(card, "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), page);
        QObject* state = m_app->currentPage()->findChild<QObject*>(stateName);
        QVERIFY(state);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant actual = state->property(it.key().toLatin1());
            // Lists are compared entry by entry as numbers and everything else as text, so a code
            // matches whether the state keeps it as an int, a 64-bit number or a string. A
            // property that does not exist reads as empty and fails.
            if (it.value().typeId() == QMetaType::QVariantList) {
                const QVariantList list = actual.toList();
                // Equal sizes are required first, which keeps the index below within the expected
                // list.
                QCOMPARE(list.size(), it.value().toList().size());
                for (qsizetype i = 0; i < list.size(); ++i)
                    QCOMPARE(list[i].toLongLong(), it.value().toList()[i].toLongLong());
            } else {
                QCOMPARE(actual.toString(), it.value().toString());
            }
        }
    }

    void schedulerOpensTheCalendarAndTheForm() {
        QQuickItem* view = openDashboard("ProgramadorView", userOf(6));
        QVERIFY(QMetaObject::invokeMethod(tileTitled(view, "Ver Calendario Completo"), "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), "EventosCalendarioPage");
        QCOMPARE(m_app->currentPage()->property("rolCodigo").toInt(), 6);
        // The return to depth 1 must be awaited before the next tap. Otherwise the following wait
        // for depth 2 could be met by the calendar still on the stack.
        m_app->call("pop");
        QTRY_COMPARE(depth(), 1);
        QVERIFY(QMetaObject::invokeMethod(named(view, "programarEvento"), "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), "RegistrarEventoFuturoPage");
    }

    // Every tile of the scheduler's home opens its screen.
    void schedulerTilesOpenTheirScreens_data() {
        // Here the tile column holds object names; the visible titles serve only as row names.
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::newRow("Gestionar Categorías") << "logistica_CategoriesScreen"
                                              << "CategoriesScreen";
        QTest::newRow("Exportar Calendario") << "logistica_DescargarEventosScreen"
                                             << "DescargarEventosScreen";
        QTest::newRow("Gestión de Canchas") << "logistica_InfrastructureScreen"
                                            << "InfrastructureScreen";
        QTest::newRow("Ver Calendario Completo") << "verCalendario"
                                                 << "EventosCalendarioPage";
        QTest::newRow("Programar Evento") << "programarEvento"
                                          << "RegistrarEventoFuturoPage";
    }
    void schedulerTilesOpenTheirScreens() {
        QFETCH(QString, tile);
        QFETCH(QString, page);
        QQuickItem* view = openDashboard("ProgramadorView", userOf(6));
        QVERIFY(view);
        // value(0) gives null for an empty list, so a missing tile is reported by name on the next
        // line.
        QQuickItem* card = itemsNamed(view, tile).value(0);
        QVERIFY2(card, qPrintable(tile));
        QVERIFY(QMetaObject::invokeMethod(card, "tapped"));
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(shownPage(), page);
        // Only the calendar row has this extra check: the page must get the scheduler's role, 6.
        if (page == "EventosCalendarioPage")
            QCOMPARE(m_app->currentPage()->property("rolCodigo").toInt(), 6);
    }

    // "Eventos Programados": the club's next events, soonest first, from
    // now on; the empty text when there are none.
    void schedulerListsTheClubsNextEvents_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("titles");
        // Dates are counted from today so the rows stay valid whenever the test runs. On the 10th
        // of a month they would be the 13th, the 11th and the 8th.
        const QString later = QDate::currentDate().addDays(3).toString("yyyy-MM-dd");
        const QString sooner = QDate::currentDate().addDays(1).toString("yyyy-MM-dd");
        const QString past = QDate::currentDate().addDays(-2).toString("yyyy-MM-dd");
        // The answer lists the training in three days ahead of the match tomorrow. The page must
        // swap them and drop the match of two days ago, which leaves "Partido vs Halcones",
        // "Entrenamiento".
        QTest::newRow("upcoming") << QString(R"({"eventos":[
            {"codPar":1,"tipoEvento":"ENTRENAMIENTO","fecPar":"%1 16:00:00","lugar":"Cancha Norte"},
            {"codPar":2,"tipoEvento":"PARTIDO","nomRivalExt":"Halcones","fecPar":"%2 10:00:00"},
            {"codPar":3,"tipoEvento":"PARTIDO","nomRivalExt":"Viejo","fecPar":"%3 10:00:00"}]})")
                                         .arg(later, sooner, past)
                                         .toUtf8()
                                  << QStringList{"Partido vs Halcones", "Entrenamiento"};
        QTest::newRow("none") << QByteArray(R"({"eventos":[]})") << QStringList{};
    }
    void schedulerListsTheClubsNextEvents() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, titles);
        m_server->answer("/fulvane_api/obtener_partidos.php", FakeAnswer::json(200, answer));
        QQuickItem* view = openDashboard("ProgramadorView", userOf(6));
        QVERIFY(view);
        QObject* agenda = view->findChild<QObject*>("agendaState");
        QVERIFY(agenda);
        // Loading has to end before the tiles are counted: in the "none" row a count of 0 would
        // also be true while the answer is still on its way.
        QTRY_VERIFY(!agenda->property("cargando").toBool());
        QTRY_COMPARE(itemsNamed(view, "proximoEvento").size(), titles.size());
        QStringList shown;
        for (QQuickItem* tile : itemsNamed(view, "proximoEvento"))
            shown.append(tile->property("titulo").toString());
        // Compares order as well as content.
        QCOMPARE(shown, titles);
        // The empty text exists in both rows and only its visibility changes, so its object must
        // stay in the tree even when events are listed.
        QCOMPARE(itemsNamed(view, "sinEventos").value(0)->isVisible(), titles.isEmpty());
        for (const char* invented : {"Torneo Relámpago", "Entrenamiento Sub-20"})
            QVERIFY(!shown.contains(QString::fromUtf8(invented)));
    }

    // The notice of a new event asks whether the child comes: the guardian
    // answers from it on her dashboard; a notice that asks nothing offers
    // no answer.
    void guardianAnswersFromTheNotice_data() {
        QTest::addColumn<bool>("asks");
        QTest::newRow("new event") << true;
        QTest::newRow("plain notice") << false;
    }
    void guardianAnswersFromTheNotice() {
        QFETCH(bool, asks);
        // %1 becomes a bare true or false, so the flag reaches the page as a JSON boolean and not
        // as text.
        m_server->answer(QStringLiteral("/fulvane_api/obtener_notificaciones.php"),
                         FakeAnswer::json(200, QStringLiteral(
                                                   R"({"ok":true,"notificaciones":[{"titulo":"Nuevo evento",)"
                                                   R"("mensaje":"Entrenamiento el sábado 08:00","tipo":"NUEVO_EVENTO",)"
                                                   R"("codPar":24,"codCategoria":4,"pideDisponibilidad":%1}]})")
                                                   .arg(asks ? "true" : "false")
                                                   .toUtf8()));
        m_server->answer(QStringLiteral("/fulvane_api/disponibilidad_evento.php"),
                         FakeAnswer::json(200, R"({"ok":true,"codPar":24,"jugadores":[)"
                                               R"({"codUsu":77,"nomUsu":"Leo","estado":0,"motivo":""}]})"));
        const QString answerPath = QStringLiteral("/fulvane_api/disponibilidad_guardar.php");
        m_server->answer(answerPath, FakeAnswer::json(200, R"({"ok":true,"disponibilidad":{}})"));
        QQuickItem* view = openDashboard("AcudienteView", userOf(4));
        QQuickItem* tile = nullptr;
        // The search runs again on each retry until the notice has loaded. An inner item could
        // carry the same titulo, so the tapped signal is required too.
        QTRY_VERIFY(tile = findItem(view, [](QQuickItem* item) {
                        return item->property("titulo").toString() == "Nuevo evento" &&
                               item->metaObject()->indexOfSignal("tapped()") >= 0;
                    }));
        QVERIFY(QMetaObject::invokeMethod(tile, "tapped"));
        // Popups are drawn in the window's overlay and not inside the dashboard, so the searches
        // from here on start at the window's root item.
        QQuickItem* overlay = m_app->window().contentItem();
        QQuickItem* answer = nullptr;
        QTRY_VERIFY((answer = findItem(overlay, [](QQuickItem* item) {
                        return item->objectName() == "answerFromNotice";
                    })));
        // The button is present for both kinds of notice; only its visibility tells them apart.
        // The plain notice has nothing further to check.
        QTRY_COMPARE(answer->isVisible(), asks);
        if (!asks)
            return;
        QVERIFY(QMetaObject::invokeMethod(answer, "clicked"));
        QQuickItem* no = nullptr;
        // Only a visible button counts, which holds the test back until the answer form is on
        // screen.
        QTRY_VERIFY((no = findItem(overlay, [](QQuickItem* item) {
                        return item->objectName() == "responder_2" && item->isVisible();
                    })));
        QQuickItem* reason = findItem(overlay, [](QQuickItem* item) {
            return item->objectName() == "motivoDisponibilidad" && item->isVisible();
        });
        QVERIFY(reason);
        // The reason must be filled in before the click, since the click sends the answer.
        reason->setProperty("text", "Cita médica");
        QVERIFY(QMetaObject::invokeMethod(no, "clicked"));
        // Waits for exactly one saved answer before reading its body.
        QTRY_COMPARE(m_server->requestsTo(answerPath), 1);
        const QVariantMap body = Json::decode(m_server->lastRequestTo(answerPath).body).toMap();
        // 24 comes from the notice and 77 from the list of players, so the answer is stored for
        // the child and not for the guardian, whose own code is 30. The 2 is the answer behind
        // responder_2.
        QCOMPARE(body.value("codPar").toLongLong(), 24);
        QCOMPARE(body.value("codUsu").toLongLong(), 77);
        QCOMPARE(body.value("estado").toInt(), 2);
        QCOMPARE(body.value("motivo").toString(), "Cita médica");
    }
};

// Creates the application object that the windows need before any test runs. The moc output below
// must follow the class, whose definition it uses.
QTEST_MAIN(RoleDashboardsTest)
#include "tst_role_dashboards.moc"
