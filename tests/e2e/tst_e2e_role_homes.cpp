// Every demo role logs in through the client and lands on its own
// dashboard, whose loads succeed against the real club server.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/dashboard/homescreen.h"
#include "screens/dashboard/views/acudiente_view_state.h"
#include "screens/matches/live_matches_state.h"
#include "server_process.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "startup/qml_module_files.h"

#include <QtTest>

namespace {

// An answer that is not a map, or has no "ok", counts as a failure: toMap() then gives an empty
// map, and the missing value reads as false.
bool answeredOk(const QVariant& answer) {
    return answer.toMap().value(QStringLiteral("ok")).toBool();
}

} // namespace

// The tests do not depend on one another: each logs in first, and its requests then go through the
// shared ApiService under that account. Where a screen state is loaded, the test also asks the
// server directly and compares the two, so no figure of the demo club is written down here.
class E2eRoleHomesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }

    // Qt Test pairs this with the function of the same name without _data and runs that once per
    // row, calling init() before each. A new role needs a row here with its code and the view that
    // dashboardFor gives for it.
    void eachRoleLandsOnItsDashboard_data() {
        QTest::addColumn<int>("codRol");
        QTest::addColumn<QString>("view");
        QTest::newRow("manager") << 1 << "GerenteView";
        QTest::newRow("player") << 2 << "JugadorView";
        QTest::newRow("coach") << 3 << "FormadorView";
        QTest::newRow("guardian") << 4 << "AcudienteView";
        QTest::newRow("scheduler") << 6 << "ProgramadorView";
        QTest::newRow("administrator") << 7 << "AdminView";
    }
    void eachRoleLandsOnItsDashboard() {
        QFETCH(int, codRol);
        QFETCH(QString, view);
        const UserModel user = logIn(codRol);
        QCOMPARE(user.codRol(), codRol);
        // Two separate links are checked: the role code must map to the expected view name, and
        // that name must lead to a file in the QML module. A renamed view would break the second
        // while the first still held.
        QCOMPARE(HomescreenState::dashboardFor(user.codRol()), view);
        QVERIFY2(!QmlModuleFiles::view(view).isEmpty(), qPrintable(view));
        const QVariant feed = awaitTask(ApiService::instance().get(
            QStringLiteral("obtener_anuncios_activos.php?codRol=%1").arg(codRol)));
        QVERIFY(answeredOk(feed));
    }

    void theCoachsBoardLoads() {
        const UserModel coach = logIn(3);
        LiveMatchesState board;
        board.setUser(coach);
        awaitTask(board.cargar(false));
        QVERIFY(!board.cargando());
        // The same question put to the server without the screen state. The board must hold as
        // many matches as this answer lists, so two active matches mean two on the board.
        const QVariant answer = awaitTask(ApiService::instance().post(
            QStringLiteral("get_partidos_activos_club.php"), {{"codEqu", coach.codEqu()}}));
        QVERIFY(answeredOk(answer));
        QCOMPARE(board.partidos().size(),
                 answer.toMap().value(QStringLiteral("partidos")).toList().size());
    }

    void theGuardiansChecksSucceed() {
        const UserModel guardian = logIn(4);
        // The body names the team "codequ" here, while the request for the coach's board spells it
        // "codEqu"; the spellings belong to the endpoints and are not interchangeable.
        const QVariant answer = awaitTask(ApiService::instance().post(
            QStringLiteral("get_partido_acudiente.php"),
            {{"codequ", guardian.codEqu()}, {"codUsu", guardian.codUsu()}}));
        QVERIFY(answeredOk(answer));
        // toBool() would quietly turn a missing value or a number into a bool, so the type is
        // checked before the value is used for the comparison below.
        QCOMPARE(answer.toMap().value(QStringLiteral("partido_activos")).typeId(), QMetaType::Bool);

        AcudienteViewState family;
        family.setUser(guardian);
        // Both loads are awaited before partidoActivo() is read, so the comparison sees a settled
        // state.
        awaitTask(family._verificarPartidoEnVivo());
        awaitTask(family._obtenerPartidosEnVivoClub(false));
        QCOMPARE(family.partidoActivo(),
                 answer.toMap().value(QStringLiteral("partido_activos")).toBool());
    }

    void aSummaryOfTheClubsMatchLoads() {
        logIn(2);
        const QVariant answer = awaitTask(ApiService::instance().post(
            QStringLiteral("get_resumen_partido.php"), {{"codPar", 1}}));
        QVERIFY(answeredOk(answer));
        // Only the presence of "eventos" is required, so a match with an empty list of events
        // passes as well.
        QVERIFY(answer.toMap().value(QStringLiteral("partido")).toMap().contains("eventos"));
    }

private:
    UserModel logIn(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        AuthService auth;
        return awaitTask(auth.login(demo.email, demo.password));
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

QTEST_GUILESS_MAIN(E2eRoleHomesTest)
#include "tst_e2e_role_homes.moc"
