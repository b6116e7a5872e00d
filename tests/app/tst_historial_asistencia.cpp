/*
 * Tests two screen states against a fake server: the list of past trainings by category, and the
 * lines of a single training. For the list, one awaited call loads the club's categories, keeps
 * those of the coach, chooses the first and then loads its history, so the tests set the team and
 * the coach's codes before it and read chips, entries and error text after it. init() supplies a
 * history of two entries, which a test replaces when it needs a failure or a slow answer.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/attendance/historial_asistencia_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QTest>

namespace {

const QString kCategoriesPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");
const QString kHistoryPath = QStringLiteral("/fulvane_api/get_historial_asistencia.php");
const QString kDetailPath = QStringLiteral("/fulvane_api/get_detalle_asistencia.php");

} // namespace

// The attendance history (the coach's categories, chips, entries) and the
// detail of one training.
class HistorialAsistenciaTest : public ClientTest {
    Q_OBJECT

private slots:
    // The two entries differ on purpose: the first is complete, with its total sent as text, and
    // the second has an empty date and no counters, to show what is filled in for missing values.
    void init() {
        ClientTest::init();
        m_server->answer(kHistoryPath, FakeAnswer::json(200, R"({"ok":true,"data":[
                             {"fecha":"2025-11-02","total":"12","asistieron":10,"faltaron":1,"excusados":1},
                             {"fecha":""}]})"));
    }

    // The chips are the club's categories whose code the coach has: codes 3 and 7 against a club
    // with 3 and 5 leave only "Sub 9", which is also chosen. The list may come under "categorias",
    // "data" or "rows", or as a bare array, and a code may be a number or text on either side.
    void categories_data() {
        QTest::addColumn<QVariantList>("coach");
        QTest::addColumn<QByteArray>("club");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QString>("error");
        const QByteArray club =
            R"({"ok":true,"categorias":[{"codCat":3,"nomCat":"Sub 9"},{"codCat":5,"nomCat":"Sub 11"}]})";
        QTest::newRow("one of two codes")
            << QVariantList{3, 7} << club << QStringList{"Sub 9"} << qint64(3) << "";
        QTest::newRow("codes as text")
            << QVariantList{"5"} << club << QStringList{"Sub 11"} << qint64(5) << "";
        // A coach whose codes match nothing and a coach without codes both end with no chips and 0
        // as the choice, but the messages differ, so the two cases must stay apart.
        QTest::newRow("none match") << QVariantList{7} << club << QStringList{} << qint64(0)
                                    << "Tus categorías no coinciden con las del club.";
        QTest::newRow("no codes") << QVariantList{} << club << QStringList{} << qint64(0)
                                  << "No tienes categorías asignadas.";
        QTest::newRow("without name") << QVariantList{4} << QByteArray(R"([{"codCat":"4"}])")
                                      << QStringList{"Categoría 4"} << qint64(4) << "";
        QTest::newRow("under data")
            << QVariantList{4} << QByteArray(R"({"ok":true,"data":[{"codCat":4,"nomCat":"A"}]})")
            << QStringList{"A"} << qint64(4) << "";
        QTest::newRow("under rows")
            << QVariantList{4} << QByteArray(R"({"ok":true,"rows":[{"codCat":4,"nomCat":"B"}]})")
            << QStringList{"B"} << qint64(4) << "";
    }
    void categories() {
        QFETCH(QVariantList, coach);
        QFETCH(QByteArray, club);
        QFETCH(QStringList, chips);
        QFETCH(qint64, chosen);
        QFETCH(QString, error);
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, club));
        HistorialAsistenciaScreenState form;
        form.setCodEqu(8);
        form.setCategoriasCoach(coach);
        awaitTask(form._cargarCategoriasConNombres());
        QStringList labels;
        for (const QVariant& chip : form.categorias())
            labels.append(chip.toMap().value("etiqueta").toString());
        QCOMPARE(labels, chips);
        QCOMPARE(form.categoriaElegida(), chosen);
        QCOMPARE(form.errorTexto(), error);
        QVERIFY(!form.cargando());
        // 0 means that no category is chosen, and then no history is loaded. Otherwise the two
        // entries from init() must already be there, since awaiting the categories also covers the
        // history.
        QCOMPARE(form.historial().size(), chosen != 0 ? 2 : 0);
    }

    void aFailedCategoryLoadSaysSo() {
        m_server->answer(kCategoriesPath, FakeAnswer::json(500, R"({"ok":false,"error":"x"})"));
        HistorialAsistenciaScreenState form;
        // The coach needs a code here, or the message about having no assigned categories could
        // take the place of the one under test.
        form.setCategoriasCoach({3});
        awaitTask(form._cargarCategoriasConNombres());
        QCOMPARE(form.errorTexto(), "Error al cargar los nombres de las categorías.");
    }

    void entriesAsShown() {
        m_server->answer(kCategoriesPath,
                         FakeAnswer::json(200, R"([{"codCat":3,"nomCat":"Sub 9"}])"));
        HistorialAsistenciaScreenState form;
        form.setCodEqu(8);
        form.setCategoriasCoach({3});
        awaitTask(form._cargarCategoriasConNombres());
        const QVariantList entries = form.historial();
        QCOMPARE(entries.size(), 2);
        const QVariantMap first = entries[0].toMap();
        QCOMPARE(first.value("fechaLegible").toString(), "2 nov. 2025");
        QCOMPARE(first.value("total").toString(), "12");
        QCOMPARE(first.value("asistieron").toInt(), 10);
        const QVariantMap second = entries[1].toMap();
        // An empty date stays empty instead of turning into some default day, and the missing
        // counters read as zero.
        QCOMPARE(second.value("fechaLegible").toString(), "");
        QCOMPARE(second.value("total").toString(), "0");
        QCOMPARE(second.value("excusados").toInt(), 0);
        // The last request is the one for the history, which shows that it follows the categories
        // and carries the team and the chosen category.
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap(),
                 (QVariantMap{{"codEqu", 8}, {"codCategoria", 3}}));
    }

    void aFailedHistoryShowsItsTextWithoutThePrefix() {
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, R"([{"codCat":3}])"));
        m_server->answer(
            kHistoryPath,
            FakeAnswer::json(403,
                             R"({"ok":false,"error":"No tienes permiso para esta operación."})"));
        HistorialAsistenciaScreenState form;
        form.setCategoriasCoach({3});
        awaitTask(form._cargarCategoriasConNombres());
        // The text shown is a fixed introduction followed by the server's own error; the
        // "Exception: " prefix must not appear between them or elsewhere.
        QVERIFY(form.errorTexto().startsWith("Fallo al obtener el historial de asistencia: "));
        QVERIFY(form.errorTexto().contains("No tienes permiso"));
        QVERIFY(!form.errorTexto().contains("Exception: "));
    }

    // A late answer for the category left never replaces the one chosen
    // since: the refresh of Sub 9 answers after the chip of Sub 11.
    void aLateAnswerNeverShowsTheCategoryLeft() {
        m_server->answer(kCategoriesPath,
                         FakeAnswer::json(200, R"([{"codCat":3,"nomCat":"Sub 9"},
                                                   {"codCat":5,"nomCat":"Sub 11"}])"));
        HistorialAsistenciaScreenState form;
        form.setCodEqu(8);
        form.setCategoriasCoach({3, 5});
        awaitTask(form._cargarCategoriasConNombres());
        QCOMPARE(form.categoriaElegida(), 3);
        // The two histories differ in size and dates, one entry against two, so the final checks
        // can tell which answer ended up on the screen.
        FakeAnswer late = FakeAnswer::json(200, R"({"ok":true,"data":[{"fecha":"2025-01-01"}]})");
        late.delay = std::chrono::milliseconds(400);
        // Answers are handed out in the order the requests arrive: the refresh takes the one
        // delayed by 400 ms, the chip the immediate one.
        m_server->answerInTurn(
            kHistoryPath,
            {late, FakeAnswer::json(200, R"({"ok":true,"data":[{"fecha":"2025-02-02"},
                                                                 {"fecha":"2025-02-09"}]})")});
        // The refresh is started but not awaited, so that it is still under way when the category
        // changes.
        auto refresh = form._cargarHistorial();
        // Gives the refresh time to reach the server and take the slow answer. If the chip's
        // request got there first, the answers would be swapped and the test would prove nothing.
        QTest::qWait(50);
        form.elegirCategoria(5);
        QTRY_VERIFY(!form.cargando());
        // The late answer must have arrived before the checks, otherwise it would have had no
        // chance to overwrite the list. It also ends the task while the form it works on still
        // exists.
        awaitTask(std::move(refresh));
        // Three requests: the first load, the refresh and the chip of category 5.
        QCOMPARE(m_server->requestsTo(kHistoryPath), 3);
        QCOMPARE(form.categoriaElegida(), 5);
        QCOMPARE(form.historial().size(), 2);
        QCOMPARE(form.historial().first().toMap().value("fecha").toString(), "2025-02-02");
        QVERIFY(!form.cargando());
    }

    // State 1 reads "Asistió" and 2 "Faltó"; 3 and also 0 read "Excusa", while a line with no
    // state counts as present. The reason is kept only for an excuse, so the "x" of the absent
    // player is dropped, and a reason of blanks becomes empty. A line without a name shows
    // "Jugador".
    void detailLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("excusa");
        QTest::newRow("present") << QByteArray(R"({"nomUsu":"Ana","estado":1})") << "Ana"
                                 << "Asistió"
                                 << "";
        QTest::newRow("absent") << QByteArray(R"({"nomUsu":"Ana","estado":2,"excusa":"x"})")
                                << "Ana"
                                << "Faltó"
                                << "";
        QTest::newRow("excused") << QByteArray(R"({"nomUsu":"Ana","estado":3,"excusa":"Viaje"})")
                                 << "Ana"
                                 << "Excusa"
                                 << "Viaje";
        QTest::newRow("excuse of blanks")
            << QByteArray(R"({"estado":3,"excusa":"   "})") << "Jugador"
            << "Excusa"
            << "";
        QTest::newRow("state zero") << QByteArray(R"({"nomUsu":"Ana","estado":0})") << "Ana"
                                    << "Excusa"
                                    << "";
        QTest::newRow("no state") << QByteArray(R"({"nomUsu":"Ana"})") << "Ana"
                                  << "Asistió"
                                  << "";
    }
    void detailLines() {
        QFETCH(QByteArray, line);
        QFETCH(QString, nombre);
        QFETCH(QString, etiqueta);
        QFETCH(QString, excusa);
        // The line is wrapped in brackets, so the server answers with a bare array of one element.
        m_server->answer(kDetailPath, FakeAnswer::json(200, "[" + line + "]"));
        DetalleAsistenciaScreenState form;
        form.setProperty("fecha", QStringLiteral("2025-03-05"));
        awaitTask(form._cargarDetalle());
        QVERIFY(!form.cargando());
        QCOMPARE(form.lineas().size(), 1);
        const QVariantMap shown = form.lineas()[0].toMap();
        QCOMPARE(shown.value("nomUsu").toString(), nombre);
        QCOMPARE(shown.value("etiqueta").toString(), etiqueta);
        QCOMPARE(shown.value("excusa").toString(), excusa);
    }

    void aFailedDetailIsAnEmptyList() {
        m_server->answer(kDetailPath, FakeAnswer::json(500, R"({"ok":false,"error":"x"})"));
        DetalleAsistenciaScreenState form;
        // The server's 500 is handled inside the task, so awaiting it ends normally, with the
        // loading flag cleared and no lines.
        awaitTask(form._cargarDetalle());
        QVERIFY(!form.cargando());
        QCOMPARE(form.lineas().size(), 0);
    }
};

QTEST_GUILESS_MAIN(HistorialAsistenciaTest)
#include "tst_historial_asistencia.moc"
