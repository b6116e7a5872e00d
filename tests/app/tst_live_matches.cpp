/*
 * Drives LiveMatchesState against a fake server and checks the list, the spinner and the requests
 * that result. A test scripts the answer for one path, runs cargar() to its end with awaitTask,
 * then compares partidos() or counts signals. The argument of cargar() tells a load the user sees
 * (false) from a silent poll (true). Tests about polls load once visibly first, because what a
 * poll does shows only against a list that is already there. LiveMatchCard::read is also tested
 * alone, on single JSON objects.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/matches/live_match_card.h"
#include "screens/matches/live_matches_state.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

// Lets QTest::addColumn and QFETCH carry a FakeAnswer in a table row. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kPath = QStringLiteral("/fulvane_api/get_partidos_activos_club.php");

// Team code 4 comes back in the bodies that requestBody() expects, so the two must change
// together.
UserModel coach() {
    return UserModel::fromJson(
        {{"codUsu", 31}, {"codRol", 3}, {"codEqu", 4}, {"nomEqu", "Fulvane"}});
}

// pollsReportOnlyChanges_data() makes variants by replacing the exact bytes "marcadorLocal":1 in
// this text. If the spacing or the score changed here, the replacement would find nothing and the
// "a goal" row would send the same match twice.
const QByteArray kOneMatch =
    R"({"ok":true,"partidos":[{"codPar":9,"codCategoria":2,"codUsuCronista":40,"nomEqu":"Fulvane","nomRivalExt":"Pinos","marcadorLocal":1,"marcadorVis":0,"nomCategoria":"Sub 11"}]})";

} // namespace

// The club's live matches as the coach's dashboard and the live board read
// them: the lenient card, the spinner only on loads the user sees, and what
// each answer does to the list.
class LiveMatchesTest : public ClientTest {
    Q_OBJECT

private slots:
    // Each object holds at most the one field under test; {} exercises the fallback of a field
    // that is absent.
    void readsACard_data() {
        QTest::addColumn<QByteArray>("partido");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("missing home side: the user's club")
            << QByteArray("{}") << "nomEqu" << QVariant("Fulvane");
        QTest::newRow("missing rival")
            << QByteArray("{}") << "nomRivalExt" << QVariant("Rival Club");
        QTest::newRow("rival not a text")
            << QByteArray(R"({"nomRivalExt":7})") << "nomRivalExt" << QVariant("Rival Club");
        QTest::newRow("missing score") << QByteArray("{}") << "marcadorLocal" << QVariant("0");
        // Scores become texts whatever the server sends, which lets a poll with 1 and one with "1"
        // give the same card.
        QTest::newRow("score as number")
            << QByteArray(R"({"marcadorVis":3})") << "marcadorVis" << QVariant("3");
        QTest::newRow("category in capitals")
            << QByteArray(R"({"nomCategoria":"Sub 9"})") << "nomCategoria" << QVariant("SUB 9");
        QTest::newRow("missing category name")
            << QByteArray("{}") << "nomCategoria" << QVariant("CATEGORÍA ÚNICA");
        QTest::newRow("missing category code: 0")
            << QByteArray("{}") << "codCategoria" << QVariant(qint64(0));
        QTest::newRow("category code as text")
            << QByteArray(R"({"codCategoria":"12"})") << "codCategoria" << QVariant(qint64(12));
        QTest::newRow("match code not a number: 0")
            << QByteArray(R"({"codPar":"x"})") << "codPar" << QVariant(qint64(0));
        // An unreadable chronicler becomes an invalid QVariant, unlike the match and category
        // codes, which fall back to 0.
        QTest::newRow("chronicler not a number: none")
            << QByteArray(R"({"codUsuCronista":"abc"})") << "codUsuCronista" << QVariant();
        QTest::newRow("chronicler as text")
            << QByteArray(R"({"codUsuCronista":"40"})") << "codUsuCronista" << QVariant(qint64(40));
        QTest::newRow("missing pitch")
            << QByteArray("{}") << "nomCancha" << QVariant("Campo Principal");
    }
    void readsACard() {
        QFETCH(QByteArray, partido);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const QVariantMap card =
            LiveMatchCard::read(Json::decode(partido), QStringLiteral("Fulvane"));
        QCOMPARE(card.value(key), expected);
    }

    void answerDecidesTheList_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("one match") << FakeAnswer::json(200, kOneMatch) << 1;
        QTest::newRow("empty list") << FakeAnswer::json(200, R"({"ok":true,"partidos":[]})") << 0;
        QTest::newRow("no partidos: empty") << FakeAnswer::json(200, R"({"ok":true})") << 0;
        // A refusal or a dropped connection must leave the list as it was, while a good answer
        // without "partidos" empties it.
        QTest::newRow("refusal keeps the list")
            << FakeAnswer::json(403, R"({"ok":false,"error":"No"})") << 1;
        QTest::newRow("dropped keeps the list") << FakeAnswer{.drop = true} << 1;
    }
    // Starts from a list of one match, so that 1 at the end means "kept or reloaded" and 0 means
    // "emptied".
    void answerDecidesTheList() {
        QFETCH(FakeAnswer, answer);
        QFETCH(int, expected);
        LiveMatchesState state;
        state.setUser(coach());
        m_server->answer(kPath, FakeAnswer::json(200, kOneMatch));
        awaitTask(state.cargar(false));
        QCOMPARE(state.partidos().size(), 1);
        // Takes the place of the earlier answer for the same path, so the silent load below sees
        // this one.
        m_server->answer(kPath, answer);
        awaitTask(state.cargar(true));
        QCOMPARE(state.partidos().size(), expected);
        QVERIFY(!state.cargando());
    }

    // Each row: a first load, then a poll; how often the list reports a change.
    void pollsReportOnlyChanges_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<FakeAnswer>("poll");
        QTest::addColumn<int>("changes");
        const QByteArray none = R"({"ok":true,"partidos":[]})";
        QByteArray scored = kOneMatch;
        scored.replace(R"("marcadorLocal":1)", R"("marcadorLocal":2)");
        QByteArray scoreAsText = kOneMatch;
        scoreAsText.replace(R"("marcadorLocal":1)", R"("marcadorLocal":"1")");
        // Gives a card whose chronicler is an invalid QVariant. Two such cards must compare as
        // equal, or each poll of this match would report a change.
        const QByteArray noChronicler =
            R"({"ok":true,"partidos":[{"codPar":9,"codUsuCronista":"x"}]})";
        QTest::newRow("same matches") << kOneMatch << FakeAnswer::json(200, kOneMatch) << 0;
        QTest::newRow("same card from a text score")
            << kOneMatch << FakeAnswer::json(200, scoreAsText) << 0;
        QTest::newRow("unreadable chronicler twice")
            << noChronicler << FakeAnswer::json(200, noChronicler) << 0;
        QTest::newRow("still none") << none << FakeAnswer::json(200, none) << 0;
        // An answer without "partidos" reads as an empty list, so nothing changes after a list
        // that was empty already.
        QTest::newRow("no partidos after none")
            << none << FakeAnswer::json(200, R"({"ok":true})") << 0;
        QTest::newRow("refusal keeps the list")
            << kOneMatch << FakeAnswer::json(403, R"({"ok":false,"error":"No"})") << 0;
        QTest::newRow("a goal") << kOneMatch << FakeAnswer::json(200, scored) << 1;
        QTest::newRow("the match ended") << kOneMatch << FakeAnswer::json(200, none) << 1;
        QTest::newRow("a match started") << none << FakeAnswer::json(200, kOneMatch) << 1;
    }
    void pollsReportOnlyChanges() {
        QFETCH(QByteArray, first);
        QFETCH(FakeAnswer, poll);
        QFETCH(int, changes);
        LiveMatchesState state;
        state.setUser(coach());
        m_server->answer(kPath, FakeAnswer::json(200, first));
        awaitTask(state.cargar(false));
        // Created after the first load, so the change that load reports is not counted.
        QSignalSpy changed(&state, &LiveMatchesState::partidosChanged);
        m_server->answer(kPath, poll);
        awaitTask(state.cargar(true));
        QCOMPARE(changed.count(), changes);
    }

    // cargando() is true before anything has loaded. After the first load a silent one may not
    // emit cargandoChanged even once, since a quick on and off would still flicker.
    void silentLoadsNeverShowTheSpinner() {
        LiveMatchesState state;
        state.setUser(coach());
        QVERIFY(state.cargando());
        m_server->answer(kPath, FakeAnswer::json(200, kOneMatch));
        awaitTask(state.cargar(false));
        QSignalSpy spinner(&state, &LiveMatchesState::cargandoChanged);
        awaitTask(state.cargar(true));
        QCOMPARE(spinner.count(), 0);
        // reload() gives no task to await here: the spinner must be on as soon as it returns, and
        // QTRY_VERIFY then runs the event loop until the answer has arrived.
        state.reload();
        QVERIFY(state.cargando());
        QTRY_VERIFY(!state.cargando());
    }

    void requestBody_data() {
        QTest::addColumn<bool>("board");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("dashboard") << false << QByteArray(R"({"codEqu":4})");
        // The board sends the team code a second time under an all lower-case key; the dashboard
        // must not.
        QTest::newRow("board") << true << QByteArray(R"({"codEqu":4,"codequ":4})");
    }
    void requestBody() {
        QFETCH(bool, board);
        QFETCH(QByteArray, body);
        LiveMatchesState state;
        state.setUser(coach());
        // Set by name: if the property were renamed, Qt would just add a dynamic one and the
        // "board" row would fail on its body.
        state.setProperty("boardRequest", board);
        m_server->answer(kPath, FakeAnswer::json(200, kOneMatch));
        awaitTask(state.cargar(false));
        QCOMPARE(m_server->lastRequest().method, "POST");
        // Both sides are decoded first, so key order and spacing do not matter.
        QCOMPARE(Json::decode(m_server->lastRequest().body), Json::decode(body));
    }

    void timerRunsOnlyWhileStarted() {
        LiveMatchesState state;
        state.setUser(coach());
        // Ten seconds is far longer than the test takes, so no timed poll comes due while it runs.
        state.setIntervalMs(10000);
        m_server->answer(kPath, FakeAnswer::json(200, kOneMatch));
        state.start();
        QVERIFY(state.running());
        QCOMPARE(state.intervalMs(), 10000);
        state.stop();
        QVERIFY(!state.running());
    }
};

// These tests exercise state only, so a QCoreApplication is enough and no window system is needed.
QTEST_GUILESS_MAIN(LiveMatchesTest)
#include "tst_live_matches.moc"
