/*
 * Drives the staff screen's state objects against a fake HTTP server and compares the properties
 * they expose, user-facing texts included, with exact values. The usual path is to register an
 * answer for a path, build a state object, set its code, await its load task and then read its
 * properties or the last request the server received. The order matters, because the answer has to
 * be in place before the load starts and the properties are settled only once the task has been
 * awaited. The server and the fakes are inherited from the base fixture and shared by the test
 * functions.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/staff/coach_categories_state.h"
#include "screens/staff/formadores_screen.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Lets FakeAnswer travel inside a QVariant, which is how data-driven tests carry it from addColumn
// to QFETCH. The macro has to stay at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// Answers are registered by path alone, without the query string, so tests that care about the
// query check it on the received request.
const QString kStaffPath = QStringLiteral("/fulvane_api/get_staff.php");
const QString kCategoriesPath = QStringLiteral("/fulvane_api/get_categorias_formador.php");
// The staff load shows this one text for a dropped connection, an unreadable body and data of the
// wrong type. The categories load has separate texts for those cases.
const QString kNetwork = QStringLiteral("Error de red. Verifica tu conexión o la URL.");

QByteArray success(const QVariantList& rows) {
    return Json::encode(QVariantMap{{"status", "success"}, {"data", rows}});
}

// In the server's order; the last coach has neither name nor document.
QVariantList staff() {
    // Tests refer to these rows by position and expect four of them, so reordering or adding rows
    // breaks them. Codes and documents appear both as numbers and as text, and "ana" stands before
    // a space in one name and after one in another, which the search rows depend on.
    return {
        QVariantMap{{"codUsu", 11},
                    {"nomUsu", "Carlos Rincón"},
                    {"docUsu", 79001},
                    {"emaUsu", "carlos@club.co"},
                    {"nomEqu", "Los Pumas"},
                    {"fotEqu", "equipos/pumas.png"}},
        QVariantMap{{"codUsu", "12"}, {"nomUsu", "Ana María Paz"}, {"docUsu", "52002"}},
        QVariantMap{{"codUsu", 13}, {"nomUsu", "Luis Ana"}, {"docUsu", 10}},
        QVariantMap{{"emaUsu", Json::null()}},
    };
}

// Reads the filtered list in display order, with names in their original case and the placeholder
// already applied. The upper-case variants come from formadores() instead.
QStringList shownNames(const FormadoresScreenState& screen) {
    QStringList names;
    for (const CoachEntry& entry : screen.mostrados())
        names.append(entry.nombre);
    return names;
}

} // namespace

// The coaching staff album: loading and its messages, the search's rules,
// the coach sheet and the categories each sheet asks for.
class FormadoresScreenTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<FormadoresScreenState> loaded(const QVariantList& rows) {
        m_server->answer(kStaffPath, FakeAnswer::json(200, success(rows)));
        auto screen = std::make_unique<FormadoresScreenState>();
        // The team code goes into the request's query, so it must be set before the fetch.
        screen->setCodEqu(7);
        awaitTask(screen->_fetchFormadores());
        return screen;
    }

private slots:
    // QTest calls this before each data row as well as each plain test. The base init runs first,
    // so the token is added to fakes that are already set up; the Authorization check expects it
    // as "Bearer tok".
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
    }

    void loadsTheClubsStaff() {
        auto screen = loaded(staff());
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.queryItems().queryItemValue("codEqu"), "7");
        QCOMPARE(request.header("Authorization"), "Bearer tok");
        QCOMPARE(screen->apiUrl(), Constants::baseUrl() + "/get_staff.php?codEqu=7");
        QVERIFY(!screen->cargando());
        QCOMPARE(screen->mensaje(), "");
        QCOMPARE(screen->nombreClub(), "Los Pumas");
        // Only the start of the address is compared, as the value after "?v=" is not fixed here.
        // The row holds "equipos/pumas.png", yet the expected address is the one built from
        // "pumas.png".
        QVERIFY(screen->logoClub().startsWith(Constants::fotoEquipoUrl("pumas.png") + "?v="));
        QCOMPARE(shownNames(*screen),
                 QStringList({"Carlos Rincón", "Ana María Paz", "Luis Ana", "Sin nombre"}));
        const QVariantList stickers = screen->formadores();
        QCOMPARE(stickers.at(1).toMap().value("nombre"), "ANA MARÍA PAZ");
        // Initials come from the first two words, so "Ana María Paz" gives AM and not AP.
        QCOMPARE(stickers.at(1).toMap().value("iniciales"), "AM");
        QCOMPARE(stickers.at(3).toMap().value("nombre"), "SIN NOMBRE");
        // The placeholder name is not used for initials: "Sin nombre" would give SN, but a coach
        // without a name gets a question mark.
        QCOMPARE(stickers.at(3).toMap().value("iniciales"), "?");
    }

    void answers_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("mensaje");
        // The body is a valid success, so this row proves that the HTTP status is judged before
        // the content.
        QTest::newRow("server error") << FakeAnswer::json(500, R"({"status":"success","data":[]})")
                                      << "Error de conexión HTTP: 500";
        QTest::newRow("empty with message")
            << FakeAnswer::json(200, R"({"status":"empty","message":"Aún no hay formadores"})")
            << "Aún no hay formadores";
        QTest::newRow("empty without message")
            << FakeAnswer::json(200, R"({"status":"empty"})") << "No hay formadores asignados.";
        QTest::newRow("refusal with message")
            << FakeAnswer::json(200, R"({"status":"error","message":"Token vencido"})")
            << "Token vencido";
        // A null message counts as a missing one and falls back to the default text.
        QTest::newRow("refusal without message")
            << FakeAnswer::json(200, R"({"status":"error","message":null})")
            << "Error en el servidor al cargar datos.";
        QTest::newRow("not an object") << FakeAnswer::json(200, "[]") << kNetwork;
        QTest::newRow("not JSON") << FakeAnswer{.status = 200, .body = "<br>Fatal"} << kNetwork;
        QTest::newRow("data not a list")
            << FakeAnswer::json(200, R"({"status":"success","data":{}})") << kNetwork;
        // One name of the wrong type fails the whole load. Documents are more lenient: the numeric
        // 79001 in the staff rows is accepted.
        QTest::newRow("number as a name")
            << FakeAnswer::json(200, R"({"status":"success","data":[{"nomUsu":7}]})") << kNetwork;
        QTest::newRow("unreachable") << FakeAnswer{.drop = true} << kNetwork;
    }
    void answers() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, mensaje);
        m_server->answer(kStaffPath, answer);
        FormadoresScreenState screen;
        // The screen reports loading from construction, before any fetch has begun.
        QVERIFY(screen.cargando());
        awaitTask(screen._fetchFormadores());
        QCOMPARE(screen.mensaje(), mensaje);
        QVERIFY(!screen.cargando());
    }

    // A success with no rows differs from the "empty" status: it leaves the message blank and
    // falls back to the default club name.
    void emptySuccessShowsTheDefaultClub() {
        auto screen = loaded({});
        QCOMPARE(screen->mensaje(), "");
        QCOMPARE(screen->nombreClub(), "CLUB DEPORTIVO");
        QCOMPARE(screen->logoClub(), "");
        QVERIFY(screen->formadores().isEmpty());
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty shows all")
            << "" << QStringList{"Carlos Rincón", "Ana María Paz", "Luis Ana", "Sin nombre"};
        QTest::newRow("case ignored") << "ANA" << QStringList{"Ana María Paz", "Luis Ana"};
        // The document is a number in this row's data and is matched as text, so "7900" is found
        // within 79001.
        QTest::newRow("document number") << "7900" << QStringList{"Carlos Rincón"};
        QTest::newRow("document text") << "5200" << QStringList{"Ana María Paz"};
        // The search text is not trimmed: "ana " occurs in "Ana María Paz", while "Luis Ana" ends
        // right after the word.
        QTest::newRow("trailing space is kept") << "ana " << QStringList{"Ana María Paz"};
        QTest::newRow("leading space is kept") << " ana" << QStringList{"Luis Ana"};
        // An absent name or document is searched as the word "null", although the screen shows
        // "Sin nombre".
        QTest::newRow("missing values read null") << "nul" << QStringList{"Sin nombre"};
        QTest::newRow("no match") << "zz" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        auto screen = loaded(staff());
        // No coach matches "x", so the list is empty before the real text is set. Each search must
        // therefore start from the full staff, not from the previous result, and the empty text is
        // a real change.
        screen->setBusqueda("x");
        screen->setBusqueda(text);
        QCOMPARE(shownNames(*screen), expected);
    }

    void reloadAfterSearchShowsEveryone() {
        auto screen = loaded(staff());
        screen->setBusqueda("carlos");
        QCOMPARE(screen->mostrados().size(), 1);
        // The answer registered by loaded() also serves this second fetch. The search text
        // survives the reload but is not applied again, so the list grows from one coach to four.
        awaitTask(screen->_fetchFormadores());
        QCOMPARE(screen->busqueda(), "carlos");
        QCOMPARE(screen->mostrados().size(), 4);
    }

    void failedReloadKeepsTheStaff() {
        auto screen = loaded(staff());
        // Replaces the earlier answer for the same path, so the second fetch fails after a good
        // first one.
        m_server->answer(kStaffPath, FakeAnswer{.drop = true});
        awaitTask(screen->_fetchFormadores());
        QCOMPARE(screen->mensaje(), kNetwork);
        QCOMPARE(screen->todos().size(), 4);
    }

    void coachSheet_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("complete") << 0
                                  << QVariantMap{{"nombre", "Carlos Rincón"},
                                                 {"iniciales", "CR"},
                                                 {"documento", "79001"},
                                                 {"correo", "carlos@club.co"},
                                                 {"codUsu", qint64(11)}};
        // Lists only the keys of interest, since the test compares just the ones given. The code
        // "12" arrives as text and must come out as the number 12.
        QTest::newRow("code as text, no e-mail")
            << 1 << QVariantMap{{"correo", "Sin correo"}, {"codUsu", qint64(12)}};
        QTest::newRow("nothing but a null e-mail") << 3
                                                   << QVariantMap{{"nombre", "Sin nombre"},
                                                                  {"documento", "N/A"},
                                                                  {"correo", "Sin correo"},
                                                                  {"codUsu", qint64(0)}};
    }
    void coachSheet() {
        QFETCH(int, fila);
        QFETCH(QVariantMap, expected);
        auto screen = loaded(staff());
        // The spy records only signals emitted after its creation, so it has to exist before the
        // sheet is opened.
        QSignalSpy requested(screen.get(), &FormadoresScreenState::fichaRequested);
        screen->_showFormadorDetailsModal(fila);
        QCOMPARE(requested.size(), 1);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(screen->ficha().value(it.key()), it.value());
    }

    void coachCategories_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QStringList>("categorias");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("esError");
        // The numeric category 2010 is turned into text beside the others.
        QTest::newRow("chips") << FakeAnswer::json(
                                      200,
                                      R"({"status":"success","data":["Sub 12","Sub 14",2010]})")
                               << QStringList{"Sub 12", "Sub 14", "2010"} << "" << false;
        QTest::newRow("none linked") << FakeAnswer::json(200, R"({"status":"empty","data":[]})")
                                     << QStringList{} << "No tiene categorías asignadas." << false;
        // Without a status the data is ignored, even though it holds a category, and the coach
        // counts as having none.
        QTest::newRow("no status") << FakeAnswer::json(200, R"({"data":["Sub 12"]})")
                                   << QStringList{} << "No tiene categorías asignadas." << false;
        QTest::newRow("non-200") << FakeAnswer::json(404, R"({"status":"success","data":[]})")
                                 << QStringList{} << "Error de conexión al buscar categorías."
                                 << true;
        QTest::newRow("unreachable") << FakeAnswer{.drop = true} << QStringList{}
                                     << "Error de conexión al buscar categorías." << true;
        // A reply that arrives but cannot be read gets a different text from a failed connection
        // or a non-200 status.
        QTest::newRow("not JSON") << FakeAnswer{.status = 200, .body = "oops"} << QStringList{}
                                  << "Error al leer categorías." << true;
        QTest::newRow("not an object") << FakeAnswer::json(200, R"(["Sub 12"])") << QStringList{}
                                       << "Error al leer categorías." << true;
        QTest::newRow("data not a list")
            << FakeAnswer::json(200, R"({"status":"success","data":"Sub 12"})") << QStringList{}
            << "Error al leer categorías." << true;
    }
    void coachCategories() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QStringList, categorias);
        QFETCH(QString, aviso);
        QFETCH(bool, esError);
        m_server->answer(kCategoriesPath, answer);
        CoachCategoriesState state;
        state.setCodUsu(11);
        QVERIFY(state.cargando());
        awaitTask(state._cargar());
        // This holds for the unreachable row too, so the fake server records a request even when
        // it drops the connection.
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codUsu"), "11");
        QVERIFY(!state.cargando());
        QCOMPARE(state.categorias(), categorias);
        QCOMPARE(state.aviso(), aviso);
        QCOMPARE(state.avisoEsError(), esError);
    }

    // A coach without "codUsu" asks for the categories of code 0.
    void coachWithoutCodeAsksForZero() {
        auto screen = loaded(staff());
        screen->_showFormadorDetailsModal(3);
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, R"({"status":"empty"})"));
        CoachCategoriesState state;
        state.setCodUsu(screen->ficha().value("codUsu").toLongLong());
        awaitTask(state._cargar());
        QCOMPARE(m_server->lastRequest().path, kCategoriesPath);
        // Comparing the whole query shows that the zero is sent explicitly and not left out.
        QCOMPARE(m_server->lastRequest().query, "codUsu=0");
    }

    void closedScreenIgnoresTheAnswer() {
        m_server->answer(kStaffPath,
                         FakeAnswer{.status = 200, .body = success(staff()), .delay = 100ms});
        auto* screen = new FormadoresScreenState;
        // Starts the load without awaiting it, so the screen is deleted while the request is still
        // pending.
        screen->reload();
        delete screen;
        QTRY_COMPARE(m_server->requests().size(), 1);
        // Waiting 200 ms outlasts the 100 ms delay, so the answer comes due after the deletion.
        // Nothing is compared afterwards; the test passes if handling the late answer does not
        // crash.
        QTest::qWait(200);
    }
};

// Supplies main and runs the private slots. As the Q_OBJECT class lives in a .cpp file, the
// generated moc file has to be included after it.
QTEST_MAIN(FormadoresScreenTest)
#include "tst_formadores_screen.moc"
