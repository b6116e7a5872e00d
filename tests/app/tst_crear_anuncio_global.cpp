/*
 * Drives the announcement form's state object against a fake HTTP server, with no window involved.
 * A test usually fills a form with fillValid, changes the part it cares about and runs
 * _publicarAnuncio to its end through awaitTask. The result is then read from the form's getters,
 * from spies on its signals and from the requests the server recorded. A success answer is set up
 * before each test, so a test that needs another outcome has to replace it before publishing.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/announcements/crear_anuncio_global_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kCreatePath = QStringLiteral("/fulvane_api/crear_anuncio_global.php");
// snackBar carries its colour as the second argument. Red goes with a refusal or a failure, green
// with a published announcement.
const QColor kRed(0xFF, 0x52, 0x52);
const QColor kGreen(0x10, 0xB9, 0x81);

// The role given here comes back as the text "7" under codRolUsu in the posted body, so body()
// fails if this value changes alone.
UserModel administrator() {
    return UserModel::fromJson({{"codUsu", 1}, {"codRol", 7}, {"codEqu", 0}});
}

// A form that passes validation unless a test spoils it.
void fillValid(CrearAnuncioGlobalScreenState& form) {
    form.setUser(administrator());
    // The blanks around the title and the message are deliberate: body() expects them trimmed in
    // the post, while outcome() expects the form itself to keep the title as typed.
    form.setTitulo(QStringLiteral("  Mantenimiento  "));
    form.setMensaje(QStringLiteral(" El servidor se apaga a las 22:00. "));
    form.setFechaExpiracion(QDate(2031, 3, 9));
    // The 42 seconds let body() show that seconds are dropped: 07:05:42 is posted as 07:05:00.
    form.setHoraExpiracion(QTime(7, 5, 42));
}

} // namespace

// The global announcement form: validation, the body it posts, the outcome.
class CrearAnuncioGlobalTest : public ClientTest {
    Q_OBJECT

    QVariantMap postedBody() const { return Json::decode(m_server->lastRequest().body).toMap(); }

private slots:
    // Qt Test runs this before each test function and each data row. It hides the base class's
    // init, so that one has to be called by hand, and before m_server is used.
    void init() {
        ClientTest::init();
        m_server->answer(kCreatePath, FakeAnswer::json(200, R"({"ok":true})"));
    }

    void startsEmpty() {
        CrearAnuncioGlobalScreenState form;
        QCOMPARE(form.tipoAlerta(), "warning");
        QVERIFY(form.enviarATodos());
        QVERIFY(form.rolesSeleccionados().isEmpty());
        // An invalid date or time is how the form says "not chosen yet"; the two text getters then
        // return their prompts instead of a formatted value.
        QVERIFY(!form.fechaExpiracion().isValid());
        QVERIFY(!form.horaExpiracion().isValid());
        QCOMPARE(form.fechaTexto(), "Elegir Fecha");
        QCOMPARE(form.horaTexto(), "Elegir Hora");
        QVERIFY(!form.publicando());
    }

    // The first failing rule speaks; nothing is sent.
    void validationOrder_data() {
        // `spoil` is a keyword that validationOrder() turns into damage to a valid form. The other
        // three columns are the expected texts, and an empty one means that place must stay
        // silent.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("tituloError");
        QTest::addColumn<QString>("mensajeError");
        QTest::addColumn<QString>("snack");
        QTest::newRow("blank title") << "titulo"
                                     << "Ingresa un título"
                                     << ""
                                     << "";
        QTest::newRow("blank message") << "mensaje"
                                       << ""
                                       << "Ingresa el mensaje"
                                       << "";
        QTest::newRow("both blank, before the date") << "all"
                                                     << "Ingresa un título"
                                                     << "Ingresa el mensaje"
                                                     << "";
        QTest::newRow("no date") << "fecha"
                                 << ""
                                 << ""
                                 << "Debes seleccionar una fecha y hora de expiración";
        // The date and the time count as one requirement, so missing either one gives the same
        // message.
        QTest::newRow("date without time") << "hora"
                                           << ""
                                           << ""
                                           << "Debes seleccionar una fecha y hora de expiración";
        QTest::newRow("no role chosen") << "roles"
                                        << ""
                                        << ""
                                        << "Debes seleccionar al menos un rol de destino";
        QTest::newRow("roles chosen then unchosen")
            << "roles-toggled"
            << ""
            << ""
            << "Debes seleccionar al menos un rol de destino";
    }
    void validationOrder() {
        QFETCH(QString, spoil);
        QFETCH(QString, tituloError);
        QFETCH(QString, mensajeError);
        QFETCH(QString, snack);
        CrearAnuncioGlobalScreenState form;
        fillValid(form);
        if (spoil == "titulo" || spoil == "all")
            form.setTitulo(QStringLiteral("   "));
        if (spoil == "mensaje" || spoil == "all") {
            form.setMensaje(QStringLiteral("\n \t"));
            // The date is removed too, so the "blank message" and "both blank" rows also prove the
            // order: no date is chosen, yet the date snack stays away because a text field failed
            // first.
            form.setFechaExpiracion({});
        }
        if (spoil == "fecha")
            form.setFechaExpiracion({});
        if (spoil == "hora")
            form.setHoraExpiracion({});
        // Matches both "roles" and "roles-toggled"; the second one goes on to the taps below.
        if (spoil.startsWith("roles"))
            form.setEnviarATodos(false);
        // Toggling 4, 2, 4, 2 selects both roles and then removes both. The selection ends empty
        // and must be refused just like one that was never made.
        if (spoil == "roles-toggled") {
            form.toggleRol("4");
            form.toggleRol("2");
            form.toggleRol("4");
            form.toggleRol("2");
        }
        // The spy has to exist before publishing starts, because it records only what is emitted
        // after it is attached.
        QSignalSpy snacks(&form, &CrearAnuncioGlobalScreenState::snackBar);
        awaitTask(form._publicarAnuncio());
        QCOMPARE(form.tituloError(), tituloError);
        QCOMPARE(form.mensajeError(), mensajeError);
        if (snack.isEmpty()) {
            QCOMPARE(snacks.size(), 0);
        } else {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks.first().at(0).toString(), snack);
            QCOMPARE(snacks.first().at(1).value<QColor>(), kRed);
        }
        // An empty request list shows that the refusal came from the form itself and not from the
        // server's answer.
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(!form.publicando());
    }

    void body_data() {
        // `taps` lists the role codes in the order they are toggled, and `roles` is the joined
        // text the server should receive.
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("roles");
        QTest::newRow("all roles") << true << QStringList{} << "warning"
                                   << "TODOS";
        QTest::newRow("acudientes then jugadores") << false << QStringList{"4", "2"} << "info"
                                                   << "4,2";
        // Traced: 3 gives "3", 1 gives "3,1", 4 gives "3,1,4", and the second 1 removes it,
        // leaving "3,4". The order is that of the taps, not a sorted one.
        QTest::newRow("one removed keeps the order")
            << false << QStringList{"3", "1", "4", "1"} << "error"
            << "3,4";
        // "7", the empty text and "2,3" are not accepted as codes, and "2,3" is not split into
        // two. Only "2" is left.
        QTest::newRow("unknown codes ignored")
            << false << QStringList{"7", "2", "", "2,3"} << "info"
            << "2";
    }
    void body() {
        QFETCH(bool, todos);
        QFETCH(QStringList, taps);
        QFETCH(QString, tipo);
        QFETCH(QString, roles);
        CrearAnuncioGlobalScreenState form;
        fillValid(form);
        form.setTipoAlerta(tipo);
        form.setEnviarATodos(todos);
        for (const QString& code : taps)
            form.toggleRol(code);
        awaitTask(form._publicarAnuncio());

        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->lastRequest().method, "POST");
        QCOMPARE(m_server->lastRequest().path, kCreatePath);
        // The whole map is compared, so a missing or an extra field fails as well as a wrong
        // value. The chosen date and time travel joined in one field.
        const QVariantMap expected{
            {"codRolUsu", "7"},
            {"titulo", "Mantenimiento"},
            {"mensaje", "El servidor se apaga a las 22:00."},
            {"roles_destino", roles},
            {"tipo_alerta", tipo},
            {"fecha_expiracion", "2031-03-09 07:05:00"},
        };
        QCOMPARE(postedBody(), expected);
    }

    void switchOnClearsTheSelection() {
        CrearAnuncioGlobalScreenState form;
        form.setEnviarATodos(false);
        form.toggleRol("4");
        form.toggleRol("2");
        QCOMPARE(form.rolesSeleccionados(), (QStringList{"4", "2"}));
        form.setEnviarATodos(true);
        QVERIFY(form.rolesSeleccionados().isEmpty());
        // Switching off again must not bring the earlier taps back: the selection was dropped, not
        // just hidden.
        form.setEnviarATodos(false);
        QVERIFY(form.rolesSeleccionados().isEmpty());
    }

    // Text that is too long is cut, not refused: 51 characters become 50 in the title and 300
    // become 250 in the message.
    void fieldsStopAtTheirLength() {
        CrearAnuncioGlobalScreenState form;
        form.setTitulo(QString(51, QLatin1Char('t')));
        QCOMPARE(form.titulo().size(), 50);
        form.setMensaje(QString(300, QLatin1Char('m')));
        QCOMPARE(form.mensaje().size(), 250);
    }

    // Kinds are matched by exact case. An unknown one is ignored and the previous kind stays, so
    // "ERROR" leaves "warning" in place while "error" is taken.
    void unknownKindIsRefused() {
        CrearAnuncioGlobalScreenState form;
        form.setTipoAlerta("ERROR");
        QCOMPARE(form.tipoAlerta(), "warning");
        form.setTipoAlerta("error");
        QCOMPARE(form.tipoAlerta(), "error");
    }

    // Spanish 24-hour times, whatever the app's own locale (English).
    void chosenMomentIsShown_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << 13 << 13 << "13:13";
        QTest::newRow("evening") << 18 << 30 << "18:30";
        QTest::newRow("morning") << 9 << 5 << "09:05";
        // QTime(0, 0) is a valid time, unlike a default QTime, so midnight must show as "00:00"
        // and not as the prompt for a missing hour.
        QTest::newRow("midnight") << 0 << 0 << "00:00";
    }
    void chosenMomentIsShown() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, shown);
        // The app's locale (see Startup::prepareToolkit) writes "1:13 PM".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        CrearAnuncioGlobalScreenState form;
        form.setFechaExpiracion(QDate(2031, 3, 9));
        QCOMPARE(form.fechaTexto(), "09/03/2031");
        // The picker delivers an hour and a minute; the stored time must have zero seconds to
        // equal QTime(hour, minute).
        form.elegirHora(hour, minute);
        QCOMPARE(form.horaExpiracion(), QTime(hour, minute));
        QCOMPARE(form.horaTexto(), shown);
    }

    // The limits move with the clock, so the expected dates are computed from it. On 9 March 2031
    // the picker would start that day, open on 10 March and end on 8 March 2032, since 365 days
    // fall one short of a year that holds a 29 February.
    void pickerRange() {
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(CrearAnuncioGlobalScreenState::primeraFecha(), now.date());
        QCOMPARE(CrearAnuncioGlobalScreenState::fechaInicial(), now.addDays(1).date());
        QCOMPARE(CrearAnuncioGlobalScreenState::ultimaFecha(), now.addDays(365).date());
    }

    void outcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ok") << 200 << QByteArray(R"({"ok":true,"id":5})")
                            << "📢 Anuncio publicado con éxito" << true;
        // Success needs the JSON value true; a 1 does not count and the screen stays open.
        QTest::newRow("ok 1 is not true")
            << 200 << QByteArray(R"({"ok":1})") << "Error al publicar" << false;
        QTest::newRow("no ok, with error")
            << 200 << QByteArray(R"({"error":"Sin permiso"})") << "Sin permiso" << false;
        QTest::newRow("list answer") << 200 << QByteArray("[]") << "Error al publicar" << false;
        // An explicit ok false ends as a failed call even with status 200, so its text gets the
        // "Error de red: " prefix. The answer above that has an error but no ok shows the server's
        // text alone.
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"Fecha pasada"})")
                                  << "Error de red: Fecha pasada" << false;
        QTest::newRow("refused with status")
            << 403 << QByteArray(R"({"ok":false,"error":"Solo administradores"})")
            << "Error de red: Solo administradores" << false;
        // Just the prefix is given, because the parser's own wording follows it; outcome()
        // therefore compares with startsWith.
        QTest::newRow("not JSON") << 200 << QByteArray("{nope") << "Error de red: " << false;
    }
    void outcome() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, snack);
        QFETCH(bool, closes);
        // Replaces the success answer that init() set for the same path.
        m_server->answer(kCreatePath, FakeAnswer::json(status, answer));
        CrearAnuncioGlobalScreenState form;
        fillValid(form);
        QSignalSpy snacks(&form, &CrearAnuncioGlobalScreenState::snackBar);
        QSignalSpy closed(&form, &CrearAnuncioGlobalScreenState::closeRequested);
        QSignalSpy busy(&form, &CrearAnuncioGlobalScreenState::publicandoChanged);
        awaitTask(form._publicarAnuncio());

        QCOMPARE(snacks.size(), 1);
        QVERIFY(snacks.first().at(0).toString().startsWith(snack));
        QCOMPARE(snacks.first().at(1).value<QColor>(), closes ? kGreen : kRed);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        if (closes)
            QCOMPARE(closed.first().at(0).toBool(), true);
        // Two changes mean the busy flag went up once and came down once, after a failure as well
        // as after a success.
        QCOMPARE(busy.size(), 2);
        QVERIFY(!form.publicando());
        // The form keeps what was typed after a failure.
        QCOMPARE(form.titulo(), "  Mantenimiento  ");
    }

    void timeOut() {
        // The limit is well below the 1000 ms delay set next, so the client gives up before the
        // good answer arrives. ApiService is a shared instance, hence the limit is not tied to
        // this form.
        ApiService::instance().setTimeout(200ms);
        FakeAnswer slow = FakeAnswer::json(200, R"({"ok":true})");
        slow.delay = 1000ms;
        m_server->answer(kCreatePath, slow);
        CrearAnuncioGlobalScreenState form;
        fillValid(form);
        QSignalSpy snacks(&form, &CrearAnuncioGlobalScreenState::snackBar);
        awaitTask(form._publicarAnuncio());
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(),
                 "Error de red: Tiempo de espera agotado");
    }

    void publishingTwiceSendsOnce() {
        FakeAnswer late = FakeAnswer::json(200, R"({"ok":true})");
        late.delay = 100ms;
        m_server->answer(kCreatePath, late);
        CrearAnuncioGlobalScreenState form;
        fillValid(form);
        // A QCoro task starts running when it is called, up to its first suspension. That is why
        // publicando() is already true here, before anything awaits the task.
        QCoro::Task<> first = form._publicarAnuncio();
        QVERIFY(form.publicando());
        // The first request is still waiting out its 100 ms, so this second call must return
        // without sending. The first task is awaited afterwards; it can only be moved, not copied.
        awaitTask(form._publicarAnuncio());
        awaitTask(std::move(first));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void closedScreenDropsTheAnswer() {
        FakeAnswer late = FakeAnswer::json(200, R"({"ok":true})");
        late.delay = 100ms;
        m_server->answer(kCreatePath, late);
        // Created on the heap so that it can be destroyed while its request is still under way.
        auto* form = new CrearAnuncioGlobalScreenState;
        fillValid(*form);
        QCoro::Task<> publishing = form->_publicarAnuncio();
        // The suspended coroutine outlives its form. When the answer comes it must finish without
        // touching the deleted object, and the one request still counts as sent.
        delete form;
        awaitTask(std::move(publishing));
        QCOMPARE(m_server->requests().size(), 1);
    }
};

// Runs under QCoreApplication, so no display is needed; QColor works there as a plain value. The
// .moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CrearAnuncioGlobalTest)
#include "tst_crear_anuncio_global.moc"
