/*
 * Opens the match-day screens in a real window on the app's page stack, taps them and checks what
 * they show and what they ask of a scripted server. Before each row, init() signs the coach in,
 * sets default answers, creates the window and pushes a placeholder page, so an opened screen sits
 * at depth 2 and closing it shows as depth 1. A test replaces the answers it cares about before it
 * opens its screen, because a page starts its requests once opened. Results arrive asynchronously,
 * so the checks wait with the QTRY macros, and where nothing should happen they wait a fixed time
 * first.
 */
#include "client_test.h"
#include "models/user_model.h"
#include "platform/fakes/fake_link_launcher.h"
#include "screens/live/convocatorias_view.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "utils/session.h"
#include "visual_tree.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdlib>

// The QML module is linked in statically; without this import the linker could drop its plugin and
// the screens' types would not be found.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kPlayersPath = QStringLiteral("/fulvane_api/obtener_jugadores_categoria.php");
const QString kCalledPath = QStringLiteral("/fulvane_api/obtener_convocados.php");
const QString kGuardiansPath = QStringLiteral("/fulvane_api/obtener_acudientes.php");
const QString kStartPath = QStringLiteral("/fulvane_api/iniciar_partido.php");
const QString kHistoryPath = QStringLiteral("/fulvane_api/get_convocatorias.php");
const QString kLivePath = QStringLiteral("/fulvane_api/get_partido_envivo.php");
const QString kFinishPath = QStringLiteral("/fulvane_api/finalizar_partido.php");
const QString kBoardPath = QStringLiteral("/fulvane_api/get_partidos_activos_club.php");
const QString kSummaryPath = QStringLiteral("/fulvane_api/get_resumen_partido.php");

// The recorder is user 50, the code of coach() and not of guardian(), so the same answer makes the
// coach the recorder and the guardian a spectator.
const QByteArray kLiveMatch9 = R"({"ok":true,"partido":{"codPar":9,"codUsuCronista":50,
 "estado_juego":"EN_VIVO","hora_inicio_real":"2025-05-01 10:00:00","marcadorLocal":0,
 "marcadorVis":0,"nomRivalExt":"Halcones","eventos":[]}})";

// From 10:00:00 to 11:05:00 are 65 minutes, which is why the live screen's clock is expected to
// rest at "65:00".
const QByteArray kFinishedMatch9 = R"({"ok":true,"partido":{"codPar":9,"codUsuCronista":50,
 "estado_juego":"FINALIZADO","hora_inicio_real":"2025-05-01 10:00:00",
 "hora_fin_real":"2025-05-01 11:05:00","marcadorLocal":2,"marcadorVis":1,
 "nomRivalExt":"Halcones","eventos":[]}})";

// Attendances are 3, 1 and 2. With the minimum of 2, Ana and Carla start selected and Bruno does
// not, hence "2 Seleccionados / 3 Total". One code and one count come as text, the others as
// numbers, and both forms have to be read.
const QByteArray kThreePlayers = R"({"ok":true,"jugadores":[
 {"codUsu":"11","nomUsu":"Ana","nomPos":"Portera","asistencias_semana":"3"},
 {"codUsu":12,"nomUsu":"Bruno","asistencias_semana":1},
 {"codUsu":13,"nomUsu":"Carla","asistencias_semana":2}]})";

// Three rows, of which "abc" has no readable code: it is listed but cannot be present, so the
// board says "2 Presentes / 3" and the codes handed on are 21 and 23. The last row has no name at
// all.
const QByteArray kCalledUp = R"({"ok":true,"data":[
 {"codUsu":"21","nomUsu":"Dani","nomPos":"Defensa"},
 {"codUsu":"abc","nomUsu":"Sin código"},
 {"codUsu":23}]})";

// The order matters to the tests: Marta comes first and is the guardian chosen by default, and
// Luis, in row 1, has no phone number.
const QByteArray kTwoGuardians = R"({"ok":true,"acudientes":[
 {"codUsu":"70","nomUsu":"Marta","telUsu":"300 123 4567"},
 {"codUsu":71,"nomUsu":"Luis"}]})";

UserModel guardian() {
    return UserModel::fromJson({{"codUsu", 70},
                                {"codRol", 4},
                                {"nomRol", "Acudiente"},
                                {"codEqu", 4},
                                {"nomEqu", "Fulvane"}});
}

// Code 50 has to agree with the session set in init() and with codUsuCronista in the match
// answers. Club 4 is the value that the requests are checked for.
UserModel coach() {
    return UserModel::fromJson({{"codUsu", 50},
                                {"codRol", 3},
                                {"nomRol", "Formador"},
                                {"codEqu", 4},
                                {"nomEqu", "Fulvane"}});
}

} // namespace

