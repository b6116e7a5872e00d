// Events from the scheduler's form to a guardian's calendar, a coach's
// reminder to the guardian's desktop over the real long poll, and the
// guardian's calendar feed following a change, against the real server.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/events/eventos_calendario_page.h"
#include "screens/events/futuros_eventos_screen.h"
#include "screens/events/registrar_evento_futuro_page.h"
#include "server_process.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/direct_request.h"
#include "services/family_notice_watcher.h"
#include "store/open_store.h"
#include "utils/constants.h"
#include "utils/session.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Plays one scenario in a single slot, because each step needs what the one before left on the
// server. The codes found in the guardian's calendar later pick the hub row to remind about, the
// feed entry to read and the database row to move. Each logIn changes who the following requests
// speak for, so the order of logins is part of the test. Two helpers skip the server and open its
// database file directly, while two others fetch the feed and cut one event out of it.
constexpr int kCoach = 3;
constexpr int kGuardian = 4;
constexpr int kScheduler = 6;

const QString kRival = QStringLiteral("Club Rival E2E");

} // namespace

class E2eEventsTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes QtTest skip the test slots, so none runs without a server.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }
    void fromTheSchedulerToTheGuardian();

private:
    // The returned model is a value and stays usable after someone else logs in; only the session
    // moves on.
    UserModel logIn(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        AuthService auth;
        return awaitTask(auth.login(demo.email, demo.password));
    }
    // Gives the first column of the first row, or -1 when there is no row. An aggregate such as
    // MIN yields a row even when nothing matches, so callers must check for a positive value, not
    // just for -1.
    qint64 number(const std::string& sql, qint64 parameter) {
        auto store = fulvane::store::openStores(m_server.databasePath().toStdString(),
                                                std::chrono::milliseconds(5000));
        auto query = store->connection().prepare(sql);
        query.bind(1, std::int64_t{parameter});
        return query.step() ? query.integer(0) : -1;
    }
    void run(const std::string& sql, qint64 parameter) {
        auto store = fulvane::store::openStores(m_server.databasePath().toStdString(),
                                                std::chrono::milliseconds(5000));
        store->connection().prepare(sql).bind(1, std::int64_t{parameter}).run();
    }
    QByteArray feed(const QString& path) {
        const QUrl address(Constants::baseUrl() + u'/' + path);
        const DirectAnswer answer = awaitTask(DirectRequest::get(address));
        // QCOMPARE returns from its function with no value when it fails, which would not compile
        // in a function returning QByteArray, hence the lambda. A failure is recorded, but the
        // body is still returned and the caller goes on.
        [&] { QCOMPARE(answer.status, 200); }();
        return answer.body;
    }
    // The slice starts at the UID, so properties written before it are not in the result. The
    // "@fulvane" after the number keeps event 12 from matching event 123. An event that is not in
    // the feed gives an empty array.
    static QByteArray veventOf(const QByteArray& feed, qint64 codPar) {
        const QByteArray uid = "UID:evento-" + QByteArray::number(codPar) + "@fulvane";
        const qsizetype at = feed.indexOf(uid);
        if (at < 0)
            return {};
        return feed.mid(at, feed.indexOf("END:VEVENT", at) - at);
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

void E2eEventsTest::fromTheSchedulerToTheGuardian() {
    const UserModel guardian = logIn(kGuardian);
    // The category comes from the guardian's own children, so the events registered below concern
    // this family.
    const qint64 category =
        number("SELECT MIN(cp.cod_cat) FROM category_players cp JOIN guardians g "
               "ON g.cod_jugador = cp.cod_usu WHERE g.cod_acudiente = ?",
               guardian.codUsu());
    QVERIFY(category > 0);
    // The calendar and the hub are both asked for the month of this day, so the test also holds
    // when three days ahead falls in the next month.
    const QDate day = QDate::currentDate().addDays(3);

    // The scheduler registers a match and a training of that category.
    const UserModel scheduler = logIn(kScheduler);
    for (const char* kind : {"PARTIDO", "ENTRENAMIENTO"}) {
        RegistrarEventoFuturoPageState page;
        page.setProperty("codUsuCronista", scheduler.codUsu());
        page.setProperty("codeQuLocal", scheduler.codEqu());
        page.setProperty("nomEquipo", scheduler.nomEqu());
        awaitTask(page._cargarCategorias());
        QVERIFY2(page.errorCategorias().isEmpty(), qPrintable(page.errorCategorias()));
        page.setTipoEvento(QString::fromLatin1(kind));
        page.deportivo()->setNombre(kRival);
        page.deportivo()->setLugar(QStringLiteral("Cancha Norte"));
        page.deportivo()->setFecha(day);
        // The training's 08:00 is what singles it out in the calendar further down.
        page.deportivo()->setHora(QString(kind) == "PARTIDO" ? QTime(16, 30) : QTime(8, 0));
        page.deportivo()->setCodCategoria(category);
        // The spy must exist before the save, or it would miss the signal.
        QSignalSpy closed(&page, &RegistrarEventoFuturoPageState::closeRequested);
        awaitTask(page._guardarDeportivo());
        QCOMPARE(closed.size(), 1);
    }

    // The guardian sees both in the month calendar.
    logIn(kGuardian);
    EventosCalendarioPageState calendar;
    calendar.setProperty("codUsu", guardian.codUsu());
    calendar.setProperty("codEqu", guardian.codEqu());
    awaitTask(calendar._fetchEventsForMonth(day));
    QVERIFY2(calendar.error().isEmpty(), qPrintable(calendar.error()));
    // Collected only so that a failed lookup can show what the calendar held.
    QStringList titles;
    qint64 matchCode = 0;
    qint64 trainingCode = 0;
    for (const CalEvent& event : calendar.eventosDe(day)) {
        titles << event.titulo;
        if (event.tipo == QStringLiteral("PARTIDO") && event.titulo.endsWith(kRival))
            matchCode = event.id.toLongLong();
        if (event.tipo == QStringLiteral("ENTRENAMIENTO") && event.dateTime.time() == QTime(8, 0))
            trainingCode = event.id.toLongLong();
    }
    QVERIFY2(matchCode > 0 && trainingCode > 0, qPrintable(titles.join(" | ")));

    // The guardian's feed address, while the guardian is logged in.
    const QVariant address =
        awaitTask(ApiService::instance().post(QStringLiteral("calendario_suscripcion.php")));
    const QString feedPath = address.toMap().value(QStringLiteral("ruta")).toString();
    QVERIFY(!feedPath.isEmpty());
    const QByteArray before = feed(feedPath);
    QVERIFY(!veventOf(before, matchCode).isEmpty());
    QVERIFY(!veventOf(before, trainingCode).isEmpty());
    QVERIFY(veventOf(before, matchCode).contains("SEQUENCE:0"));

    // The guardian's app waits for notices over the real long poll; its
    // request is parked on the server before the coach logs in on this
    // same process (which replaces the stored token).
    FamilyNoticeWatcher watcher;
    watcher.start();
    QTRY_VERIFY(watcher.hasCursor());
    // qWait keeps the event loop turning, so the watcher's next request can leave; a plain sleep
    // would hold it back.
    QTest::qWait(500);

    const UserModel coach = logIn(kCoach);
    Q_UNUSED(coach);
    FuturosEventosScreenState hub;
    hub.setProperty("rolCodigo", kCoach);
    hub.setEquipos({guardian.codEqu()});
    awaitTask(hub._cargarMes(day));
    // The reminder takes a position in the hub's list, not an event code, so the list must not be
    // reloaded between this search and the sending.
    int index = -1;
    for (int i = 0; i < hub.eventos().size(); ++i)
        if (hub.eventos().at(i).toMap().value("codPar").toLongLong() == matchCode)
            index = i;
    QVERIFY(index >= 0);
    QElapsedTimer sent;
    // Started before the request, so the logged time includes the sending itself, while the
    // two-second limit below counts only from its answer.
    sent.start();
    QVERIFY(awaitTask(hub._enviarRecordatorio(index, QStringLiteral("Aviso Importante"),
                                              QStringLiteral("Partido el sábado, 16:30"))));
    QTRY_VERIFY_WITH_TIMEOUT(!m_fakes.notifier->shown.isEmpty(), 2000);
    qInfo("notice shown %lld ms after it was sent", qint64(sent.elapsed()));
    QCOMPARE(m_fakes.notifier->shown.first().first, QStringLiteral("Aviso Importante"));
    QCOMPARE(m_fakes.notifier->shown.first().second, QStringLiteral("Partido el sábado, 16:30"));
    watcher.stop();

    // The match moves (no screen edits events): the feed shows the new time
    // with a higher sequence.
    run("UPDATE events SET fec_par = substr(fec_par, 1, 11) || '18:00:00' WHERE cod_par = ?",
        matchCode);
    const QByteArray after = veventOf(feed(feedPath), matchCode);
    QVERIFY(after.contains("SEQUENCE:1"));
    QVERIFY(after != veventOf(before, matchCode));
    // Built in local time and compared in UTC, as the feed writes it: five hours behind UTC, 18:00
    // is expected as 230000Z.
    const QDateTime moved(day, QTime(18, 0));
    QVERIFY2(after.contains("DTSTART:" + moved.toUTC().toString("yyyyMMddTHHmmssZ").toLatin1()),
             after.constData());
}

QTEST_GUILESS_MAIN(E2eEventsTest)
#include "tst_e2e_events.moc"
