/*
 * Checks the bodies that AsistenciaService posts and how it reads the answers to saving, history
 * and detail requests. The network tests script an answer on the fake server, build a service over
 * the shared ApiService, await the call and decode the last recorded request to see what was sent.
 * A refused save must come through without a "Fallo al" prefix, while the two reading calls put a
 * prefix naming the failed operation before the reason. The static helpers lineaAsistencia and
 * nuevosAusentes work on plain values, one before a save and the other on its answer.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/asistencia_service.h"
#include "utils/json_codec.h"

#include <QTest>

namespace {

// Paths as the server sees them, including the folder that belongs to the base address.
const QString kSavePath = QStringLiteral("/fulvane_api/guardar_asistencia_masiva.php");
const QString kHistoryPath = QStringLiteral("/fulvane_api/get_historial_asistencia.php");
const QString kDetailPath = QStringLiteral("/fulvane_api/get_detalle_asistencia.php");

} // namespace

// The attendance requests: the bodies they post and how answers are read.
class AsistenciaServiceTest : public ClientTest {
    Q_OBJECT

    QVariantMap postedBody() const { return Json::decode(m_server->lastRequest().body).toMap(); }

private slots:
    void savePostsTheTraining() {
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true,"msg":"Hecho"})"));
        AsistenciaService service(ApiService::instance());
        const QVariantList lines{
            AsistenciaService::lineaAsistencia(7, QStringLiteral("123"), 1, {})};
        // The two numbers differ so that a swap shows: 3 must arrive as codReg and 99 as docReg.
        // The padded date and information must arrive trimmed.
        const QVariantMap answer = awaitTask(service.guardarAsistenciaMasiva(
            lines, 3, 99, QStringLiteral(" 2025-03-05 "), QStringLiteral("  info ")));
        QCOMPARE(answer.value("msg").toString(), "Hecho");
        const QVariantMap posted = postedBody();
        QCOMPARE(posted.value("fecEveAsi").toString(), "2025-03-05");
        QCOMPARE(posted.value("infEveAsi").toString(), "info");
        // No argument of the call supplies this value; the service adds it to the body itself.
        QCOMPARE(posted.value("codTipAct").toInt(), 1);
        QCOMPARE(posted.value("docReg").toLongLong(), 99);
        QCOMPARE(posted.value("codReg").toLongLong(), 3);
        QCOMPARE(posted.value("asistencias").toList().size(), 1);
    }

    void attendanceLines_data() {
        QTest::addColumn<QVariant>("docUsu");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("excusa");
        QTest::addColumn<qint64>("docEnviado");
        QTest::addColumn<QString>("excusaEnviada");
        QTest::newRow("present") << QVariant(QStringLiteral("1002")) << 1 << QString()
                                 << qint64(1002) << "";
        QTest::newRow("document as number")
            << QVariant(qint64(55)) << 2 << QString() << qint64(55) << "";
        // One letter makes the whole document 0; the leading 10 is not kept. A missing document is
        // sent as 0 too.
        QTest::newRow("document with letters")
            << QVariant(QStringLiteral("10A2")) << 1 << QString() << qint64(0) << "";
        QTest::newRow("document missing") << QVariant() << 1 << QString() << qint64(0) << "";
        // The excuse depends on the state: "Viaje" is kept with state 3 and sent as empty text
        // with state 2.
        QTest::newRow("excused keeps excuse")
            << QVariant(QStringLiteral("9")) << 3 << "Viaje" << qint64(9) << "Viaje";
        QTest::newRow("absent drops excuse")
            << QVariant(QStringLiteral("9")) << 2 << "Viaje" << qint64(9) << "";
    }
    void attendanceLines() {
        QFETCH(QVariant, docUsu);
        QFETCH(int, estado);
        QFETCH(QString, excusa);
        QFETCH(qint64, docEnviado);
        QFETCH(QString, excusaEnviada);
        const QVariantMap line = AsistenciaService::lineaAsistencia(4, docUsu, estado, excusa);
        QCOMPARE(line.value("codUsu").toLongLong(), 4);
        QCOMPARE(line.value("docUsu").toLongLong(), docEnviado);
        QCOMPARE(line.value("codEstAsi").toInt(), estado);
        QCOMPARE(line.value("excusaObs").toString(), excusaEnviada);
    }

    void saveAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("msg");
        QTest::newRow("map with msg")
            << QByteArray(R"({"ok":true,"msg":"Guardado 12"})") << "Guardado 12";
        // An answer that is valid JSON but not a map still gives the caller a map, with a standard
        // msg in it.
        QTest::newRow("json list") << QByteArray(R"([1,2])") << "Procesado correctamente";
        QTest::newRow("bare number") << QByteArray("5") << "Procesado correctamente";
    }
    void saveAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(QString, msg);
        m_server->answer(kSavePath, FakeAnswer::json(200, body));
        AsistenciaService service(ApiService::instance());
        // An empty list of lines does not stop the request: "Guardado 12" can only have come from
        // the server.
        const QVariantMap answer =
            awaitTask(service.guardarAsistenciaMasiva({}, 1, 1, QStringLiteral("2025-01-01"), {}));
        QCOMPARE(answer.value("msg").toString(), msg);
    }

    // After a second save of the day only the players newly absent are
    // told; an answer without the list tells every absent player sent.
    void newlyAbsentAfterASave_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<qint64>>("told");
        // These are the codes handed to nuevosAusentes in the test below; the two lists must stay
        // equal, or the rows that expect everyone would fail.
        const QList<qint64> sent{11, 12, 13};
        QTest::newRow("first save of the day")
            << QByteArray(R"({"ok":true,"msg":"x","yaRegistrada":false,"nuevosAusentes":[11,12,13]})")
            << sent;
        QTest::newRow("day taken again: one newly absent")
            << QByteArray(R"({"ok":true,"msg":"x","yaRegistrada":true,"nuevosAusentes":[12]})")
            << QList<qint64>{12};
        // An empty list means that nobody is told, unlike a missing list, which means everyone
        // sent.
        QTest::newRow("day taken again: nobody new")
            << QByteArray(R"({"ok":true,"msg":"x","yaRegistrada":true,"nuevosAusentes":[]})")
            << QList<qint64>{};
        // "13" is read as the number 13, 99 is dropped because it was not sent, the second 13 is a
        // repeat and "x" is not a number, which leaves 13 alone.
        QTest::newRow("codes as text, a stranger and a repeat")
            << QByteArray(R"({"ok":true,"nuevosAusentes":["13", 99, 13, "x"]})")
            << QList<qint64>{13};
        QTest::newRow("an older server without the list")
            << QByteArray(R"({"ok":true,"msg":"x"})") << sent;
        // The save turns a list answer into a map of its own, which ends like an answer without
        // the list: everyone sent is told.
        QTest::newRow("a list answer") << QByteArray(R"([1])") << sent;
    }
    void newlyAbsentAfterASave() {
        QFETCH(QByteArray, body);
        QFETCH(QList<qint64>, told);
        m_server->answer(kSavePath, FakeAnswer::json(200, body));
        AsistenciaService service(ApiService::instance());
        const QVariantMap answer =
            awaitTask(service.guardarAsistenciaMasiva({}, 1, 1, QStringLiteral("2025-01-01"), {}));
        // The save above posted no lines, so the outcome rests on the answer and on the codes
        // passed here.
        QCOMPARE(AsistenciaService::nuevosAusentes(answer, {11, 12, 13}), told);
    }

    void saveFailurePassesThrough() {
        m_server->answer(kSavePath,
                         FakeAnswer::json(403, R"({"ok":false,"error":"No tienes permiso"})"));
        AsistenciaService service(ApiService::instance());
        try {
            awaitTask(service.guardarAsistenciaMasiva({}, 1, 1, QStringLiteral("2025-01-01"), {}));
            // Reached only if the save completes. QFAIL returns from the test, so a missing
            // failure cannot pass unnoticed.
            QFAIL("expected a failure");
        } catch (const ApiException& error) {
            QVERIFY2(!error.text().contains("Fallo al"), qPrintable(error.text()));
        }
    }

    void historyAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("fechas");
        QTest::addColumn<QString>("error"); // "" when none
        // A bare list is the history itself, and its order is kept: the later date stays first.
        QTest::newRow("list") << 200
                              << QByteArray(R"([{"fecha":"2025-01-02"},{"fecha":"2025-01-01"}])")
                              << QStringList{"2025-01-02", "2025-01-01"} << "";
        QTest::newRow("data") << 200 << QByteArray(R"({"ok":true,"data":[{"fecha":"2025-02-01"}]})")
                              << QStringList{"2025-02-01"} << "";
        QTest::newRow("historial without data")
            << 200 << QByteArray(R"({"ok":true,"historial":[{"fecha":"2025-03-01"}]})")
            << QStringList{"2025-03-01"} << "";
        // A null data counts as missing, so reading goes on to historial.
        QTest::newRow("data null")
            << 200 << QByteArray(R"({"ok":true,"data":null,"historial":[{"fecha":"2025-04-01"}]})")
            << QStringList{"2025-04-01"} << "";
        // Having neither list is an empty history, not an error.
        QTest::newRow("map without lists")
            << 200 << QByteArray(R"({"ok":true})") << QStringList{} << "";
        // The error key alone makes this a failure, although the status is 200 and there is no ok
        // set to false.
        QTest::newRow("error key") << 200 << QByteArray(R"({"error":"x"})") << QStringList{} << "x";
        QTest::newRow("server refusal")
            << 403 << QByteArray(R"({"ok":false,"error":"No tienes permiso"})") << QStringList{}
            << "No tienes permiso";
    }
    void historyAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, fechas);
        QFETCH(QString, error);
        m_server->answer(kHistoryPath, FakeAnswer::json(status, body));
        AsistenciaService service(ApiService::instance());
        try {
            const QVariantList entries = awaitTask(service.obtenerHistorial(8, 3));
            // Guards the rows that expect a failure: a call that completes there must fail the
            // test. The catch block holds the opposite check.
            QVERIFY2(error.isEmpty(), "expected a failure");
            QStringList read;
            for (const QVariant& entry : entries)
                read.append(entry.toMap().value("fecha").toString());
            QCOMPARE(read, fechas);
            // The whole map is compared, so an extra key would fail too. The outer parentheses
            // keep the commas inside the braces from splitting the macro's arguments.
            QCOMPARE(postedBody(), (QVariantMap{{"codEqu", 8}, {"codCategoria", 3}}));
        } catch (const ApiException& failure) {
            QVERIFY2(!error.isEmpty(), qPrintable(failure.text()));
            // The prefix is matched at the start and the reason anywhere after it, so the server's
            // own words must survive the wrapping.
            QVERIFY(failure.text().startsWith(
                "Exception: Fallo al obtener el historial de asistencia: "));
            QVERIFY(failure.text().contains(error));
        }
    }

    void detailAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("error");
        QTest::newRow("list") << QByteArray(R"([{"nomUsu":"Ana","estado":3,"excusa":"Viaje"}])")
                              << 1 << "";
        // The lines are taken from data when the answer is a map; an empty list there gives zero
        // lines and no error.
        QTest::newRow("map") << QByteArray(R"({"ok":true,"data":[]})") << 0 << "";
        QTest::newRow("error key") << QByteArray(R"({"error":"x"})") << 0 << "x";
    }
    void detailAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(int, lines);
        QFETCH(QString, error);
        m_server->answer(kDetailPath, FakeAnswer::json(200, body));
        AsistenciaService service(ApiService::instance());
        try {
            // The third argument must reach the server as fecha, which is checked below once the
            // answer has been read.
            const QVariantList read =
                awaitTask(service.obtenerDetalleAsistencia(8, 3, QStringLiteral("2025-03-05")));
            QVERIFY(error.isEmpty());
            QCOMPARE(read.size(), lines);
            QCOMPARE(postedBody().value("fecha").toString(), "2025-03-05");
        } catch (const ApiException& failure) {
            QVERIFY(!error.isEmpty());
            QVERIFY(
                failure.text().startsWith("Exception: Fallo al obtener detalle de asistencia: "));
            QVERIFY(failure.text().contains(error));
        }
    }
};

// The macro defines main, so this test is built as a program separate from the other test class.
QTEST_GUILESS_MAIN(AsistenciaServiceTest)
#include "tst_asistencia_service.moc"
