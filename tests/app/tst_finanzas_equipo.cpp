/*
 * Checks the manager's finance desk from the bottom up: money formatting and parsing as plain
 * functions, then the state object fed with canned answers, then the real page with its charge
 * sheet. The state can be filled in two ways, by handing it a body directly or by awaiting a task
 * that asks the fake server, and the cases pick the shorter one that still covers their point.
 * What reaches the user is read from texts and from the snackBar signal; what reaches the server
 * is read from the recorded requests. Answers must be registered before the step that asks for
 * them.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/finances/finanzas_equipo_screen.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "visual_tree.h"
#include "utils/json_codec.h"
#include "utils/money_format.h"

#include <QSignalSpy>
#include <QTest>

// Several data tables below have a FakeAnswer column, which travels through Qt's metatype system
// between the _data function and the test.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kFinanzas = QStringLiteral("/fulvane_api/get_finanzas.php");
const QString kJugadores = QStringLiteral("/fulvane_api/get_jugadores_finanzas.php");
const QString kCuentas = QStringLiteral("/fulvane_api/get_estado_jugadores.php");
const QString kCobro = QStringLiteral("/fulvane_api/crear_obligacion.php");
const QString kCredenciales = QStringLiteral("/fulvane_api/guardar_credenciales_wompi.php");

// The team code 7 is what the requests must carry, as codEqu in the queries and as cod_equipo in
// the charge body.
UserModel manager() {
    return UserModel::fromJson({{"codUsu", 3}, {"codEqu", 7}, {"codRol", 1}, {"docUsu", 100}});
}

// Gives a state with its user set but nothing loaded and no timer started by the test. It is held
// by pointer so that a case can destroy it halfway, as the live refresh case does.
std::unique_ptr<FinanzasEquipoScreenState> screenOf() {
    auto screen = std::make_unique<FinanzasEquipoScreenState>();
    screen->setUser(manager());
    return screen;
}

// One document is a number and the other is text; both must end up alike in the player options, as
// "Doc: 11" and "Doc: 12".
const QByteArray kDosJugadores =
    R"({"status":"success","data":[{"nomUsu":"Ana","docUsu":11},{"nomUsu":"Leo","docUsu":"12"}]})";

} // namespace

// The manager's finance desk: the money format, the loads and their
// envelopes, the live refresh, the charge and credentials forms and the
// players' accounts sheet.
class FinanzasEquipoTest : public ClientTest {
    Q_OBJECT

private slots:
    // The stored token is the one that the load test looks for in the Authorization header of its
    // requests.
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
    }

    // Formatting drops the sign and rounds to whole pesos, with halves going away from zero: 2.5
    // and -2.5 both give "$ 3", and 1000.49 gives "$ 1.000". Whoever shows an expense or a debt
    // has to mark it by other means, as the movements do with their "+" and "-" prefixes. The rows
    // for 999 and 1000 sit on either side of the first thousands dot.
    void moneyFormat_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped and rounded") << 1234567.6 << "$ 1.234.568";
        QTest::newRow("negative without sign") << -2500.0 << "$ 2.500";
        QTest::newRow("negative balance") << -15000.0 << "$ 15.000";
        QTest::newRow("zero") << 0.0 << "$ 0";
        QTest::newRow("three digits") << 999.0 << "$ 999";
        QTest::newRow("four digits") << 1000.0 << "$ 1.000";
        QTest::newRow("half up") << 2.5 << "$ 3";
        QTest::newRow("negative half away from zero") << -2.5 << "$ 3";
        QTest::newRow("just below half") << 1000.49 << "$ 1.000";
        QTest::newRow("millions") << 45000000.0 << "$ 45.000.000";
    }
    void moneyFormat() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Money::format(amount), text);
    }

    // This parser reads amounts sent by the server and never complains: what it can't read becomes
    // 0. "50,000" is in that group, so it gives 0 and not 50 or 50000. Typed amounts go through
    // parseWholeAmount instead, which explains its refusals.
    void moneyParse_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("amount");
        QTest::newRow("number") << QVariant(50000) << 50000.0;
        QTest::newRow("decimal text") << QVariant("0.00") << 0.0;
        QTest::newRow("text") << QVariant("30000") << 30000.0;
        QTest::newRow("letters") << QVariant("abc") << 0.0;
        QTest::newRow("grouped") << QVariant("50,000") << 0.0;
        QTest::newRow("null") << QVariant() << 0.0;
    }
    void moneyParse() {
        QFETCH(QVariant, value);
        QFETCH(double, amount);
        QCOMPARE(Money::parse(value), amount);
    }

    // What a person types into a money field, read as whole pesos.
    void wholeAmounts_data() {
        // The rows that matter most are the ones about dots. A dot followed by three digits
        // separates thousands, so "50.000" is 50000; one or two digits after it make a decimal, so
        // "25.5" and "25.50" are refused; four digits, as in "50.0000", are bad grouping.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qlonglong>("amount"); // 0: refused
        QTest::addColumn<QString>("message");
        // Each kind of mistake has its own message, so the rows also fix which explanation wins
        // when a text could be refused for more than one reason.
        const QString decimals = "Ingresa un monto válido: en pesos enteros, sin decimales.";
        const QString grouping = "Ingresa un monto válido: escríbelo como 50.000, con puntos o "
                                 "espacios entre miles.";
        const QString positive = "Ingresa un monto válido: debe ser mayor que cero.";
        const QString maximum = "Ingresa un monto válido: el máximo es $ 99.999.999.";
        QTest::newRow("dots between thousands") << "50.000" << 50000LL << "";
        QTest::newRow("as the app shows it") << "$ 1.250.000" << 1250000LL << "";
        QTest::newRow("dollar sign stuck") << "$25000" << 25000LL << "";
        QTest::newRow("blank between thousands") << "50 000" << 50000LL << "";
        QTest::newRow("no-break space") << QString("50\u00A0000") << 50000LL << "";
        QTest::newRow("plain digits") << " 25000 " << 25000LL << "";
        QTest::newRow("the largest") << "99.999.999" << 99999999LL << "";
        QTest::newRow("leading zeros") << "007" << 7LL << "";
        QTest::newRow("decimal point") << "25.5" << 0LL << decimals;
        QTest::newRow("two decimals") << "25.50" << 0LL << decimals;
        // The dots here are well placed, and it is the comma that makes the text a decimal. A
        // comma never groups thousands in this reader: "50,000" in chargeChecks_data is refused
        // with this same message.
        QTest::newRow("grouped with decimals") << "1.250.000,50" << 0LL << decimals;
        QTest::newRow("decimal comma") << "25,5" << 0LL << decimals;
        QTest::newRow("word") << "veinte" << 0LL
                              << "Ingresa un monto válido: solo números, por ejemplo 50.000.";
        QTest::newRow("digits and letters") << "50k" << 0LL
                                            << "Ingresa un monto válido: solo números, por "
                                               "ejemplo 50.000.";
        // A minus sign counts as an amount that is too small, not as a stray character, so the
        // message is about being above zero and not about using only digits.
        QTest::newRow("negative") << "-3" << 0LL << positive;
        QTest::newRow("negative after sign") << "$ -3" << 0LL << positive;
        QTest::newRow("zero") << "0" << 0LL << positive;
        // The grouping is valid, so the text is read as a number first and refused for its value,
        // the same as a plain "0".
        QTest::newRow("grouped zero") << "0.000" << 0LL << positive;
        QTest::newRow("absurdly large") << "999999999999" << 0LL << maximum;
        // Together with "the largest" this pins the limit: 99.999.999 is accepted and 100.000.000
        // is not.
        QTest::newRow("one above the largest") << "100.000.000" << 0LL << maximum;
        // This has more digits than a qlonglong can hold. It must still end in the message about
        // the maximum, not in an overflowed number or a complaint about the characters.
        QTest::newRow("longer than any amount") << "99999999999999999999999" << 0LL << maximum;
        QTest::newRow("group of four") << "50.0000" << 0LL << grouping;
        QTest::newRow("first group of four") << "5000.000" << 0LL << grouping;
        QTest::newRow("two separators") << "50..000" << 0LL << grouping;
        QTest::newRow("trailing separator") << "50." << 0LL << grouping;
        // With nothing to read, or only the currency sign, the message gives no reason after it.
        QTest::newRow("empty") << "" << 0LL << "Ingresa un monto válido.";
        QTest::newRow("only the sign") << "$" << 0LL << "Ingresa un monto válido.";
    }
    void wholeAmounts() {
        QFETCH(QString, typed);
        QFETCH(qlonglong, amount);
        QFETCH(QString, message);
        const Money::WholeAmount read = Money::parseWholeAmount(typed);
        // Refused rows carry amount 0, so one column serves both checks: ok must be false, and the
        // returned amount must be 0 and not a partly read number.
        QCOMPARE(read.ok, amount > 0);
        QCOMPARE(read.amount, amount);
        QCOMPARE(read.message, message);
    }

    // The preview uses the same rules and messages as the final check, with one exception: an
    // empty field gives an empty text, although parseWholeAmount has a message for it. A form that
    // has just been opened therefore shows no complaint.
    void theAmountToBeChargedShowsAsTyped() {
        auto screen = screenOf();
        QCOMPARE(screen->montoACobrar("50.000").value("texto").toString(), "Se cobrará $ 50.000");
        QVERIFY(screen->montoACobrar("50.000").value("valido").toBool());
        QCOMPARE(screen->montoACobrar("25,5").value("texto").toString(),
                 "Ingresa un monto válido: en pesos enteros, sin decimales.");
        QVERIFY(!screen->montoACobrar("25,5").value("valido").toBool());
        QCOMPARE(screen->montoACobrar("").value("texto").toString(), "");
    }

    // The balance stays at 37.000 although a duplicate of another 37.000 is reported; adding the
    // two would show 74.000. The body is handed to the state directly, so no request is involved.
    void duplicatePaymentsShowApartFromTheBalance() {
        auto screen = screenOf();
        screen->aplicarFinanzas(R"({"status":"success","balance":37000,"ingresos":37000,
            "gastos":0,"data":[{"tipo":"ingreso","monto":37000,"concepto":"Marzo","fecha":"f"}],
            "duplicados":[{"nomUsu":"Ana","concepto":"Marzo","monto":37000,"fecha":"2027-01-02"}],
            "duplicados_total":37000})");
        QCOMPARE(screen->balanceTexto(), "$ 37.000");
        QCOMPARE(screen->duplicados().size(), 1);
        const QVariantMap row = screen->duplicados().at(0).toMap();
        QCOMPARE(row.value("nombre").toString(), "Ana");
        QCOMPARE(row.value("montoTexto").toString(), "$ 37.000");
        QCOMPARE(screen->duplicadosTotalTexto(), "$ 37.000");
        // The live refresh's answer without duplicates clears them.
        screen->aplicarFinanzas(R"({"status":"success","balance":37000,"data":[]})", true);
        QVERIFY(screen->duplicados().isEmpty());
    }

    // The sheet on the page stack: it shows what will be charged as typed,
    // refuses a decimal amount with its message and keeps the typed text,
    // and sends "50.000" as fifty thousand.
    void chargeSheetReadsTheAmountAsShown() {
        // The finance answer is "empty" because only the players matter here. All three answers
        // are registered before the page opens, since the page loads by itself.
        Startup::prepareToolkit();
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"empty"})"));
        m_server->answer(kJugadores, FakeAnswer::json(200, kDosJugadores));
        m_server->answer(kCobro, FakeAnswer::json(200, R"({"status":"success"})"));
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        QJSValue properties = app.engine().newObject();
        properties.setProperty("user", app.engine().toScriptValue(QVariant::fromValue(manager())));
        auto* page = qobject_cast<QQuickItem*>(
            app.call("openScreen", {"FinanzasEquipoScreen", properties}).toQObject());
        QVERIFY(page);
        auto* state = page->findChild<FinanzasEquipoScreenState*>("finanzasState");
        QVERIFY(state);
        // The player is picked by index further down, so the options have to be in the list first.
        QTRY_COMPARE(state->opcionesJugadores().size(), 2);
        // The sheet is reached through a property of the page, and its fields through properties
        // of the sheet. Renaming chargeSheet, jugador, concepto or monto in the page breaks these
        // lookups at run time, not when compiling.
        QObject* sheet = page->property("chargeSheet").value<QObject*>();
        QVERIFY(sheet);
        QVERIFY(QMetaObject::invokeMethod(sheet, "abrir"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* jugador = sheet->property("jugador").value<QObject*>();
        auto* concepto = sheet->property("concepto").value<QObject*>();
        auto* monto = sheet->property("monto").value<QObject*>();
        // Index 1 is Leo, whose document "12" is the one expected in the body that gets sent.
        jugador->setProperty("currentIndex", 1);
        concepto->setProperty("text", "Uniforme");
        auto* vista = sheet->findChild<QObject*>("montoACobrar");
        QVERIFY(vista);

        monto->setProperty("text", "25.5");
        QCOMPARE(vista->property("text").toString(),
                 "Ingresa un monto válido: en pesos enteros, sin decimales.");
        QVERIFY(QMetaObject::invokeMethod(sheet, "confirmar"));
        // The wait gives a request that should not exist time to arrive; without it, the search
        // below could pass too early.
        QTest::qWait(50);
        QVERIFY(sheet->property("opened").toBool());
        QCOMPARE(monto->property("text").toString(), "25.5");
        for (const ReceivedRequest& request : m_server->requests())
            QVERIFY(request.path != kCobro);

        monto->setProperty("text", "50.000");
        QCOMPARE(vista->property("text").toString(), "Se cobrará $ 50.000");
        QVERIFY(QMetaObject::invokeMethod(sheet, "confirmar"));
        // The whole list of requests is searched instead of the last one, because other requests
        // of the page may come after the charge.
        QTRY_VERIFY(std::any_of(m_server->requests().begin(), m_server->requests().end(),
                                [](const ReceivedRequest& r) { return r.path == kCobro; }));
        ReceivedRequest sent;
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == kCobro)
                sent = request;
        const QVariantMap body = Json::decode(sent.body).toMap();
        // "50.000" must arrive as 50000. Read as a decimal it would be 50, a thousand times less
        // than what the sheet announced.
        QCOMPARE(body.value("monto").toLongLong(), 50000);
        QCOMPARE(body.value("docUsu").toString(), "12");

        // The server refuses the next one: its reason shows and the sheet
        // opens again with what was typed.
        m_server->answer(kCobro, FakeAnswer::json(400, R"({"status":"error","message":"El jugador no pertenece a este club."})"));
        QSignalSpy snack(state, &FinanzasEquipoScreenState::snackBar);
        // The accepted charge closes the sheet, and that has to be over before it is opened again;
        // otherwise the next check could see it still open from the first time.
        QTRY_VERIFY(!sheet->property("opened").toBool());
        QVERIFY(QMetaObject::invokeMethod(sheet, "abrir"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The player, concept and amount all differ from those of the first charge, so the checks
        // at the end can tell kept values from leftovers of the earlier one.
        jugador->setProperty("currentIndex", 0);
        concepto->setProperty("text", "Torneo");
        monto->setProperty("text", "$ 1.250.000");
        QVERIFY(QMetaObject::invokeMethod(sheet, "confirmar"));
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), "El jugador no pertenece a este club.");
        // The sheet comes back after the refusal with the text as typed, "$ 1.250.000" with its
        // sign and dots, and not with the number read from it.
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(monto->property("text").toString(), "$ 1.250.000");
        QCOMPARE(concepto->property("text").toString(), "Torneo");
        QCOMPARE(jugador->property("currentIndex").toInt(), 0);
    }

    // "Registrar Nuevo Cobro" opened from the manager's home: each notch of
    // the wheel over the closed player list is one step, finer turns add up
    // to a notch, and a long name ends before the arrow.
    void playerListStepsWithTheWheel() {
        Startup::prepareToolkit();
        // Forty players make the list long enough to test its far end. Player 1 has the long name,
        // and the documents run from 5000, so a sent document tells which index was chosen: 5001
        // is index 1.
        QVariantList players;
        for (int i = 0; i < 40; ++i)
            players.append(QVariantMap{
                {"nomUsu", i == 1 ? "Maximiliano Alejandro de la Santísima Trinidad Rodríguez"
                                  : QString("Jugador %1").arg(i)},
                {"docUsu", 5000 + i}});
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"empty"})"));
        m_server->answer(kJugadores,
                         FakeAnswer::json(200, Json::encode(QVariantMap{{"status", "success"},
                                                                        {"data", players}})));
        m_server->answer(kCobro, FakeAnswer::json(200, R"({"status":"success"})"));
        StackWindow app;
        QQuickItem* page =
            app.openFromHome("GerenteView", manager(), "Balance Financiero General");
        QVERIFY2(page, qPrintable(app.error()));
        auto* state = page->findChild<FinanzasEquipoScreenState*>("finanzasState");
        QTRY_COMPARE(state->opcionesJugadores().size(), 40);
        QQuickItem* cobrar = nullptr;
        // The button is looked up again on each retry because the page may still be building it.
        QTRY_VERIFY((cobrar = itemNamed(page, "accionCobrar")) && cobrar->isVisible());
        app.click(cobrar);
        QObject* sheet = page->property("chargeSheet").value<QObject*>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* jugador = sheet->property("jugador").value<QQuickItem*>();
        // Nothing is chosen at first. The same -1 is the value that validarCobro answers with
        // "Selecciona un jugador."
        QCOMPARE(jugador->property("currentIndex").toInt(), -1);

        // Qt counts 120 units for one notch of the wheel, negative when turning down. The first
        // notch goes from no choice, -1, to the first player, 0.
        app.wheel(jugador, -120);
        QCOMPARE(jugador->property("currentIndex").toInt(), 0);
        app.wheel(jugador, -120);
        app.wheel(jugador, -120);
        QCOMPARE(jugador->property("currentIndex").toInt(), 2);
        app.wheel(jugador, 120);
        QCOMPARE(jugador->property("currentIndex").toInt(), 1);
        // Half a notch must not move the choice, yet it has to be remembered: the second -60
        // completes 120 units and takes the index from 1 to 2.
        app.wheel(jugador, -60);
        QCOMPARE(jugador->property("currentIndex").toInt(), 1);
        app.wheel(jugador, -60);
        QCOMPARE(jugador->property("currentIndex").toInt(), 2);
        // From index 2 there are 37 steps to the last player, so 45 notches run past the end. The
        // choice must stop at 39 and not wrap round to the start.
        for (int notch = 0; notch < 45; ++notch)
            app.wheel(jugador, -120);
        QCOMPARE(jugador->property("currentIndex").toInt(), 39);
        QVERIFY2(!jugador->property("popup").value<QObject*>()->property("visible").toBool(),
                 "the wheel steps the closed list, it does not open it");

        // 38 steps back from 39 land on index 1, the player with the long name.
        for (int notch = 0; notch < 38; ++notch)
            app.wheel(jugador, 120);
        QCOMPARE(jugador->property("currentIndex").toInt(), 1);
        QQuickItem* shown = itemNamed(jugador, "comboText");
        QVERIFY(shown);
        QVERIFY(shown->property("text").toString().startsWith("Maximiliano"));
        QVERIFY2(shown->property("truncated").toBool(), "the long name ends in an ellipsis");
        auto* arrow = jugador->property("indicator").value<QQuickItem*>();
        // Both positions are compared in the coordinates of the combo box: the right edge of the
        // text is mapped into it, and arrow->x() is expected to be in it already.
        QVERIFY(shown->mapToItem(jugador, QPointF(shown->width(), 0)).x() <= arrow->x());

        auto* concepto = sheet->property("concepto").value<QQuickItem*>();
        auto* monto = sheet->property("monto").value<QQuickItem*>();
        // The fields are filled by retyping in the window here, while the other sheet case sets
        // their text property.
        app.retype(concepto, "Uniforme");
        app.retype(monto, "25000");
        QVERIFY(QMetaObject::invokeMethod(sheet, "confirmar"));
        QTRY_VERIFY(std::any_of(m_server->requests().begin(), m_server->requests().end(),
                                [](const ReceivedRequest& r) { return r.path == kCobro; }));
        // The document sent must belong to the player reached with the wheel, which shows that
        // stepping changes the real choice and not just the text on display.
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == kCobro)
                QCOMPARE(Json::decode(request.body).toMap().value("docUsu").toString(), "5001");
    }

    // A 400 with a message shows that message, whereas the "{}" body in credentials_data leaves
    // only the status number. The second signal hands the typed keys back, starting with the
    // first, so that the sheet can be filled again.
    void refusedKeysComeBackToTheSheet() {
        m_server->answer(kCredenciales, FakeAnswer::json(400, R"({"status":"error","message":"La llave pública de Wompi debe empezar por pub_."})"));
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &FinanzasEquipoScreenState::snackBar);
        QSignalSpy refused(screen.get(), &FinanzasEquipoScreenState::credencialesRechazadas);
        awaitTask(screen->_guardarCredenciales("prv_prod_x", "prod_events_x", "prod_integrity_x"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), "La llave pública de Wompi debe empezar por pub_.");
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), "prv_prod_x");
    }

    // The balance is the server's own figure: the rows listed add up to 50000 - 20000 = 30000, yet
    // "-15000" is what counts, shown without its sign as "$ 15.000". The answer has no totals for
    // income and expenses, so those two are summed from the rows. The amount "n/a" adds 0, but its
    // row is still listed.
    void loadSplitsIncomeAndExpenses() {
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"success","balance":"-15000",
            "data":[{"tipo":"ingreso","monto":50000,"concepto":"Cuota","fecha":"2026-03-01"},
                    {"tipo":"egreso","monto":"20000"},
                    {"tipo":"ingreso","monto":"n/a"}]})"));
        m_server->answer(kJugadores, FakeAnswer::json(200, kDosJugadores));
        auto screen = screenOf();
        // A new state already reports that it is loading, before any task has started, so a page
        // shows progress from its first moment.
        QVERIFY(screen->cargando());
        awaitTask(screen->_cargarDatosIniciales());
        QVERIFY(!screen->cargando());
        QCOMPARE(screen->balanceTexto(), "$ 15.000");
        QCOMPARE(screen->ingresosTexto(), "$ 50.000");
        QCOMPARE(screen->gastosTexto(), "$ 20.000");
        const QVariantList shown = screen->movimientos();
        QCOMPARE(shown.size(), 3);
        // The sign in front comes from tipo, because the money format itself has none.
        QCOMPARE(shown.at(0).toMap().value("montoTexto"), "+$ 50.000");
        QCOMPARE(shown.at(1).toMap().value("montoTexto"), "-$ 20.000");
        QCOMPARE(shown.at(1).toMap().value("concepto"), "Sin concepto");
        QCOMPARE(shown.at(1).toMap().value("fecha"), "");
        QCOMPARE(screen->opcionesJugadores(), QStringList({"Ana (Doc: 11)", "Leo (Doc: 12)"}));
        // Players and finances are asked for separately, and both requests must name the team and
        // carry the token.
        for (const ReceivedRequest& request : m_server->requests()) {
            QCOMPARE(request.queryItems().queryItemValue("codEqu"), "7");
            QCOMPARE(request.header("Authorization"), "Bearer tok");
        }
    }

    // When the answer brings totals, they win over the sum of the rows: a single listed income of
    // 5000 still shows "$ 90.000". This matters when the rows are only part of the ledger.
    void totalsOfTheWholeLedgerReplaceTheListedSums() {
        auto screen = screenOf();
        screen->aplicarFinanzas(R"({"status":"success","balance":70000,"ingresos":90000,
            "gastos":"20000","data":[{"tipo":"ingreso","monto":5000}]})");
        QCOMPARE(screen->ingresosTexto(), "$ 90.000");
        QCOMPARE(screen->gastosTexto(), "$ 20.000");
        QCOMPARE(screen->balanceTexto(), "$ 70.000");
        QCOMPARE(screen->movimientos().size(), 1);
    }

    // Only "empty" and "success" may change what is on screen. The 500 row carries a valid success
    // body with balance 1, so it proves that the HTTP status is judged before the body. In the row
    // with null data the balance is still taken, while the old movements go away.
    void finanzasAnswers_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<int>("movimientos");
        QTest::newRow("empty clears")
            << FakeAnswer::json(200, R"({"status":"empty"})") << "$ 0" << 0;
        QTest::newRow("success without data")
            << FakeAnswer::json(200, R"({"status":"success","balance":900,"data":null})") << "$ 900"
            << 0;
        QTest::newRow("error keeps")
            << FakeAnswer::json(200, R"({"status":"error"})") << "$ 7" << 1;
        QTest::newRow("server error keeps")
            << FakeAnswer::json(500, R"({"status":"success","balance":1})") << "$ 7" << 1;
        QTest::newRow("not JSON keeps")
            << FakeAnswer{.status = 200, .body = "<html>"} << "$ 7" << 1;
        QTest::newRow("unreachable keeps") << FakeAnswer{.drop = true} << "$ 7" << 1;
    }
    void finanzasAnswers() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, balance);
        QFETCH(int, movimientos);
        auto screen = screenOf();
        // The starting balance of 7 and one movement make the outcomes easy to tell apart: "$ 7"
        // and 1 mean kept, "$ 0" and 0 mean cleared.
        screen->aplicarFinanzas(
            R"({"status":"success","balance":7,"data":[{"tipo":"ingreso","monto":7}]})");
        m_server->answer(kFinanzas, answer);
        awaitTask(screen->_fetchFinanzas());
        QCOMPARE(screen->balanceTexto(), balance);
        QCOMPARE(screen->movimientos().size(), movimientos);
    }

    void liveRefreshAppliesOnlySuccessAndStopsWithTheScreen() {
        auto screen = screenOf();
        screen->aplicarFinanzas(R"({"status":"success","balance":7,"data":[]})");
        // The same "empty" answer clears the desk in _fetchFinanzas. The refresh runs with the
        // user watching, so here it must leave the 7 in place.
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"empty"})"));
        awaitTask(screen->_actualizarEnCaliente());
        // the refresh ignores anything but success
        QCOMPARE(screen->balanceTexto(), "$ 7");
        m_server->answer(kFinanzas,
                         FakeAnswer::json(200, R"({"status":"success","balance":8,"data":[]})"));
        awaitTask(screen->_actualizarEnCaliente());
        QCOMPARE(screen->balanceTexto(), "$ 8");

        m_server->answer(kJugadores, FakeAnswer::json(200, R"({"status":"empty"})"));
        // Opening starts both the load and the timer, which ticks every 30 seconds.
        screen->abrir();
        QVERIFY(screen->refreshTimer().isActive());
        QCOMPARE(screen->refreshTimer().interval(), 30000);
        // The load must be over before the requests are counted, or one of its own could arrive
        // after the count and look like a refresh.
        QTRY_VERIFY(!screen->cargando());
        const auto sent = m_server->requests().size();
        // Destroying the state is how the screen closes here, which is why the checks after it
        // look only at the server.
        screen.reset();
        QTest::qWait(50);
        // nothing is sent once the screen closed
        QCOMPARE(m_server->requests().size(), sent);
    }

    // An empty mensaje means that the charge is accepted. Each refused row has a single fault, so
    // the table says nothing about which message comes first when there are several. The amount
    // texts are the same as those of parseWholeAmount, and blanks around a concept are fine as
    // long as something is left between them.
    void chargeChecks_data() {
        QTest::addColumn<int>("jugador");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no player") << -1 << "Cuota"
                                   << "100"
                                   << "Selecciona un jugador.";
        QTest::newRow("blank concept") << 0 << "   "
                                       << "100"
                                       << "Ingresa un concepto.";
        QTest::newRow("zero") << 0 << "Cuota"
                              << "0"
                              << "Ingresa un monto válido: debe ser mayor que cero.";
        QTest::newRow("negative") << 0 << "Cuota"
                                  << "-5"
                                  << "Ingresa un monto válido: debe ser mayor que cero.";
        QTest::newRow("letters") << 0 << "Cuota"
                                 << "abc"
                                 << "Ingresa un monto válido: solo números, por ejemplo 50.000.";
        QTest::newRow("comma") << 0 << "Cuota"
                               << "50,000"
                               << "Ingresa un monto válido: en pesos enteros, sin decimales.";
        QTest::newRow("empty amount") << 0 << "Cuota"
                                      << " "
                                      << "Ingresa un monto válido.";
        QTest::newRow("grouped as shown") << 0 << "Cuota"
                                          << "50.000"
                                          << "";
        QTest::newRow("valid") << 1 << " Cuota "
                               << "25000"
                               << "";
    }
    void chargeChecks() {
        QFETCH(int, jugador);
        QFETCH(QString, concepto);
        QFETCH(QString, monto);
        QFETCH(QString, mensaje);
        auto screen = screenOf();
        // Two players are loaded, so indexes 0 and 1 are valid choices; with an empty list no row
        // could test the concept or the amount.
        screen->aplicarJugadores(kDosJugadores);
        QCOMPARE(screen->validarCobro(jugador, concepto, monto), mensaje);
    }

    // The colour tells success from failure, green #10B981 against red #FF5252, whatever the text
    // says. With an HTTP error the server's message is preferred, as in the 400 row; the 403 body
    // has none, so its number is shown. Text that is not JSON reads the same as an unreachable
    // server, even with status 200.
    void chargeAnswers_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("color");
        QTest::newRow("success") << FakeAnswer::json(200,
                                                     R"({"status":"success","message":"Listo"})")
                                 << "Listo"
                                 << "#10B981";
        QTest::newRow("success without message")
            << FakeAnswer::json(200, R"({"status":"success"})") << "Cobro guardado exitosamente."
            << "#10B981";
        QTest::newRow("refused") << FakeAnswer::json(200, R"({"status":"error","message":"No"})")
                                 << "No"
                                 << "#FF5252";
        QTest::newRow("refused without message")
            << FakeAnswer::json(200, R"({"status":"error"})") << "Error al procesar el cobro."
            << "#FF5252";
        QTest::newRow("http status")
            << FakeAnswer::json(403, R"({"status":"error"})") << "Error del servidor HTTP: 403"
            << "#FF5252";
        QTest::newRow("refused with the server's reason")
            << FakeAnswer::json(400, R"({"status":"error","message":"El monto debe ser entero."})")
            << "El monto debe ser entero."
            << "#FF5252";
        QTest::newRow("not JSON") << FakeAnswer{.status = 200, .body = "<br>"}
                                  << "Error de red. Verifica tu conexión."
                                  << "#FF5252";
        QTest::newRow("unreachable")
            << FakeAnswer{.drop = true} << "Error de red. Verifica tu conexión."
            << "#FF5252";
    }
    void chargeAnswers() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, mensaje);
        QFETCH(QString, color);
        m_server->answer(kCobro, answer);
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &FinanzasEquipoScreenState::snackBar);
        QSignalSpy progress(screen.get(), &FinanzasEquipoScreenState::procesandoChanged);
        // The task takes a document and a number that were already checked, so the rules of
        // validarCobro play no part in these rows.
        awaitTask(screen->_crearObligacion("12", "Cuota", 25000));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), mensaje);
        QCOMPARE(snack.at(0).at(1).toString(), color);
        // shown once, closed once
        QCOMPARE(progress.size(), 2);
        QVERIFY(!screen->procesando());
    }

    // Checks the types as well as the values: the team is a number, the document stays text, and
    // the amount is an integer.
    void chargeBodyIsTheSpecifiedJson() {
        m_server->answer(kCobro, FakeAnswer::json(200, R"({"status":"success"})"));
        auto screen = screenOf();
        awaitTask(screen->_crearObligacion("12", "Cuota", 25000));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        // Decoding is enough to compare values but hides how the amount was written, since
        // toLongLong gives 25000 for 25000.0 too. That is why monto is checked in the raw body as
        // well.
        const QVariantMap body = Json::decode(request.body).toMap();
        QCOMPARE(body.value("cod_equipo").toLongLong(), 7);
        // toString below would also turn a numeric 12 into "12", so the type has to be checked on
        // its own.
        QCOMPARE(body.value("docUsu").typeId(), QMetaType::QString);
        QCOMPARE(body.value("docUsu").toString(), "12");
        // Whole pesos: an integer, never a fraction.
        QVERIFY2(request.body.contains("\"monto\":25000") && !request.body.contains("25000."),
                 request.body.constData());
        QCOMPARE(body.value("concepto").toString(), "Cuota");
    }

    // "refused" has no message in its body and falls back to the default text. "http status" has
    // an empty map, so only the number is left to show.
    void credentials_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("success") << FakeAnswer::json(200, R"({"status":"success"})")
                                 << "Credenciales encriptadas correctamente.";
        QTest::newRow("refused") << FakeAnswer::json(200, R"({"status":"error"})")
                                 << "Error al guardar.";
        QTest::newRow("http status") << FakeAnswer::json(400, "{}") << "Error del servidor: 400";
        QTest::newRow("unreachable") << FakeAnswer{.drop = true} << "Error de conexión al guardar.";
    }
    void credentials() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, mensaje);
        m_server->answer(kCredenciales, answer);
        auto screen = screenOf();
        // A key made only of blanks counts as missing. The check just returns a text, empty when
        // the three keys are present, and sends nothing.
        QCOMPARE(screen->validarCredenciales(" ", "e", "i"),
                 "Las tres llaves de Wompi son obligatorias.");
        QCOMPARE(screen->validarCredenciales("p", "e", "i"), "");
        QSignalSpy snack(screen.get(), &FinanzasEquipoScreenState::snackBar);
        awaitTask(screen->_guardarCredenciales("pub_test_1", "ev", "in"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), mensaje);
        // These checks run for every row, the dropped connection included, so the fake server has
        // to record the request before it drops it. They also pin the order of the arguments:
        // public key, event secret, integrity secret.
        const QVariantMap body = Json::decode(m_server->lastRequest().body).toMap();
        QCOMPARE(body.value("public_key").toString(), "pub_test_1");
        QCOMPARE(body.value("event_secret").toString(), "ev");
        QCOMPARE(body.value("integrity_secret").toString(), "in");
    }

    // An HTTP error and a lost connection share one message here, unlike in the charge and
    // credentials forms, which show the number. A 200 whose body is not a map is told apart as an
    // internal error of the server, and a success without rows reads like "empty".
    void accounts_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("unreachable") << FakeAnswer{.drop = true} << "mensaje"
                                     << "Error al conectar con el servidor.";
        QTest::newRow("http status") << FakeAnswer::json(500, "{}") << "mensaje"
                                     << "Error al conectar con el servidor.";
        QTest::newRow("not a map") << FakeAnswer{.status = 200, .body = "Fatal error"} << "mensaje"
                                   << "El servidor devolvió un error interno.\nRevisa la "
                                      "consulta SQL en PHP.";
        QTest::newRow("database error")
            << FakeAnswer::json(200, R"({"status":"error","message":"tabla"})") << "mensaje"
            << "Error BD:\ntabla";
        QTest::newRow("empty") << FakeAnswer::json(200, R"({"status":"empty"})") << "mensaje"
                               << "Aún no hay obligaciones registradas.";
        QTest::newRow("success without rows")
            << FakeAnswer::json(200, R"({"status":"success","data":[]})") << "mensaje"
            << "Aún no hay obligaciones registradas.";
        // The first player has paid and owes "0.00" as text; the second has no name and owes 30000
        // as a number. Between them they cover both states of a row and the fallback for the name.
        QTest::newRow("rows") << FakeAnswer::json(200, R"({"status":"success","data":[
                {"nomUsu":"ana","docUsu":11,"total_pagado":"10000","total_pendiente":"0.00"},
                {"docUsu":12,"total_pagado":0,"total_pendiente":30000}]})")
                              << "lista"
                              << "";
    }
    void accounts() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, estado);
        QFETCH(QString, mensaje);
        m_server->answer(kCuentas, answer);
        auto screen = screenOf();
        awaitTask(screen->_fetchCuentas());
        QCOMPARE(screen->cuentasEstado(), estado);
        QCOMPARE(screen->cuentasMensaje(), mensaje);
        // The rows are only filled in the "lista" state, so reading them in the other cases would
        // go out of range.
        if (estado == "lista") {
            const QVariantMap upToDate = screen->cuentas().at(0).toMap();
            // The initial is in upper case although the name came as "ana".
            QCOMPARE(upToDate.value("inicial"), "A");
            // Being up to date depends on the pending amount alone: "0.00" reads as zero, while
            // the 10000 already paid plays no part.
            QCOMPARE(upToDate.value("alDia"), true);
            QCOMPARE(upToDate.value("abonadoTexto"), "Abonado: $ 10.000");
            const QVariantMap owing = screen->cuentas().at(1).toMap();
            QCOMPARE(owing.value("nombre"), "Desconocido");
            QCOMPARE(owing.value("alDia"), false);
            QCOMPARE(owing.value("debeTexto"), "Debe: $ 30.000");
            QCOMPARE(owing.value("documento"), "Doc: 12");
        }
    }
};

// The sheet and wheel cases open windows, so a GUI application is needed, not just a core one. The
// moc include has to follow because the test class is declared in this .cpp.
QTEST_MAIN(FinanzasEquipoTest)
#include "tst_finanzas_equipo.moc"
