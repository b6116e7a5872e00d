// A match day across two homes: the coach calls players up and starts the
// category's next match from the pre-match screen's state; the guardian's
// dashboard and the live board then show it, and its notice; once the coach
// ends it, the family's home no longer does and its summary reads. All
// through the client against the real club server and its demo club.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/dashboard/views/acudiente_view_state.h"
#include "screens/live/previa_partido_screen.h"
#include "screens/matches/live_matches_state.h"
#include "server_process.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/call_up_service.h"
#include "services/event_service.h"
#include "services/live/previa_partido_service.h"

#include <QSignalSpy>
#include <QtTest>

class E2eLiveMatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }

    void aMatchStartedByTheCoachShowsOnTheFamilysHome() {
        // Nothing is live before the coach starts.
        const UserModel before = logIn(4);
        AcudienteViewState quiet;
        quiet.setUser(before);
        awaitTask(quiet._verificarPartidoEnVivo());
        QVERIFY(!quiet.partidoActivo());

        const UserModel coach = logIn(3);
        QVERIFY(!coach.categorias().isEmpty());
        const qint64 codCat = coach.categorias().first();
        const QVariantList eventos = awaitTask(EventService().listarFuturos(
            {.equipos = {coach.codEqu()}, .categorias = {codCat}, .codUsu = coach.codUsu()}));
        const auto codPar = CallUpService::proximoPartido(eventos, QDateTime::currentDateTime());
        QVERIFY2(codPar, "the demo category has a match ahead");
        QString rival;
        for (const QVariant& evento : eventos) {
            if (evento.toMap().value("codPar").toLongLong() == *codPar)
                rival = evento.toMap().value("nomRivalExt").toString();
        }
        QVERIFY(!rival.isEmpty());

        const QVariantList players =
            awaitTask(PreviaPartidoService().getJugadoresPorCategoria(coach.codEqu(), codCat));
        QVERIFY(players.size() >= 2);
        QList<qint64> calledUp;
        for (const QVariant& player : players)
            calledUp << player.toMap().value("codUsu").toLongLong();
        awaitTask(CallUpService().guardarConvocatoria(*codPar, calledUp, coach.codUsu()));

        PreviaPartidoScreenState previa;
        previa.setProperty("user", QVariant::fromValue(coach));
        previa.setProperty("codCategoria", codCat);
        previa.setProperty("codPar", *codPar);
        previa.setProperty("loadOnOpen", false);
        awaitTask(previa._cargarDatosDeLaCategoria());
        QCOMPARE(previa.property("convocados").toList().size(), calledUp.size());
        const int present = previa.property("presentes").toInt();
        QVERIFY(present > 0);
        QSignalSpy opened(&previa, &PreviaPartidoScreenState::openLive);
        awaitTask(previa._lanzar());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(1).toList().size(), present);

        // The guardian of a child of that category.
        const UserModel guardian = logIn(4);
        AcudienteViewState family;
        family.setUser(guardian);
        awaitTask(family._verificarPartidoEnVivo());
        QVERIFY(family.partidoActivo());
        QCOMPARE(family.codCategoria(), codCat);
        QVERIFY(!family.soyCronista());
        QCOMPARE(family.codUsuCronista().toLongLong(), coach.codUsu());

        awaitTask(family._obtenerPartidosEnVivoClub(false));
        QCOMPARE(family.partidosClub().size(), 1);
        QCOMPARE(family.partidosClub().first().toMap().value("nomRivalExt").toString(), rival);
        QCOMPARE(family.resumenPartidosClub(), "Hay 1 partidos jugándose ahora");

        awaitTask(family._cargarAvisos(false));
        bool noticed = false;
        for (const QVariant& aviso : family.avisos()) {
            const QVariantMap row = aviso.toMap();
            noticed = noticed || (row.value("titulo").toString() == "¡Partido en Vivo! ⚽" &&
                                  row.value("esPartido").toBool());
        }
        QVERIFY2(noticed, "the start notice reaches the family's notices");

        LiveMatchesState board;
        board.setUser(guardian);
        board.setProperty("boardRequest", true);
        awaitTask(board.cargar(false));
        QCOMPARE(board.partidos().size(), 1);
        QCOMPARE(board.partidos().first().toMap().value("codCategoria").toLongLong(), codCat);

        // The coach ends it: the family's home goes quiet, the summary reads.
        logIn(3);
        const QVariant ended = awaitTask(ApiService::instance().post(
            QStringLiteral("finalizar_partido.php"), {{"codPar", *codPar}}));
        QVERIFY(ended.toMap().value("ok").toBool());
        logIn(4);
        awaitTask(family._verificarPartidoEnVivo());
        QVERIFY(!family.partidoActivo());
        const QVariant summary = awaitTask(ApiService::instance().post(
            QStringLiteral("get_resumen_partido.php"), {{"codPar", *codPar}}));
        QVERIFY(summary.toMap().value("ok").toBool());
        QCOMPARE(summary.toMap().value("partido").toMap().value("nomRivalExt").toString(), rival);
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

QTEST_GUILESS_MAIN(E2eLiveMatchTest)
#include "tst_e2e_live_match.moc"
