// A manager builds a category against the real club server: the category
// with two coaches, a new player created in it, a roster player moved into
// it, and the category's player list; then a real call-up.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "server_process.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/call_up_service.h"
#include "services/category_service.h"
#include "services/direct_request.h"
#include "services/event_service.h"
#include "services/player_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QtTest>

namespace {

constexpr int kManager = 1;
// Names the category that one test creates and also marks it for the other test, which has to
// leave it out.
const QString kTestCategory = QStringLiteral("Sub 9 Pruebas");

QStringList namesOf(const QVariantList& rows) {
    QStringList names;
    for (const QVariant& row : rows)
        names << row.toMap().value(QStringLiteral("nomUsu")).toString();
    return names;
}

// For the requests sent through DirectRequest, which takes a full URL where ApiService takes a
// path. The base URL is read at each call, so it follows the host that the started server has set.
QUrl endpoint(const QString& path) {
    return QUrl(Constants::baseUrl() + u'/' + path);
}

} // namespace

// Both tests work on the same server and database, so the category made by the first is still
// listed when the second runs. The second allows for this and does not need the first to have run.
class E2eCategoriesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }
    void managerBuildsACategory();
    void callUpIsRecordedForTheNextMatch();

private:
    UserModel logIn(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        AuthService auth;
        return awaitTask(auth.login(demo.email, demo.password));
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

// The steps build on each other: the category's code from the first is used by all the later ones,
// and the expected player counts follow from exactly one player created and one moved.
void E2eCategoriesTest::managerBuildsACategory() {
    const UserModel manager = logIn(kManager);
    CategoryService categories(ApiService::instance());
    PlayerService players(ApiService::instance());

    const QVariantList coaches = awaitTask(categories.getFormadoresMiEquipo());
    // Also guards the two index accesses below.
    QVERIFY2(coaches.size() >= 2, "the demo club has two coaches");
    const QList<qint64> chosen{coaches[0].toMap().value("codUsu").toLongLong(),
                               coaches[1].toMap().value("codUsu").toLongLong()};
    const QVariantMap created = awaitTask(categories.createCategoriaWithFormadores(
        2017, manager.codEqu(), QStringLiteral("8B5CF6"), chosen, kTestCategory));
    const qint64 codCat = created.value("codCat").toLongLong();
    // A missing or unreadable "codCat" turns into 0, so this check catches it before the code is
    // used in later requests.
    QVERIFY(codCat > 0);
    QCOMPARE(created.value("formadores").toList().size(), 2);

    // Asks the server again rather than relying on the answer to the creation, so the category
    // must really be in the club's list.
    const QVariantList listed = awaitTask(categories.getCategoriasPorEquipo(manager.codEqu()));
    QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [&](const QVariant& row) {
        return row.toMap().value("codCat").toLongLong() == codCat;
    }));

    // The new player, as the add-player form sends it.
    const DirectAnswer createdPlayer = awaitTask(DirectRequest::postForm(
        endpoint("crear_jugador.php"), {{"codEqu", QString::number(manager.codEqu())},
                                        {"codCat", QString::number(codCat)},
                                        {"nomUsu", "Tomás Pruebas"},
                                        {"docUsu", "1099887766"},
                                        {"fecNacUsu", "2017-03-05 00:00:00.000"},
                                        {"nomPos", "Volante"},
                                        {"telUsu", "+57 300 111 2233"},
                                        {"emaUsu", ""},
                                        {"numDorsal", "8"}}));
    // DirectRequest hands back the status and the raw body, so the test checks both itself: first
    // the HTTP status, then the "ok" inside the JSON.
    QCOMPARE(createdPlayer.status, 200);
    QCOMPARE(Json::decode(createdPlayer.body).toMap().value("ok"), true);

    // A player of the roster moved into the category, as the roster tab does.
    const DirectAnswer roster = awaitTask(DirectRequest::get(
        endpoint(QStringLiteral("get_plantilla_equipo.php?codEqu=%1").arg(manager.codEqu()))));
    QCOMPARE(roster.status, 200);
    const QVariantList rosterRows = Json::decode(roster.body).toMap().value("data").toList();
    QVERIFY(!rosterRows.isEmpty());
    // The row taken here has to be someone other than the player just created, who is in the
    // category already; linking that player would be the duplicate tried further down.
    const QVariantMap moved = rosterRows.first().toMap();
    awaitTask(players.asociarJugadorACategoria(codCat, moved.value("codUsu").toLongLong()));

    const QStringList names =
        namesOf(awaitTask(players.getJugadoresPorEquipoYCategoria(codCat, manager.codUsu())));
    // One player created in the category and one moved into it make 2. The names are checked with
    // contains() because their order does not matter.
    QCOMPARE(names.size(), 2);
    QVERIFY(names.contains("Tomás Pruebas"));
    QVERIFY(names.contains(moved.value("nomUsu").toString()));

    // Linking the same player twice is refused, not a second row.
    try {
        awaitTask(players.asociarJugadorACategoria(codCat, moved.value("codUsu").toLongLong()));
        // Reached only if the second link went through; a refusal jumps to the handler instead.
        QFAIL("a duplicate link must be refused");
    } catch (const ApiException& refusal) {
        QVERIFY(!refusal.text().isEmpty());
    }
    // Still 2 after the refused link. A refusal that had stored a row all the same would give 3
    // here.
    QCOMPARE(awaitTask(players.getJugadoresPorEquipoYCategoria(codCat, manager.codUsu())).size(),
             2);

    // The new category has no match yet: nothing is called up.
    CallUpService callUps(ApiService::instance());
    // The player is a real member of the category, so the missing match is what decides the
    // outcome. It must come back as NoMatch, not as an exception or as Saved.
    QCOMPARE(awaitTask(callUps.convocar({.codEqu = manager.codEqu(),
                                         .codCat = codCat,
                                         .codUsuEmisor = manager.codUsu(),
                                         .jugadores = {moved.value("codUsu").toLongLong()}})),
             CallUpService::Outcome::NoMatch);
}

