/*
 * Runs the guardian's finance state against a fake server that gives canned JSON answers, then
 * reads back texts, lists, signals and the recorded requests. Some cases build the state alone and
 * await one of its tasks; others open the real page in a stack window, where loading starts
 * without a call from the test. An answer has to be registered before the step that asks for it,
 * and registering another one for the same path is how a case plays a change on the server.
 * Loading goes from the children to the chosen child's charges, and a payment goes from a charge
 * id to a link handed to the fake launcher.
 */
#include "await_task.h"
#include "client_test.h"
#include "platform/fakes/fake_link_launcher.h"
#include "screens/finances/finanzas_acudiente_screen.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QSignalSpy>
#include <QTest>

// The data tables carry FakeAnswer through Qt's metatype system. The macro belongs outside any
// namespace, so it stands before the anonymous one.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kHijos = QStringLiteral("/fulvane_api/get_hijos_acudiente.php");
const QString kCobros = QStringLiteral("/fulvane_api/get_obligaciones_usuario.php");
const QString kPago = QStringLiteral("/fulvane_api/generar_pago_wompi.php");

// The two children differ on purpose: one document number is a JSON number and the other is text,
// the second child has no team name, and the balances come as text. The first owes 45000, the
// second "0.00", so both faces of the card can be reached from one answer.
const QByteArray kDosHijos = R"({"status":"success","data":[
    {"nomUsu":"Sofía Pérez","docUsu":501,"nomEqu":"Pumas","nomCat":"Sub 9","saldoPendiente":"45000"},
    {"nomUsu":"Tomás Pérez","docUsu":"502","nomCat":"Sub 11","saldoPendiente":"0.00"}]})";

// The second charge has no concept, and the third has an id and an amount that are not numbers and
// no state at all. They bring out the fallbacks: id 0, "$ 0", the pending list and the default
// concept texts.
const QByteArray kCobrosSplit = R"({"status":"success","data":[
    {"id_obligacion":"9","concepto":"Marzo","monto":"45000","estado":"pendiente","fecha":"2026-03-01"},
    {"id_obligacion":8,"monto":30000,"estado":"pagado","fecha":"2026-02-01"},
    {"id_obligacion":"x","concepto":"Uniforme","monto":"abc"}]})";

const QByteArray kEnlacePago =
    "{\"status\":\"success\",\"url\":\"https:\/\/checkout.wompi.co\/p\/?reference=FV9-a\"}";

// docUsu is 4004 while codUsu is 4, so the check on codAcudiente can tell which of the two was
// sent.
UserModel guardian() {
    return UserModel::fromJson({{"codUsu", 4}, {"codEqu", 7}, {"codRol", 4}, {"docUsu", 4004}});
}

} // namespace

// "Mis Finanzas": the children and their statement, the pending and paid
// split, the receipt, and every message of the payment request.
class FinanzasAcudienteTest : public ClientTest {
    Q_OBJECT

    // The "Pagar" buttons the guardian can see.
    static int visiblePayButtons(QQuickItem* page) {
        // The name lookup can also return buttons that are hidden, so visibility is counted item
        // by item instead of taking the size of the list.
        int shown = 0;
        for (QQuickItem* item : itemsNamed(page, QStringLiteral("pagar")))
            shown += item->isVisible() ? 1 : 0;
        return shown;
    }

