/*
 * Runs the match-day services against a scripted server and checks both directions of the traffic.
 * A test first sets the answer for one path under /fulvane_api/, then drives the service's
 * coroutine to its end with awaitTask, and last compares the result, or the exception, with what
 * the row expects. The request is read back from the server's record afterwards, so the answer has
 * to be set before the call and the record read after it. Plain reads share one table and go
 * through read(); the calls with their own result or failure types have tests of their own.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/call_up_service.h"
#include "services/live/live_match_service.h"
#include "services/live/previa_partido_service.h"
#include "services/match_summary_service.h"
#include "utils/json_codec.h"

#include <QTest>

// The match-day requests the screens hand to services: what each one sends,
// and how the answers come back.
class MatchDayServicesTest : public ClientTest {
    Q_OBJECT

    LiveMatchService m_live;
    MatchSummaryService m_summary;
    PreviaPartidoService m_previa;

    // Every read of the match day, by the name a table row gives it.
    QCoro::Task<QVariant> read(const QString& name) {
        // The names have to match the table's first column letter for letter: a name that fits
        // none of the branches falls through to the call-up read at the end.
        if (name == "live by category")
            return m_live.getPartidoEnVivo(5, std::nullopt);
        // With a match given, codPar joins the category in the body; std::nullopt above leaves the
        // key out altogether instead of sending a null.
        if (name == "live by match")
            return m_live.getPartidoEnVivo(5, 41);
        if (name == "club matches")
            return m_live.getPartidosActivosClub(3);
        // The flag sends the club a second time under the other spelling, so the body carries
        // codEqu and codequ, both 3.
        if (name == "club matches for the board")
            return m_live.getPartidosActivosClub(3, true);
        if (name == "guardian's match")
            return m_live.getPartidoAcudiente(3, 77);
        if (name == "summary")
            return m_summary.getResumenPartido(41);
        if (name == "season minutes")
            return m_summary.getMinutosTemporada(5, 2026);
        return m_previa.getConvocatoria(41);
    }

private slots:
    void readsSendTheirBodyAndHandBackTheAnswer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("live by category")
            << "live by category"
            << "get_partido_envivo.php" << QByteArray(R"({"codCategoria":5})");
        QTest::newRow("live by match")
            << "live by match"
            << "get_partido_envivo.php" << QByteArray(R"({"codCategoria":5,"codPar":41})");
        QTest::newRow("club matches")
            << "club matches"
            << "get_partidos_activos_club.php" << QByteArray(R"({"codEqu":3})");
        QTest::newRow("board") << "club matches for the board"
                               << "get_partidos_activos_club.php"
                               << QByteArray(R"({"codEqu":3,"codequ":3})");
        QTest::newRow("guardian's match")
            << "guardian's match"
            << "get_partido_acudiente.php" << QByteArray(R"({"codequ":3,"codUsu":77})");
        QTest::newRow("summary") << "summary"
                                 << "get_resumen_partido.php" << QByteArray(R"({"codPar":41})");
        QTest::newRow("season minutes")
            << "season minutes"
            << "get_minutos_temporada.php" << QByteArray(R"({"codCat":5,"anio":2026})");
        QTest::newRow("call-up") << "call-up"
                                 << "obtener_convocados.php" << QByteArray(R"({"codPar":41})");
    }
    void readsSendTheirBodyAndHandBackTheAnswer() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // One answer serves all rows, because the reads are expected to pass it through whole: the
        // code given as text and the data list next to it must both survive.
        const QByteArray answer = R"({"ok":true,"partido":{"codPar":"41"},"data":[1]})";
        m_server->answer("/fulvane_api/" + path, FakeAnswer::json(200, answer));
        const QVariant got = awaitTask(read(name));
        QCOMPARE(got, Json::decode(answer));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, "/fulvane_api/" + path);
        // Both sides are decoded before the comparison, so key order and spacing in the body do
        // not matter, while a missing or an extra key does.
        QCOMPARE(Json::decode(request.body), Json::decode(body));
    }

    void readsRaiseTheServersRefusal() {
        m_server->answer("/fulvane_api/get_resumen_partido.php",
                         FakeAnswer::json(403, R"({"ok":false,"error":"Sin acceso"})"));
        // QFAIL returns from the test when no exception comes, and an exception of a type other
        // than ApiException leaves the try unhandled, so the test passes only through the check in
        // the handler.
        try {
            awaitTask(MatchSummaryService().getResumenPartido(41));
            QFAIL("no failure");
        } catch (const ApiException& error) {
            QCOMPARE(error.text(), "Exception: Sin acceso");
        }
    }

    void startingTheMatch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        // An empty failure text means that the call has to succeed.
        QTest::newRow("started") << 200 << QByteArray(R"({"ok":true})") << "";
        QTest::newRow("already started")
            << 409 << QByteArray(R"({"ok":false,"error":"Ya comenzó"})") << "Exception: Ya comenzó";
        QTest::newRow("server down")
            << 500 << QByteArray("<html>") << "Exception: El servidor devolvió HTML";
    }
    void startingTheMatch() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_server->answer("/fulvane_api/iniciar_partido.php", FakeAnswer::json(status, answer));
        QString failed;
        try {
            awaitTask(PreviaPartidoService().iniciarPartido(41, 5, 90, {7LL, 8LL}));
        } catch (const std::exception& error) {
            // Any standard exception is turned into text here, so the rows can expect different
            // kinds of failure without naming their types.
            failed = errorText(error);
        }
        // Success needs its own branch, since every string starts with the empty string and a
        // failure would pass unseen. Otherwise the beginning is compared, which leaves room for
        // details after "El servidor devolvió HTML".
        QVERIFY2(failure.isEmpty() ? failed.isEmpty() : failed.startsWith(failure),
                 qPrintable(failed));
        // The body is checked in the failing rows too: the request has reached the server by then,
        // whatever the answer was.
        QCOMPARE(Json::decode(m_server->lastRequest().body),
                 Json::decode(
                     R"({"codPar":41,"codCategoria":5,"codUsuCronista":90,"presentes":[7,8]})"));
    }

    void guardiansOfACategory_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("listed") << 200
                                << QByteArray(
                                       R"({"ok":true,"acudientes":[{"codUsu":1},{"codUsu":2}]})")
                                << 2;
        // The list holds one entry and the expected count is still 0, because the text "true" does
        // not count as ok.
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok":"true","acudientes":[{}]})") << 0;
        QTest::newRow("not a list")
            << 200 << QByteArray(R"({"ok":true,"acudientes":{"a":1}})") << 0;
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"x"})") << 0;
        // Failures of the request also end in an empty list. Nothing here catches an exception, so
        // one that got out of the service would fail the row.
        QTest::newRow("server error") << 500 << QByteArray("<html>") << 0;
        QTest::newRow("list answer") << 200 << QByteArray("[1]") << 0;
    }
    void guardiansOfACategory() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        m_server->answer("/fulvane_api/obtener_acudientes.php", FakeAnswer::json(status, body));
        PreviaPartidoService service;
        const QVariantList guardians = awaitTask(service.obtenerAcudientesPorCategoria(12, 3));
        QCOMPARE(guardians.size(), count);
        const QVariantMap sent = Json::decode(m_server->lastRequest().body).toMap();
        QCOMPARE(sent, (QVariantMap{{"codCategoria", 12LL}, {"codequ", 3LL}}));
    }

    // A save the server did not take says why, in the words the call-up
    // screen shows; failures of the request itself stay other failures.
    void callUpNotSaved_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // All rows are answered with status 200 and none has ok as a true boolean, so it is the
        // body that makes the save count as refused. The text is taken from error, then msg, then
        // a fixed sentence.
        QTest::newRow("error") << QByteArray(R"({"error":"Partido cerrado"})") << "Partido cerrado";
        QTest::newRow("msg") << QByteArray(R"({"msg":"Pendiente"})") << "Pendiente";
        QTest::newRow("empty error falls to msg")
            << QByteArray(R"({"error":"","msg":"Pendiente"})") << "Pendiente";
        // A number under error is still used as the reason, written out as text, and does not fall
        // to the fixed sentence.
        QTest::newRow("error that is no text") << QByteArray(R"({"error":5})") << "5";
        QTest::newRow("ok as text")
            << QByteArray(R"({"ok":"true"})") << "Error desconocido en el servidor";
        QTest::newRow("nothing") << QByteArray("{}") << "Error desconocido en el servidor";
    }
    void callUpNotSaved() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->answer("/fulvane_api/guardar_convocatoria.php", FakeAnswer::json(200, answer));
        CallUpService service;
        try {
            awaitTask(service.guardarConvocatoria(41, {7, 8}, 90));
            QFAIL("saved");
        } catch (const CallUpService::NotSaved& refused) {
            QCOMPARE(refused.message().toString(), message);
        }
        QCOMPARE(Json::decode(m_server->lastRequest().body),
                 Json::decode(R"({"codPar":41,"jugadores":[7,8],"codUsuEmisor":90})"));
    }

    void callUpRefusalIsNoNotSaved() {
        m_server->answer("/fulvane_api/guardar_convocatoria.php",
                         FakeAnswer::json(409, R"({"ok":false,"error":"Ya comenzó"})"));
        CallUpService service;
        // NotSaved is caught first, so it would be noticed here even if it were a kind of
        // ApiException. A 409 has to arrive as the latter, with the server's own words.
        try {
            awaitTask(service.guardarConvocatoria(41, {7}, 90));
            QFAIL("saved");
        } catch (const CallUpService::NotSaved&) {
            QFAIL("a refusal of the request is no unsaved answer");
        } catch (const ApiException& error) {
            QCOMPARE(error.text(), "Exception: Ya comenzó");
        }
    }

    void aPlayersCallUpsAreAskedByCode() {
        m_server->answer("/fulvane_api/get_convocatorias.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        CallUpService service;
        const DirectAnswer answer = awaitTask(service.getConvocatorias(77));
        // This call hands back the status and the body as they came, undecoded, so the body is
        // compared as text.
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, R"({"ok":true,"data":[]})");
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.queryItems().queryItemValue("codUsu"), "77");
    }

    void outboxEndpointsAreTheLiveOnes() {
        QCOMPARE(LiveMatchService::eventEndpoint(), "registrar_evento_vivo.php");
        QCOMPARE(LiveMatchService::finishEndpoint(), "finalizar_partido.php");
    }
};

// The services need an event loop for their requests but no window, so the test runs without a GUI
// application.
QTEST_GUILESS_MAIN(MatchDayServicesTest)
#include "tst_match_day_services.moc"
