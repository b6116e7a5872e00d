#include "await_task.h"
#include "client_test.h"
#include "screens/finanzas/finanzas_equipo_screen.h"
#include "utils/json_codec.h"
#include "utils/money_format.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kFinanzas = QStringLiteral("/fulvane_api/get_finanzas.php");
const QString kJugadores = QStringLiteral("/fulvane_api/get_jugadores_finanzas.php");
const QString kCuentas = QStringLiteral("/fulvane_api/get_estado_jugadores.php");
const QString kCobro = QStringLiteral("/fulvane_api/crear_obligacion.php");
const QString kCredenciales = QStringLiteral("/fulvane_api/guardar_credenciales_wompi.php");

UserModel manager() {
    return UserModel::fromJson({{"codUsu", 3}, {"codEqu", 7}, {"codRol", 1}, {"docUsu", 100}});
}

std::unique_ptr<FinanzasEquipoScreenState> screenOf() {
    auto screen = std::make_unique<FinanzasEquipoScreenState>();
    screen->setUser(manager());
    return screen;
}

const QByteArray kDosJugadores =
    R"({"status":"success","data":[{"nomUsu":"Ana","docUsu":11},{"nomUsu":"Leo","docUsu":"12"}]})";

} // namespace

// The manager's finance desk: the money format, the loads and their
// envelopes, the live refresh, the charge and credentials forms and the
// players' accounts sheet.
class FinanzasEquipoTest : public ClientTest {
    Q_OBJECT

private slots:
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
    }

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

    void loadSplitsIncomeAndExpenses() {
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"success","balance":"-15000",
            "data":[{"tipo":"ingreso","monto":50000,"concepto":"Cuota","fecha":"2026-03-01"},
                    {"tipo":"egreso","monto":"20000"},
                    {"tipo":"ingreso","monto":"n/a"}]})"));
        m_server->answer(kJugadores, FakeAnswer::json(200, kDosJugadores));
        auto screen = screenOf();
        QVERIFY(screen->cargando());
        awaitTask(screen->_cargarDatosIniciales());
        QVERIFY(!screen->cargando());
        QCOMPARE(screen->balanceTexto(), "$ 15.000");
        QCOMPARE(screen->ingresosTexto(), "$ 50.000");
        QCOMPARE(screen->gastosTexto(), "$ 20.000");
        const QVariantList shown = screen->movimientos();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).toMap().value("montoTexto"), "+$ 50.000");
        QCOMPARE(shown.at(1).toMap().value("montoTexto"), "-$ 20.000");
        QCOMPARE(shown.at(1).toMap().value("concepto"), "Sin concepto");
        QCOMPARE(shown.at(1).toMap().value("fecha"), "");
        QCOMPARE(screen->opcionesJugadores(), QStringList({"Ana (Doc: 11)", "Leo (Doc: 12)"}));
        for (const ReceivedRequest& request : m_server->requests()) {
            QCOMPARE(request.queryItems().queryItemValue("codEqu"), "7");
            QCOMPARE(request.header("Authorization"), "Bearer tok");
        }
    }

    void totalsOfTheWholeLedgerReplaceTheListedSums() {
        auto screen = screenOf();
        screen->aplicarFinanzas(R"({"status":"success","balance":70000,"ingresos":90000,
            "gastos":"20000","data":[{"tipo":"ingreso","monto":5000}]})");
        QCOMPARE(screen->ingresosTexto(), "$ 90.000");
        QCOMPARE(screen->gastosTexto(), "$ 20.000");
        QCOMPARE(screen->balanceTexto(), "$ 70.000");
        QCOMPARE(screen->movimientos().size(), 1);
    }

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
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"empty"})"));
        awaitTask(screen->_actualizarEnCaliente());
        // the refresh ignores anything but success
        QCOMPARE(screen->balanceTexto(), "$ 7");
        m_server->answer(kFinanzas,
                         FakeAnswer::json(200, R"({"status":"success","balance":8,"data":[]})"));
        awaitTask(screen->_actualizarEnCaliente());
        QCOMPARE(screen->balanceTexto(), "$ 8");

        m_server->answer(kJugadores, FakeAnswer::json(200, R"({"status":"empty"})"));
        screen->abrir();
        QVERIFY(screen->refreshTimer().isActive());
        QCOMPARE(screen->refreshTimer().interval(), 30000);
        QTRY_VERIFY(!screen->cargando());
        const auto sent = m_server->requests().size();
        screen.reset();
        QTest::qWait(50);
        // nothing is sent once the screen closed
        QCOMPARE(m_server->requests().size(), sent);
    }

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
                              << "Ingresa un monto válido.";
        QTest::newRow("negative") << 0 << "Cuota"
                                  << "-5"
                                  << "Ingresa un monto válido.";
        QTest::newRow("letters") << 0 << "Cuota"
                                 << "abc"
                                 << "Ingresa un monto válido.";
        QTest::newRow("comma grouping") << 0 << "Cuota"
                                        << "50,000"
                                        << "Ingresa un monto válido.";
        QTest::newRow("dot is decimal") << 0 << "Cuota"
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
        screen->aplicarJugadores(kDosJugadores);
        QCOMPARE(screen->validarCobro(jugador, concepto, monto), mensaje);
    }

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
        awaitTask(screen->_crearObligacion("12", "Cuota", 25000));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), mensaje);
        QCOMPARE(snack.at(0).at(1).toString(), color);
        // shown once, closed once
        QCOMPARE(progress.size(), 2);
        QVERIFY(!screen->procesando());
    }

    void chargeBodyIsTheSpecifiedJson() {
        m_server->answer(kCobro, FakeAnswer::json(200, R"({"status":"success"})"));
        auto screen = screenOf();
        awaitTask(screen->_crearObligacion("12", "Cuota", 25000));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        const QVariantMap body = Json::decode(request.body).toMap();
        QCOMPARE(body.value("cod_equipo").toLongLong(), 7);
        QCOMPARE(body.value("docUsu").typeId(), QMetaType::QString);
        QCOMPARE(body.value("docUsu").toString(), "12");
        QCOMPARE(body.value("monto").toDouble(), 25000.0);
        QCOMPARE(body.value("concepto").toString(), "Cuota");
    }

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
        QCOMPARE(screen->validarCredenciales(" ", "e", "i"),
                 "Las tres llaves de Wompi son obligatorias.");
        QCOMPARE(screen->validarCredenciales("p", "e", "i"), "");
        QSignalSpy snack(screen.get(), &FinanzasEquipoScreenState::snackBar);
        awaitTask(screen->_guardarCredenciales("pub_test_1", "ev", "in"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), mensaje);
        const QVariantMap body = Json::decode(m_server->lastRequest().body).toMap();
        QCOMPARE(body.value("public_key").toString(), "pub_test_1");
        QCOMPARE(body.value("event_secret").toString(), "ev");
        QCOMPARE(body.value("integrity_secret").toString(), "in");
    }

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
        if (estado == "lista") {
            const QVariantMap upToDate = screen->cuentas().at(0).toMap();
            QCOMPARE(upToDate.value("inicial"), "A");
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

QTEST_MAIN(FinanzasEquipoTest)
#include "tst_finanzas_equipo.moc"
