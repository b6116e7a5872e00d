/*
 * Runs the state behind the teams screen with no view, against the fake server of the base
 * fixture. A test sets an answer for a path, awaits the load or answers the confirmation, then
 * reads the state's properties, its signals and the requests that the server recorded. An answer
 * has to be set before the call that fetches it. The deletion and edit tests start from
 * loadedScreen(), whose record of requests is empty, so what they find there is their own doing.
 * The column, logo and detail-row helpers are static and need no screen.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/teams/teams_list_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/get_equipos.php");
const QString kDeletePath = QStringLiteral("/fulvane_api/eliminar_equipo.php");
// The order and the values matter: index 0 is team 3, "Club Norte", and its code and name come
// back in the expected request body, question and messages below.
const QByteArray kTwoTeams =
    R"({"ok":true,"equipos":[{"codEqu":3,"nomEqu":"Club Norte","fotEqu":"equipos/n.png"},)"
    R"({"codEqu":4,"nomEqu":"Sur FC","fotEqu":""}]})";

// Reduces each request to "METHOD path" and keeps their order, so that a single comparison covers
// the method, the path, the sequence and the absence of further requests.
QList<QByteArray> methodsAndPaths(const QList<ReceivedRequest>& requests) {
    QList<QByteArray> seen;
    for (const ReceivedRequest& request : requests)
        seen.append(request.method + ' ' + request.path.toUtf8());
    return seen;
}

} // namespace

// QTest columns accept only types known to the meta-type system, and FakeAnswer is a column of the
// failure table. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FakeAnswer)

// The teams list: loading, its failures, and deleting a team.
class TeamsListTest : public ClientTest {
    Q_OBJECT

    // A screen showing the two teams, with the first one's details open.
    std::unique_ptr<TeamsListScreenState> loadedScreen() {
        auto screen = std::make_unique<TeamsListScreenState>();
        awaitTask(screen->_loadEquipos());
        screen->abrirDetalles(0);
        // Forgets the load just made, so later checks of requests() see only what the test itself
        // sends. The list's answer is set after the clearing, so a reload finds one whatever
        // clear() drops.
        m_server->clear();
        m_server->answer(kListPath, FakeAnswer::json(200, kTwoTeams));
        return screen;
    }

private slots:
    // Hides the base's init(), so it has to call it. It runs before each test and each data row; a
    // test that needs another answer for the list sets it over this one.
    void init() {
        ClientTest::init();
        m_server->answer(kListPath, FakeAnswer::json(200, kTwoTeams));
    }

    // A new state reports loading before any load was called, and the load's end turns that off.
    void startsLoadingThenShowsTheTeams() {
        TeamsListScreenState screen;
        QVERIFY(screen.isLoading());
        awaitTask(screen._loadEquipos());
        QVERIFY(!screen.isLoading());
        QCOMPARE(screen.errorText(), QString());
        QCOMPARE(screen.teams().size(), 2);
        QCOMPARE(screen.teams().at(1).nomEqu(), "Sur FC");
        // equipos() holds the same teams as variants, so an entry has to convert back to a
        // TeamModel.
        QCOMPARE(screen.equipos().at(0).value<TeamModel>().codEqu(), 3);
    }

    // The failure is shown without the "Exception: " of its text form.
    void failureShowsTheErrorWithoutItsPrefix_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("refusal") << FakeAnswer::json(500, R"({"error":"Base de datos caída"})")
                                 << "Base de datos caída";
        // The answer is held for 2 s while the test sets a limit of 200 ms, so the limit runs out
        // long before the answer comes.
        QTest::newRow("time-out") << FakeAnswer{.status = 200, .body = "{}", .delay = 2s}
                                  << "Tiempo de espera agotado";
        // An empty text marks the row whose message is not compared in full: only its start,
        // "JsonDecodeError", is checked.
        QTest::newRow("not JSON") << FakeAnswer::json(200, "{equipos") << "";
    }
    void failureShowsTheErrorWithoutItsPrefix() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, text);
        m_server->answer(kListPath, answer);
        ApiService::instance().setTimeout(200ms);
        TeamsListScreenState screen;
        awaitTask(screen._loadEquipos());
        QVERIFY(!screen.isLoading());
        if (text.isEmpty())
            QVERIFY2(screen.errorText().startsWith("JsonDecodeError"),
                     qPrintable(screen.errorText()));
        else
            QCOMPARE(screen.errorText(), text);
    }

    // The reason comes under "detail" here and under "error" in the refusal row above; both have
    // to reach errorText().
    void retryClearsTheErrorAndLoads() {
        m_server->answer(kListPath, FakeAnswer::json(503, R"({"detail":"Mantenimiento"})"));
        TeamsListScreenState screen;
        awaitTask(screen._loadEquipos());
        QCOMPARE(screen.errorText(), "Mantenimiento");
        m_server->answer(kListPath, FakeAnswer::json(200, kTwoTeams));
        // Attached after the failed load, so the two changes counted belong to the retry: loading
        // goes on, then off.
        QSignalSpy loading(&screen, &TeamsListScreenState::isLoadingChanged);
        awaitTask(screen._loadEquipos());
        QCOMPARE(loading.count(), 2);
        QCOMPARE(screen.errorText(), QString());
        QCOMPARE(screen.teams().size(), 2);
    }

    // A string stands where the list should be. It counts as no teams and not as a failure, so the
    // error stays empty.
    void emptyListShowsNoTeams() {
        m_server->answer(kListPath, FakeAnswer::json(200, R"({"ok":true,"equipos":"ninguno"})"));
        TeamsListScreenState screen;
        awaitTask(screen._loadEquipos());
        QVERIFY(screen.teams().isEmpty());
        QCOMPARE(screen.errorText(), QString());
    }

    // pedirEliminacion() only raises the question about the team whose details are open. A yes
    // closes the question and the details and starts loading at once, before the server has
    // answered; the deletion, the message and the reload follow through the event loop.
    void confirmingDeletesThenReloads() {
        const auto screen = loadedScreen();
        m_server->answer(kDeletePath,
                         FakeAnswer::json(200, R"({"ok":true,"msg":"Equipo eliminado"})"));
        QSignalSpy snacks(screen.get(), &TeamsListScreenState::snackBar);
        screen->pedirEliminacion();
        QVERIFY(screen->confirmacionPendiente());
        QCOMPARE(screen->confirmacionTexto(),
                 "¿Estás seguro de que deseas eliminar permanentemente a 'Club Norte'? Esta acción "
                 "no se puede deshacer.");
        screen->responderConfirmacion(true);
        QVERIFY(!screen->confirmacionPendiente());
        QVERIFY(!screen->detallesAbiertos());
        QVERIFY(screen->isLoading());
        // Waits for the second request before waiting for the end of loading, so a gap between the
        // deletion and the reload could not end the wait early.
        QTRY_COMPARE(methodsAndPaths(m_server->requests()).size(), 2);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(methodsAndPaths(m_server->requests()),
                 QList<QByteArray>({"POST " + kDeletePath.toUtf8(), "GET " + kListPath.toUtf8()}));
        // Decoded and encoded again, so the comparison is about the JSON content and not about the
        // spacing in the body.
        QCOMPARE(Json::encode(Json::decode(m_server->requests().first().body)), R"({"codEqu":3})");
        QCOMPARE(snacks.count(), 1);
        QCOMPARE(snacks.first().at(0).toString(), "Equipo 'Club Norte' eliminado correctamente.");
        QCOMPARE(snacks.first().at(1).value<QColor>(), QColor(0x4C, 0xAF, 0x50));
    }

    // After a refusal the list stays as it was: the POST is the only request and both teams are
    // still there. Loading is checked without a wait, so it must have ended by the time the
    // message is seen.
    void refusalIsShownAndNothingReloads() {
        const auto screen = loadedScreen();
        m_server->answer(
            kDeletePath,
            FakeAnswer::json(400, R"({"ok":false,"error":"No puedes archivar tu propio club"})"));
        QSignalSpy snacks(screen.get(), &TeamsListScreenState::snackBar);
        screen->pedirEliminacion();
        screen->responderConfirmacion(true);
        QTRY_COMPARE(snacks.count(), 1);
        QCOMPARE(snacks.first().at(0).toString(),
                 "Error al eliminar: No puedes archivar tu propio club");
        QCOMPARE(snacks.first().at(1).value<QColor>(), QColor(0xFF, 0x52, 0x52));
        QVERIFY(!screen->isLoading());
        QCOMPARE(screen->teams().size(), 2);
        QCOMPARE(methodsAndPaths(m_server->requests()),
                 QList<QByteArray>({"POST " + kDeletePath.toUtf8()}));
    }

    void cancellingSendsNothing() {
        const auto screen = loadedScreen();
        screen->pedirEliminacion();
        screen->responderConfirmacion(false);
        QVERIFY(!screen->confirmacionPendiente());
        QVERIFY(screen->detallesAbiertos());
        QVERIFY(!screen->isLoading());
        // A request would leave only once the event loop runs; without this pause the empty record
        // would prove nothing.
        QTest::qWait(50);
        QVERIFY(m_server->requests().isEmpty());
    }

    // "Editar" closes the details and asks for the open team's edit view;
    // with no details open it asks for nothing.
    void editClosesTheDetailsAndAsksForThatTeamsEditView() {
        const auto screen = loadedScreen();
        QSignalSpy edits(screen.get(), &TeamsListScreenState::editarEquipo);
        QSignalSpy snacks(screen.get(), &TeamsListScreenState::snackBar);
        screen->editar();
        QVERIFY(!screen->detallesAbiertos());
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.first().at(0).value<TeamModel>().codEqu(), 3);
        QCOMPARE(edits.first().at(0).value<TeamModel>().nomEqu(), "Club Norte");
        QCOMPARE(snacks.count(), 0);
        screen->editar();
        QCOMPARE(edits.count(), 1);
    }

    // Both limits belong to the wider layout: 649.5 still gives 2 columns and 650 gives 3, 899
    // gives 3 and 900 gives 4.
    void columnsFollowTheWidth_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("phone") << qreal(412) << 2;
        QTest::newRow("just below 650") << qreal(649.5) << 2;
        QTest::newRow("650") << qreal(650) << 3;
        QTest::newRow("just below 900") << qreal(899) << 3;
        QTest::newRow("900") << qreal(900) << 4;
        QTest::newRow("desktop") << qreal(1000) << 4;
    }
    void columnsFollowTheWidth() {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(TeamsListScreenState::columnasPara(width), columns);
    }

    // "default.png" and a blank name count as no logo and give an empty address. The number after
    // "?v=" is the current time in milliseconds, checked to within a minute; text that is no
    // number would convert to 0 and fail too.
    void logoAddressIsFreshAndOnlyForALogo() {
        QCOMPARE(TeamsListScreenState::logoUrl("default.png"), QString());
        QCOMPARE(TeamsListScreenState::logoUrl(" "), QString());
        const QString url = TeamsListScreenState::logoUrl("equipos/n.png");
        QVERIFY2(url.contains("/fulvane_api/uploads/equipos/n.png?v="), qPrintable(url));
        const qint64 stamp = url.section("?v=", 1).toLongLong();
        QVERIFY(qAbs(stamp - QDateTime::currentMSecsSinceEpoch()) < 60'000);
    }

    // A blank value ("  ") and a missing one (the year) both become "-", while " Cali " is
    // trimmed. The whole list is compared, so the order of the rows counts as well.
    void detailRowsShowADashForEmptyValues() {
        const TeamModel team = TeamModel::fromJson(
            {{"codEqu", 9}, {"nitEqu", "800"}, {"repEqu", "  "}, {"lugEqu", " Cali "}});
        QVariantList expected;
        for (const auto& [label, value] : QList<std::pair<QString, QString>>{{"Código", "9"},
                                                                             {"NIT", "800"},
                                                                             {"Representante", "-"},
                                                                             {"Lugar", "Cali"},
                                                                             {"Año creación", "-"}})
            expected.append(QVariantMap{{"label", label}, {"value", value}});
        QCOMPARE(TeamsListScreenState::detalles(team), expected);
    }

    // An answer for a closed screen is dropped without touching it.
    void closedScreenDropsTheAnswer() {
        // The delay keeps the answer away until the screen is deleted. The task is then run to its
        // end, which is where a use of the deleted state would show.
        m_server->answer(kListPath, FakeAnswer{.status = 200, .body = kTwoTeams, .delay = 100ms});
        auto* screen = new TeamsListScreenState;
        auto task = screen->_loadEquipos();
        delete screen;
        awaitTask(std::move(task));
    }
};

QTEST_GUILESS_MAIN(TeamsListTest)
#include "tst_teams_list.moc"