    // Gives back a state whose first load is over: both answers are registered before the task
    // starts, and the task is awaited before returning. A test that wants another answer for a
    // later request registers it after this call, as the 409 case does with its charges.
    std::unique_ptr<FinanzasAcudienteScreenState> loaded() {
        m_server->answer(kHijos, FakeAnswer::json(200, kDosHijos));
        m_server->answer(kCobros, FakeAnswer::json(200, kCobrosSplit));
        auto screen = std::make_unique<FinanzasAcudienteScreenState>();
        screen->setUser(guardian());
        awaitTask(screen->_cargarDatosAcudiente());
        return screen;
    }

private slots:
    // The token stored here is what the statement test expects to find in the Authorization header
    // as "Bearer tok".
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
    }

    void loadsTheFirstChildsStatement() {
        auto screen = loaded();
        QVERIFY(!screen->cargando());
        QCOMPARE(screen->mensaje(), "");
        // The order of the two requests matters: the charges are asked for by the child's
        // document, 501, which is only known once the children's answer has been read.
        QCOMPARE(m_server->requests().at(0).queryItems().queryItemValue("codAcudiente"), "4004");
        QCOMPARE(m_server->requests().at(1).queryItems().queryItemValue("docUsu"), "501");
        QCOMPARE(m_server->lastRequest().header("Authorization"), "Bearer tok");
        QCOMPARE(screen->equipoLinea(), "Pumas • Sub 9");
        const QVariantMap card = screen->tarjeta();
        QCOMPARE(card.value("chip"), "Sofía • Pumas • Sub 9");
        QCOMPARE(card.value("titulo"), "Deuda Consolidada");
        QCOMPARE(card.value("saldoTexto"), "$ 45.000");
        QCOMPARE(card.value("deuda"), true);
        // "pagado" is paid; "pendiente" and no state at all are pending.
        QCOMPARE(screen->pendientes().size(), 2);
        QCOMPARE(screen->pagados().size(), 1);
        QCOMPARE(screen->pendientes().at(0).toMap().value("idObligacion").toLongLong(), 9);
        // The id "x" reads as 0 and the amount "abc" as "$ 0"; the broken charge stays in the list
        // instead of being dropped.
        QCOMPARE(screen->pendientes().at(1).toMap().value("idObligacion").toLongLong(), 0);
        QCOMPARE(screen->pendientes().at(1).toMap().value("montoTexto"), "$ 0");
        // A missing concept has two fallbacks: "Pago Recibido" in the paid list and "Pago de
        // Mensualidad" on the receipt.
        QCOMPARE(screen->pagados().at(0).toMap().value("concepto"), "Pago Recibido");
        QCOMPARE(screen->pagados().at(0).toMap().value("linea"), "Pumas • Sub 9 • 2026-02-01");
        // The index counts within the paid list, not within the server's answer: 0 gives the
        // charge of 30000, which is the second one in the fixture.
        const QVariantMap receipt = screen->recibo(0);
        QCOMPARE(receipt.value("nombre"), "Sofía Pérez");
        QCOMPARE(receipt.value("concepto"), "Pago de Mensualidad");
        QCOMPARE(receipt.value("montoTexto"), "$ 30.000");
        QCOMPARE(receipt.value("medio"), "Pasarela Wompi");
    }

    void choosingAChildLoadsItsChargesOnce() {
        auto screen = loaded();
        const auto before = m_server->requests().size();
        screen->seleccionarHijo(1);
        // This wait relies on seleccionarHijo raising cargando before it returns. If it were still
        // false here, the check would pass at once and the count below would be read too early.
        QTRY_VERIFY(!screen->cargando());
        QCOMPARE(m_server->requests().size(), before + 1);
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("docUsu"), "502");
        // Without a team name the line is the category alone, with no separator left in front of
        // it.
        QCOMPARE(screen->equipoLinea(), "Sub 11");
        QCOMPARE(screen->tarjeta().value("titulo"), "Estado de Cuenta");
        QCOMPARE(screen->tarjeta().value("saldoTexto"), "ESTÁS AL DÍA");
        // Choosing the child already shown must not load again. The short wait gives an unwanted
        // request time to reach the server; comparing at once could miss it.
        screen->seleccionarHijo(1);
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), before + 1);
    }

    // The server's own message wins over the default text for "empty", and a success with an empty
    // list reads the same as "empty". An HTTP error shows its number even though its body is valid
    // JSON. A body that is valid JSON but not a map, such as [1], ends in the same text as a
    // dropped connection.
    void childrenAnswers_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("empty") << FakeAnswer::json(200, R"({"status":"empty"})")
                               << "No tienes deportistas asignados.";
        QTest::newRow("empty with message")
            << FakeAnswer::json(200, R"({"status":"empty","message":"Sin hijos"})") << "Sin hijos";
        QTest::newRow("success without children")
            << FakeAnswer::json(200, R"({"status":"success","data":[]})")
            << "No tienes deportistas asignados.";
        QTest::newRow("other status")
            << FakeAnswer::json(200, R"({"status":"error"})") << "Error al obtener datos.";
        QTest::newRow("http status")
            << FakeAnswer::json(403, R"({"status":"error"})") << "Error en el servidor: 403";
        QTest::newRow("not a map")
            << FakeAnswer::json(200, "[1]") << "Error de red. Revisa tu conexión a internet.";
        QTest::newRow("unreachable")
            << FakeAnswer{.drop = true} << "Error de red. Revisa tu conexión a internet.";
    }
    void childrenAnswers() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, mensaje);
        m_server->answer(kHijos, answer);
        FinanzasAcudienteScreenState screen;
        screen.setUser(guardian());
        awaitTask(screen._cargarDatosAcudiente());
        QCOMPARE(screen.mensaje(), mensaje);
        QVERIFY(!screen.cargando());
        // No row yields a child, so the team line has to fall back instead of staying blank.
        QCOMPARE(screen.equipoLinea(), "Sin equipo");
    }

    // On the page stack: a paid charge has no "Pagar"; after paying in the
    // browser and coming back, the debt, the pending list and the receipt
    // are the server's new ones, with the payment's date.
    void theStatementReloadsAfterAPayment() {
        // The toolkit is prepared before the window exists, and the answers are registered before
        // the page opens, because the page starts its load by itself.
        Startup::prepareToolkit();
        m_server->answer(kHijos, FakeAnswer::json(200, kDosHijos));
        m_server->answer(kCobros, FakeAnswer::json(200, kCobrosSplit));
        m_server->answer(kPago, FakeAnswer::json(200, kEnlacePago));
        m_fakes.links->launchable = true;
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        QJSValue properties = app.engine().newObject();
        properties.setProperty("user", app.engine().toScriptValue(QVariant::fromValue(guardian())));
        auto* page = qobject_cast<QQuickItem*>(
            app.call("openScreen", {"FinanzasAcudienteScreen", properties}).toQObject());
        QVERIFY(page);
        auto* state = page->findChild<FinanzasAcudienteScreenState*>("finanzasAcudienteState");
        QVERIFY(state);
        QTRY_VERIFY(!state->cargando());
        // Two pending charges, one paid: two buttons.
        QTRY_COMPARE(visiblePayButtons(page), 2);
        QCOMPARE(state->tarjeta().value("saldoTexto").toString(), "$ 45.000");

        auto* pay = itemsNamed(page, QStringLiteral("pagar")).first();
        // Emitting the signal by name runs the button's handler without a mouse event, so the
        // button's place on the page does not matter.
        QVERIFY(QMetaObject::invokeMethod(pay, "clicked"));
        QTRY_COMPARE(m_fakes.links->launched.size(), 1);
        // Launching the link does not end the payment: the flag stays up until the guardian comes
        // back, and it is what the reload on return depends on.
        QVERIFY(state->pagoEnCurso());

        // Meanwhile the gateway confirmed it.
        m_server->answer(kHijos, FakeAnswer::json(200, R"({"status":"success","data":[
            {"nomUsu":"Sofía Pérez","docUsu":501,"nomEqu":"Pumas","nomCat":"Sub 9","saldoPendiente":0}]})"));
        // Only charge 9 carries fecha_pago. Its receipt must show that date, while charge 8 falls
        // back to its own fecha.
        m_server->answer(kCobros, FakeAnswer::json(200, R"({"status":"success","data":[
            {"id_obligacion":9,"concepto":"Marzo","monto":45000,"estado":"pagado","fecha":"2026-03-01","fecha_pago":"2027-01-02 09:15:00"},
            {"id_obligacion":8,"monto":30000,"estado":"pagado","fecha":"2026-02-01"}]})"));
        state->alVolverALaApp();
        QTRY_COMPARE(state->tarjeta().value("saldoTexto").toString(), "ESTÁS AL DÍA");
        QTRY_COMPARE(visiblePayButtons(page), 0);
        QCOMPARE(state->cobrosPagados().size(), 2);
        QCOMPARE(state->recibo(0).value("fecha").toString(), "2027-01-02 09:15:00");
        QCOMPARE(state->recibo(1).value("fecha").toString(), "2026-02-01");
        // Coming back again without a payment opened loads nothing more.
        const auto before = m_server->requests().size();
        state->alVolverALaApp();
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), before);
    }

    // "Estado de Cuenta" tapped on the guardian's home: a paid charge
    // with a long concept and a long team line reads whole, over several
    // lines, and its amount stays inside the window.
    void aLongPaidConceptWrapsAndItsAmountStaysInView() {
        Startup::prepareToolkit();
        m_server->answer(kHijos, FakeAnswer::json(200, R"({"status":"success","data":[
            {"nomUsu":"Sofía Pérez","docUsu":501,"nomEqu":"Club Deportivo Los Pumas de la Montaña","nomCat":"Sub 9 Avanzados","saldoPendiente":"0"}]})"));
        m_server->answer(kCobros, FakeAnswer::json(200, R"({"status":"success","data":[
            {"id_obligacion":7,"concepto":"Inscripción al Torneo Departamental de Fútbol Base con uniforme completo y seguro","monto":1250000,"estado":"pagado","fecha":"2026-01-15"}]})"));
        StackWindow app;
        QQuickItem* page = app.openFromHome("AcudienteView", guardian(), "Estado de Cuenta");
        QVERIFY2(page, qPrintable(app.error()));
        QQuickItem* amount = nullptr;
        // The lookup sits inside the retried condition because the item may not exist yet. Waiting
        // for a width above zero makes sure that the layout has run before the geometry is
        // measured.
        QTRY_VERIFY((amount = itemNamed(page, "montoPagado")) && amount->isVisible() &&
                    amount->width() > 0);
        QCOMPARE(amount->property("text").toString(), "$ 1.250.000");
        const QRectF box = amount->mapRectToScene(QRectF(0, 0, amount->width(), amount->height()));
        QVERIFY2(box.left() > 0 && box.right() <= app.window().width(),
                 qPrintable(QString("the amount spans %1 to %2").arg(box.left()).arg(box.right())));
        // A width below the implicit one would mean that the amount was squeezed, even if its box
        // were still inside the window.
        QVERIFY(amount->width() >= amount->implicitWidth());
        QQuickItem* concepto = itemNamed(page, "conceptoPagado");
        QVERIFY(concepto->property("lineCount").toInt() > 1);
        QVERIFY(!concepto->property("truncated").toBool());
        // Only the right edge matters here, so a strip one unit high is enough: the wrapped
        // concept must end before the amount begins.
        QVERIFY(concepto->mapRectToScene(QRectF(0, 0, concepto->width(), 1)).right() <= box.left());
    }

    // The payment is refused with 409 because the charge was settled elsewhere. The new charges
    // are registered after the first load, so an emptied pending list proves that the refusal
    // itself set off a reload. The alert is the server's message, whereas the 404 row of the
    // payment table, whose body has none, shows the status number.
    void aChargePaidMeanwhileGetsNoLinkAndShowsPaid() {
        m_server->answer(kPago, FakeAnswer::json(409, R"({"status":"error",
            "message":"Esta obligación ya está pagada."})"));
        auto screen = loaded();
        QCOMPARE(screen->pendientes().size(), 2);
        m_server->answer(kCobros, FakeAnswer::json(200, R"({"status":"success","data":[
            {"id_obligacion":9,"concepto":"Marzo","monto":45000,"estado":"pagado"}]})"));
        QSignalSpy alerts(screen.get(), &FinanzasAcudienteScreenState::alerta);
        screen->pagar(0);
        QTRY_COMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), "Esta obligación ya está pagada.");
        QTRY_COMPARE(screen->pendientes().size(), 0);
        QVERIFY(m_fakes.links->launched.isEmpty());
    }

    // An empty mensaje marks the row where the checkout opens; the others expect one alert and no
    // launched link. "cannot open" gets a valid link but a launcher that declines it, which tells
    // a refusal by the device from one by the server.
    void payment_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("opens the checkout")
            << FakeAnswer::json(
                   200,
                   "{\"status\":\"success\",\"url\":\"https://checkout.wompi.co/p/?reference=r\"}")
            << true << "";
        QTest::newRow("cannot open")
            << FakeAnswer::json(200,
                                "{\"status\":\"success\",\"url\":\"https://checkout.wompi.co/p/\"}")
            << false << "No se pudo abrir la pasarela de pagos.";
        QTest::newRow("refused with message")
            << FakeAnswer::json(200, R"({"status":"error","message":"Sin pasarela"})") << true
            << "Sin pasarela";
        QTest::newRow("refused without message") << FakeAnswer::json(200, R"({"status":"error"})")
                                                 << true << "Error al procesar el pago.";
        QTest::newRow("not found")
            << FakeAnswer::json(404, R"({"status":"error"})") << true << "Error del servidor: 404";
        QTest::newRow("not JSON") << FakeAnswer{.status = 200, .body = "<html>"} << true
                                  << "Error de conexión. Inténtalo de nuevo.";
        QTest::newRow("unreachable")
            << FakeAnswer{.drop = true} << true << "Error de conexión. Inténtalo de nuevo.";
    }
    void payment() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, launchable);
        QFETCH(QString, mensaje);
        m_server->answer(kPago, answer);
        m_fakes.links->launchable = launchable;
        FinanzasAcudienteScreenState screen;
        QSignalSpy alerts(&screen, &FinanzasAcudienteScreenState::alerta);
        QSignalSpy progress(&screen, &FinanzasAcudienteScreenState::procesandoChanged);
        // The task is called with the charge id directly, so no children or charges need to be
        // loaded. The id check below also runs for the dropped connection, which means the fake
        // server has to record a request before dropping it.
        awaitTask(screen._procederAPagarConWompi(9));
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("id_obligacion"), "9");
        // shown once, closed once
        QCOMPARE(progress.size(), 2);
        if (mensaje.isEmpty()) {
            QCOMPARE(alerts.size(), 0);
            QCOMPARE(m_fakes.links->launched.size(), 1);
            QCOMPARE(m_fakes.links->launched.at(0).host(), "checkout.wompi.co");
        } else {
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.at(0).at(0).toString(), mensaje);
            QVERIFY(m_fakes.links->launched.isEmpty());
        }
    }
};

// Cases that open a window need a GUI application, which this macro creates. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FinanzasAcudienteTest)
#include "tst_finanzas_acudiente.moc"
