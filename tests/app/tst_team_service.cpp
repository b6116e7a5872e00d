/*
 * Drives TeamService through the shared ApiService against the fixture's fake server. Each test
 * first registers an answer for a path, then awaits the service's task, then looks at the value or
 * the error text, and in some tests at the last request the server received. The path constants
 * tie the two sides together: an answer registered under a path the service does not call would
 * never reach it. Failures are compared as text through one helper, and the per-test setup
 * supplies the token that the create request is expected to carry.
 */
#include "await_task.h"
#include "client_test.h"
#include "multipart_parts.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/team_service.h"
#include "utils/json_codec.h"

#include <QTest>

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/get_equipos.php");
const QString kCreatePath = QStringLiteral("/fulvane_api/agregar_equipo.php");
const QString kDeletePath = QStringLiteral("/fulvane_api/eliminar_equipo.php");
// The length is given explicitly and must follow the literal: 4 bytes, the 10 characters of
// "jpeg-bytes" and 2 more bytes make 16.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0jpeg-bytes\xFF\xD9", 16);

// Awaits the task and turns its exception into text. A task that succeeds gives an empty string,
// so a comparison with an expected message fails instead of passing unnoticed. Exceptions not
// derived from std::exception escape.
template <typename T> QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

} // namespace

// The team requests as the server receives them and what their answers give.
class TeamServiceTest : public ClientTest {
    Q_OBJECT

    TeamService m_service{ApiService::instance()};

