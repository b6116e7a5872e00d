// A match day across two homes: the coach calls players up and starts the
// category's next match from the pre-match screen's state; the guardian's
// dashboard and the live board then show it, and its notice; once the coach
// ends it, the family's home no longer does and its summary reads. All
// through the client against the real club server and its demo club.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/dashboard/views/acudiente_view_state.h"
#include "screens/live/juego_en_vivo_screen.h"
#include "screens/live/previa_partido_screen.h"
#include "screens/matches/live_matches_state.h"
#include "server_process.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/call_up_service.h"
#include "services/event_service.h"
#include "services/live/previa_partido_service.h"

#include <QSignalSpy>
#include <QTemporaryDir>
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
        // This gives the later checks their meaning: with a match already live, an active one
        // after the start would prove nothing, and the count of exactly one would not hold.
        QVERIFY(!quiet.partidoActivo());

        const UserModel coach = logIn(3);
        QVERIFY(!coach.categorias().isEmpty());
        const qint64 codCat = coach.categorias().first();
        // Limited to the coach's team and first category, so the match chosen next is one this
        // coach can call players up for.
        const QVariantList eventos = awaitTask(EventService().listarFuturos(
            {.equipos = {coach.codEqu()}, .categorias = {codCat}, .codUsu = coach.codUsu()}));
        const auto codPar = CallUpService::proximoPartido(eventos, QDateTime::currentDateTime());
        // The result may be empty, and the lines below dereference it, so this check has to stay
        // ahead of them.
        QVERIFY2(codPar, "the demo category has a match ahead");
        // The rival's name is kept to recognise the same match later, in the club's live list and
        // in the final summary.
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
        // The call-up has to be stored before the pre-match state loads, because that load reads
        // it back and its size is compared with this list.
        awaitTask(CallUpService().guardarConvocatoria(*codPar, calledUp, coach.codUsu()));

        PreviaPartidoScreenState previa;
        previa.setProperty("user", QVariant::fromValue(coach));
        previa.setProperty("codCategoria", codCat);
        previa.setProperty("codPar", *codPar);
        // The test runs the load itself, so it can wait for the data before counting the players.
        previa.setProperty("loadOnOpen", false);
        awaitTask(previa._cargarDatosDeLaCategoria());
        QCOMPARE(previa.property("convocados").toList().size(), calledUp.size());
        // Read before the launch and compared with the list that openLive carries as its second
        // argument, so the live screen gets the players marked present and not simply all those
        // called up.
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
        // The guardian is told which coach records the match, while soyCronista stays false for
        // the family.
        QCOMPARE(family.codUsuCronista().toLongLong(), coach.codUsu());

        awaitTask(family._obtenerPartidosEnVivoClub(false));
        QCOMPARE(family.partidosClub().size(), 1);
        QCOMPARE(family.partidosClub().first().toMap().value("nomRivalExt").toString(), rival);
        QCOMPARE(family.resumenPartidosClub(), "Hay 1 partidos jugándose ahora");

        awaitTask(family._cargarAvisos(false));
        // Title and match flag must be found on the same notice. Other notices may surround it, so
        // its position is not checked.
        bool noticed = false;
        for (const QVariant& aviso : family.avisos()) {
            const QVariantMap row = aviso.toMap();
            noticed = noticed || (row.value("titulo").toString() == "¡Partido en Vivo! ⚽" &&
                                  row.value("esPartido").toBool());
        }
        QVERIFY2(noticed, "the start notice reaches the family's notices");

        // The board is a separate state with its own load, so it is checked on its own to list the
        // same single match.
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
        // The same family state is reused, so this shows that an active match is cleared on the
        // next check and not just that a new state starts out quiet.
        awaitTask(family._verificarPartidoEnVivo());
        QVERIFY(!family.partidoActivo());
        // Asked for as the guardian, after the end: the match has left the home but can still be
        // read by its code.
        const QVariant summary = awaitTask(ApiService::instance().post(
            QStringLiteral("get_resumen_partido.php"), {{"codPar", *codPar}}));
        QVERIFY(summary.toMap().value("ok").toBool());
        QCOMPARE(summary.toMap().value("partido").toMap().value("nomRivalExt").toString(), rival);
    }

    // The guardian's side of a match day: the scheduler registers a match
    // as it kicks off, the coach calls up, marks who is there and hands the
    // recording to a guardian, who opens the cabin from her home (no
    // players handed over) and records a goal for a called-up player. A
    // second start changes nothing, a spectator follows to the final state,
    // and the families read one notice per event.
    void aDelegatedGuardianRecordsFromHerHome() {
        const UserModel scheduler = logIn(6);
        const UserModel coach = logIn(3);
        const qint64 codCat = coach.categorias().first();
        QDateTime kickOff = QDateTime::currentDateTime().addSecs(-120);
        if (kickOff.date() != QDate::currentDate())
            kickOff = QDateTime::currentDateTime();
        logIn(6);
        const QVariantMap registered =
            awaitTask(ApiService::instance().post(
                          QStringLiteral("guardar_evento.php"),
                          {{"codUsuCronista", scheduler.codUsu()},
                           {"tipoEvento", "PARTIDO"},
                           {"codeQuLocal", coach.codEqu()},
                           {"nomRivalExt", "Atlético Ahora"},
                           {"lugar", "Cancha Norte"},
                           {"fecPar", kickOff.toString("yyyy-MM-dd HH:mm:00")},
                           {"codCategoria", codCat}}))
                .toMap();
        QVERIFY2(registered.value("ok").toBool(), "a match registered as it kicks off is kept");
        const qint64 codPar = registered.value("codPar").toLongLong();

        logIn(3);
        const QVariantList players =
            awaitTask(PreviaPartidoService().getJugadoresPorCategoria(coach.codEqu(), codCat));
        QVERIFY(players.size() >= 3);
        QList<qint64> calledUp;
        for (const QVariant& player : players)
            calledUp << player.toMap().value("codUsu").toLongLong();
        awaitTask(CallUpService().guardarConvocatoria(codPar, calledUp, coach.codUsu()));

        const UserModel guardian = logIn(4);
        logIn(3);
        PreviaPartidoScreenState previa;
        previa.setProperty("user", QVariant::fromValue(coach));
        previa.setProperty("codCategoria", codCat);
        previa.setProperty("codPar", codPar);
        previa.setProperty("loadOnOpen", false);
        awaitTask(previa._cargarDatosDeLaCategoria());
        previa.elegirAcudiente(guardian.codUsu());
        previa.setDelegacion(true);
        QVERIFY(previa.delegated());
        previa.togglePresente(0); // the first called-up player did not come
        QSignalSpy opened(&previa, &PreviaPartidoScreenState::openLive);
        awaitTask(previa._lanzar());
        QCOMPARE(opened.size(), 1);

        // Her home says she is the chronicler; the cabin opens with no players.
        logIn(4);
        AcudienteViewState home;
        home.setUser(guardian);
        awaitTask(home._verificarPartidoEnVivo());
        QVERIFY(home.soyCronista());
        QTemporaryDir dir;
        JuegoEnVivoScreenState cabin;
        cabin.setProperty("user", QVariant::fromValue(guardian));
        cabin.setProperty("codCategoria", home.codCategoria());
        cabin.setProperty("codUsuCronista", home.codUsuCronista());
        cabin.setProperty("jugadores", QVariantList());
        cabin.setProperty("loadOnOpen", false);
        cabin.setProperty("outboxPath", dir.filePath("outbox.sqlite"));
        cabin.open();
        awaitTask(cabin._cargarDatosPartido(false));
        QVERIFY(cabin.puedeRegistrar());
        QTRY_COMPARE(cabin.jugadores().size(), calledUp.size() - 1);
        QVERIFY(cabin.opcionesJugadores().size() > 1); // more than "Equipo Rival"
        const qint64 scorer = cabin.jugadores().first().toMap().value("codUsu").toLongLong();
        QVERIFY(scorer != calledUp.first());
        QSignalSpy snacks(&cabin, &JuegoEnVivoScreenState::snack);
        cabin.publicarEvento("GOL", scorer, scorer, scorer, "GOL");
        QTRY_VERIFY(!snacks.isEmpty() &&
                    snacks.last().at(0).toString() == "Evento publicado oficialmente 📡");
        QTRY_COMPARE(cabin.marcador(), QStringLiteral("1 - 0"));

        // A second start from the coach's old pre-match changes nothing:
        // another chronicler is refused, the same one answers the stored state.
        logIn(3);
        previa.setDelegacion(false);
        QSignalSpy refused(&previa, &PreviaPartidoScreenState::snack);
        awaitTask(previa._lanzar());
        QVERIFY(!refused.isEmpty());
        QVERIFY(refused.last().at(0).toString().startsWith("Error al iniciar"));
        logIn(4);
        cabin.publicarEvento("TARJETA_AMARILLA", scorer, scorer, scorer, "GOL");
        QTRY_VERIFY(snacks.last().at(0).toString() == "Evento publicado oficialmente 📡");

        // A spectator follows it.
        logIn(2);
        const UserModel player = logIn(2);
        JuegoEnVivoScreenState spectator;
        spectator.setProperty("user", QVariant::fromValue(player));
        spectator.setProperty("codCategoria", codCat);
        spectator.setProperty("loadOnOpen", false);
        spectator.setProperty("outboxPath", dir.filePath("spectator.sqlite"));
        awaitTask(spectator._cargarDatosPartido(false));
        QCOMPARE(spectator.partido().value("codPar").toLongLong(), codPar);
        QVERIFY(!spectator.puedeRegistrar());
        QTRY_COMPARE(spectator.jugadores().size(), calledUp.size() - 1);

        // She blows the whistle; the spectator's next poll shows the end.
        logIn(4);
        QSignalSpy closed(&cabin, &JuegoEnVivoScreenState::closeWith);
        cabin.finalizar();
        QTRY_COMPARE(closed.size(), 1);
        logIn(2);
        awaitTask(spectator._cargarDatosPartido(true));
        QVERIFY(spectator.finalizado());
        QVERIFY(!spectator.puedeRegistrar());
        QCOMPARE(spectator.marcador(), QStringLiteral("1 - 0"));
        const QString frozen = spectator.clockText();
        spectator.tick();
        QCOMPARE(spectator.clockText(), frozen);

        // One notice per event, one start, one whistle.
        logIn(4);
        QMap<QString, int> notices;
        for (const QVariant& row :
             awaitTask(ApiService::instance().post(QStringLiteral("obtener_notificaciones.php"),
                                                   {{"codCategoria", 0}}))
                 .toMap()
                 .value("notificaciones")
                 .toList()) {
            const QVariantMap notice = row.toMap();
            if (notice.value("codPar").toLongLong() == codPar)
                ++notices[notice.value("tipo").toString()];
        }
        // The registration's own notice, then the match day's.
        const QMap<QString, int> expected{{"NUEVO_EVENTO", 1}, {"convocatoria", 1}, {"INICIO", 1},
                                          {"GOL", 1},          {"TARJETA_AMARILLA", 1},
                                          {"FINALIZADO", 1}};
        QCOMPARE(notices, expected);
    }

private:
    // The service only has to live until awaitTask returns, since the user model is returned by
    // value.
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
