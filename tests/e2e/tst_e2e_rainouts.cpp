// A training cancelled for rain reaching the guardian's desktop over the real
// long poll, and a guardian's "No asistiré" leaving her child out of the
// coach's call-up proposal, against the real server with its demo club.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/events/evento_acciones_state.h"
#include "screens/events/eventos_calendario_page.h"
#include "screens/events/registrar_evento_futuro_page.h"
#include "screens/live/convocatoria_screen.h"
#include "server_process.h"
#include "services/auth_service.h"
#include "services/family_notice_watcher.h"
#include "store/open_store.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Role codes as demoLogin takes them.
constexpr int kCoach = 3;
constexpr int kGuardian = 4;
constexpr int kScheduler = 6;

// The next Saturday at least two days ahead.
QDate nextSaturday() {
    // Starting two days ahead gives a date two to eight days away: a Thursday lands on the
    // Saturday of the same week, while a Friday starts from Sunday and goes on to the Saturday
    // after.
    QDate day = QDate::currentDate().addDays(2);
    while (day.dayOfWeek() != Qt::Saturday)
        day = day.addDays(1);
    return day;
}

} // namespace

// A single long test in which one process plays scheduler, guardian and coach in turn. The session
// is shared, so each logIn decides whom the following calls speak for, and moving one changes the
// meaning of what comes after it. sharedCategory picks the child and category the whole story is
// built on, and registrar creates the two events in that category.
class E2eRainoutsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }
    void aRainoutReachesTheFamilyAndAnAbsenceTheCallUp();