    // The arguments are not in the order of the parts sent: the date comes first here but travels
    // fifth, as anoCreEqu.
    QVariantMap created() {
        return awaitTask(m_service.createTeam("2001-02-03", kJpeg, "equipo_900.jpg", "Cali", 900,
                                              "Club Norte", "Ana Ruiz"));
    }

private slots:
    // Qt Test runs this before every test function and every data row. The token is stored again
    // each time, and the timeout is reset because the ApiService instance outlives a single test.
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert("jwt_token", "tok-1");
        ApiService::instance().setTimeout(ApiService::defaultTimeout);
    }

    void listsTeams_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<qint64>>("codes");
        // A code may arrive as a number or as a string: 3 and "4" read as 3 and 4.
        QTest::newRow("equipos") << QByteArray(
                                        R"({"ok":true,"equipos":[{"codEqu":3},{"codEqu":"4"}]})")
                                 << QList<qint64>{3, 4};
        QTest::newRow("data when equipos is missing")
            << QByteArray(R"({"data":[{"codEqu":5}]})") << QList<qint64>{5};
        QTest::newRow("data when equipos is null")
            << QByteArray(R"({"equipos":null,"data":[{"codEqu":6}]})") << QList<qint64>{6};
        QTest::newRow("equipos wins over data")
            << QByteArray(R"({"equipos":[{"codEqu":1}],"data":[{"codEqu":2}]})")
            << QList<qint64>{1};
        QTest::newRow("entries that are not maps are skipped")
            << QByteArray(R"({"equipos":[{"codEqu":7},3,"x",null,[1],{"codEqu":8}]})")
            << QList<qint64>{7, 8};
        // A map under "equipos" is no list, so the result is empty rather than an error.
        QTest::newRow("no list") << QByteArray(R"({"equipos":{"codEqu":1}})") << QList<qint64>{};
        QTest::newRow("neither key") << QByteArray(R"({"ok":true})") << QList<qint64>{};
        // Even a wrong top-level type reads as no teams; createTeam, by contrast, fails on a list.
        QTest::newRow("answer is a list") << QByteArray(R"([{"codEqu":1}])") << QList<qint64>{};
    }
    void listsTeams() {
        QFETCH(QByteArray, body);
        QFETCH(QList<qint64>, codes);
        m_server->answer(kListPath, FakeAnswer::json(200, body));
        QList<qint64> read;
        for (const TeamModel& team : awaitTask(m_service.getEquipos()))
            read.append(team.codEqu());
        QCOMPARE(read, codes);
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.path, kListPath);
        QCOMPARE(request.query, QByteArray());
    }

    void listFailureReachesTheCaller() {
        m_server->answer(kListPath, FakeAnswer::json(403, R"({"ok":false,"error":"Sin permiso"})"));
        QCOMPARE(failureOf(m_service.getEquipos()), "Exception: Sin permiso");
    }

    // The server reads the parts in this order, the logo last under its name.
    void createSendsTheFieldsThenTheLogo() {
        m_server->answer(
            kCreatePath,
            FakeAnswer::json(200, R"({"ok":true,"msg":"Equipo registrado","codEqu":41})"));
        const QVariantMap answer = created();
        QCOMPARE(answer.value("codEqu").toLongLong(), 41);
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, kCreatePath);
        QCOMPARE(request.header("authorization"), "Bearer tok-1");
        const QList<ReceivedPart> parts =
            multipartParts(request.header("content-type"), request.body);
        QStringList names;
        for (const ReceivedPart& part : parts)
            names.append(part.name);
        // QCOMPARE leaves the test on a mismatch, so this also guarantees the six parts indexed
        // below.
        QCOMPARE(names,
                 QStringList({"nomEqu", "nitEqu", "repEqu", "lugEqu", "anoCreEqu", "fotEqu"}));
        QCOMPARE(parts[0].content, "Club Norte");
        QCOMPARE(parts[1].content, "900");
        QCOMPARE(parts[2].content, "Ana Ruiz");
        QCOMPARE(parts[3].content, "Cali");
        QCOMPARE(parts[4].content, "2001-02-03");
        // Parts 0 to 4 are plain fields; only the logo, part 5, may carry a file name.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!parts[i].hasFileName);
        QCOMPARE(parts[5].fileName, "equipo_900.jpg");
        QCOMPARE(parts[5].contentType, "image/jpeg");
        QCOMPARE(parts[5].content, kJpeg);
    }

    void createRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        // The status alone does not decide: "ok":false fails even with HTTP 200.
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"NIT duplicado"})")
                                  << "Exception: NIT duplicado";
        QTest::newRow("refused with 400")
            << 400 << QByteArray(R"({"ok":false,"error":"La imagen no es válida"})")
            << "Exception: La imagen no es válida";
        QTest::newRow("empty answer")
            << 200 << QByteArray("") << "Exception: Respuesta vacía del servidor (HTTP 200)";
        QTest::newRow("html page") << 500 << QByteArray("<html><body>Fatal</body></html>")
                                   << "Exception: El servidor devolvió HTML en lugar de JSON.";
        // This message has no "Exception: " prefix, unlike the other rows.
        QTest::newRow("list instead of a map")
            << 200 << QByteArray("[1]")
            << "la respuesta del servidor al registrar el equipo no es un objeto JSON";
    }
    void createRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_server->answer(kCreatePath, FakeAnswer::json(status, body));
        QCOMPARE(failureOf(m_service.createTeam("2001-02-03", kJpeg, "x.jpg", "Cali", 1, "N", "R")),
                 failure);
    }

    void createWithoutConnectionFails() {
        // The connection is dropped, so there is no status or body to take a message from.
        m_server->answer(kCreatePath, FakeAnswer{.drop = true});
        QCOMPARE(failureOf(m_service.createTeam("2001-02-03", kJpeg, "x.jpg", "Cali", 1, "N", "R")),
                 "Exception: Error de conexión a internet");
    }

    void deletePostsTheCode() {
        m_server->answer(kDeletePath,
                         FakeAnswer::json(200, R"({"ok":true,"msg":"Equipo eliminado"})"));
        const QVariantMap answer = awaitTask(m_service.eliminarEquipo(12));
        QCOMPARE(answer.value("msg").toString(), "Equipo eliminado");
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, kDeletePath);
        const QVariant body = Json::decode(request.body);
        // Decoding and encoding again removes differences in spacing, while a code sent as the
        // string "12" would still differ from the number 12.
        QCOMPARE(Json::encode(body), R"({"codEqu":12})");
    }

    void deleteRefusalCarriesTheServersText() {
        m_server->answer(
            kDeletePath,
            FakeAnswer::json(400, R"({"ok":false,"error":"No puedes archivar tu propio club"})"));
        QCOMPARE(failureOf(m_service.eliminarEquipo(1)),
                 "Exception: No puedes archivar tu propio club");
    }
};

// No test here needs a window, so a QCoreApplication without the GUI is enough.
QTEST_GUILESS_MAIN(TeamServiceTest)
#include "tst_team_service.moc"