// The call-up, the pre-match board and the call-up history as the app shows
// them: opened on the page stack, answered by the HTTPS fixture, tapped.
class MatchDayViewsTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // Taps land where the page rests, not where it slides in: a stack that
    // never settles fails the test (QVERIFY returns from the lambda it stands in).
    QQuickItem* open(const QString& screen, const QVariantMap& args) {
        QQuickItem* page = m_app->openScreen(screen, args);
        // The failure is recorded inside the lambda, but the calling test goes on and receives the
        // null page.
        [page] { QVERIFY2(page, "the page stack never settled"); }();
        return page;
    }

    QQuickItem* openCallUp() {
        return open("ConvocatoriaScreen",
                    {{"user", QVariant::fromValue(coach())}, {"codCategoria", 3}, {"codPar", 9}});
    }

    QQuickItem* openBoard() {
        return open("PreviaPartidoScreen",
                    {{"user", QVariant::fromValue(coach())}, {"codCategoria", 3}, {"codPar", 9}});
    }

    int depth() const { return m_app->stack().property("depth").toInt(); }

    // A failed check returns from this function alone and marks the test as failed; the caller
    // continues with its next line. The point is taken from the item's present position, so the
    // item should be at rest when this is called.
    void tap(QQuickItem* item) {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_app->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Counts over everything the server has on record, so an expected 0 or 1 assumes that the
    // record holds no requests from an earlier test.
    int requestsTo(const QString& path) const {
        return int(
            std::count_if(m_server->requests().begin(), m_server->requests().end(),
                          [&](const ReceivedRequest& request) { return request.path == path; }));
    }

    // The colour the window shows at the middle of `item`.
    QColor shownColourAt(QQuickItem* item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The scene position is used directly as a pixel position in the grabbed image, which
        // presumes one image pixel for each scene unit.
        return m_app->window().grabWindow().pixelColor(centre.toPoint());
    }

    // Allows a difference of up to 8 in each of red, green and blue, for rounding in the drawing:
    // 100 against 108 passes, 100 against 109 does not. Alpha is not compared.
    static bool closeColours(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
               std::abs(a.blue() - b.blue()) <= 8;
    }

private slots:
    void initTestCase() {
        // Test mode sends the writable app locations to separate test folders. It is switched on
        // first, so that all set-up after it already gets those paths.
        QStandardPaths::setTestModeEnabled(true);
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        // The base set-up goes first, and the session and the answers are laid on top of it.
        ClientTest::init();
        // The coach of coach() is signed in (the outbox sends only then).
        Session::setToken(QStringLiteral("token-del-formador"));
        Session::setCodUsu(50);
        // These are defaults for an uneventful run; a test that needs something else sets the same
        // path again before it opens its page.
        m_server->answer(kPlayersPath, FakeAnswer::json(200, kThreePlayers));
        m_server->answer(kCalledPath, FakeAnswer::json(200, kCalledUp));
        m_server->answer(kGuardiansPath, FakeAnswer::json(200, kTwoGuardians));
        m_server->answer(kStartPath, FakeAnswer::json(200, R"({"ok":true})"));
        m_server->answer(QStringLiteral("/fulvane_api/enviar_notificacion.php"),
                         FakeAnswer::json(200, R"({"ok":true})"));
        // Without a match in progress the pre-match board stays open. If this default held a
        // started match, openBoard() would end up on the live screen.
        m_server->answer(QStringLiteral("/fulvane_api/get_partido_envivo.php"),
                         FakeAnswer::json(200, R"({"ok":false,"error":"Sin partido"})"));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        // Taps and grabbed pixels need a window that is really on show, so nothing goes on before
        // it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
        // A page below, so that closing shows in the stack's depth.
        QJSValue below = m_app->engine().newObject();
        below.setProperty("screenName", "Inicio");
        m_app->call("push", {QmlModuleFiles::view("PlaceholderPage").toString(), below});
    }
    // Runs after each data row, so the next row gets a new window with a new page stack and not
    // the pages this one left open.
    void cleanup() { m_app.reset(); }

    // What the call-up shows for each answer of the players' request: the
    // service turns refusals into an empty roster.
    void callUpRoster_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QColor>("confirmColour");
        // QColor ignores the alpha bits of such a number and makes the colour solid, so six hex
        // digits are enough.
        const QColor green(0x10B981);
        const QColor grey(0xE0E0E0);
        QTest::newRow("players, minimum 2")
            << 200 << kThreePlayers << QStringLiteral("2 Seleccionados / 3 Total") << false
            << green;
        // The players may also come as a list without the surrounding object. The one player has 4
        // attendances, above the minimum of 2, and is selected.
        QTest::newRow("a bare list")
            << 200 << QByteArray(R"([{"codUsu":5,"asistencias_semana":4}])")
            << QStringLiteral("1 Seleccionados / 1 Total") << false << green;
        // With 0 attendances the player is listed but not selected. The roster is therefore not
        // empty, though the button is grey.
        QTest::newRow("nobody eligible")
            << 200 << QByteArray(R"({"ok":true,"jugadores":[{"codUsu":1,"asistencias_semana":0}]})")
            << QStringLiteral("0 Seleccionados / 1 Total") << false << grey;
        // An error key outweighs the players beside it: the list has an entry and the status is
        // 200, yet the roster counts as empty.
        QTest::newRow("error key") << 200 << QByteArray(R"({"error":"x","jugadores":[{}]})")
                                   << QStringLiteral("0 Seleccionados / 0 Total") << true << grey;
        QTest::newRow("server refusal")
            << 500 << QByteArray(R"({"ok":false,"error":"x"})")
            << QStringLiteral("0 Seleccionados / 0 Total") << true << grey;
    }
    void callUpRoster() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, badge);
        QFETCH(bool, empty);
        QFETCH(QColor, confirmColour);
        m_server->answer(kPlayersPath, FakeAnswer::json(status, answer));
        QQuickItem* page = openCallUp();
        QTRY_VERIFY(itemNamed(page, "confirmButton")->isVisible());
        QCOMPARE(itemNamed(page, "selectionBadge")->property("text").toString(), badge);
        QCOMPARE(itemNamed(page, "emptyRoster")->isVisible(), empty);
        // Green as soon as anybody is selected, grey with nobody, and shown
        // at full strength in either case.
        QQuickItem* confirm = itemNamed(page, "confirmButton");
        // The colour is read from the button's background item and not from the screen, so the
        // comparison can be exact.
        QCOMPARE(
            confirm->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
            confirmColour);
        QCOMPARE(confirm->opacity(), 1.0);
        // The season minutes are read after the players.
        const QVariantMap sent = Json::decode(m_server->lastRequestTo(kPlayersPath).body).toMap();
        // The club comes from the coach's record and the category from the arguments the page was
        // opened with.
        QCOMPARE(sent.value("codEqu").toLongLong(), 4);
        QCOMPARE(sent.value("codCategoria").toLongLong(), 3);
        // Nobody has touched the minimum here, so this is the value the screen starts with, and
        // the one behind the selections expected in the table.
        QCOMPARE(itemNamed(page, "minimumBox")->property("displayText").toString(),
                 QStringLiteral("2 req."));
    }

    // Saving closes the page only when the server said ok; an empty
    // selection sends nothing.
    void callUpConfirm_data() {
        QTest::addColumn<QByteArray>("players");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("snack");
        QTest::newRow("saved") << kThreePlayers << 200 << 1 << true
                               << QStringLiteral("Convocatoria guardada y notificada ✅");
        // The server's own words follow the screen's prefix in the message, and the page stays
        // open, so depth remains 2.
        QTest::newRow("refused keeps the page")
            << kThreePlayers << 409 << 1 << false
            << QStringLiteral("Error de conexión: No autorizado");
        // The one player has too few attendances to be selected, so the tap on the button must
        // lead to no request and no message.
        QTest::newRow("nobody selected")
            << QByteArray(R"({"ok":true,"jugadores":[{"codUsu":1,"asistencias_semana":0}]})") << 200
            << 0 << false << QString();
    }
    void callUpConfirm() {
        QFETCH(QByteArray, players);
        QFETCH(int, status);
        QFETCH(int, saves);
        QFETCH(bool, closes);
        QFETCH(QString, snack);
        m_server->answer(kPlayersPath, FakeAnswer::json(200, players));
        m_server->answer(QStringLiteral("/fulvane_api/guardar_convocatoria.php"),
                         FakeAnswer::json(status, status == 200
                                                      ? R"({"ok":true})"
                                                      : R"({"ok":false,"error":"No autorizado"})"));
        QQuickItem* page = openCallUp();
        QTRY_VERIFY(itemNamed(page, "confirmButton")->isVisible());
        tap(itemNamed(page, "confirmButton"));
        // With no save expected there is nothing to wait for: a comparison with 0 would hold at
        // once and prove nothing.
        if (saves > 0)
            QTRY_COMPARE(requestsTo(QStringLiteral("/fulvane_api/guardar_convocatoria.php")),
                         saves);
        QTRY_COMPARE(depth(), closes ? 1 : 2);
        // Leaves time for a second save or a late one to arrive, so that the exact count on the
        // next line means something.
        QTest::qWait(50);
        QCOMPARE(requestsTo(QStringLiteral("/fulvane_api/guardar_convocatoria.php")), saves);
        QCOMPARE(m_app->shownSnack(), snack);
    }

    // The delegation switch and what the launch button says, with and
    // without guardians.
    void boardDelegation_data() {
        QTest::addColumn<QByteArray>("guardians");
        QTest::addColumn<bool>("delegated");
        QTest::addColumn<QString>("launch");
        QTest::addColumn<QString>("snack");
        // No choice is made in the drop-down: Marta is taken because she is first in the answer,
        // and the switch can be turned on straight away.
        QTest::newRow("first guardian chosen at once")
            << kTwoGuardians << true << QStringLiteral("Iniciar Transmisión Delegada")
            << QStringLiteral("Acceso concedido a Marta 🚀");
        QTest::newRow("no guardian: the switch refuses")
            << QByteArray(R"({"ok":true,"acudientes":[]})") << false
            << QStringLiteral("Entrar a la Cancha")
            << QStringLiteral("Debes seleccionar un acudiente primero.");
        // The answer does list a guardian, but ok is false, so the board has to behave as with an
        // empty list.
        QTest::newRow("refused guardians count as none")
            << QByteArray(R"({"ok":false,"acudientes":[{"codUsu":1}]})") << false
            << QStringLiteral("Entrar a la Cancha")
            << QStringLiteral("Debes seleccionar un acudiente primero.");
    }
    void boardDelegation() {
        QFETCH(QByteArray, guardians);
        QFETCH(bool, delegated);
        QFETCH(QString, launch);
        QFETCH(QString, snack);
        m_server->answer(kGuardiansPath, FakeAnswer::json(200, guardians));
        QQuickItem* page = openBoard();
        QTRY_VERIFY(itemNamed(page, "launchButton")->isVisible());
        QCOMPARE(itemNamed(page, "presentBadge")->property("text").toString(),
                 QStringLiteral("2 Presentes / 3"));
        // Before the switch is tapped, the button has the undelegated text in all rows, even when
        // a guardian is already chosen.
        QCOMPARE(itemNamed(page, "launchText")->property("text").toString(),
                 QStringLiteral("Entrar a la Cancha"));
        QQuickItem* box = itemNamed(page, "guardianBox");
        // The drop-down shows as soon as there is a guardian to choose, before any delegation. The
        // same rows later end with the switch on, so one column serves both checks.
        QCOMPARE(box->isVisible(), delegated);
        tap(itemNamed(page, "delegateSwitch"));
        QTRY_COMPARE(m_app->shownSnack(), snack);
        // With nobody to delegate to, the switch has to be off again after the tap, not just
        // followed by a message.
        QCOMPARE(itemNamed(page, "delegateSwitch")->property("checked").toBool(), delegated);
        // The thumb shows where it rests, on or off, whatever draws the scene.
        QQuickItem* thumb = itemNamed(page, "switchThumb");
        QVERIFY(thumb);
        const QColor thumbColour = thumb->property("color").value<QColor>();
        // The thumb may still be moving, so its position is worked out and the window grabbed anew
        // at each attempt, until the pixel at its centre has the thumb's own colour.
        QTRY_VERIFY2(closeColours(shownColourAt(thumb), thumbColour),
                     qPrintable(shownColourAt(thumb).name() + " instead of " + thumbColour.name()));
        QCOMPARE(itemNamed(page, "launchText")->property("text").toString(), launch);
        // The drop-down is locked while the recording is handed over.
        if (delegated)
            QVERIFY(!box->isEnabled());
    }

    // Starting replaces the board by the live screen with the present
    // players; with nobody present the button does nothing.
    void boardLaunch_data() {
        // These are row numbers in the order of kCalledUp that the test switches to absent; the
        // second column holds the codes the live screen should then receive.
        QTest::addColumn<QList<int>>("untapped");
        QTest::addColumn<QList<qint64>>("handed");
        QTest::newRow("all present, the unreadable code stays behind")
            << QList<int>{} << QList<qint64>{21, 23};
        QTest::newRow("one unmarked") << QList<int>{0} << QList<qint64>{23};
        // Row 1 need not be switched off: its code is unreadable, so it never counted as present,
        // and rows 0 and 2 were the only ones left.
        QTest::newRow("nobody present") << QList<int>{0, 2} << QList<qint64>{};
    }
    void boardLaunch() {
        QFETCH(QList<int>, untapped);
        QFETCH(QList<qint64>, handed);
        QQuickItem* page = openBoard();
        QTRY_VERIFY(itemNamed(page, "launchButton")->isVisible());
        // All three rows get a mark, including the unreadable one. Waiting for them makes sure the
        // row numbers used below exist.
        QTRY_COMPARE(itemsNamed(page, "presenceMark").size(), 3);
        QObject* board = page->findChild<QObject*>("boardState");
        for (const int row : untapped)
            QMetaObject::invokeMethod(board, "togglePresente", Q_ARG(int, row));
        tap(itemNamed(page, "launchButton"));
        if (handed.isEmpty()) {
            // Nothing is expected to happen, so there is no state to wait for. The pause gives an
            // unwanted start request or page change time to show.
            QTest::qWait(100);
            QCOMPARE(requestsTo(kStartPath), 0);
            QCOMPARE(m_app->currentPage(), page);
            return;
        }
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("JuegoEnVivoScreen"));
        // The live screen took the board's place: had it been pushed on top, the depth would be 3.
        QCOMPARE(depth(), 2);
        QCOMPARE(requestsTo(kStartPath), 1);
        QQuickItem* live = m_app->currentPage();
        QList<qint64> codes;
        // The rows may be script values, so each is converted before its code is read. The order
        // is compared too, and has to stay that of the call-up.
        for (const QVariant& row : live->property("jugadores").toList())
            codes << Json::fromScript(row).toMap().value("codUsu").toLongLong();
        QCOMPARE(codes, handed);
        // Nothing was delegated, so no recorder is handed over. Both an unset property and a null
        // from the script side count as that.
        QVERIFY(Json::isNull(live->property("codUsuCronista")) ||
                !live->property("codUsuCronista").isValid());
    }

    // The directory's phone button opens tel: and says so only then.
    void directoryCall_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QString>("snack");
        QTest::newRow("dialler opens") << 0 << true << QStringLiteral("Llamando a Marta... 📞");
        QTest::newRow("nothing opens tel:")
            << 0 << false << QStringLiteral("No se pudo iniciar la llamada");
        // Row 1 is Luis, who has no number: links could be opened here, but the call has to stop
        // before it tries.
        QTest::newRow("no phone") << 1 << true << QStringLiteral("Sin teléfono registrado");
    }
    void directoryCall() {
        QFETCH(int, row);
        QFETCH(bool, launchable);
        QFETCH(QString, snack);
        m_fakes.links->launchable = launchable;
        QQuickItem* page = openBoard();
        QTRY_VERIFY(itemNamed(page, "launchButton")->isVisible());
        tap(itemNamed(page, "directoryBanner"));
        // The sheet is a popup, which in Qt Quick is an object and not an item in the page's tree.
        // It is therefore found as an object, and its buttons are looked up in its content item.
        QObject* sheet = page->findChild<QObject*>("guardianDirectory");
        // Until the sheet is fully open its buttons may still be moving, and a tap could miss
        // them.
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* content = sheet->property("contentItem").value<QQuickItem*>();
        const QList<QQuickItem*> buttons = itemsNamed(content, "callButton");
        // Luis gets a button as well, though he has no number; the refusal comes when it is
        // tapped.
        QCOMPARE(buttons.size(), 2);
        tap(buttons.at(row));
        QTRY_COMPARE(m_app->shownSnack(), snack);
        // A link counts as launched just for row 0 with a launcher that can open it; the other two
        // rows have to leave the list empty.
        QCOMPARE(m_fakes.links->launched.size(), launchable && row == 0 ? 1 : 0);
    }

    // Every caller's form of the arguments opens the real screen with the
    // user it meant: the upcoming events and the calendar hand over a
    // partial record as a map, the dashboards and the live board the record.
    void openedAsItsCallersOpenIt_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("userAsMap");
        QTest::addColumn<QString>("firstRequest");
        QTest::newRow("call-up from the upcoming events")
            << "ConvocatoriaScreen" << true << kPlayersPath;
        QTest::newRow("pre-match from the upcoming events or the calendar")
            << "PreviaPartidoScreen" << true << kGuardiansPath;
        QTest::newRow("pre-match from the live board")
            << "PreviaPartidoScreen" << false << kGuardiansPath;
    }
    void openedAsItsCallersOpenIt() {
        QFETCH(QString, screen);
        QFETCH(bool, userAsMap);
        QFETCH(QString, firstRequest);
        // toJson() gives the plain map form of the same coach, so both forms have to lead to the
        // same club in the request.
        const QVariant user = userAsMap ? QVariant(coach().toJson()) : QVariant::fromValue(coach());
        QQuickItem* page = open(screen, {{"user", user}, {"codCategoria", 3}, {"codPar", 9}});
        QVERIFY(page);
        QCOMPARE(page->objectName(), screen);
        QTRY_VERIFY(requestsTo(firstRequest) > 0);
        for (const ReceivedRequest& request : m_server->requests()) {
            if (request.path != firstRequest)
                continue;
            const QVariantMap sent = Json::decode(request.body).toMap();
            // The players' request spells the key codEqu and the guardians' request codequ, so the
            // one that is there is read. Its value is 4, the club in coach(), and a user lost on
            // the way would not give that.
            QCOMPARE(sent.value(sent.contains("codEqu") ? "codEqu" : "codequ").toLongLong(), 4);
        }
    }

    // A pre-match opened for a match that has started (the coach's
    // "Gestionar Previa", the calendar) gives way to its live screen at
    // once and starts nothing.
    void aStartedMatchGoesToItsLiveScreen() {
        // Replaces the "Sin partido" default, which would keep the board open.
        m_server->answer(kLivePath, FakeAnswer::json(200, kLiveMatch9));
        openBoard();
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("JuegoEnVivoScreen"));
        // The live screen stands in the board's place, so going back leads to the page below and
        // not to the board again.
        QCOMPARE(depth(), 2);
        QTRY_VERIFY(requestsTo(kCalledPath) >= 1);
        QCOMPARE(requestsTo(kStartPath), 0);
    }

    // Every card of the board is a match being played: a family's tap opens
    // its live screen as a spectator, with the players of the pitch loaded.
    void aBoardCardOpensTheLiveScreen() {
        m_server->answer(kBoardPath,
                         FakeAnswer::json(200, R"({"ok":true,"partidos":[{"codPar":9,
 "codCategoria":3,"codUsuCronista":50,"nomEqu":"Fulvane","nomRivalExt":"Halcones",
 "marcadorLocal":0,"marcadorVis":0,"nomCategoria":"Sub 9"}]})"));
        m_server->answer(kLivePath, FakeAnswer::json(200, kLiveMatch9));
        // The guardian is user 70 and the match is recorded by user 50, so the screen this leads
        // to must not show the recording button.
        QQuickItem* board = open("PartidosEnVivoScreen", {{"user", QVariant::fromValue(guardian())}});
        QTRY_COMPARE(itemsNamed(board, "boardScore").size(), 1);
        tap(itemsNamed(board, "boardScore").first());
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("JuegoEnVivoScreen"));
        QQuickItem* live = m_app->currentPage();
        QTRY_VERIFY(!live->findChild<QObject*>("liveState")->property("loading").toBool());
        QVERIFY(!itemNamed(live, "eventButton")->isVisible());
        // No players are passed on by the card. The two expected here are codes 21 and 23 of the
        // default call-up, without the unreadable "abc".
        QTRY_COMPARE(
            live->findChild<QObject*>("liveState")->property("jugadores").toList().size(), 2);
        QCOMPARE(requestsTo(kStartPath), 0);
    }

    // A follower sees the whistle: "FINALIZADO", the clock at the last
    // minute, no recording controls, and the way to the summary.
    void theLiveScreenEndsAndOffersTheSummary() {
        m_server->answer(kLivePath, FakeAnswer::json(200, kFinishedMatch9));
        m_server->answer(kSummaryPath,
                         FakeAnswer::json(200, R"({"ok":true,"partido":{"codPar":9,
 "nomRivalExt":"Halcones","nomCategoria":"Sub 9","marcadorLocal":2,"marcadorVis":1,"eventos":[]}})"));
        // No match code is passed in, so the 9 that the summary request is checked for below has
        // to come from the live answer.
        QQuickItem* live = open("JuegoEnVivoScreen", {{"user", QVariant::fromValue(guardian())},
                                                      {"codCategoria", 3},
                                                      {"jugadores", QVariantList()}});
        QTRY_VERIFY(itemNamed(live, "finalBanner")->isVisible());
        QCOMPARE(itemNamed(live, "liveMark")->property("text").toString(),
                 QStringLiteral("FINALIZADO"));
        QObject* state = live->findChild<QObject*>("liveState");
        QCOMPARE(state->property("clockText").toString(), QStringLiteral("65:00"));
        // Guardians have no recording controls in any case; these two checks make sure that the
        // end of the match does not bring them up.
        QVERIFY(!itemNamed(live, "eventButton")->isVisible());
        QVERIFY(!itemNamed(live, "finishButton")->isVisible());
        tap(itemNamed(live, "summaryButton"));
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("ResumenPartidoScreen"));
        QTRY_VERIFY(requestsTo(kSummaryPath) >= 1);
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == kSummaryPath)
                QCOMPARE(Json::decode(request.body).toMap().value("codPar").toLongLong(), 9);
    }

    // The recorder's screen: it stays at its top when the recorder's
    // controls appear with the first answer, the scoreboard stays in view
    // when something waits to be sent, the log names its players, and
    // Escape with a drop-down open closes only the drop-down.
    void theRecordersScreenKeepsItsPlaceAndNamesItsPlayers() {
        // The events name their players by code, and their descriptions differ on purpose from the
        // squad's full names, so the log shows which of the two it used.
        m_server->answer(kLivePath, FakeAnswer::json(200, R"({"ok":true,"partido":{"codPar":9,
 "codUsuCronista":50,"estado_juego":"EN_VIVO","hora_inicio_real":"2025-05-01 10:00:00",
 "marcadorLocal":1,"marcadorVis":0,"nomRivalExt":"Halcones","eventos":[
 {"idEvento":3,"tipo":"GOL","minuto":12,"codUsu":12,"descripcion":"Bruno"},
 {"idEvento":2,"tipo":"TITULAR","minuto":0,"codUsu":11,"descripcion":"Arranca de Titular"}]}})"));
        FakeAnswer down;
        // The connection is dropped without an answer. The event is thus neither taken nor
        // refused, and has to stay in the outbox.
        down.drop = true;
        m_server->answer(QStringLiteral("/fulvane_api/registrar_evento_vivo.php"), down);
        const QString outbox = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("views-place-outbox.sqlite"));
        // A run that failed half-way does not reach the removal at the end, and its waiting events
        // would be counted as this run's. The file is therefore also removed before the screen
        // opens it.
        QFile::remove(outbox);
        const QVariantList squad{QVariantMap{{"codUsu", 11}, {"nomUsu", "Ana Ruiz"}},
                                 QVariantMap{{"codUsu", 12}, {"nomUsu", "Bruno Paz"},
                                             {"fotUsu", "bruno.jpg"}}};
        QQuickItem* live = open("JuegoEnVivoScreen", {{"user", QVariant::fromValue(coach())},
                                                      {"codCategoria", 3},
                                                      {"jugadores", squad},
                                                      {"outboxPath", outbox}});
        QTRY_VERIFY(itemNamed(live, "eventButton")->isVisible());
        QQuickItem* body = itemNamed(live, "liveBody");
        // The recorder's controls have just appeared and changed the height of the content; the
        // page must not have scrolled because of that.
        QCOMPARE(body->property("contentY").toReal(), 0.0);
        QTRY_COMPARE(itemsNamed(live, "tileName").size(), 2);
        QStringList names;
        for (QQuickItem* name : itemsNamed(live, "tileName"))
            names << name->property("text").toString();
        // Codes 12 and 11 are looked up in the squad, which gives "Bruno Paz" and "Ana Ruiz" in
        // place of the descriptions "Bruno" and "Arranca de Titular".
        QCOMPARE(names, (QStringList{"Bruno Paz", "Ana Ruiz"}));
        QVERIFY(itemsNamed(live, "tileAvatar")
                    .first()
                    ->property("source")
                    .toString()
                    .endsWith(QStringLiteral("/uploads/usuarios/bruno.jpg")));
        // Ana is the one with a TITULAR event, and the pitch shows just the first word of "Ana
        // Ruiz".
        QCOMPARE(itemsNamed(live, "pitchName").first()->property("text").toString(),
                 QStringLiteral("Ana"));

        // Escape with the player's list open closes the list only.
        tap(itemNamed(live, "eventButton"));
        QObject* sheet = live->findChild<QObject*>("eventSheet");
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The search starts at the window's content and not at the page, because an open popup is
        // placed in the window's overlay, outside the page's own items.
        QQuickItem* mainBox = itemNamed(m_app->window().contentItem(), "mainBox");
        QVERIFY(mainBox);
        tap(mainBox);
        QObject* list = mainBox->property("popup").value<QObject*>();
        QTRY_VERIFY(list->property("opened").toBool());
        QTest::keyClick(&m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!list->property("visible").toBool());
        // Gives the sheet time to close as well, if the first Escape had reached it; checked at
        // once, it could still be visible on its way out.
        QTest::qWait(100);
        QVERIFY(sheet->property("visible").toBool());
        // With the list gone, the next Escape belongs to the sheet, which shows that it can be
        // closed this way at all.
        QTest::keyClick(&m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());

        // An event that cannot leave: the banner says so, the clock stays
        // in view, the row waits at the top of the log with its clock mark
        // and the mark is explained.
        QMetaObject::invokeMethod(live->findChild<QObject*>("liveState"), "publicarEvento",
                                  Q_ARG(QString, "FALTA"), Q_ARG(qint64, 11), Q_ARG(qint64, 11),
                                  Q_ARG(qint64, 12), Q_ARG(QString, "GOL"));
        QTRY_VERIFY(itemNamed(live, "pendingBanner")->isVisible());
        QVERIFY(itemNamed(live, "pendingHint")->isVisible());
        QQuickItem* clock = itemNamed(live, "clock");
        const QPointF clockAt = clock->mapToScene(QPointF(0, 0));
        // The whole height of the clock has to lie within the window: its top not above the upper
        // edge and its bottom not below the lower one.
        QVERIFY(clockAt.y() >= 0 && clockAt.y() + clock->height() <= m_app->window().height());
        // Two events came from the server, and the one just published makes three, although the
        // server never received it.
        QTRY_COMPARE(itemsNamed(live, "tileName").size(), 3);
        // The new event is for player 11, so Ana now stands above Bruno, who was first before.
        QCOMPARE(itemsNamed(live, "tileName").first()->property("text").toString(),
                 QStringLiteral("Ana Ruiz"));
        QVERIFY(itemsNamed(live, "pendingMark").first()->isVisible());
        QFile::remove(outbox);
    }

    // The recorder's confirmed finish closes the live screen and says so on
    // the page below.
    void theRecordersFinishIsAnnouncedBelow() {
        m_server->answer(kLivePath, FakeAnswer::json(200, kLiveMatch9));
        m_server->answer(kFinishPath, FakeAnswer::json(200, R"({"ok":true})"));
        // The file name differs from the one in the test above, so the two outboxes cannot mix.
        const QString outbox = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("views-finish-outbox.sqlite"));
        QFile::remove(outbox);
        QQuickItem* live = open("JuegoEnVivoScreen", {{"user", QVariant::fromValue(coach())},
                                                      {"codCategoria", 3},
                                                      {"jugadores", QVariantList()},
                                                      {"outboxPath", outbox}});
        QTRY_VERIFY(itemNamed(live, "finishButton")->isVisible());
        tap(itemNamed(live, "finishButton"));
        QObject* dialog = live->findChild<QObject*>("finishDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The dialog's signal is raised directly, so this covers what follows a confirmation and
        // not the dialog's own button.
        QMetaObject::invokeMethod(dialog, "confirmed");
        // The live screen was at depth 2; at depth 1 the placeholder page is showing, and the
        // message has to appear there.
        QTRY_COMPARE(depth(), 1);
        QTRY_COMPARE(m_app->shownSnack(), QStringLiteral("Partido finalizado oficialmente 🏆"));
        // The app itself must send no notification when a match is finished.
        QCOMPARE(requestsTo(QStringLiteral("/fulvane_api/enviar_notificacion.php")), 0);
    }

    // A tap in a long list keeps its scroll position and its rows: the row
    // tapped is the same item afterwards (no entrance played again), and it
    // shows the change.
    void aTapKeepsTheListInPlace_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rowsKey");
        QTest::newRow("pre-match") << "PreviaPartidoScreen" << "presenceList" << kCalledPath
                                   << "data";
        QTest::newRow("call-up") << "ConvocatoriaScreen" << "callUpList" << kPlayersPath
                                 << "jugadores";
    }
    void aTapKeepsTheListInPlace() {
        QFETCH(QString, screen);
        QFETCH(QString, list);
        QFETCH(QString, path);
        QFETCH(QString, rowsKey);
        QVariantList rows;
        // Both screens can use the same rows under their own key. Three attendances are above the
        // minimum of 2, so in the call-up all 30 start selected and a tap takes one out.
        for (int i = 0; i < 30; ++i)
            rows.append(QVariantMap{{"codUsu", 100 + i},
                                    {"nomUsu", QStringLiteral("Jugadora %1").arg(i)},
                                    {"asistencias_semana", 3}});
        m_server->answer(path, FakeAnswer::json(200, Json::encode(QVariantMap{
                                                         {"ok", true}, {rowsKey, rows}})));
        QQuickItem* page = open(screen, {{"user", QVariant::fromValue(coach())},
                                         {"codCategoria", 3},
                                         {"codPar", 9}});
        auto* view = qobject_cast<QQuickItem*>(itemNamed(page, list));
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible() && view->property("count").toInt() == 30);
        // Rows still playing their entrance could not be told from rows playing it again after the
        // tap.
        QTRY_VERIFY(view->property("entered").toBool());
        view->setProperty("contentY", 900);
        QTRY_COMPARE(view->property("moving").toBool(), false);
        const qreal scrolled = view->property("contentY").toReal();
        // The list may correct the position that was set, so the value it settled on is kept for
        // the comparison. It must be well away from the top, as a list thrown back to 0 would
        // otherwise go unnoticed.
        QVERIFY(scrolled > 500);
        // A row in the middle of what shows.
        QQuickItem* row = nullptr;
        const QPointF middle(view->width() / 2, view->height() / 2);
        // itemAt() takes content coordinates, so the scrolled distance is added: in a view 600
        // high, scrolled to 900, the middle is at 1200.
        QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem*, row),
                                  Q_ARG(qreal, middle.x()),
                                  Q_ARG(qreal, middle.y() + scrolled));
        QVERIFY(row);
        // This pointer turns null if the row's item is destroyed, which is what rebuilding the
        // list for the change would do.
        QPointer<QQuickItem> tapped(row);
        const QVariantMap before = row->property("fila").toMap();
        tap(row);
        // The row's data has to change in the same item. It is the first sign that the tap has
        // been dealt with, so the checks after it wait for this.
        QTRY_VERIFY(row->property("fila").toMap() != before);
        QVERIFY(tapped);
        QCOMPARE(view->property("contentY").toReal(), scrolled);
        // Both values would drop below 1 if the entrance started again, even if the item had been
        // kept.
        QCOMPARE(row->property("shown").toReal(), 1.0);
        QCOMPARE(row->opacity(), 1.0);
    }

    void historyDateTile_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QStringList>("tile");
        QTest::newRow("March") << "2026-03-07" << QStringList{"MAR", "07", "2026"};
        // The day is shown as it was written: "1" stays "1" and gets no leading zero.
        QTest::newRow("December") << "2025-12-1" << QStringList{"DIC", "1", "2025"};
        // An unusable month costs the tile just its month; day and year are still shown.
        QTest::newRow("month 13") << "2026-13-07" << QStringList{"---", "07", "2026"};
        QTest::newRow("month not a number") << "2026-xx-07" << QStringList{"---", "07", "2026"};
        // A date that does not split into three parts at its hyphens gives dashes for month and
        // day, and an empty year.
        QTest::newRow("slashes") << "2026/03/07" << QStringList{"---", "--", ""};
        QTest::newRow("two parts") << "2026-03" << QStringList{"---", "--", ""};
        QTest::newRow("empty") << "" << QStringList{"---", "--", ""};
    }
    void historyDateTile() {
        QFETCH(QString, fecha);
        QFETCH(QStringList, tile);
        const QVariantMap shown = ConvocatoriasViewState::dateTile(fecha);
        QCOMPARE((QStringList{shown.value("mes").toString(), shown.value("dia").toString(),
                              shown.value("anio").toString()}),
                 tile);
    }

    void historyStatusChip_data() {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("2 attended") << QVariant(2) << "Asistió al evento"
                                    << "#059669";
        // A code given as text is read as a number, so "3" and 3 lead to the same chip.
        QTest::newRow("\"3\" as text") << QVariant("3") << "Falta / Excusa"
                                       << "#DC2626";
        QTest::newRow("4") << QVariant(4) << "Pendiente"
                           << "#2563EB";
        // A missing code and one that is no number end as "Pendiente", the same chip as code 4.
        QTest::newRow("absent") << QVariant() << "Pendiente"
                                << "#2563EB";
        QTest::newRow("not a number") << QVariant("dos") << "Pendiente"
                                      << "#2563EB";
    }
    void historyStatusChip() {
        QFETCH(QVariant, code);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        const QVariantMap chip = ConvocatoriasViewState::statusChip(code);
        QCOMPARE(chip.value("estado").toString(), text);
        QCOMPARE(chip.value("color").toString(), colour);
    }

    // The history on the page stack: the request and every way to the
    // empty state.
    void historyView_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("firstDescription");
        // The spaces around the description are trimmed. The second entry has an empty one and
        // still counts as a card.
        QTest::newRow("two entries")
            << 200
            << QByteArray(
                   R"({"ok":true,"data":[{"codEstAsi":"2","infEveAsi":"  Final Sub 11 ","fecEveAsi":"2026-03-07"},{"infEveAsi":""}]})")
            << 2 << QStringLiteral("Final Sub 11");
        QTest::newRow("no description") << 200 << QByteArray(R"({"ok":true,"data":[{}]})") << 1
                                        << QStringLiteral("Convocatoria Oficial");
        // Here ok has to be the boolean true: the number 1 leaves the history empty although there
        // is an entry.
        QTest::newRow("ok not true")
            << 200 << QByteArray(R"({"ok":1,"data":[{}]})") << 0 << QString();
        QTest::newRow("data not a list")
            << 200 << QByteArray(R"({"ok":true,"data":{}})") << 0 << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << 0 << QString();
        // The body alone would give one card; it is the status 500 that empties the history.
        QTest::newRow("other status")
            << 500 << QByteArray(R"({"ok":true,"data":[{}]})") << 0 << QString();
    }
    void historyView() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, cards);
        QFETCH(QString, firstDescription);
        m_server->answer(kHistoryPath, FakeAnswer::json(status, answer));
        // Code 31 differs from the signed-in user's 50, so the query shows that the page asks for
        // the person it was opened for.
        QQuickItem* page = open("ConvocatoriasView", {{"codUsu", 31}});
        // List and empty state are settled once the loading sign is gone; an earlier look could
        // meet neither.
        QTRY_VERIFY(!itemNamed(page, "historyLoading")->isVisible());
        QCOMPARE(m_server->lastRequest().method, QByteArray("GET"));
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codUsu"),
                 QStringLiteral("31"));
        QCOMPARE(itemNamed(page, "historyEmpty")->isVisible(), cards == 0);
        QCOMPARE(itemNamed(page, "historyList")->isVisible(), cards > 0);
        // With no cards there is no total and no first description to compare.
        if (cards == 0)
            return;
        QCOMPARE(itemNamed(page, "historyTotal")->property("text").toString(),
                 QString::number(cards) + " Eventos");
        const QVariantList shown =
            page->findChild<QObject*>("historyState")->property("tarjetas").toList();
        QCOMPARE(shown.first().toMap().value("descripcion").toString(), firstDescription);
    }
};

// The screens need a window and input events, so this test runs with a full GUI application.
QTEST_MAIN(MatchDayViewsTest)
#include "tst_match_day_views.moc"
