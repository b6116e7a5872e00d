/*
 * Tests the season playing-time state without any view. The static filas() is checked on its own
 * with hand-made players, while the load tests run a state object against the fake server in
 * m_server. init() registers the full season for kPath before each test, and a test that needs
 * another answer replaces it before starting its load. The load tests look at the state's
 * properties, and some also at the JSON bodies the server received.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/matches/minutos_temporada_screen.h"
#include "utils/json_codec.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

// addColumn and QFETCH in load() carry a FakeAnswer inside a QVariant, which needs this
// declaration. It has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kPath = QStringLiteral("/fulvane_api/get_minutos_temporada.php");

// Each share is the player's minutes over the 180 possible: 10 / 180 gives 5.6 and 120 / 180 gives
// 66.7. load() expects the names in the order they have here.
const QByteArray kSeason = R"({"ok":true,"anio":2025,"partidos":3,"minutosPosibles":180,
 "jugadores":[{"codUsu":5,"nomUsu":"Leo","minutos":10,"partidos":1,"porcentaje":5.6},
              {"codUsu":6,"nomUsu":"Ana","minutos":120,"partidos":2,"porcentaje":66.7},
              {"codUsu":7,"nomUsu":"Tom","minutos":180,"partidos":3,"porcentaje":100}]})";

} // namespace

// The season's playing-time table: how its rows read the server's figures,
// which players it marks as short of minutes, and its loads.
class MinutosTemporadaTest : public ClientTest {
    Q_OBJECT

private slots:
    // This slot hides the base class's init(), so that one is called by hand, before m_server is
    // used.
    void init() {
        ClientTest::init();
        m_server->answer(kPath, FakeAnswer::json(200, kSeason));
    }

    // Shares are compared with half the squad's mean share.
    void shortOfMinutes_data() {
        QTest::addColumn<QVariantList>("shares");
        QTest::addColumn<QList<bool>>("pocos");
        // (5.6 + 66.7 + 100) / 3 is 57.4, so the limit is 28.7 and only the first share lies below
        // it.
        QTest::newRow("mean 57.4: under 28.7 marked")
            << QVariantList{5.6, 66.7, 100} << QList<bool>{true, false, false};
        // Mean and limit are both 0 here, and 0 is not below 0.
        QTest::newRow("nobody played: nobody marked")
            << QVariantList{0, 0} << QList<bool>{false, false};
        QTest::newRow("even squad") << QVariantList{50, 50, 50} << QList<bool>{false, false, false};
        // The mean is 40 and half of it 20, so this row fails if the comparison ever becomes "less
        // than or equal".
        QTest::newRow("exactly half is not short")
            << QVariantList{20, 60} << QList<bool>{false, false};
        // Read as 0, the text gives a mean of 20 and a limit of 10, so the first player is marked.
        // Read as 90, it would give a limit of 32.5 and mark nobody, so the row tells the two
        // readings apart.
        QTest::newRow("text share reads as 0")
            << QVariantList{"90", 40} << QList<bool>{true, false};
        QTest::newRow("no players") << QVariantList{} << QList<bool>{};
    }
    void shortOfMinutes() {
        QFETCH(QVariantList, shares);
        QFETCH(QList<bool>, pocos);
        QVariantList players;
        // The players go to filas() in one call, because a row's mark depends on the mean of the
        // whole list.
        for (const QVariant& share : shares)
            players.append(QVariantMap{{"porcentaje", share}});
        QList<bool> marked;
        for (const QVariant& row : MinutosTemporadaScreenState::filas(players))
            marked << row.toMap().value("pocos").toBool();
        QCOMPARE(marked, pocos);
    }

    void rowTexts_data() {
        QTest::addColumn<QByteArray>("player");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minutes") << QByteArray(R"({"minutos":75})") << "minutos"
                                 << "75'";
        // Minutes sent as text still count, unlike a share sent as text, which shortOfMinutes()
        // expects to read as 0.
        QTest::newRow("minutes as text") << QByteArray(R"({"minutos":"12"})") << "minutos"
                                         << "12'";
        QTest::newRow("no minutes") << QByteArray("{}") << "minutos"
                                    << "0'";
        QTest::newRow("one match") << QByteArray(R"({"partidos":1})") << "partidos"
                                   << "1 partido";
        QTest::newRow("matches") << QByteArray(R"({"partidos":4})") << "partidos"
                                 << "4 partidos";
        QTest::newRow("share, Spanish comma")
            << QByteArray(R"({"porcentaje":66.7})") << "porcentajeTexto"
            << "66,7 %";
        QTest::newRow("whole share") << QByteArray(R"({"porcentaje":100.0})") << "porcentajeTexto"
                                     << "100 %";
        QTest::newRow("share above 100 capped")
            << QByteArray(R"({"porcentaje":130})") << "porcentajeTexto"
            << "100 %";
        QTest::newRow("name trimmed") << QByteArray(R"({"nomUsu":" Leo "})") << "nomUsu"
                                      << "Leo";
        QTest::newRow("no name") << QByteArray(R"({"nomUsu":null})") << "nomUsu"
                                 << "Jugador";
    }
    void rowTexts() {
        QFETCH(QByteArray, player);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        // The braces make a list of one player, who has at most one field, so filas() must also
        // cope with the others being absent.
        const QVariantList rows = MinutosTemporadaScreenState::filas({Json::decode(player)});
        QCOMPARE(rows.first().toMap().value(key).toString(), shown);
    }

    void load_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("fallo");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("resumen");
        QTest::newRow("season") << FakeAnswer::json(200, kSeason) << false
                                << QStringList{"Leo", "Ana", "Tom"}
                                << "3 partidos finalizados · 180 minutos posibles";
        // An accepted answer without players is not a failure, and both counts take the singular
        // at 1.
        QTest::newRow("one match")
            << FakeAnswer::json(200,
                                R"({"ok":true,"partidos":1,"minutosPosibles":1,"jugadores":[]})")
            << false << QStringList{} << "1 partido finalizado · 1 minuto posible";
        QTest::newRow("refused") << FakeAnswer::json(403, R"({"ok":false,"error":"No"})") << true
                                 << QStringList{} << "";
        // A 200 status is not enough: "ok" must be the boolean true, and the number 1 counts as a
        // failure.
        QTest::newRow("ok not boolean")
            << FakeAnswer::json(200, R"({"ok":1,"jugadores":[]})") << true << QStringList{} << "";
        QTest::newRow("dropped") << FakeAnswer{.drop = true} << true << QStringList{} << "";
    }
    void load() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, fallo);
        QFETCH(QStringList, names);
        QFETCH(QString, resumen);
        m_server->answer(kPath, answer);
        MinutosTemporadaScreenState state;
        state.setCodCat(8);
        QVERIFY(state.cargando());
        QCOMPARE(state.anio(), QDate::currentDate().year());
        // The load is awaited, so the checks below see its final state.
        awaitTask(state._cargarMinutos());
        QVERIFY(!state.cargando());
        QCOMPARE(state.fallo(), fallo);
        QStringList shown;
        for (const QVariant& row : state.jugadores())
            shown << row.toMap().value("nomUsu").toString();
        QCOMPARE(shown, names);
        QCOMPARE(state.resumen(), resumen);
        // This holds for the refused and dropped rows too: the request reached the server even
        // though the load failed.
        const QVariantMap body = Json::decode(m_server->lastRequest().body).toMap();
        QCOMPARE(body.value("codCat").toLongLong(), 8);
        QCOMPARE(body.value("anio").toLongLong(), QDate::currentDate().year());
    }

    // A failed load after a good one leaves no stale table behind.
    void failureClearsTheTable() {
        MinutosTemporadaScreenState state;
        state.setCodCat(8);
        awaitTask(state._cargarMinutos());
        // Without a filled table first, the emptiness checked below would prove nothing.
        QCOMPARE(state.jugadores().size(), 3);
        m_server->answer(kPath, FakeAnswer::json(500, R"({"ok":false})"));
        awaitTask(state._cargarMinutos());
        QVERIFY(state.fallo());
        QVERIFY(state.jugadores().isEmpty());
        QVERIFY(state.resumen().isEmpty());
    }

    // Going back a season asks for that year; the answer of the season the
    // user left, arriving late, does not overwrite it.
    void changingSeasonDropsTheOlderAnswer() {
        // The first request gets "Viejo" after 400 ms and the second gets "Nuevo" at once, so the
        // answers arrive in the reverse order of the requests.
        m_server->answerInTurn(
            kPath, {FakeAnswer{.status = 200,
                               .body = R"({"ok":true,"jugadores":[{"nomUsu":"Viejo"}]})",
                               .headers = {{"Content-Type", "application/json"}},
                               .delay = std::chrono::milliseconds(400)},
                    FakeAnswer::json(200, R"({"ok":true,"jugadores":[{"nomUsu":"Nuevo"}]})")});
        MinutosTemporadaScreenState state;
        state.setCodCat(8);
        // A fixed year keeps the expected 2025 and 2024 independent of the clock.
        state.setAnio(2025);
        QSignalSpy loads(&state, &MinutosTemporadaScreenState::loaded);
        state.cargar();
        // The first load is not awaited, so its answer is still on the way when this one starts.
        state.cambiarTemporada(-1);
        QCOMPARE(state.anio(), 2024);
        QTRY_COMPARE(m_server->requests().size(), 2);
        QTRY_VERIFY(!state.cargando());
        QCOMPARE(state.jugadores().first().toMap().value("nomUsu").toString(), "Nuevo");
        // Wait until the delayed answer has surely arrived and been dropped.
        QTest::qWait(600);
        // The check before the wait may run while the 400 ms answer is still pending; only this
        // one shows that it was ignored.
        QCOMPARE(state.jugadores().first().toMap().value("nomUsu").toString(), "Nuevo");
        QList<qint64> years;
        for (const ReceivedRequest& request : m_server->requests())
            years << Json::decode(request.body).toMap().value("anio").toLongLong();
        QCOMPARE(years, (QList<qint64>{2025, 2024}));
    }
};

// No window is opened here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(MinutosTemporadaTest)
#include "tst_minutos_temporada.moc"
