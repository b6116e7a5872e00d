/*
 * Runs the cancel, reminder and availability operations of one event without any screen and
 * compares the requests, the state's properties and its signals. A test registers the fake
 * server's answers, takes a fresh state from eventState, waits for one of its tasks with
 * awaitTask, then looks at what m_server recorded and what the state now holds. The tasks give
 * true on success and false on a refusal, with the text to show in error(). The last two tests
 * skip the state and call EventChangeService directly.
 */
#include "await_task.h"
#include "client_test.h"
#include "fake_server.h"
#include "platform/fakes/install_fakes.h"
#include "screens/events/evento_acciones_state.h"
#include "services/event_change_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The paths below are built from this one, so it has to stay above them: constants of one source
// file are initialised in the order they are written.
const QString kBase = QStringLiteral("/fulvane_api/");
const QString kCancel = kBase + "cancelar_evento.php";
const QString kSchedule = kBase + "programar_recordatorio.php";
const QString kReminders = kBase + "recordatorios_evento.php";
const QString kRemove = kBase + "eliminar_recordatorio.php";
const QString kAnswers = kBase + "disponibilidad_evento.php";
const QString kAnswer = kBase + "disponibilidad_guardar.php";

// enviarEn fits the event's start used here: 120 minutes before 08:00 is 06:00 on the same day.
const QByteArray kOneReminder =
    R"({"ok":true,"codPar":23,"recordatorios":[{"idRecordatorio":5,"codPar":23,"minutosAntes":120,)"
    R"("mensaje":"Traer hidratación","enviarEn":"2027-01-09 06:00:00","estado":"pendiente","enviadoEn":null}]})";

// The summary agrees with the player rows: estado 1 for codes 8 and 10 gives two coming, estado 2
// for code 7 gives one not coming, and estado 0 for code 9 gives one without an answer, four in
// total. Keep the two in step when changing a row, as the expected texts are taken from the
// summary and the sinResponder list.
const QByteArray kStaffAnswers =
    R"({"ok":true,"codPar":23,"cancelado":false,)"
    R"("resumen":{"asistire":2,"noAsistire":1,"talVez":0,"sinRespuesta":1,"total":4},)"
    R"("sinResponder":[{"codUsu":9,"nomUsu":"Ana Ríos"}],)"
    R"("jugadores":[{"codUsu":7,"nomUsu":"Leo","estado":2,"estadoTexto":"No asistiré","motivo":"Cita médica"},)"
    R"({"codUsu":8,"nomUsu":"Tomás","estado":1,"estadoTexto":"Asistiré","motivo":""},)"
    R"({"codUsu":9,"nomUsu":"Ana Ríos","estado":0,"estadoTexto":"","motivo":""},)"
    R"({"codUsu":10,"nomUsu":"Eva","estado":1,"estadoTexto":"Asistiré","motivo":""}]})";

// A family's answer has neither resumen nor sinResponder, only its own player. That player has
// estado 0, so a test that stores an answer can see the row change.
const QByteArray kFamilyAnswers =
    R"({"ok":true,"codPar":23,"cancelado":false,)"
    R"("jugadores":[{"codUsu":7,"nomUsu":"Leo","estado":0,"estadoTexto":"","motivo":""}]})";

// A body that does not decode to an object gives an empty map, so the comparisons on its fields
// fail instead of crashing.
QVariantMap bodyOf(const ReceivedRequest& request) {
    return Json::decode(request.body).toMap();
}

} // namespace

// Cancelling, reminding and the availability answers of one event, as the
// events' sheets run them, over HTTPS to the fake server: what each request
// carries, how each answer lands, and that every refusal shows the server's
// reason and keeps what was typed.
class EventChangesTest : public ClientTest {
    Q_OBJECT


