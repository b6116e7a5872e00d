/*
 * Exercises CompetitionsListScreenState without any QML: the state object is given a user, its
 * tasks are awaited against the fake server, and the outcome is read from its properties, its
 * signals and the requests received. setUser comes before a load because the user's team code goes
 * into the list request. Messages and completion are reported by signals, so each spy has to be
 * attached before the action it watches. The card and detail texts are built from a single row and
 * are tested with neither user nor server.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/competitions/competitions_list_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

// Lets a whole FakeAnswer be a test-data column, as edit_data() needs. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/competiciones_listar_por_equipo.php");
const QString kEditPath = QStringLiteral("/fulvane_api/editar_competicion.php");
const QString kDeletePath = QStringLiteral("/fulvane_api/eliminar_competicion.php");

// The second row leaves out organiser, information and logo and has year 0, so the list also
// covers a sparse row. The search tests depend on "Sub 13" and "Antioqueña" each occurring in one
// row only.
const QByteArray kList = R"({"ok":true,"data":[
 {"codCom":1,"nomCom":"Liga Metropolitana","orgCom":"Liga Antioqueña","infCom":"Sábados","fotCom":"a.png","nomCat":"Sub 11","anoCat":2015},
 {"codCom":2,"nomCom":"Copa Primavera","nomCat":"Sub 13","anoCat":0}]})";

// The team code 4 is the value search() expects to find in the list request.
UserModel manager() {
    return UserModel::fromJson({{"codUsu", 10}, {"codRol", 1}, {"codEqu", 4}});
}

QVariantMap competition(const QByteArray& json) {
    return Json::decode(json).toMap();
}

} // namespace

// The competitions list: what its cards and details show, the search, and
// the edit and delete requests with their messages.
class CompetitionsListTest : public ClientTest {
    Q_OBJECT

    QString lastSnack(const QSignalSpy& spy) const {
        // The first signal argument is the message text. The empty check is needed because last()
        // must not be called on an empty list; with no message the result is a null string.
        return spy.isEmpty() ? QString() : spy.last().at(0).toString();
    }

private slots:
    void init() {
        ClientTest::init();
        // Registers a working list for every test. A test that needs the load to fail registers
        // another answer for the same path later.
        m_server->answer(kListPath, FakeAnswer::json(200, kList));
    }

    void cardTexts_data() {
        QTest::addColumn<QByteArray>("competicion");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // A missing organiser shows the fixed word "LIGA" on the card; the details have no such
        // fallback and leave the place blank.
        QTest::newRow("no organiser: LIGA") << QByteArray("{}") << "organizador"
                                            << "LIGA";
        QTest::newRow("organiser upper-cased")
            << QByteArray(R"({"orgCom":"Liga Sur"})") << "organizador"
            << "LIGA SUR";
        QTest::newRow("no name") << QByteArray("{}") << "nombre"
                                 << "Torneo";
        QTest::newRow("no information") << QByteArray("{}") << "informacion"
                                        << "Sin información adicional.";
        // Year 0 means "no year", exactly as an absent one does: the brackets are left out instead
        // of showing "(0)".
        QTest::newRow("year 0: none")
            << QByteArray(R"({"nomCat":"Sub 9","anoCat":0})") << "categoria"
            << "Categoría: Sub 9";
        QTest::newRow("year absent: none") << QByteArray(R"({"nomCat":"Sub 9"})") << "categoria"
                                           << "Categoría: Sub 9";
        QTest::newRow("with year")
            << QByteArray(R"({"nomCat":"Sub 9","anoCat":2017})") << "categoria"
            << "Categoría: Sub 9 (2017)";
        QTest::newRow("no logo") << QByteArray(R"({"fotCom":""})") << "logo"
                                 << "";
    }
    void cardTexts() {
        QFETCH(QByteArray, competicion);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The card is a map of ready-made texts, so each data row names one key and compares only
        // that entry.
        QCOMPARE(
            CompetitionsListScreenState::tarjeta(competition(competicion)).value(key).toString(),
            expected);
    }

    void detailsWithoutYearEndInABlank() {
        const QVariantMap shown =
            CompetitionsListScreenState::detalles(competition(R"({"nomCat":"Sub 9","anoCat":0})"));
        // The details join name and year with a space that stays when the year is empty, hence
        // "Sub 9 " here where the card shows "Categoría: Sub 9".
        QCOMPARE(shown.value("categoria").toString(), "Sub 9 ");
        QCOMPARE(shown.value("organiza").toString(), "Organiza: ");
        // Only the end of the address is compared, so the check does not depend on the server's
        // host or port.
        QVERIFY(CompetitionsListScreenState::logoUrl("x.png").endsWith(
            "/fulvane_api/uploads/competiciones/x.png"));
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty: all") << "" << QStringList{"Liga Metropolitana", "Copa Primavera"};
        // The query is trimmed and compared without regard to case. "sub 13" occurs in neither
        // competition's name, so the match can only come from nomCat.
        QTest::newRow("category only, any case") << "  sUb 13 " << QStringList{"Copa Primavera"};
        QTest::newRow("organiser") << "antioqueña" << QStringList{"Liga Metropolitana"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        CompetitionsListScreenState state;
        state.setUser(manager());
        awaitTask(state._cargarCompeticiones());
        // The list is requested by query string, where the key is codEqui, although the user's own
        // field is codEqu.
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codEqui"), "4");
        state.setBusqueda(query);
        QStringList names;
        // filtradas() applies the current query to the rows already loaded, so no second load is
        // needed after setBusqueda().
        for (const QVariant& row : state.filtradas())
            names << row.toMap().value("nomCom").toString();
        QCOMPARE(names, shown);
    }

    void aFailedLoadKeepsTheList() {
        CompetitionsListScreenState state;
        state.setUser(manager());
        awaitTask(state._cargarCompeticiones());
        m_server->answer(kListPath, FakeAnswer::json(500, R"({"ok":false,"error":"x"})"));
        // Attached after the first load, so the count of 1 below belongs to the failed reload
        // alone: recargada is emitted on failure too.
        QSignalSpy fade(&state, &CompetitionsListScreenState::recargada);
        awaitTask(state._cargarCompeticiones());
        // The two rows of the first load survive the 500, and the loading flag is cleared, so the
        // screen is not left waiting.
        QCOMPARE(state.competiciones().size(), 2);
        QVERIFY(!state.cargando());
        QCOMPARE(fade.count(), 1);
    }

    void edit_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("snack");
        QTest::newRow("saved") << FakeAnswer::json(200, R"({"ok":true})") << true
                               << "Torneo actualizado ✅";
        // An "error" text from the server is shown as it stands. The next row has none, so a
        // general text appears with "Error: " in front.
        QTest::newRow("refused") << FakeAnswer::json(
                                        404, R"({"ok":false,"error":"La competición no existe."})")
                                 << false << "La competición no existe.";
        QTest::newRow("refused without error") << FakeAnswer::json(500, R"({"ok":false})") << false
                                               << "Error: Error en el servidor";
        // Status 200 does not make a save: a body that is not JSON counts as a failure. The empty
        // snack column tells edit() to check only the "Error: " prefix.
        QTest::newRow("not json") << FakeAnswer{.status = 200, .body = "<html>"} << false << "";
    }
    void edit() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(QString, snack);
        m_server->answer(kEditPath, answer);
        CompetitionsListScreenState state;
        state.setUser(manager());
        QSignalSpy snacks(&state, &CompetitionsListScreenState::snackBar);
        QSignalSpy closed(&state, &CompetitionsListScreenState::edicionGuardada);
        // The blanks around the three texts are deliberate: the body checked below must hold them
        // trimmed, " Org " as "Org".
        QCOMPARE(awaitTask(state._editarCompeticion(1, " Liga Nueva ", " Org ", " Info ")), saved);
        // The signal that the edit was saved must come once on success and not at all on a
        // refusal, while guardando is cleared either way.
        QCOMPARE(closed.count(), saved ? 1 : 0);
        QVERIFY(!state.guardando());
        if (!snack.isEmpty())
            QCOMPARE(lastSnack(snacks), snack);
        else
            QVERIFY(lastSnack(snacks).startsWith("Error: "));
        // Looked up by path and not taken as the last request, so requests to other endpoints do
        // not disturb the check.
        const ReceivedRequest sent =
            *std::find_if(m_server->requests().begin(), m_server->requests().end(),
                          [](const ReceivedRequest& request) { return request.path == kEditPath; });
        // Comparing decoded values makes key order irrelevant. fotCom is sent as an empty string
        // even though the call passes no photo.
        QCOMPARE(
            Json::decode(sent.body),
            Json::decode(
                R"({"codCom":1,"nomCom":"Liga Nueva","orgCom":"Org","infCom":"Info","fotCom":""})"));
    }

    void deleteReloadsAndKeepsTheQuery() {
        m_server->answer(kDeletePath, FakeAnswer::json(200, R"({"ok":true})"));
        CompetitionsListScreenState state;
        state.setUser(manager());
        awaitTask(state._cargarCompeticiones());
        state.setBusqueda("copa");
        QSignalSpy snacks(&state, &CompetitionsListScreenState::snackBar);
        // Awaiting the delete also covers the reload that follows it, which is why the last
        // request below is for the list and not for the delete script.
        awaitTask(state._eliminarCompeticion(2));
        QCOMPARE(lastSnack(snacks), "Certamen eliminado exitosamente");
        // The reload must leave the user's search text alone.
        QCOMPARE(state.busqueda(), "copa");
        QCOMPARE(m_server->lastRequest().path, kListPath);
        QVERIFY(!state.cargando());
    }

    void aRefusedDeleteSaysWhy() {
        m_server->answer(kDeletePath, FakeAnswer::json(403, R"({"ok":false})"));
        CompetitionsListScreenState state;
        state.setUser(manager());
        QSignalSpy snacks(&state, &CompetitionsListScreenState::snackBar);
        awaitTask(state._eliminarCompeticion(2));
        // With no "error" in the answer a fixed text for deletion is used, not the one edit falls
        // back to.
        QCOMPARE(lastSnack(snacks), "Error: Error desconocido al eliminar");
        // The loading flag must also be cleared when the delete is refused.
        QVERIFY(!state.cargando());
    }
};

// The state object is tested without its screen, so no GUI application is started.
QTEST_GUILESS_MAIN(CompetitionsListTest)
#include "tst_competitions_list.moc"