// Calls up two players of one category in separate requests and then reads the match's list, to
// show that the later request adds to the earlier one and does not replace it.
void E2eCategoriesTest::callUpIsRecordedForTheNextMatch() {
    const UserModel manager = logIn(kManager);
    CategoryService categories(ApiService::instance());
    PlayerService players(ApiService::instance());
    CallUpService callUps(ApiService::instance());

    // Every demo category has a match ahead (the one the other test makes
    // has none).
    const QVariantList listed = awaitTask(categories.getCategoriasPorEquipo(manager.codEqu()));
    // The iterator points into "listed", which therefore has to outlive its use below.
    const auto demoCategory = std::find_if(listed.cbegin(), listed.cend(), [](const QVariant& row) {
        // Leaving the test category out by name makes the result the same whether or not
        // managerBuildsACategory() has run before.
        return row.toMap().value("nomCat").toString() != kTestCategory;
    });
    QVERIFY(demoCategory != listed.cend());
    const qint64 codCat = demoCategory->toMap().value("codCat").toLongLong();
    const QVariantList squad =
        awaitTask(players.getJugadoresPorEquipoYCategoria(codCat, manager.codUsu()));
    // Two players are needed, one for each call-up, and the index accesses below depend on it.
    QVERIFY(squad.size() >= 2);
    const qint64 first = squad[0].toMap().value("codUsu").toLongLong();
    const qint64 second = squad[1].toMap().value("codUsu").toLongLong();

    // Sends a single player per request on purpose. With both in one list the test could not tell
    // adding from replacing.
    const auto callUp = [&](qint64 player) {
        return awaitTask(callUps.convocar({.codEqu = manager.codEqu(),
                                           .codCat = codCat,
                                           .codUsuEmisor = manager.codUsu(),
                                           .jugadores = {player}}));
    };
    QCOMPARE(callUp(first), CallUpService::Outcome::Saved);
    QCOMPARE(callUp(second), CallUpService::Outcome::Saved);

    // The second call-up kept the first one.
    EventService eventService(ApiService::instance());
    // Narrowed to this club and this category, so that the next match found below is one of the
    // category just used and not that of another group.
    const QVariantList events = awaitTask(eventService.listarFuturos(
        {.equipos = {manager.codEqu()}, .categorias = {codCat}, .codUsu = manager.codUsu()}));
    QVERIFY(!events.isEmpty());
    const std::optional<qint64> codPar =
        CallUpService::proximoPartido(events, QDateTime::currentDateTime());
    // Has to come before the value is read with *codPar: without a match ahead the optional is
    // empty, and the test ends here.
    QVERIFY(codPar.has_value());
    const QList<qint64> calledUp = awaitTask(callUps.obtenerConvocados(*codPar));
    // If the second request had replaced the list, only the second player would be found.
    // contains() is used instead of an exact comparison, so other players called up for the same
    // match do no harm.
    QVERIFY(calledUp.contains(first));
    QVERIFY(calledUp.contains(second));
}

QTEST_GUILESS_MAIN(E2eCategoriesTest)
#include "tst_e2e_categories.moc"
