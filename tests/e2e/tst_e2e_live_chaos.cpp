// The touchline on a bad connection: the live screen records 60 events
// while a relay between the app and the real server cuts and restores the
// network at random and delays answers, and the app is closed and reopened
// once in the middle. At the end the server holds exactly the 60 events, in
// order, with their minutes, none twice, and the score they make; the
// families hold exactly one notice per event and one for the whistle,
// however many times the finish was asked for.

#include "await_task.h"
#include "flaky_proxy.h"
#include "platform/fakes/install_fakes.h"
#include "screens/live/juego_en_vivo_screen.h"
#include "server_process.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/call_up_service.h"
#include "services/event_service.h"
#include "services/live/previa_partido_service.h"
#include "utils/constants.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kCoach = 3;
constexpr int kEvents = 60;
constexpr std::chrono::milliseconds kDrainLimit{30'000};

QVariantMap post(const QString& path, const QVariantMap& body) {
    return awaitTask(ApiService::instance().post(path, body)).toMap();
}

// FULVANE_CHAOS_SEED repeats a run's choices of cuts, delays and outages;
// without it each run draws a new seed.
quint32 chaosSeed() {
    bool given = false;
    const quint32 seed = qEnvironmentVariable("FULVANE_CHAOS_SEED").toUInt(&given);
    return given ? seed : QRandomGenerator::global()->generate();
}

struct Planned {
    QString kind;
    qint64 player; // 0: the rival
    QString result;
};

Planned planned(int i, const QVariantList& players) {
    const qint64 player = players[i % players.size()].toMap().value("codUsu").toLongLong();
    switch (i % 6) {
    case 0:
        return {QStringLiteral("GOL"), player, QStringLiteral("GOL")};
    case 1:
        return {QStringLiteral("FALTA"), player, QStringLiteral("GOL")};
    case 2:
        return {QStringLiteral("GOL"), 0, QStringLiteral("GOL")};
    case 3:
        return {QStringLiteral("PENAL"), player, QStringLiteral("ATAJADA")};
    case 4:
        return {QStringLiteral("PENAL"), player, QStringLiteral("GOL")};
    default:
        return {QStringLiteral("TARJETA_AMARILLA"), player, QStringLiteral("GOL")};
    }
}

} // namespace

class E2eLiveChaosTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void sixtyEventsThroughCutsAndARestart();

private:
    ServerProcess m_server;
};