private:
    // The returned model stays usable after someone else logs in; the test goes on reading the
    // codes of coach and scheduler from theirs.
    UserModel logIn(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        AuthService auth;
        return awaitTask(auth.login(demo.email, demo.password));
    }
    // A child of the guardian in a category the coach trains: {category, child}.
    std::pair<qint64, qint64> sharedCategory(qint64 guardian, qint64 coach) {
        // Reads the server's own database file instead of asking through the API, as this is only
        // needed to find suitable demo data.
        auto store = fulvane::store::openStores(m_server.databasePath().toStdString(),
                                                std::chrono::milliseconds(5000));
        // Starts from the players of each category, keeps the children of this guardian, then
        // keeps the categories this coach trains. The ordering makes the first row, the only one
        // read, the same on every run.
        auto query = store->connection().prepare(
            "SELECT cp.cod_cat, cp.cod_usu FROM category_players cp "
            "JOIN guardians g ON g.cod_jugador = cp.cod_usu "
            "JOIN category_coaches cc ON cc.cod_cat = cp.cod_cat "
            "WHERE g.cod_acudiente = ? AND cc.cod_usu = ? ORDER BY cp.cod_cat, cp.cod_usu");
        // Parameters are numbered from 1, the result columns below from 0.
        query.bind(1, std::int64_t{guardian});
        query.bind(2, std::int64_t{coach});
        // No common child gives {0, 0}, which the caller rejects by asking for codes above zero.
        if (!query.step())
            return {0, 0};
        return {query.integer(0), query.integer(1)};
    }
    // Saves an event through the scheduler's page, then looks its code up in the calendar, because
    // the page's save is not used to get it. Returns 0 if the page did not ask to close or if the
    // calendar has no such event.
    qint64 registrar(const UserModel& scheduler, const QString& tipo, QDate day, QTime time,
                     qint64 category) {
        RegistrarEventoFuturoPageState page;
        page.setProperty("codUsuCronista", scheduler.codUsu());
        page.setProperty("codeQuLocal", scheduler.codEqu());
        page.setProperty("nomEquipo", scheduler.nomEqu());
        awaitTask(page._cargarCategorias());
        page.setTipoEvento(tipo);
        page.deportivo()->setNombre(QStringLiteral("Robles"));
        page.deportivo()->setLugar(QStringLiteral("Cancha Norte"));
        page.deportivo()->setFecha(day);
        page.deportivo()->setHora(time);
        page.deportivo()->setCodCategoria(category);
        // Has to listen before the save starts. A single closeRequested is taken as the sign that
        // the event was saved.
        QSignalSpy closed(&page, &RegistrarEventoFuturoPageState::closeRequested);
        awaitTask(page._guardarDeportivo());
        if (closed.size() != 1)
            return 0;
        EventosCalendarioPageState calendar;
        calendar.setProperty("codUsu", scheduler.codUsu());
        calendar.setProperty("codEqu", scheduler.codEqu());
        awaitTask(calendar._fetchEventsForMonth(day));
        // Both events carry the same name, place, day and category, so type and time are what tell
        // the 8:00 training from the 15:00 match.
        for (const CalEvent& event : calendar.eventosDe(day))
            if (event.tipo == tipo && event.dateTime.time() == time &&
                event.codCategoria == category)
                return event.id.toLongLong();
        return 0;
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

// The order is: create a training and a match, park the guardian's watcher, cancel the training
// and see the notice, then let the guardian answer for the match and check the coach's proposal.
// The match has to survive the cancellation, since the second half is built on it.
void E2eRainoutsTest::aRainoutReachesTheFamilyAndAnAbsenceTheCallUp() {
    const UserModel coach = logIn(kCoach);
    const UserModel guardian = logIn(kGuardian);
    const auto [category, child] = sharedCategory(guardian.codUsu(), coach.codUsu());
    QVERIFY2(category > 0 && child > 0, "the demo club has a child of the guardian the coach trains");
    const QDate saturday = nextSaturday();

    const UserModel scheduler = logIn(kScheduler);
    const qint64 training =
        registrar(scheduler, QStringLiteral("ENTRENAMIENTO"), saturday, QTime(8, 0), category);
    const qint64 match =
        registrar(scheduler, QStringLiteral("PARTIDO"), saturday, QTime(15, 0), category);
    QVERIFY(training > 0 && match > 0);

    // The guardian's app waits for notices over the real long poll; its
    // request is parked before the scheduler logs in on this same process.
    logIn(kGuardian);
    FamilyNoticeWatcher watcher;
    watcher.start();
    // The cursor marks where the watcher starts reading notices, so the cancellation must not be
    // sent before it is there.
    QTRY_VERIFY(watcher.hasCursor());
    // Having a cursor does not yet mean that the next request is out. The pause gives it time to
    // leave under the guardian's session, which the login below replaces.
    QTest::qWait(500);

    logIn(kScheduler);
    EventoAccionesState rainout;
    rainout.setCodPar(training);
    QSignalSpy cancelled(&rainout, &EventoAccionesState::cancelado);
    // Started before the cancellation is sent, so the time reported includes the cancel request
    // itself, whereas the two-second limit below only begins once that request has been answered.
    QElapsedTimer sent;
    sent.start();
    QVERIFY2(awaitTask(rainout._cancelar(QStringLiteral("Lluvia"))), qPrintable(rainout.error()));
    QTRY_VERIFY_WITH_TIMEOUT(!m_fakes.notifier->shown.isEmpty(), 2000);
    qInfo("cancellation shown %lld ms after it was sent", qint64(sent.elapsed()));
    // Stopped here because the logins that follow would change the session it asks under.
    watcher.stop();
    // Each notice shown is a pair, the title first and the text second.
    QCOMPARE(m_fakes.notifier->shown.first().first, QStringLiteral("Evento cancelado"));
    QVERIFY2(m_fakes.notifier->shown.first().second.contains(QStringLiteral("Motivo: Lluvia")),
             qPrintable(m_fakes.notifier->shown.first().second));
    // Cancelling again is refused with the server's reason.
    QVERIFY(!awaitTask(rainout._cancelar(QStringLiteral("Lluvia"))));
    // The same state object is used for both attempts, so the text checked here was set by the
    // second one.
    QVERIFY(!rainout.error().isEmpty());
    // The calendar no longer lists it.
    EventosCalendarioPageState calendar;
    calendar.setProperty("codUsu", scheduler.codUsu());
    calendar.setProperty("codEqu", scheduler.codEqu());
    awaitTask(calendar._fetchEventsForMonth(saturday));
    for (const CalEvent& event : calendar.eventosDe(saturday))
        QVERIFY(event.id.toLongLong() != training);

    // The guardian says her child will not come to the match.
    logIn(kGuardian);
    EventoAccionesState answer;
    answer.setCodPar(match);
    awaitTask(answer._cargarDisponibilidad());
    QVERIFY2(answer.error().isEmpty(), qPrintable(answer.error()));
    QVERIFY(answer.conteo().isEmpty()); // a family gets no counts
    // The 2 is the answer code for not coming; the same number comes back as "disponibilidad" in
    // the coach's list below.
    QVERIFY(awaitTask(answer._responder(child, 2, QStringLiteral("Viaje familiar"))));

    // The coach's proposal leaves the child out, and the counts show it.
    logIn(kCoach);
    // A new state, because the one above was loaded under the guardian's session, where the counts
    // are empty.
    EventoAccionesState staff;
    staff.setCodPar(match);
    awaitTask(staff._cargarDisponibilidad());
    QVERIFY2(staff.conteo().contains(QStringLiteral("1 ✗")), qPrintable(staff.conteo()));
    ConvocatoriaScreenState callUp;
    // UserModel is not a type QVariant knows by itself, so it is wrapped with fromValue to be set
    // as a property.
    callUp.setProperty("user", QVariant::fromValue(coach));
    callUp.setProperty("codCategoria", category);
    callUp.setProperty("codPar", match);
    callUp.setProperty("minimo", 0);
    awaitTask(callUp._cargarJugadores());
    // Without this flag the loop would pass silently if the child had no row. The child has to
    // stay visible in the list, with the answer and its reason, while being left out of the
    // selection.
    bool listed = false;
    for (const QVariant& row : callUp.filas()) {
        const QVariantMap map = row.toMap();
        if (map.value("codUsu").toLongLong() != child)
            continue;
        listed = true;
        QCOMPARE(map.value("disponibilidad").toInt(), 2);
        QVERIFY(map.value("detalle").toString().contains(QStringLiteral("Viaje familiar")));
    }
    QVERIFY(listed);
    // An empty selection would not contain the child either, so the next check only means
    // something once this one holds.
    QVERIFY(!callUp.seleccion().isEmpty());
    QVERIFY(!callUp.seleccion().contains(child));
    // The absent player comes last.
    QCOMPARE(callUp.filas().last().toMap().value("codUsu").toLongLong(), child);
}

QTEST_GUILESS_MAIN(E2eRainoutsTest)
#include "tst_e2e_rainouts.moc"
