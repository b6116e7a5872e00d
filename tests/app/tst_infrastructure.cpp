/*
 * Drives the pitch and material code without a real backend: the level and colour rules are called
 * directly, while the network paths run against a fake server that has been told what to answer.
 * Canned JSON travels through InfrastructureService into typed records, then into an
 * InfrastructureScreenState, whose snackBar signal carries its messages. A test registers its
 * answer for a path before making the call, then reads the recorded requests to see what was
 * really sent. The signed-in state is a token placed in the fake secure store before a test runs.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/infrastructure_model.h"
#include "screens/infrastructure/infrastructure_screen.h"
#include "services/api_errors.h"
#include "services/infrastructure_service.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

// Makes FakeAnswer storable in a QVariant, which the data tables need to hold it as a column and
// QFETCH needs to take it out again.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kList = QStringLiteral("/fulvane_api/infrastructure/get_infrastructure.php");
const QString kPitch = QStringLiteral("/fulvane_api/infrastructure/add_cancha.php");
const QString kMaterial = QStringLiteral("/fulvane_api/infrastructure/add_inventario.php");
const QString kStock = QStringLiteral("/fulvane_api/infrastructure/ingreso_inventario.php");

// Team 7 matters here: the bodies built by the screen are expected to carry it as cod_equ,
// although no test passes it to them.
UserModel manager() {
    return UserModel::fromJson({{"codUsu", 3}, {"codEqu", 7}, {"codRol", 1}});
}

// The material's colour "zz" is no hex value on purpose, so that loading this list also exercises
// the fallback colour. The material total of 30 and the two slots are compared literally further
// down, so change them together with the tests.
const QByteArray kListed = R"({"ok":true,"resumen":{"canchas":1,"materiales":30},
    "canchas":[{"id_cancha":4,"cod_equ":7,"nombre":"Norte","ubicacion":"Sede","estado":"Ocupada",
                "color_hex":"3B82F6","horarios":["02:00 PM","10:00 PM"]}],
    "inventario":[{"id_material":9,"cod_equ":7,"nombre":"Balones","stock_actual":12,
                   "stock_total":30,"color_hex":"zz","icono":"sports_soccer_rounded"}]})";

} // namespace

// Pitches and material: the strict records, the service's failure texts, the
// screen's bodies and messages, and the stock entry that waits for the
// server's answer.
class InfrastructureTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<InfrastructureScreenState> screenOf() {
        // Only the user is set. Setting it sends nothing, so a test decides itself when
        // _loadData() runs and can count requests from zero.
        auto screen = std::make_unique<InfrastructureScreenState>();
        screen->setUser(manager());
        return screen;
    }

private slots:
    // Runs before every test row. The base class's init comes first, and the token stored after it
    // is what a load later sends as "Bearer tok".
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
    }

    // Three bands with inclusive upper edges: red up to 0.3, orange up to 0.6, green above. The
    // rows sit on each edge and just past it, so replacing a "less or equal" by a "less" in the
    // model turns a row red or orange by mistake and fails here.
    void stockLevel_data() {
        QTest::addColumn<qint64>("actual");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("color");
        // With a total of zero there is nothing to divide by. The ratio is then a plain 0.0, which
        // falls in the red band even though 5 units are at hand.
        QTest::newRow("nothing owned") << qint64(5) << qint64(0) << 0.0 << "#f44336";
        QTest::newRow("exactly 0.3 is red") << qint64(3) << qint64(10) << 0.3 << "#f44336";
        QTest::newRow("above 0.3 is orange") << qint64(4) << qint64(10) << 0.4 << "#ff9800";
        QTest::newRow("exactly 0.6 is orange") << qint64(6) << qint64(10) << 0.6 << "#ff9800";
        QTest::newRow("above 0.6 is green") << qint64(7) << qint64(10) << 0.7 << "#4caf50";
        // The ratio is not capped at one: 12 of 10 gives 1.2, and the colour stays green.
        QTest::newRow("more at hand than owned") << qint64(12) << qint64(10) << 1.2 << "#4caf50";
    }
    void stockLevel() {
        QFETCH(qint64, actual);
        QFETCH(qint64, total);
        QFETCH(double, ratio);
        QFETCH(QString, color);
        MaterialModel material;
        material.stockActual = actual;
        material.stockTotal = total;
        // QCOMPARE compares doubles with a small relative tolerance, so 3/10 matches 0.3. Against
        // 0.0 that tolerance vanishes, so the first row needs an exact zero and not merely a tiny
        // number.
        QCOMPARE(material.ratio(), ratio);
        QCOMPARE(material.levelColor().name(), color);
    }

    // The fallback is an ARGB number with the alpha in the top byte. QColor::name() leaves alpha
    // out and writes lower case, hence 0xFF10B981 reads back as "#10b981". An icon name that is
    // not known becomes "inventory_2", and a known one loses its "_rounded" ending.
    void colours() {
        QCOMPARE(Infrastructure::colorFromHex("3B82F6", 0xFF10B981).name(), "#3b82f6");
        QCOMPARE(Infrastructure::colorFromHex("zz", 0xFF10B981).name(), "#10b981");
        QCOMPARE(Infrastructure::iconName("otro"), "inventory_2");
        QCOMPARE(Infrastructure::iconName("checkroom_rounded"), "checkroom");
    }

    // Follows one good answer all the way: the team goes out in the query string, the stored token
    // in the header, and the JSON comes back as typed records.
    void loadsPitchesAndMaterial() {
        m_server->answer(kList, FakeAnswer::json(200, kListed));
        InfrastructureService service;
        const InfrastructureData data = awaitTask(service.getInfrastructure(7));
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("cod_equ"), "7");
        QCOMPARE(m_server->lastRequest().header("Authorization"), "Bearer tok");
        QCOMPARE(data.resumen.value("materiales").toInt(), 30);
        QCOMPARE(data.canchas.size(), 1);
        QCOMPARE(data.canchas.at(0).horarios, QStringList({"02:00 PM", "10:00 PM"}));
        // "zz" cannot be read, so the material's own fallback shows. It differs from the one in
        // colours() because the fallback is chosen by the caller of colorFromHex.
        QCOMPARE(data.materiales.at(0).color().name(), "#3b82f6");
        QCOMPARE(data.materiales.at(0).toJson().value("stock_total").toLongLong(), 30);
    }

    // An empty text column means that only the common prefix is checked, for rows where the reason
    // after it is not pinned down. The last three rows answer with status 200, so their failure
    // comes from the records' strict types and not from the transport.
    void loadFailures_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("text");
        // "Exception: " appears twice because the service catches its own failure and wraps that
        // failure's full text in the connection error.
        QTest::newRow("server error")
            << FakeAnswer::json(500, "{}")
            << "Exception: Error de conexión: Exception: Error al cargar infraestructura: 500";
        // The code is the text "4", not the number 4. It could be converted, but the record
        // refuses it instead of guessing.
        QTest::newRow("code as text")
            << FakeAnswer::json(200, R"({"canchas":[{"id_cancha":"4"}]})") << "";
        QTest::newRow("slots as text")
            << FakeAnswer::json(200, "{\"canchas\":[{\"horarios\":\"08:00 AM\"}]}") << "";
        QTest::newRow("stock as text")
            << FakeAnswer::json(200, R"({"inventario":[{"stock_actual":"3"}]})") << "";
    }
    void loadFailures() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, text);
        m_server->answer(kList, answer);
        InfrastructureService service;
        try {
            awaitTask(service.getInfrastructure(7));
            // Reached only if the load returns normally, so a service that swallowed the error
            // cannot pass unnoticed.
            QFAIL("the load should fail");
        } catch (const ApiException& error) {
            if (!text.isEmpty())
                QCOMPARE(error.text(), text);
            QVERIFY(error.text().startsWith("Exception: Error de conexión: "));
        }
    }

    // A readable "ok": false is the server saying no: the screen shows its
    // reason alone, never as a failed connection.
    void refusedLoadShowsTheServersReason_data() {
        // Both answers come with status 200, so the refusal has to be recognised from the body.
        // Without a message the screen falls back on a sentence of its own and not on an empty
        // snack bar.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with reason") << QByteArray(R"({"ok":false,"message":"Sin acceso"})")
                                     << "Sin acceso";
        QTest::newRow("without reason")
            << QByteArray(R"({"ok":false})") << "El servidor no entregó la infraestructura.";
    }
    void refusedLoadShowsTheServersReason() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        m_server->answer(kList, FakeAnswer::json(200, answer));
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &InfrastructureScreenState::snackBar);
        awaitTask(screen->_loadData());
        // Exactly one message: a refusal that was also reported as a connection failure would make
        // it two.
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), shown);
    }

    // The answer leaves out the summary, the material and the pitch's state. A load that lacks
    // optional parts still counts as a success: the count reads 0, the state becomes "Disponible"
    // and the sections are shown.
    void missingSummaryReadsZero() {
        m_server->answer(kList, FakeAnswer::json(200, R"({"canchas":[{"nombre":"A"}]})"));
        auto screen = screenOf();
        awaitTask(screen->_loadData());
        QCOMPARE(screen->resumen().value("canchas").toInt(), 0);
        QCOMPARE(screen->canchas().size(), 1);
        QCOMPARE(screen->canchas().at(0).toMap().value("estado"), "Disponible");
        QVERIFY(screen->seccionesVisibles());
    }

    // A first load that fails has nothing to show, so the sections stay hidden, yet the loading
    // flag must be cleared on this path too or the screen would go on looking busy. The message is
    // the service's text with both "Exception: " prefixes removed and "Error: " put in front.
    void failedFirstLoadKeepsTheSectionsHidden() {
        m_server->answer(kList, FakeAnswer::json(500, "{}"));
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &InfrastructureScreenState::snackBar);
        awaitTask(screen->_loadData());
        QVERIFY(!screen->seccionesVisibles());
        QVERIFY(!screen->cargando());
        QCOMPARE(snack.at(0).at(0).toString(),
                 "Error: Error de conexión: Error al cargar infraestructura: 500");
    }

    // The slots are ordered as text, not by time of day: "02:00 PM" precedes "10:00 PM" because
    // '0' sorts before '1', and "08:00 AM" would come after "02:00 PM" by the same rule. Choosing
    // none does not send an empty list but three default slots.
    void pitchBody_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("sent");
        QTest::newRow("sorted as text")
            << QStringList{"10:00 PM", "02:00 PM"} << R"(["02:00 PM","10:00 PM"])";
        QTest::newRow("none chosen") << QStringList{} << R"(["08:00 AM","10:00 AM","04:00 PM"])";
    }
    void pitchBody() {
        QFETCH(QStringList, chosen);
        QFETCH(QString, sent);
        auto screen = screenOf();
        const QVariantMap body =
            screen->cuerpoCancha("Norte", "3B82F6", "Sede", "Disponible", chosen);
        // The slots are one string that holds a JSON array, not a nested list; a longer list value
        // would read as empty text here.
        QCOMPARE(body.value("horarios").toString(), sent);
        QCOMPARE(body.value("cod_equ").toLongLong(), 7);
    }

    // The body builder itself never refuses a quantity, it reads "diez" as 0. Refusing such input
    // is left to guardarRegistro, which InfrastructureMovementsTest covers.
    void materialQuantityOfLettersIsZero() {
        auto screen = screenOf();
        QCOMPARE(screen->cuerpoMaterial("Conos", "10B981", "diez", "inventory_2_rounded")
                     .value("stock_total")
                     .toLongLong(),
                 0);
        QCOMPARE(screen->cuerpoMaterial("Conos", "10B981", "25", "inventory_2_rounded")
                     .value("stock_total")
                     .toLongLong(),
                 25);
    }

    // Status 201 counts as success just as 200 does, while a 200 with "ok": false is still a
    // refusal. A server error gives a fixed sentence without the status number, unlike the message
    // of a failed load.
    void registration_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("created") << FakeAnswer::json(201, R"({"ok":true})")
                                 << "Cancha guardado con éxito";
        QTest::newRow("refused") << FakeAnswer::json(200, R"({"ok":false,"message":"Repetida"})")
                                 << "Repetida";
        QTest::newRow("refused without message")
            << FakeAnswer::json(200, R"({"ok":false})")
            << "El servidor no aceptó el registro de la cancha.";
        QTest::newRow("server error")
            << FakeAnswer::json(500, "{}")
            << "Error al guardar: Error de conexión: Error al registrar la cancha";
    }
    void registration() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, mensaje);
        m_server->answer(kPitch, answer);
        // The list is answered as well, so that a reload following the save cannot add a failure
        // of its own.
        m_server->answer(kList, FakeAnswer::json(200, kListed));
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &InfrastructureScreenState::snackBar);
        awaitTask(screen->_saveData("Cancha",
                                    screen->cuerpoCancha("N", "10B981", "S", "Disponible", {})));
        QCOMPARE(snack.at(0).at(0).toString(), mensaje);
    }

    // The quantity, third argument, is what is left empty; name and colour are filled in.
    void emptyMainFieldSendsNothing() {
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &InfrastructureScreenState::snackBar);
        screen->guardarRegistro("Material", "Conos", "", "10B981", "", {}, "inventory_2_rounded");
        QCOMPARE(snack.at(0).at(0).toString(), "Completa todos los campos principales");
        QCOMPARE(snack.at(0).at(2).toInt(), 4000);
        // Requests leave through the event loop, so it has to run for a moment before their
        // absence proves anything.
        QTest::qWait(20);
        QVERIFY(m_server->requests().isEmpty());
    }

    // Confirmation and reload come in that order: the task ends true once the server has accepted
    // the entry, the signal fires once, and the list is asked for again afterwards.
    void stockEntryReloadsOnlyAfterTheServerConfirmed() {
        m_server->answer(kList, FakeAnswer::json(200, kListed));
        auto screen = screenOf();
        awaitTask(screen->_loadData());
        m_server->answer(kStock, FakeAnswer::json(200, R"({"ok":true,"material":{"id_material":9,
            "cod_equ":7,"nombre":"Balones","stock_actual":17,"stock_total":30}})"));
        QSignalSpy confirmed(screen.get(), &InfrastructureScreenState::ingresoConfirmado);
        // Taken after the first load, this count is also the index of the next request. With one
        // request already made, the entry sits at index 1 and the reload brings the total to 3.
        const auto before = m_server->requests().size();
        QVERIFY(awaitTask(screen->_registrarIngreso(9, 5)));
        QCOMPARE(confirmed.size(), 1);
        const QVariantMap body = Json::decode(m_server->requests().at(before).body).toMap();
        QCOMPARE(body.value("id_material").toLongLong(), 9);
        QCOMPARE(body.value("cantidad").toLongLong(), 5);
        // The reload is not part of the awaited task, so its request is waited for separately.
        QTRY_COMPARE(m_server->requests().size(), before + 2);
        QCOMPARE(m_server->lastRequest().path, kList);
    }

    // The reason is read from "error" here, where the refused load gave it in "message". Only the
    // end of the text is compared, which leaves room for a prefix.
    void refusedStockEntryShowsTheServersReason() {
        m_server->answer(
            kStock,
            FakeAnswer::json(
                400, R"({"ok":false,"error":"El stock no puede superar 100000 unidades."})"));
        auto screen = screenOf();
        QSignalSpy snack(screen.get(), &InfrastructureScreenState::snackBar);
        QSignalSpy confirmed(screen.get(), &InfrastructureScreenState::ingresoConfirmado);
        QVERIFY(!awaitTask(screen->_registrarIngreso(9, 500000)));
        QCOMPARE(confirmed.size(), 0);
        QVERIFY(
            snack.at(0).at(0).toString().endsWith("El stock no puede superar 100000 unidades."));
        QTest::qWait(20);
        // no reload after a refusal
        QCOMPARE(m_server->requests().size(), 1);
    }

    // No list is loaded, so this case checks silence towards the server only. The messages for
    // such input are checked in InfrastructureMovementsTest, with a material present.
    void quantityZeroOrLettersSendsNothing() {
        auto screen = screenOf();
        screen->confirmarIngreso(0, "0");
        screen->confirmarIngreso(0, "abc");
        QTest::qWait(20);
        QVERIFY(m_server->requests().isEmpty());
    }
};

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// a source file and not in a header.
QTEST_MAIN(InfrastructureTest)
#include "tst_infrastructure.moc"
