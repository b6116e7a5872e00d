/*
 * Checks PlayerService against a fake HTTP server: how it reads the player list, what request it
 * sends, and how the two membership changes succeed or fail. A test first gives m_server an answer
 * for a path, then builds a PlayerService, waits for its task with awaitTask, and compares the
 * result, the failure text or the last request received. The answer has to be in place before the
 * task is awaited.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/player_service.h"
#include "utils/json_codec.h"

#include <QTest>

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/jugadores_por_equipo_categoria.php");

// A row that is not a map, or lacks nomUsu, becomes an empty text instead of vanishing, so a stray
// entry let through by the service shows up as a difference.
QStringList names(const QVariantList& rows) {
    QStringList list;
    for (const QVariant& row : rows)
        list.append(row.toMap().value("nomUsu").toString());
    return list;
}

} // namespace

// The players of a category and the two membership changes.
class PlayerServiceTest : public ClientTest {
    Q_OBJECT

private slots:
    void listKeys_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("jugadores") << QByteArray(R"({"jugadores":[{"nomUsu":"A"},{"nomUsu":"B"}]})")
                                   << QStringList{"A", "B"};
        // Both keys hold a list here and U wins, so usuarios ranks before data.
        QTest::newRow("usuarios when jugadores missing")
            << QByteArray(R"({"usuarios":[{"nomUsu":"U"}],"data":[{"nomUsu":"D"}]})")
            << QStringList{"U"};
        QTest::newRow("null jugadores falls to usuarios")
            << QByteArray(R"({"jugadores":null,"usuarios":[{"nomUsu":"U"}]})") << QStringList{"U"};
        QTest::newRow("data last")
            << QByteArray(R"({"ok":true,"data":[{"nomUsu":"D"}]})") << QStringList{"D"};
        QTest::newRow("jugadores first of all")
            << QByteArray(R"({"data":[{"nomUsu":"D"}],"jugadores":[{"nomUsu":"J"}]})")
            << QStringList{"J"};
        // Six entries go in and two come out: the number, the null, the text and the nested list
        // are dropped without an error.
        QTest::newRow("non-maps skipped, order kept")
            << QByteArray(R"({"jugadores":[{"nomUsu":"A"},3,null,"x",[1],{"nomUsu":"B"}]})")
            << QStringList{"A", "B"};
        QTest::newRow("a text in place of the list")
            << QByteArray(R"({"jugadores":"A,B"})") << QStringList{};
        QTest::newRow("no key at all") << QByteArray(R"({"ok":true})") << QStringList{};
        // A top-level array gives an empty list and no failure, unlike the removal tested below,
        // which refuses an answer that is not a map.
        QTest::newRow("bare list") << QByteArray(R"([{"nomUsu":"A"}])") << QStringList{};
    }
    void listKeys() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, expected);
        m_server->answer(kListPath, FakeAnswer::json(200, answer));
        PlayerService service;
        QCOMPARE(names(awaitTask(service.getJugadoresPorEquipoYCategoria(9, 41))), expected);
    }

    // The arguments are category then user, while the query names the user first. The raw text is
    // compared, so the order of the parameters counts.
    void listQueryInOrder() {
        m_server->answer(kListPath, FakeAnswer::json(200, R"({"jugadores":[]})"));
        PlayerService service;
        awaitTask(service.getJugadoresPorEquipoYCategoria(9, 41));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.path, kListPath);
        QCOMPARE(request.query, "codUsuSolicita=41&codCat=9");
    }

    // The 403 has to surface through awaitTask as an ApiException that carries the body's error
    // text after its prefix.
    void listFailureReachesCaller() {
        m_server->answer(kListPath, FakeAnswer::json(403, R"({"error":"Sin permiso"})"));
        PlayerService service;
        try {
            awaitTask(service.getJugadoresPorEquipoYCategoria(9, 41));
            QFAIL("no failure");
        } catch (const ApiException& error) {
            QCOMPARE(error.text(), "Exception: Sin permiso");
        }
    }

    void membership_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("path");
        QTest::newRow("remove") << true << "/fulvane_api/usuario_categoria_eliminar.php";
        QTest::newRow("associate") << false << "/fulvane_api/asociar_jugador_categoria.php";
    }
    void membership() {
        QFETCH(bool, remove);
        QFETCH(QString, path);
        m_server->answer(path, FakeAnswer::json(200, R"({"ok":true,"msg":"Listo"})"));
        PlayerService service;
        const QVariantMap answer = awaitTask(remove ? service.eliminarJugadorDeCategoria(9, 41)
                                                    : service.asociarJugadorACategoria(9, 41));
        QCOMPARE(answer, (QVariantMap{{"ok", true}, {"msg", "Listo"}}));
        QCOMPARE(m_server->lastRequest().method, "POST");
        const QVariant body = Json::decode(m_server->lastRequest().body);
        QCOMPARE(body.toMap(), (QVariantMap{{"codUsu", 41}, {"codCat", 9}}));
        // QVariant compares numbers by value, so the map check above would also accept 41.0; this
        // one insists on an integer.
        QVERIFY(Json::isInteger(body.toMap().value("codUsu")));
    }

    void membershipRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        // The HTTP status is 200 and the call still fails, so the ok flag in the body decides too.
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"No pertenece"})")
                                  << "Exception: No pertenece";
        QTest::newRow("not a map")
            << 200 << QByteArray(R"([true])") << "La respuesta del servidor no es un objeto JSON";
    }
    void membershipRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_server->answer("/fulvane_api/usuario_categoria_eliminar.php",
                         FakeAnswer::json(status, answer));
        PlayerService service;
        // One row expects the "Exception: " prefix and the other does not, so the catch takes the
        // common base class and leaves the wording to errorText.
        try {
            awaitTask(service.eliminarJugadorDeCategoria(9, 41));
            QFAIL("no failure");
        } catch (const std::exception& error) {
            QCOMPARE(errorText(error), failure);
        }
    }
};

QTEST_GUILESS_MAIN(PlayerServiceTest)
#include "tst_player_service.moc"
