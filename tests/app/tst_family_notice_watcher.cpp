#include "client_test.h"
#include "services/family_notice_watcher.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kPath = QStringLiteral("/fulvane_api/esperar_notificaciones.php");

FakeAnswer notices(const QByteArray& list, int ultimoId) {
    return FakeAnswer::json(200, R"({"ok":true,"notificaciones":)" + list + R"(,"ultimoId":)" +
                                     QByteArray::number(ultimoId) + "}");
}

// A quiet answer after a pause, as the server gives when nothing arrives.
FakeAnswer quiet(int ultimoId) {
    FakeAnswer answer = notices("[]", ultimoId);
    answer.delay = std::chrono::milliseconds(200);
    return answer;
}

} // namespace

Q_DECLARE_METATYPE(FakeAnswer)

// The guardian's long poll for family notices: where it starts, what it
// shows, and how it resumes after failures without losing or repeating a
// notice, against the fake server.
class FamilyNoticeWatcherTest : public ClientTest {
    Q_OBJECT

    QVariantMap bodyOf(qsizetype index) const {
        return Json::decode(m_server->requests().at(index).body).toMap();
    }

private slots:
    void init() {
        // A stopped watcher's last long poll may still be on its way to the
        // server; it must not count as this case's first request.
        for (qsizetype seen = -1; seen != m_server->requests().size();) {
            seen = m_server->requests().size();
            QTest::qWait(100);
        }
        ClientTest::init();
        m_fakes.secureStore->values.insert("jwt_token", "tok");
    }

    void resumesFromTheLastIdSeen_data() {
        QTest::addColumn<FakeAnswer>("interruption");
        QTest::newRow("no interruption") << quiet(9);
        QTest::newRow("server error") << FakeAnswer::json(500, R"({"ok":false})");
        QTest::newRow("dropped connection") << FakeAnswer{.drop = true};
        QTest::newRow("not JSON") << FakeAnswer::json(200, "<html>");
    }
    void resumesFromTheLastIdSeen() {
        QFETCH(FakeAnswer, interruption);
        m_server->answer(kPath, quiet(11));
        m_server->answerInTurn(
            kPath,
            {notices("[]", 7),
             notices(
                 R"([{"id":8,"titulo":"Uno","mensaje":"a"},{"id":9,"titulo":"Dos","mensaje":"b"}])",
                 9),
             interruption, notices(R"([{"id":11,"titulo":"Tres","mensaje":"c"}])", 11)});
        FamilyNoticeWatcher watcher;
        watcher.setRetryDelay(std::chrono::milliseconds(10));
        watcher.start();
        QTRY_COMPARE(m_fakes.notifier->shown.size(), 3);
        watcher.stop();
        QCOMPARE(m_fakes.notifier->shown.at(0), std::make_pair(QString("Uno"), QString("a")));
        QCOMPARE(m_fakes.notifier->shown.at(1), std::make_pair(QString("Dos"), QString("b")));
        QCOMPARE(m_fakes.notifier->shown.at(2), std::make_pair(QString("Tres"), QString("c")));
        // The first request only asks where the list stands; every later one
        // names the last id seen, the one after the interruption too.
        QVERIFY(!bodyOf(0).contains("ultimoId"));
        QCOMPARE(bodyOf(1).value("ultimoId").toLongLong(), 7);
        QCOMPARE(bodyOf(2).value("ultimoId").toLongLong(), 9);
        QCOMPARE(bodyOf(3).value("ultimoId").toLongLong(), 9);
        QCOMPARE(m_server->requests().at(0).header("authorization"), "Bearer tok");
    }

    void stopsWhenTheSessionIsNotAGuardians_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("no valid session") << 401;
        QTest::newRow("another role") << 403;
    }
    void stopsWhenTheSessionIsNotAGuardians() {
        QFETCH(int, status);
        m_server->answer(kPath, FakeAnswer::json(status, R"({"ok":false,"error":"no"})"));
        FamilyNoticeWatcher watcher;
        watcher.start();
        QTRY_VERIFY(!watcher.running());
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(m_fakes.notifier->shown.isEmpty());
    }

    void anAnswerAfterStopIsNotShown() {
        FakeAnswer late = notices(R"([{"id":3,"titulo":"Tarde","mensaje":"x"}])", 3);
        late.delay = std::chrono::milliseconds(300);
        m_server->answerInTurn(kPath, {notices("[]", 2), late});
        m_server->answer(kPath, quiet(3));
        FamilyNoticeWatcher watcher;
        watcher.start();
        QTRY_COMPARE(m_server->requests().size(), 2);
        watcher.stop();
        QTest::qWait(500);
        QVERIFY(m_fakes.notifier->shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(FamilyNoticeWatcherTest)
#include "tst_family_notice_watcher.moc"