    std::unique_ptr<EventoAccionesState> eventState() {
        // Gives each test its own state for event 23, starting on 2027-01-09 at 08:00. The minutes
        // expected in chosenTimeBecomesMinutesBefore are counted back from this start, so changing
        // it means changing those rows.
        auto state = std::make_unique<EventoAccionesState>();
        state->setCodPar(23);
        state->setProperty("inicio", QDateTime(QDate(2027, 1, 9), QTime(8, 0)));
        return state;
    }

private slots:
    // Qt Test runs this slot before each test, and before each data row too. It takes the place of
    // the base class's init, so it has to call that one itself.
    void init() {
        ClientTest::init();
        Session::setCodUsu(41);
    }

    void cancelSendsTheReasonAndSaysSo() {
        m_server->answer(kCancel, FakeAnswer::json(200, R"({"ok":true,"msg":"Evento cancelado",)"
                                                        R"("codPar":23,"notificados":12})"));
        const auto state = eventState();
        // The spy has to exist before the task runs, as it records only the signals emitted after
        // its creation.
        QSignalSpy cancelled(state.get(), &EventoAccionesState::cancelado);
        QVERIFY(awaitTask(state->_cancelar("  Lluvia  ")));
        QCOMPARE(cancelled.size(), 1);
        // The signal carries the server's own msg, not a text made by the client.
        QCOMPARE(cancelled.first().at(0).toString(), "Evento cancelado");
        const QVariantMap body = bodyOf(m_server->lastRequestTo(kCancel));
        QCOMPARE(body.value("codPar").toLongLong(), 23);
        QCOMPARE(body.value("motivo").toString(), "Lluvia");
        QVERIFY(state->error().isEmpty());
    }

    void blankReasonSendsNothing() {
        const auto state = eventState();
        // The reason is trimmed before it is checked, so three blanks count as none. The task ends
        // with false, and the error text comes from the client.
        QVERIFY(!awaitTask(state->_cancelar("   ")));
        QCOMPARE(m_server->requestsTo(kCancel), 0);
        QCOMPARE(state->error(), "Escribe el motivo de la cancelación");
    }

