/*
 * Drives the outbox and its sender against a fake HTTP server, with a real SQLite file in a
 * temporary directory. Entries are enqueued, a sender is woken, and the test then compares what
 * the server received, which signals fired and how many entries are left. Session token and user
 * id are global state that init() resets before each test, because the sender picks entries by
 * them. The last test leaves the queue aside and checks how a service turns server answers into a
 * player list.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/live/match_outbox.h"
#include "services/live/outbox_line.h"
#include "services/live/outbox_sender.h"
#include "services/live/previa_partido_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Entries are enqueued with the bare script name, while the server sees this full path, so the
// fake answer has to be registered under the latter.
const QString kEventPath = QStringLiteral("/fulvane_api/registrar_evento_vivo.php");

QVariantMap goal(int minute) {
    return {{QStringLiteral("codPar"), 7},
            {QStringLiteral("minuto"), minute},
            {QStringLiteral("tipo"), QStringLiteral("GOL")},
            {QStringLiteral("codUsu"), 11},
            {QStringLiteral("descripcion"), QStringLiteral("Jugador")}};
}

// Bodies come in order of arrival and include failed attempts, so one entry that was retried
// appears more than once.
QList<QVariantMap> postedBodies(const FakeServer& server) {
    QList<QVariantMap> bodies;
    for (const auto& request : server.requests())
        bodies.append(Json::decode(request.body).toMap());
    return bodies;
}

} // namespace

// The touchline's outbox: persistent, in order, each entry once per client
// id, and a sender that retries failures and drops refusals.
class MatchOutboxTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // The path stays the same within one test, which lets a second MatchOutbox open what the first
    // one wrote.
    QString outboxFile() const { return m_dir->filePath(QStringLiteral("outbox.sqlite")); }

private slots:
    // Qt Test runs this before each test function and each data row. It hides the base class's
    // init(), so that one has to be called explicitly. Replacing m_dir deletes the previous
    // directory, so no row sees entries left by another.
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert("jwt_token", "token-del-cronista");
        Session::setToken(QStringLiteral("token-del-cronista"));
        Session::setCodUsu(5);
        m_dir = std::make_unique<QTemporaryDir>();
    }

    // Nothing goes out before a sign-in, and an entry goes out only with the
    // token of the user who recorded it, whatever token the store still
    // holds from an earlier session.
    void waitsForTheSessionOfWhoRecorded() {
        m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})"));
        Session::setToken(QString());
        Session::setCodUsu(0);
        MatchOutbox outbox(outboxFile());
        // The third argument is the user who records the entry, here 5 and then 9, and is given
        // explicitly because nobody is signed in.
        const QString ana =
            outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), goal(3), 5).idCliente;
        const QString beto =
            outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), goal(8), 9).idCliente;
        OutboxSender sender(outbox);
        sender.setBackoff(std::chrono::milliseconds(20), std::chrono::milliseconds(100));
        QSignalSpy drained(&sender, &OutboxSender::drained);
        sender.wake();
        // Waiting 150 ms goes beyond the 100 ms backoff limit, so a sender that kept trying
        // without a session would have reached the server by now.
        QTest::qWait(150);
        QVERIFY(m_server->requests().isEmpty());

        // Beto signs in: only his entry leaves, with his token.
        Session::setToken(QStringLiteral("token-de-beto"));
        // The token is set before the user id, so the id never becomes 9 while the token is still
        // missing. No wake() follows: the change of session alone has to start the sending.
        Session::setCodUsu(9);
        QVERIFY(drained.wait(5000));
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(postedBodies(*m_server).first().value(QStringLiteral("idCliente")).toString(),
                 beto);
        QCOMPARE(m_server->requests().first().header("authorization"),
                 QByteArray("Bearer token-de-beto"));
        // drained was emitted although Ana's entry is still stored, so the signal means nothing is
        // left for the current user, not that the outbox is empty.
        QCOMPARE(outbox.count(), 1);

        // Ana's waits for Ana.
        Session::setToken(QStringLiteral("token-de-ana"));
        Session::setCodUsu(5);
        sender.wake();
        // Sending is asynchronous, so the count is polled until the entry has been removed.
        QTRY_COMPARE(outbox.count(), 0);
        QCOMPARE(postedBodies(*m_server).last().value(QStringLiteral("idCliente")).toString(),
                 ana);
        QCOMPARE(m_server->requests().last().header("authorization"),
                 QByteArray("Bearer token-de-ana"));
    }

    // The inner block destroys the first outbox before the second one opens the file, so whatever
    // is read afterwards comes from disk and not from memory.
    void keepsOrderAndClientIdsAcrossARestart() {
        QStringList ids;
        {
            MatchOutbox outbox(outboxFile());
            for (int minute : {3, 9, 14})
                ids << outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), goal(minute))
                           .idCliente;
            // An idCliente already in the body is kept as it is; one is generated only when the
            // caller gives none.
            QVariantMap own = goal(20);
            own.insert(QStringLiteral("idCliente"), QStringLiteral("dado-por-el-llamador"));
            ids << outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), own).idCliente;
        }
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
        QCOMPARE(ids.last(), QStringLiteral("dado-por-el-llamador"));

        MatchOutbox reopened(outboxFile());
        const auto entries = reopened.entries();
        QCOMPARE(entries.size(), 4);
        QList<int> minutes;
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].idCliente, ids[i]);
            // The id is held both as a field of the entry and inside the stored body, and the two
            // have to agree because the body is what gets posted.
            QCOMPARE(entries[i].body.value(QStringLiteral("idCliente")).toString(), ids[i]);
            minutes << entries[i].body.value(QStringLiteral("minuto")).toInt();
        }
        QCOMPARE(minutes, (QList<int>{3, 9, 14, 20}));
        // Removal goes by seq, not by client id. With the head gone, first() moves on to the entry
        // of minute 9 and three remain.
        reopened.remove(entries.first().seq);
        QCOMPARE(reopened.first()->idCliente, ids[1]);
        QCOMPARE(reopened.count(), 3);
    }

    void refusesASecondEntryWithTheSameClientId() {
        MatchOutbox outbox(outboxFile());
        QVariantMap body = goal(1);
        body.insert(QStringLiteral("idCliente"), QStringLiteral("x-1"));
        outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), body);
        // A duplicate id is reported by an exception, and the count of 1 below shows that the
        // failed call leaves the stored entry in place.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), body));
        QCOMPARE(outbox.count(), 1);
    }

    // What the server answers to the first attempt decides the entry's fate;
    // the second attempt (if any) is answered 200.
    void firstAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("retried");
        QTest::addColumn<bool>("refusal");
        QTest::newRow("stored") << 200 << false << false << false;
        // Status 0 is only a filler here: with drop set, the client gets no HTTP answer at all.
        QTest::newRow("connection dropped") << 0 << true << true << false;
        QTest::newRow("server busy 503") << 503 << false << true << false;
        QTest::newRow("server fault 500") << 500 << false << true << false;
        QTest::newRow("session expired 401") << 401 << false << true << false;
        QTest::newRow("bad input 400") << 400 << false << false << true;
        QTest::newRow("not allowed 403") << 403 << false << false << true;
        QTest::newRow("match finished 409") << 409 << false << false << true;
    }
    // Both entries are queued before the sender wakes, so the rows also show whether trouble with
    // the first one lets the second overtake it.
    void firstAnswer() {
        QFETCH(int, status);
        QFETCH(bool, drop);
        QFETCH(bool, retried);
        QFETCH(bool, refusal);
        FakeAnswer first =
            FakeAnswer::json(status, R"({"ok":false,"error":"Rechazado por el servidor"})");
        if (status == 200)
            first = FakeAnswer::json(200, R"({"ok":true,"evento":{"idEvento":5}})");
        first.drop = drop;
        m_server->answer(kEventPath, first);

        MatchOutbox outbox(outboxFile());
        outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), goal(4));
        outbox.enqueue(QStringLiteral("registrar_evento_vivo.php"), goal(5));
        OutboxSender sender(outbox);
        sender.setBackoff(std::chrono::milliseconds(20), std::chrono::milliseconds(100));
        QSignalSpy delivered(&sender, &OutboxSender::delivered);
        QSignalSpy refused(&sender, &OutboxSender::refused);
        QSignalSpy drained(&sender, &OutboxSender::drained);
        // The fake keeps giving the first answer until the sender announces a retry, and only then
        // switches to 200. Refusals announce no retry, so in those rows both entries get the same
        // refusal, which is why two are expected below.
        connect(&sender, &OutboxSender::retryIn, this,
                [this] { m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})")); });
        sender.wake();
        QVERIFY(drained.wait(5000));

        QCOMPARE(outbox.count(), 0);
        // A refusal is final: each entry is refused once, never retried,
        // and the next one still goes out.
        QCOMPARE(refused.size(), refusal ? 2 : 0);
        QCOMPARE(delivered.size(), refusal ? 0 : 2);
        // The second signal argument carries the server's own error text.
        if (refusal)
            QCOMPARE(refused.first().at(1).toString(), QStringLiteral("Rechazado por el servidor"));
        const auto bodies = postedBodies(*m_server);
        // Every attempt before the last is the first entry, with its one
        // client id (so the server stores it once); the second entry goes
        // out only after the first was settled.
        QVERIFY(retried ? bodies.size() >= 3 : bodies.size() == 2);
        // The loop stops one short of the end: for a retried row with minutes 4, 4, 5 it checks
        // the two 4s and leaves the 5 to the checks after it.
        for (int i = 0; i + 1 < bodies.size(); ++i) {
            QCOMPARE(bodies[i].value(QStringLiteral("minuto")).toInt(), 4);
            QCOMPARE(bodies[i].value(QStringLiteral("idCliente")),
                     bodies[0].value(QStringLiteral("idCliente")));
        }
        QCOMPARE(bodies.last().value(QStringLiteral("minuto")).toInt(), 5);
        QVERIFY(bodies.last().value(QStringLiteral("idCliente")) !=
                bodies[0].value(QStringLiteral("idCliente")));
        QCOMPARE(m_server->requests().last().header("authorization"),
                 QByteArray("Bearer token-del-cronista"));
    }

    // What an earlier run left goes out when the app starts again, with no
    // screen open, in order; with no outbox yet, nothing is made.
    void drainsWhatAnEarlierRunLeft_data() {
        QTest::addColumn<QList<int>>("minutes");
        QTest::newRow("no outbox file yet") << QList<int>{};
        // The minutes are deliberately unsorted: sending by minute instead of by order of
        // recording would give 3, 7, 12 and fail.
        QTest::newRow("three events waiting") << QList<int>{7, 3, 12};
    }
    void drainsWhatAnEarlierRunLeft() {
        QFETCH(QList<int>, minutes);
        m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})"));
        QStringList ids;
        if (!minutes.isEmpty()) {
            MatchOutbox earlierRun(outboxFile());
            for (const int minute : minutes)
                ids << earlierRun.enqueue(QStringLiteral("registrar_evento_vivo.php"), goal(minute))
                           .idCliente;
        }
        // The return value is the number of entries found waiting, not the number already sent;
        // delivery goes on afterwards.
        QCOMPARE(OutboxLine::drainWaiting(outboxFile()), minutes.size());
        if (minutes.isEmpty()) {
            QVERIFY(!QFileInfo::exists(outboxFile()));
            return;
        }
        // forPath gives access to the outbox for this same file, so the test can watch it empty
        // without building a sender of its own.
        MatchOutbox& outbox = OutboxLine::forPath(outboxFile()).outbox();
        QTRY_COMPARE(outbox.count(), 0);
        QList<int> sentMinutes;
        QStringList sentIds;
        for (const QVariantMap& body : postedBodies(*m_server)) {
            sentMinutes << body.value(QStringLiteral("minuto")).toInt();
            sentIds << body.value(QStringLiteral("idCliente")).toString();
        }
        QCOMPARE(sentMinutes, minutes);
        QCOMPARE(sentIds, ids);
    }

    void playersOfTheCallUp_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rows");
        QTest::newRow("list as it is") << QByteArray(R"([{"codUsu":1},{"codUsu":2}])") << 200 << 2;
        QTest::newRow("ok with jugadores")
            << QByteArray(R"({"ok":true,"jugadores":[{"codUsu":1}]})") << 200 << 1;
        // An error key outweighs the list that comes with it, so the one player in this answer is
        // not returned.
        QTest::newRow("error key")
            << QByteArray(R"({"error":"x","jugadores":[{"codUsu":1}]})") << 200 << 0;
        QTest::newRow("ok false") << QByteArray(R"({"ok":false,"error":"x"})") << 200 << 0;
        QTest::newRow("map without ok")
            << QByteArray(R"({"jugadores":[{"codUsu":1}]})") << 200 << 0;
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"No"})") << 403 << 0;
        QTest::newRow("not json") << QByteArray("<html>") << 200 << 0;
    }
    // Unusable answers, including the 403 and the text that is not JSON, end in an empty list, so
    // a caller can't tell them from an empty category by the size alone.
    void playersOfTheCallUp() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, rows);
        m_server->answer(QStringLiteral("/fulvane_api/obtener_jugadores_categoria.php"),
                         FakeAnswer::json(status, answer));
        PreviaPartidoService service;
        QCOMPARE(awaitTask(service.getJugadoresPorCategoria(3, 9)).size(), rows);
        const QVariantMap sent = Json::decode(m_server->lastRequest().body).toMap();
        QCOMPARE(sent.value(QStringLiteral("codEqu")).toLongLong(), 3);
        QCOMPARE(sent.value(QStringLiteral("codCategoria")).toLongLong(), 9);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(MatchOutboxTest)
#include "tst_match_outbox.moc"
