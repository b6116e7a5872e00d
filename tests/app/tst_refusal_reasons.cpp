/*
 * Sends eight forms to a fake server and reads back what the user would see, once per refusal body
 * and once against an answer held back past the time-out. Each table row carries a Form: the test
 * sets the answer for pathOf(form), then send(form) fills that screen's state object, awaits its
 * save and condenses the result into an Outcome. The answer has to be set before send() runs,
 * since send() returns only when the request has ended. The time-out lives in the shared
 * ApiService instance, so the test that shortens it also puts it back.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/competitions/competitions_list_screen.h"
#include "screens/competitions/register_competition_screen.h"
#include "screens/events/registrar_evento_futuro_page.h"
#include "screens/infrastructure/infrastructure_screen.h"
#include "screens/players/agregar_jugador_screen.h"
#include "screens/roster/plantilla_activa_screen.h"
#include "screens/teams/register_team_screen.h"
#include "services/api_service.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// Needed for FakeAnswer to be a column type in the test tables; the macro specialises a Qt
// template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// The length is given by hand: 8 signature bytes plus the 10 of "logo-bytes" make 18. A changed
// text needs a changed number, or the array is cut short or reads past the literal.
const QByteArray kPng("\x89PNG\r\n\x1a\nlogo-bytes", 18);

// Signs in the competition, roster and pitch screens; the club, event and player cases set no
// user.
UserModel manager() {
    return UserModel::fromJson({{"codUsu", 10}, {"codRol", 1}, {"codEqu", 4}, {"nomUsu", "Marta"}});
}

// Takes the first argument of the latest emission. With no emission it returns an empty string, so
// a form that showed nothing fails the comparison instead of calling last() on an empty list.
QString lastText(const QSignalSpy& spy) {
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

// The forms and actions whose requests go straight to the server, each
// filled as a user would, sent, and read back: what the user was shown, and
// whether what they typed is still there.
enum class Form {
    CompetitionRegistration,
    CompetitionEdit,
    ClubRegistration,
    SportsEvent,
    OtherEvent,
    NewPlayer,
    RosterAssignment,
    Pitch,
};

// What one send() left behind. How keptTyped is worked out differs by form, because some screens
// hold the typed texts and others only a busy flag or a saved signal.
struct Outcome {
    QString shown;
    // Starts false, so an Outcome that was never filled in fails the check.
    bool keptTyped = false;
};

} // namespace
// Form has to be complete and its namespace closed before this line, as the macro works only at
// global scope.
Q_DECLARE_METATYPE(Form)

// A refusal with the server's reason shows that reason, as the server wrote
// it, and keeps the form as typed; a server that never answers ends in the
// access layer's time-out message, not a spinner that never stops.
class RefusalReasonsTest : public ClientTest {
    Q_OBJECT

    static QString pathOf(Form form) {
        // There is no default branch, so a compiler that warns about unhandled enumerators points
        // here when Form grows; send() and addForms() need the new form too.
        switch (form) {
        case Form::CompetitionRegistration:
            return "/fulvane_api/insertar_competicion.php";
        case Form::CompetitionEdit:
            return "/fulvane_api/editar_competicion.php";
        case Form::ClubRegistration:
            return "/fulvane_api/crear_equipo.php";
        // Both kinds of event are saved through one script; they differ in the page method that
        // sends them.
        case Form::SportsEvent:
        case Form::OtherEvent:
            return "/fulvane_api/guardar_evento.php";
        case Form::NewPlayer:
            return "/fulvane_api/crear_jugador.php";
        case Form::RosterAssignment:
            return "/fulvane_api/asociar_jugador_categoria.php";
        case Form::Pitch:
            return "/fulvane_api/infrastructure/add_cancha.php";
        }
        return {};
    }

    // Each case builds its own state object and attaches the spies after filling it, so signals
    // from the setup are not counted as results of the save.
    Outcome send(Form form) {
        switch (form) {
        case Form::CompetitionRegistration: {
            RegisterCompetitionScreenState state;
            state.setUser(manager());
            // Hands over a listing as status and body, so that code 7, chosen below, is one of the
            // categories on offer.
            state.aplicarCategorias(200, R"({"ok":true,"data":[{"codCat":7,"nomCat":"Sub 11"}]})");
            state.setNomCom("Copa Norte");
            state.setOrgCom("Liga");
            state.setInfCom("Sábados");
            state.setCodCat(7);
            // The fake picker needs its image before _seleccionarImagen() asks for one;
            // tieneImagen() in the result then tells whether the logo survived the refusal.
            m_fakes.mediaPicker->picks = {PickedImage{kPng, "Escudo.png"}};
            awaitTask(state._seleccionarImagen());
            QSignalSpy snacks(&state, &RegisterCompetitionScreenState::snackBar);
            QSignalSpy closed(&state, &RegisterCompetitionScreenState::closeRequested);
            awaitTask(state._registerCompetition());
            return {lastText(snacks), closed.isEmpty() && state.nomCom() == "Copa Norte" &&
                                          state.orgCom() == "Liga" && state.infCom() == "Sábados" &&
                                          state.tieneImagen()};
        }
        case Form::CompetitionEdit: {
            CompetitionsListScreenState state;
            state.setUser(manager());
            QSignalSpy snacks(&state, &CompetitionsListScreenState::snackBar);
            QSignalSpy saved(&state, &CompetitionsListScreenState::edicionGuardada);
            // The texts go in as arguments, so there is no field to read back; a false result
            // together with a silent edicionGuardada stands for an edit that was not saved.
            const bool done = awaitTask(state._editarCompeticion(3, "Copa", "Liga", "Info"));
            // The sheet holds the typed texts; it stays open unless saved.
            return {lastText(snacks), !done && saved.isEmpty()};
        }
        case Form::ClubRegistration: {
            RegisterTeamScreenState state;
            state.setNomEqu("Club Norte");
            state.setNitEqu("900123");
            state.setRepEqu("Ana Ruiz");
            state.setLugEqu("Cali");
            state.setFecha(QDate(1998, 7, 4));
            QSignalSpy snacks(&state, &RegisterTeamScreenState::snackBar);
            QSignalSpy closed(&state, &RegisterTeamScreenState::closeRequested);
            awaitTask(state._guardarEquipo());
            return {lastText(snacks), closed.isEmpty() && state.nomEqu() == "Club Norte" &&
                                          state.nitEqu() == "900123" &&
                                          state.repEqu() == "Ana Ruiz" && state.lugEqu() == "Cali"};
        }
        case Form::SportsEvent:
        case Form::OtherEvent: {
            RegistrarEventoFuturoPageState page;
            // setProperty() with an undeclared name adds a dynamic property and merely returns
            // false, so these strings must match the declared names exactly, capitals included.
            page.setProperty("codUsuCronista", 21);
            page.setProperty("codeQuLocal", 9);
            // Awaited before anything is typed, so the load cannot finish in the middle of the
            // save.
            awaitTask(page._cargarCategorias());
            // A reference into the page, not a copy: the comparison after the save must read the
            // form the page itself holds.
            EventoFormState& typed = form == Form::SportsEvent ? *page.deportivo() : *page.otros();
            if (form == Form::SportsEvent)
                page.setTipoEvento("PARTIDO");
            typed.setNombre("Pinos");
            typed.setLugar("Cancha 2");
            typed.setFecha(QDate(2031, 3, 5));
            typed.setHora(QTime(7, 5));
            QSignalSpy snacks(&page, &RegistrarEventoFuturoPageState::snackBar);
            QSignalSpy closed(&page, &RegistrarEventoFuturoPageState::closeRequested);
            awaitTask(form == Form::SportsEvent ? page._guardarDeportivo() : page._guardarOtros());
            // The saving flag is checked as well, since a form whose texts survive but which stays
            // busy could not be sent again.
            return {lastText(snacks), closed.isEmpty() && typed.nombre() == "Pinos" &&
                                          typed.lugar() == "Cancha 2" && !typed.guardando()};
        }
        case Form::NewPlayer: {
            AgregarJugadorScreenState state;
            state.setCodCat(9);
            state.setCodEqu(3);
            state.setProperty("nombre", QStringLiteral("Sofía Gil"));
            state.setProperty("documento", QStringLiteral("1002003"));
            state.setProperty("telefono", QStringLiteral("+57 300 1"));
            state.setProperty("posicion", QStringLiteral("Volante"));
            state.setFechaNacimiento(QDate(2014, 3, 5));
            QSignalSpy snacks(&state, &AgregarJugadorScreenState::snackBar);
            QSignalSpy closed(&state, &AgregarJugadorScreenState::closeRequested);
            awaitTask(state._guardarJugadorNuevo());
            return {lastText(snacks), closed.isEmpty() &&
                                          state.property("nombre").toString() == "Sofía Gil" &&
                                          state.property("documento").toString() == "1002003"};
        }
        case Form::RosterAssignment: {
            PlantillaActivaScreenState state;
            state.setUser(manager());
            QSignalSpy snacks(&state, &PlantillaActivaScreenState::snackBar);
            // No typed text is held by this state, so keptTyped only says here that the loading
            // flag has dropped after the refusal.
            awaitTask(state._enviarAsignacionCategoria("15", "3"));
            return {lastText(snacks), !state.cargando()};
        }
        case Form::Pitch: {
            InfrastructureScreenState state;
            state.setUser(manager());
            QSignalSpy snacks(&state, &InfrastructureScreenState::snackBar);
            QSignalSpy closed(&state, &InfrastructureScreenState::registroGuardado);
            awaitTask(state._saveData("Cancha",
                                      state.cuerpoCancha("N", "10B981", "S", "Disponible", {})));
            // The sheet holds the typed texts; it closes only once saved.
            return {lastText(snacks), closed.isEmpty() && !state.guardando()};
        }
        }
        // Reached only by a value outside the enumeration; the default Outcome has keptTyped
        // false, which fails the test.
        return {};
    }

    // Calls row once per form with a tag such as "pitch, 422 detail". The caller adds the row
    // itself, so tables with different columns can share the list of forms.
    static void addForms(const char* suffix,
                         const std::function<void(const QByteArray&, Form)>& row) {
        const std::pair<const char*, Form> forms[] = {
            {"competition registration", Form::CompetitionRegistration},
            {"competition edit", Form::CompetitionEdit},
            {"club registration", Form::ClubRegistration},
            {"sports event", Form::SportsEvent},
            {"other event", Form::OtherEvent},
            {"new player", Form::NewPlayer},
            {"roster assignment", Form::RosterAssignment},
            {"pitch", Form::Pitch},
        };
        for (const auto& [name, form] : forms)
            row(QByteArray(name) + ", " + suffix, form);
    }

private slots:
    // Qt Test runs this before each data row. It hides the base class's init(), hence the explicit
    // call, which comes first so that the answers below are set on top of it.
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert("jwt_token", "tok");
        // The listings succeed, so a form that loads them meets no second failure whose message
        // could replace the one lastText() reads.
        m_server->answer(
            "/fulvane_api/categorias_listar.php",
            FakeAnswer::json(200, R"({"ok":true,"data":[{"codCat":7,"nomCat":"A"}]})"));
        m_server->answer("/fulvane_api/competiciones_listar_por_equipo.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
    }

    // Crosses four refusals with eight forms, 32 rows in all.
    void showsTheServersReasonAndKeepsTheForm_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("reason");
        // The reason sits under a different key or beside different fields each time: message,
        // error, message next to a status, and detail without any success flag.
        const QList<std::tuple<const char*, int, QByteArray, QString>> refusals{
            {"400 message", 400, R"({"ok":false,"message":"Falta el logo"})", "Falta el logo"},
            {"403 ok envelope", 403, R"({"ok":false,"error":"Solo el gerente"})",
             "Solo el gerente"},
            {"409 status envelope", 409, R"({"status":"error","message":"Ya existe","data":null})",
             "Ya existe"},
            {"422 detail", 422, R"({"detail":"Fecha imposible"})", "Fecha imposible"},
        };
        // Capturing by reference works because addForms() makes all its calls before it returns.
        for (const auto& [name, status, body, reason] : refusals)
            addForms(name, [&](const QByteArray& row, Form form) {
                QTest::newRow(row.constData()) << form << FakeAnswer::json(status, body) << reason;
            });
    }
    void showsTheServersReasonAndKeepsTheForm() {
        QFETCH(Form, form);
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, reason);
        m_server->answer(pathOf(form), answer);
        const Outcome outcome = send(form);
        QCOMPARE(outcome.shown, reason);
        QVERIFY(outcome.keptTyped);
    }

    void aServerThatNeverAnswersTimesOut_data() {
        QTest::addColumn<Form>("form");
        addForms("silent server",
                 [](const QByteArray& row, Form form) { QTest::newRow(row.constData()) << form; });
    }
    void aServerThatNeverAnswersTimesOut() {
        QFETCH(Form, form);
        // The delayed body would count as a success, so a refusal text cannot be the source of
        // what is shown.
        FakeAnswer never = FakeAnswer::json(200, R"({"ok":true})");
        never.delay = std::chrono::milliseconds(10'000);
        m_server->answer(pathOf(form), never);
        ApiService& api = ApiService::instance();
        // The previous limit is restored straight after send(), ahead of the checks: a failing
        // check returns from the function, and the 250 ms would then stay in force for later rows.
        const std::chrono::milliseconds before = api.timeout();
        api.setTimeout(std::chrono::milliseconds(250));
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = send(form);
        const qint64 waited = clock.elapsed();
        api.setTimeout(before);
        // The ceiling lies between the 250 ms limit and the 10 s delay: a form that sat out the
        // answer would overshoot it, while a slow machine still has room.
        QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
        QVERIFY(outcome.keptTyped);
        // Screens that name the failure say the access layer's words; the
        // ones with a fixed connection text keep it.
        if (form == Form::NewPlayer)
            QCOMPARE(outcome.shown, "Error de conexión");
        else if (form == Form::OtherEvent)
            QCOMPARE(outcome.shown, "Error al guardar");
        else if (form == Form::RosterAssignment)
            QCOMPARE(outcome.shown, "Error de conexión al servidor.");
        else
            QVERIFY2(outcome.shown.contains("Tiempo de espera agotado"), qPrintable(outcome.shown));
    }
};

// The guiless main creates a QCoreApplication, which supplies the event loop without a display.
// The .moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(RefusalReasonsTest)
#include "tst_refusal_reasons.moc"
