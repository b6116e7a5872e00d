/*
 * Checks the match summary state against a fake server. Two data-driven tests pass decoded JSON
 * straight to static helpers, which turn an event into a timeline row or pick the rival's name.
 * The other tests queue an answer on kPath, give a fresh state its match code, run _cargarResumen
 * to its end with awaitTask and only then read the results. The server and the recorded links are
 * members inherited from ClientTest.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/matches/resumen_partido_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>

// Lets addColumn and QFETCH carry a FakeAnswer in a QVariant. The macro has to stay at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kPath = QStringLiteral("/fulvane_api/get_resumen_partido.php");

// The minutes arrive as 30, 60, 0, which is not the expected order, so the minutes test can tell a
// sorted list from one merely passed through.
const QByteArray kFinished =
    R"({"ok":true,"partido":{"nomRivalExt":"Pinos","marcadorLocal":2,"marcadorVis":1,
 "eventos":[{"tipo":"TITULAR","minuto":0,"descripcion":"Arranca de Titular"},{"tipo":"GOL","minuto":12,"descripcion":"Ana"}],
 "minutos_jugados":[{"nomUsu":"Luis","minutos":30},{"nomUsu":"Ana","minutos":60},{"nomUsu":"Sara","minutos":0}],
 "cronica":"⚽ Fulvane 2 - 1 Pinos"}})";

} // namespace

// The match summary: score card, timeline rows, minutes played and the
// chronicle shared through WhatsApp.
class ResumenPartidoTest : public ClientTest {
    Q_OBJECT

private slots:
    void timelineRow_data() {
        QTest::addColumn<QByteArray>("evento");
        QTest::addColumn<QString>("minuto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("color");
        QTest::newRow("goal") << QByteArray(R"({"tipo":"GOL","minuto":12,"descripcion":"Ana"})")
                              << "12'"
                              << "GOL"
                              << "Ana"
                              << "#10B981";
        // The json delimiter is needed because the text itself contains a closing parenthesis
        // followed by a quote, which would end a plain R"(...)" literal early.
        QTest::newRow("missed penalty still the ball")
            << QByteArray(R"json({"tipo":"PENAL","minuto":3,"descripcion":"Ana (FALLO)"})json")
            << "3'"
            << "PENAL"
            << "Ana (FALLO)"
            << "#10B981";
        // The minute comes as text here and must print like a number. With no descripcion, the row
        // falls back to "Jugador".
        QTest::newRow("yellow card, blank for _")
            << QByteArray(R"({"tipo":"TARJETA_AMARILLA","minuto":"20"})") << "20'"
            << "TARJETA AMARILLA"
            << "Jugador"
            << "#F59E0B";
        // A missing minuto counts as 0.
        QTest::newRow("red card") << QByteArray(R"({"tipo":"TARJETA_ROJA"})") << "0'"
                                  << "TARJETA ROJA"
                                  << "Jugador"
                                  << "#E11D48";
        QTest::newRow("injury") << QByteArray(R"({"tipo":"LESION","minuto":5})") << "5'"
                                << "LESION"
                                << "Jugador"
                                << "#E11D48";
        QTest::newRow("substitution halves are grey")
            << QByteArray(R"({"tipo":"SALIDA","minuto":30})") << "30'"
            << "SALIDA"
            << "Jugador"
            << "#9E9E9E";
        QTest::newRow("coming on is grey")
            << QByteArray(R"({"tipo":"INGRESO","minuto":30})") << "30'"
            << "INGRESO"
            << "Jugador"
            << "#9E9E9E";
        QTest::newRow("no kind") << QByteArray(R"({"minuto":1})") << "1'"
                                 << "OTRO"
                                 << "Jugador"
                                 << "#9E9E9E";
    }
    void timelineRow() {
        QFETCH(QByteArray, evento);
        QFETCH(QString, minuto);
        QFETCH(QString, titulo);
        QFETCH(QString, descripcion);
        QFETCH(QString, color);
        // The helper is static, so no state object or request is involved. A key missing from the
        // row reads as an empty string and fails the comparisons below.
        const QVariantMap row =
            ResumenPartidoScreenState::filaDeEvento(Json::decode(evento).toMap());
        QCOMPARE(row.value("minuto").toString(), minuto);
        QCOMPARE(row.value("titulo").toString(), titulo);
        QCOMPARE(row.value("descripcion").toString(), descripcion);
        QCOMPARE(row.value("color").toString(), color);
    }

    void rivalName_data() {
        QTest::addColumn<QByteArray>("partido");
        QTest::addColumn<QString>("rival");
        QTest::newRow("named") << QByteArray(R"({"nomRivalExt":"Pinos"})") << "Pinos";
        // An absent key and an unusable value differ: without the key the name is "Rival", while
        // "" or the text "null" gives "Equipo Rival".
        QTest::newRow("missing") << QByteArray("{}") << "Rival";
        QTest::newRow("the text null") << QByteArray(R"({"nomRivalExt":"null"})") << "Equipo Rival";
        QTest::newRow("empty") << QByteArray(R"({"nomRivalExt":""})") << "Equipo Rival";
    }
    void rivalName() {
        QFETCH(QByteArray, partido);
        QFETCH(QString, rival);
        QCOMPARE(ResumenPartidoScreenState::nombreRival(Json::decode(partido).toMap()), rival);
    }

    void loads_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("tienePartido");
        QTest::addColumn<int>("eventos");
        QTest::newRow("finished match") << FakeAnswer::json(200, kFinished) << true << 2;
        // Both this row and the next expect 0 events; tienePartido is what separates a match
        // without events from no match at all.
        QTest::newRow("no eventos")
            << FakeAnswer::json(200, R"({"ok":true,"partido":{"marcadorLocal":0}})") << true << 0;
        QTest::newRow("no partido") << FakeAnswer::json(200, R"({"ok":true})") << false << 0;
        QTest::newRow("another club's: 404")
            << FakeAnswer::json(404, R"({"ok":false,"error":"El partido no existe."})") << false
            << 0;
        QTest::newRow("dropped") << FakeAnswer{.drop = true} << false << 0;
    }
    void loads() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, tienePartido);
        QFETCH(int, eventos);
        m_server->answer(kPath, answer);
        ResumenPartidoScreenState state;
        state.setCodPar(77);
        state.setProperty("nomCategoria", "Sub 11");
        // The state counts as loading before the request starts, and must stop doing so after
        // every answer, failures included.
        QVERIFY(state.cargando());
        awaitTask(state._cargarResumen());
        QVERIFY(!state.cargando());
        QCOMPARE(state.tienePartido(), tienePartido);
        QCOMPARE(state.lineaDeTiempo().size(), eventos);
        // Both sides are decoded, so spacing in the request body does not matter.
        QCOMPARE(Json::decode(m_server->lastRequest().body), Json::decode(R"({"codPar":77})"));
        // The category comes from the property set above, not from the answer, so the chip is the
        // same in the rows where no match arrives.
        QCOMPARE(state.marcador().value("chip").toString(), "🏁 FINALIZADO • Sub 11");
    }

    void minutesMostFirstAndTheChronicleShared() {
        m_server->answer(kPath, FakeAnswer::json(200, kFinished));
        ResumenPartidoScreenState state;
        state.setCodPar(77);
        awaitTask(state._cargarResumen());
        const QVariantList minutes = state.minutosJugados();
        QCOMPARE(minutes.size(), 3);
        // 30, 60, 0 becomes Ana 60, Luis 30, Sara 0; a player with no minutes stays in the list.
        QCOMPARE(minutes.at(0).toMap().value("nomUsu").toString(), "Ana");
        QCOMPARE(minutes.at(2).toMap().value("minutos").toLongLong(), 0);
        QCOMPARE(state.marcador().value("marcadorLocal").toString(), "2");

        QVERIFY(state.compartirCronica());
        // The size is checked before first(), which must not be called on an empty list.
        QCOMPARE(m_fakes.links->launched.size(), 1);
        const QUrl link = m_fakes.links->launched.first();
        QCOMPARE(link.host(), "wa.me");
        // Full decoding undoes the percent encoding, so the emoji and spaces compare equal to the
        // chronicle as the server sent it.
        QCOMPARE(QUrlQuery(link).queryItemValue("text", QUrl::FullyDecoded),
                 "⚽ Fulvane 2 - 1 Pinos");
    }
};

QTEST_MAIN(ResumenPartidoTest)
#include "tst_resumen_partido.moc"
