/*
 * Checks two readings of the positions endpoint: getPosiciones(), which yields a list or throws,
 * and nombrePosicion(), which yields a name or an empty text. The data rows give the server's
 * answer and the expected outcome. The test slots install that answer, wait for the service's task
 * and compare. The same JSON can fare differently in the two readings, above all when "ok" is
 * missing or "posiciones" is null.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/position_service.h"

#include <QTest>

// The playing positions: the answer shapes the server uses and the refusals.
class PositionServiceTest : public ClientTest {
    Q_OBJECT

private slots:
    // An empty failure means the positions "1 Portero, 2 Defensa" arrive.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        // The second code is the text "2" while answers() expects the number 2, so the accepted
        // rows also check that conversion.
        const QByteArray list =
            R"([{"codPos":1,"nomPos":"Portero"},{"codPos":"2","nomPos":"Defensa"}])";
        QTest::newRow("bare list") << 200 << list << "";
        QTest::newRow("ok + posiciones") << 200 << R"({"ok":true,"posiciones":)" + list + "}"
                                         << "";
        QTest::newRow("ok + data") << 200 << R"({"ok":true,"data":)" + list + "}"
                                   << "";
        // Here a null "posiciones" counts as absent and "data" is read; nombrePosicion() treats
        // the same shape the other way.
        QTest::newRow("null posiciones falls to data")
            << 200 << R"({"ok":true,"posiciones":null,"data":)" + list + "}"
            << "";
        QTest::newRow("posiciones without ok") << 200 << R"({"posiciones":)" + list + "}"
                                               << "Exception: No se pudieron cargar posiciones";
        // The text "true" does not pass for the boolean true, and without an "error" the general
        // message is used.
        QTest::newRow("ok as text") << 200 << R"({"ok":"true","posiciones":)" + list + "}"
                                    << "Exception: No se pudieron cargar posiciones";
        QTest::newRow("server's error")
            << 200 << QByteArray(R"({"ok":"no","error":"Sin posiciones"})")
            << "Exception: Sin posiciones";
        // "ok" passes, but {} is a map and not a list, which has a message of its own.
        QTest::newRow("ok without list") << 200 << QByteArray(R"({"ok":true,"posiciones":{}})")
                                         << "Exception: Servidor no envió lista de posiciones";
        QTest::newRow("number") << 200 << QByteArray("42")
                                << "Exception: Respuesta inválida del servidor (posiciones)";
        QTest::newRow("list of texts") << 200 << QByteArray(R"(["Portero"])")
                                       << "Exception: Respuesta inválida del servidor (posiciones)";
        QTest::newRow("access layer's refusal")
            << 200 << QByteArray(R"({"ok":false,"error":"Token"})") << "Exception: Token";
        QTest::newRow("status 500")
            << 500 << QByteArray(R"({"detail":"Caído"})") << "Exception: Caído";
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_server->answer("/fulvane_api/positions.php", FakeAnswer::json(status, answer));
        PositionService service;
        try {
            const QList<PositionModel> positions = awaitTask(service.getPosiciones());
            // Reached when nothing was thrown, so a row that expects a refusal fails here instead
            // of passing unnoticed.
            QVERIFY2(failure.isEmpty(), "no failure");
            QCOMPARE(positions, (QList<PositionModel>{{1, "Portero"}, {2, "Defensa"}}));
        } catch (const std::exception& error) {
            QCOMPARE(errorText(error), failure);
        }
        QCOMPARE(m_server->lastRequest().method, "GET");
    }

    // The profile card's lenient reading of the same list: one name by code.
    void positionNameByCode_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare list, code as text")
            << QByteArray(R"([{"codPos":"3","nomPos":"Volante"}])") << "Volante";
        QTest::newRow("under posiciones, ok not needed")
            << QByteArray(
                   R"({"posiciones":[{"codPos":1,"nomPos":"Portero"},{"codPos":3,"nomPos":"Volante"}]})")
            << "Volante";
        // The key's presence decides, not its value: null stops the search, and "data" is not
        // tried although it holds code 3.
        QTest::newRow("posiciones present but null hides data")
            << QByteArray(R"({"posiciones":null,"data":[{"codPos":3,"nomPos":"Volante"}]})") << "";
        // A numeric name is turned into text, 7 into "7".
        QTest::newRow("older data key")
            << QByteArray(R"({"data":[{"codPos":3,"nomPos":7}]})") << "7";
        QTest::newRow("no such code") << QByteArray(R"([{"codPos":4,"nomPos":"Lateral"}])") << "";
        // The loose 3 and "Volante" must be skipped, not taken for a code and its name.
        QTest::newRow("rows that are no maps") << QByteArray(R"([3,"Volante"])") << "";
    }
    void positionNameByCode() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        m_server->answer("/fulvane_api/positions.php", FakeAnswer::json(200, answer));
        QCOMPARE(awaitTask(PositionService().nombrePosicion(3)), name);
    }
};

QTEST_GUILESS_MAIN(PositionServiceTest)
#include "tst_position_service.moc"