    // Each operation refused by the server shows its reason as it came; a
    // broken connection shows the operation's own text.
    void refusalsShowTheServersReason_data() {
        // The columns name the operation to run, the path to refuse it on, the HTTP status,
        // whether the connection is broken instead of answered, and the text that error() must
        // hold.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("shown");
        const QByteArray attended = "La asistencia de este entrenamiento ya fue tomada.";
        QTest::newRow("cancel, attended training")
            << "cancel" << kCancel << 409 << false << QString::fromUtf8(attended);
        QTest::newRow("cancel, another coach's category")
            << "cancel" << kCancel << 403 << false << "No tienes permiso";
        // The only row whose text is built by the client: the operation's own opening, then the
        // connection error. The other rows expect the server's sentence with nothing added.
        QTest::newRow("cancel, connection lost")
            << "cancel" << kCancel << 0 << true
            << "No se pudo cancelar el evento: Error de conexión a internet";
        QTest::newRow("reminder in the past")
            << "schedule" << kSchedule << 400 << false << "La hora del recordatorio ya pasó.";
        QTest::newRow("reminder already sent")
            << "remove" << kRemove << 409 << false << "El recordatorio ya fue enviado.";
        QTest::newRow("answer after the start")
            << "answer" << kAnswer << 409 << false << "El evento ya comenzó.";
        QTest::newRow("answer for another family's child")
            << "answer" << kAnswer << 403 << false << "No eres acudiente de este jugador.";
        QTest::newRow("answers of another club's event")
            << "read" << kAnswers << 404 << false << "El evento no existe.";
    }
    void refusalsShowTheServersReason() {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, drop);
        QFETCH(QString, shown);
        // The expected text is itself sent as the server's error, so a prefix or rewording added
        // on the way would make the comparison below fail.
        FakeAnswer answer = FakeAnswer::json(
            status, Json::encode(QVariantMap{{"ok", false}, {"error", shown}}));
        answer.drop = drop;
        m_server->answer(path, answer);
        const auto state = eventState();
        QSignalSpy cancelled(state.get(), &EventoAccionesState::cancelado);
        QSignalSpy done(state.get(), &EventoAccionesState::hecho);
        // The arguments are valid for each operation, so the refusal can come only from the server
        // and not from a check made before sending. Reading the answers is the last case; its
        // task's result is not looked at, only the error it leaves.
        if (operation == "cancel")
            QVERIFY(!awaitTask(state->_cancelar("Lluvia")));
        else if (operation == "schedule")
            QVERIFY(!awaitTask(state->_programar(120, "Hola")));
        else if (operation == "remove")
            QVERIFY(!awaitTask(state->_eliminarRecordatorio(5)));
        else if (operation == "answer")
            QVERIFY(!awaitTask(state->_responder(7, 2, "Cita")));
        else
            awaitTask(state->_cargarDisponibilidad());
        QCOMPARE(state->error(), shown);
        // A refused operation announces neither a cancellation nor a completed change, so a sheet
        // listening for these signals has no cause to close.
        QCOMPARE(cancelled.size() + done.size(), 0);
        // The busy flag has to be lowered on failure too, or the operation could not be tried
        // again.
        QVERIFY(!state->ocupado());
        // Qt's network layer may send again over a fresh connection once
        // a kept-alive one was dropped.
        if (drop)
            QVERIFY(m_server->requestsTo(path) >= 1);
        else
            QCOMPARE(m_server->requestsTo(path), 1);
    }

    void remindersAreScheduledListedAndRemoved() {
        m_server->answer(kSchedule,
                         FakeAnswer::json(200, R"({"ok":true,"msg":"Recordatorio programado",)"
                                               R"("recordatorio":{"idRecordatorio":5}})"));
        // This answer is needed as well, because the state reads the reminders again after a
        // change.
        m_server->answer(kReminders, FakeAnswer::json(200, kOneReminder));
        m_server->answer(kRemove, FakeAnswer::json(200, R"({"ok":true,"msg":"Recordatorio eliminado"})"));
        const auto state = eventState();
        QVERIFY(awaitTask(state->_programar(120, "  Traer hidratación ")));
        QVariantMap body = bodyOf(m_server->lastRequestTo(kSchedule));
        QCOMPARE(body.value("codPar").toLongLong(), 23);
        QCOMPARE(body.value("minutosAntes").toLongLong(), 120);
        QCOMPARE(body.value("mensaje").toString(), "Traer hidratación");
        // The list is read again after the change.
        QCOMPARE(m_server->lastRequestTo(kReminders).queryItems().queryItemValue("codPar"), "23");
        // The row comes from that second read: the schedule answer carries only the id 5, with no
        // text or time.
        QCOMPARE(state->recordatorios().size(), 1);
        const QVariantMap row = state->recordatorios().first().toMap();
        // The 120 minutes are shown as 2 h. Only the start of the text is compared, so the wording
        // of the moment after the separator is left open.
        QVERIFY2(row.value("texto").toString().startsWith("2 h antes · "),
                 qPrintable(row.value("texto").toString()));
        QVERIFY(row.value("pendiente").toBool());
        QCOMPARE(row.value("mensaje").toString(), "Traer hidratación");

        // Without a message the key is left out.
        QVERIFY(awaitTask(state->_programar(1440, "  ")));
        QVERIFY(!bodyOf(m_server->lastRequestTo(kSchedule)).contains("mensaje"));

        QVERIFY(awaitTask(state->_eliminarRecordatorio(5)));
        body = bodyOf(m_server->lastRequestTo(kRemove));
        QCOMPARE(body.value("idRecordatorio").toLongLong(), 5);
    }

    void chosenTimeBecomesMinutesBefore_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<qint64>("minutes"); // -1: refused before sending
        // From 19:30 to midnight is 270 minutes, and from midnight to 08:00 is 480, so 750 are
        // expected. This row also proves that the day is part of the calculation, not just the
        // clock time.
        QTest::newRow("the evening before") << "2027-01-08" << 19 << 30 << qint64(750);
        QTest::newRow("ten minutes before") << "2027-01-09" << 7 << 50 << qint64(10);
        // Zero minutes before is refused: the reminder has to come strictly before the start.
        QTest::newRow("at the start") << "2027-01-09" << 8 << 0 << qint64(-1);
        QTest::newRow("after the start") << "2027-01-09" << 9 << 0 << qint64(-1);
        // 30 February names no real date. It gets the same message as a late time and must not be
        // rolled over into March.
        QTest::newRow("no such day") << "2027-02-30" << 8 << 0 << qint64(-1);
    }
    void chosenTimeBecomesMinutesBefore() {
        QFETCH(QString, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(qint64, minutes);
        m_server->answer(kSchedule, FakeAnswer::json(200, R"({"ok":true,"recordatorio":{}})"));
        m_server->answer(kReminders, FakeAnswer::json(200, kOneReminder));
        const auto state = eventState();
        // programarEn starts the work and gives nothing to wait for, so the outcome is either read
        // at once from error() or polled on the server.
        state->programarEn(day, hour, minute, "");
        if (minutes < 0) {
            QCOMPARE(state->error(), "Elige una hora antes del inicio del evento");
            // Since no task can be awaited here, the pause gives a request sent by mistake time to
            // show up.
            QTest::qWait(50);
            QCOMPARE(m_server->requestsTo(kSchedule), 0);
            return;
        }
        QTRY_COMPARE(m_server->requestsTo(kSchedule), 1);
        QCOMPARE(bodyOf(m_server->lastRequestTo(kSchedule)).value("minutosAntes").toLongLong(),
                 minutes);
    }

    void staffReadTheCountsAndFamiliesTheirPlayers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("conteo");
        QTest::addColumn<QString>("sinResponder");
        QTest::addColumn<int>("players");
        // The counts read as coming, not coming and perhaps, so 2, 1 and 0 from the summary become
        // "2 ✓ · 1 ✗ · 0 ?". Those without an answer appear by name on the other line.
        QTest::newRow("staff") << kStaffAnswers << "2 ✓ · 1 ✗ · 0 ?"
                               << "Sin responder: Ana Ríos" << 4;
        // Without a summary both texts are empty, not a row of zeros, which would claim that
        // nobody had answered.
        QTest::newRow("family: no counts") << kFamilyAnswers << "" << "" << 1;
    }
    void staffReadTheCountsAndFamiliesTheirPlayers() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, conteo);
        QFETCH(QString, sinResponder);
        QFETCH(int, players);
        m_server->answer(kAnswers, FakeAnswer::json(200, answer));
        const auto state = eventState();
        awaitTask(state->_cargarDisponibilidad());
        QCOMPARE(m_server->lastRequestTo(kAnswers).queryItems().queryItemValue("codPar"), "23");
        QCOMPARE(state->conteo(), conteo);
        QCOMPARE(state->sinResponder(), sinResponder);
        QCOMPARE(state->jugadores().size(), players);
        // Code 7 comes first in both answers, so this also holds the list to the server's order.
        const QVariantMap first = state->jugadores().first().toMap();
        QCOMPARE(first.value("codUsu").toLongLong(), 7);
        QVERIFY(!state->eventoCancelado());
    }

    // A cancelled event's answers stay readable, and the sheet takes none.
    void aCancelledEventSaysSo() {
        QByteArray answer = kFamilyAnswers;
        // Changes a copy; the shared constant keeps its false for the other tests.
        answer.replace(R"("cancelado":false)", R"("cancelado":true)");
        m_server->answer(kAnswers, FakeAnswer::json(200, answer));
        const auto state = eventState();
        awaitTask(state->_cargarDisponibilidad());
        QVERIFY(state->eventoCancelado());
        QCOMPARE(state->jugadores().size(), 1);
        // Another event starts clean.
        state->setCodPar(24);
        // The cancelled flag belongs to the event it was read for. Changing codPar has to reset
        // it, or the next event would appear cancelled until its own answers arrived.
        QVERIFY(!state->eventoCancelado());
    }

    void aFamilyAnswerIsStoredAndShown() {
        m_server->answer(kAnswers, FakeAnswer::json(200, kFamilyAnswers));
        m_server->answer(kAnswer,
                         FakeAnswer::json(200, R"({"ok":true,"msg":"Disponibilidad guardada",)"
                                               R"("disponibilidad":{"codPar":23,"codUsu":7,"estado":2}})"));
        const auto state = eventState();
        // The players are loaded first, because the stored answer is shown on a row of that list.
        awaitTask(state->_cargarDisponibilidad());
        // Created after the load, so the single signal counted at the end belongs to the answer
        // alone.
        QSignalSpy done(state.get(), &EventoAccionesState::hecho);
        QVERIFY(awaitTask(state->_responder(7, 2, " Cita médica ")));
        const QVariantMap body = bodyOf(m_server->lastRequestTo(kAnswer));
        QCOMPARE(body.value("codPar").toLongLong(), 23);
        QCOMPARE(body.value("codUsu").toLongLong(), 7);
        QCOMPARE(body.value("estado").toInt(), 2);
        QCOMPARE(body.value("motivo").toString(), "Cita médica");
        // The registered list still says estado 0, so a 2 here cannot come from reading it again:
        // the row is updated from the answer given. The server's reply has no estadoTexto or
        // motivo either, so the client supplies both.
        const QVariantMap line = state->jugadores().first().toMap();
        QCOMPARE(line.value("estado").toInt(), 2);
        QCOMPARE(line.value("estadoTexto").toString(), "No asistiré");
        QCOMPARE(line.value("motivo").toString(), "Cita médica");
        QCOMPARE(done.size(), 1);
    }

    // The cards' counts: one request per event; an event whose answers
    // cannot be read gets none instead of failing the others.
    void countsOfSeveralEvents() {
        // Event 23 gets the staff answer, 24 a refusal and 25 a family's answer. Only 23 ends up
        // in the result: 24 could not be read, and 25 was read but has no counts. The keys are the
        // event codes as text.
        m_server->answerInTurn(kAnswers, {FakeAnswer::json(200, kStaffAnswers),
                                          FakeAnswer::json(403, R"({"ok":false,"error":"No"})"),
                                          FakeAnswer::json(200, kFamilyAnswers)});
        const QVariantMap counts = awaitTask(EventChangeService::conteos({23, 24, 25}));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(counts, (QVariantMap{{"23", "2 ✓ · 1 ✗ · 0 ?"}}));
        QCOMPARE(m_server->requestsTo(kAnswers), 3);
    }

    void editBodyCarriesOnlyTheGivenFields() {
        // Only codPar and lugar are named here, and the fields left out of the initialiser must
        // not appear in the body as empty values, since that would look like a change to them.
        EventChangeService::Cambio cambio{.codPar = 23, .lugar = QStringLiteral("Cancha 3")};
        QCOMPARE(EventChangeService::cambioBody(cambio),
                 (QVariantMap{{"codPar", 23}, {"lugar", "Cancha 3"}}));
        cambio.nomRivalExt = QString();
        // A field set to a null text still counts as given, so the key is present. That is how an
        // edit tells clearing the rival's name from leaving it alone.
        QVERIFY(EventChangeService::cambioBody(cambio).contains("nomRivalExt"));
    }
};

// No window is opened, so an application without a GUI is enough to run the event loop.
QTEST_GUILESS_MAIN(EventChangesTest)
#include "tst_event_changes.moc"