void E2eLiveChaosTest::sixtyEventsThroughCutsAndARestart() {
    PlatformFakes::install();
    const DemoLogin demo = m_server.demoLogin(kCoach);
    const UserModel coach = awaitTask(AuthService().login(demo.email, demo.password));
    QVERIFY(!coach.categorias().isEmpty());
    const qint64 codCat = coach.categorias().first();

    // The category's next match, its call-up and its start, on a good connection.
    const QVariantList eventos = awaitTask(EventService().listarFuturos(
        {.equipos = {coach.codEqu()}, .categorias = {codCat}, .codUsu = coach.codUsu()}));
    const auto codPar = CallUpService::proximoPartido(eventos, QDateTime::currentDateTime());
    QVERIFY2(codPar, "the demo category has a match ahead");
    const QVariantList candidates =
        awaitTask(PreviaPartidoService().getJugadoresPorCategoria(coach.codEqu(), codCat));
    QVERIFY(candidates.size() >= 2);
    QList<qint64> codes;
    for (const QVariant& row : candidates)
        codes << row.toMap().value("codUsu").toLongLong();
    awaitTask(CallUpService().guardarConvocatoria(*codPar, codes, coach.codUsu()));
    post(QStringLiteral("iniciar_partido.php"),
         {{"codPar", *codPar}, {"codCategoria", codCat}, {"codUsuCronista", coach.codUsu()}});
    const QVariantMap live =
        post(QStringLiteral("get_partido_envivo.php"), {{"codCategoria", codCat}});
    QCOMPARE(live.value("partido").toMap().value("codPar").toLongLong(), *codPar);
    const QString kickOff = live.value("partido").toMap().value("hora_inicio_real").toString();
    const auto kickOffAt = LiveMatchRules::kickOff(kickOff);
    QVERIFY2(kickOffAt, qPrintable(kickOff));
    const QDateTime start = *kickOffAt;

    // Everything random below follows one seed, shown with any failure.
    const quint32 seed = chaosSeed();
    const QByteArray seedNote = "chaos seed " + QByteArray::number(seed) +
                                " (FULVANE_CHAOS_SEED repeats the run's choices)";
    qInfo().noquote() << seedNote;

    // From here on every request of the screen goes through the relay.
    FlakyProxy proxy(m_server.port(), seed);
    Constants::setServerHost(QStringLiteral("localhost:%1").arg(proxy.port()));
    proxy.setChaos(true);
    QTimer weather;
    QRandomGenerator random(seed + 1);
    connect(&weather, &QTimer::timeout, this, [&] { proxy.setDown(random.bounded(3) == 0); });
    weather.start(300);

    QTemporaryDir dir;
    const QString outbox = dir.filePath(QStringLiteral("outbox.sqlite"));
    auto openScreen = [&] {
        auto screen = std::make_unique<JuegoEnVivoScreenState>();
        screen->setProperty("user", QVariant::fromValue(coach));
        screen->setProperty("codCategoria", codCat);
        screen->setProperty("jugadores", candidates);
        screen->setProperty("loadOnOpen", false);
        screen->setProperty("outboxPath", outbox);
        screen->setOutboxPace(std::chrono::milliseconds(50), std::chrono::milliseconds(400),
                              std::chrono::milliseconds(2000));
        screen->open();
        screen->applyAnswer(live);
        return screen;
    };

    int localGoals = 0;
    int rivalGoals = 0;
    QList<Planned> sent;
    auto screen = openScreen();
    for (int i = 0; i < kEvents; ++i) {
        const Planned event = planned(i, candidates);
        screen->tick(start.addSecs(60 * (i + 1) + 5)); // the clock shows minute i + 1
        screen->publicarEvento(event.kind, event.player, 0, 0, event.result);
        sent << event;
        const bool goal =
            event.kind == u"GOL" || (event.kind == u"PENAL" && event.result == u"GOL");
        if (goal)
            ++(event.player != 0 ? localGoals : rivalGoals);
        if (i == kEvents / 2) {
            // The app is closed in the middle, with at least the event just
            // recorded still on its way, and opened again on the same outbox.
            const QVariantList waiting = screen->property("pendientes").toList();
            QVERIFY(!waiting.isEmpty());
            screen.reset();
            QTest::qWait(200);
            screen = openScreen();
            QCOMPARE(screen->property("pendientes").toList(), waiting);
        }
        QTest::qWait(int(random.bounded(120)));
    }
    // The outbox drains through the same weather.
    QDeadlineTimer deadline(kDrainLimit);
    while (!screen->property("pendientes").toList().isEmpty() && !deadline.hasExpired())
        QTest::qWait(100);
    weather.stop();
    proxy.setDown(false);
    proxy.setChaos(false);
    QVERIFY2(screen->property("pendientes").toList().isEmpty(),
             ("the outbox did not empty in time; " + seedNote).constData());
    QVERIFY2(proxy.cutConnections() > 0, "the relay never cut a connection");

    Constants::setServerHost(QStringLiteral("localhost:%1").arg(m_server.port()));
    const QVariantMap stored =
        post(QStringLiteral("get_partido_envivo.php"), {{"codCategoria", codCat}})
            .value("partido")
            .toMap();
    QVariantList list = stored.value("eventos").toList();
    QCOMPARE(list.size(), kEvents);
    std::reverse(list.begin(), list.end()); // the server answers newest first
    QSet<QString> ids;
    for (int i = 0; i < kEvents; ++i) {
        const QVariantMap event = list[i].toMap();
        QCOMPARE(event.value("minuto").toInt(), i + 1);
        QCOMPARE(event.value("tipo").toString(), sent[i].kind);
        QCOMPARE(event.value("codUsu").toLongLong(), sent[i].player);
        ids.insert(event.value("idCliente").toString());
    }
    QCOMPARE(ids.size(), kEvents);
    QCOMPARE(stored.value("marcadorLocal").toInt(), localGoals);
    QCOMPARE(stored.value("marcadorVis").toInt(), rivalGoals);

    // The whistle, asked for twice (a double tap, a second device).
    for (int i = 0; i < 2; ++i)
        QVERIFY(post(QStringLiteral("finalizar_partido.php"), {{"codPar", *codPar}})
                    .value("ok")
                    .toBool());
    const DemoLogin family = m_server.demoLogin(4);
    awaitTask(AuthService().login(family.email, family.password));
    QMap<QString, int> notices;
    for (const QVariant& row : post(QStringLiteral("obtener_notificaciones.php"),
                                    {{"codCategoria", 0}})
                                   .value("notificaciones")
                                   .toList()) {
        const QVariantMap notice = row.toMap();
        if (notice.value("codPar").toLongLong() == *codPar)
            ++notices[notice.value("tipo").toString()];
    }
    QMap<QString, int> expected{{QStringLiteral("INICIO"), 1}, {QStringLiteral("FINALIZADO"), 1},
                                {QStringLiteral("convocatoria"), 1}};
    for (const Planned& event : sent)
        ++expected[event.kind];
    QCOMPARE(notices, expected);
}

QTEST_MAIN(E2eLiveChaosTest)
#include "tst_e2e_live_chaos.moc"
