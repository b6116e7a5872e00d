/*
 * Exercises the screen that puts a player into a category, either by picking one from the team's
 * roster or by filling in a new player. The roster is fetched from a scripted server, reduced to
 * one row per player who is not yet in the category, and then searched. Assigning takes two steps,
 * a question and then the confirmed request, while a new player is checked and sent in one. Both
 * paths report through a snack bar signal and ask to close only on success, so the tests attach
 * their spies before starting either.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/players/agregar_jugador_screen.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString kRosterPath = QStringLiteral("/fulvane_api/get_plantilla_equipo.php");
const QString kAssignPath = QStringLiteral("/fulvane_api/asociar_jugador_categoria.php");
const QString kCreatePath = QStringLiteral("/fulvane_api/crear_jugador.php");
// Snack bar colours are how the tests tell success from failure: green for a finished action, red
// for a refusal or an error.
const QColor kGreen(0x10, 0xB9, 0x81);
const QColor kRedAccent(0xFF, 0x52, 0x52);

// Seen from category 9, five rows give two candidates. Player 12 is already in 9, so both of his
// rows go, although one says 4. Player 15 appears twice, as number and as text, and keeps the
// first row. Player 20 has no name or document, which tests the fallback texts. The raw string
// needs its json delimiter because "Luis Peña (2)" holds a bracket followed by a quote, which
// would end a plain one.
const QByteArray kRoster = R"json({"status":"success","data":[
    {"codUsu":12,"codCat":9,"nomUsu":"Ana Ruiz","docUsu":"1001"},
    {"codUsu":"12","codCat":4,"nomUsu":"Ana Ruiz","docUsu":"1001"},
    {"codUsu":15,"codCat":4,"nomUsu":"Luis Peña","docUsu":20457,"nomPos":"Volante"},
    {"codUsu":"15","codCat":"5","nomUsu":"Luis Peña (2)","docUsu":20457},
    {"codUsu":20,"codCat":"4","nomUsu":null,"docUsu":null,"nomPos":"Portero"}]})json";

// Reads one column as text. The default key fits the rows of the screen's model; rows as the
// server sends them need nomUsu instead. A missing key gives an empty string, not a shorter list.
QStringList names(const QList<QVariantMap>& rows, const char* key = "nombre") {
    QStringList list;
    for (const QVariantMap& row : rows)
        list.append(row.value(QString::fromLatin1(key)).toString());
    return list;
}

} // namespace

// Adding a player to a category: the roster's candidates, assigning one,
// and the new-player form.
class AgregarJugadorTest : public ClientTest {
    Q_OBJECT

    static std::unique_ptr<AgregarJugadorScreenState> screen() {
        // Category 9 and team 3 come back in the expectations: 3 in the roster query, 9 in the
        // bodies sent and as the category whose members are left out.
        auto state = std::make_unique<AgregarJugadorScreenState>();
        state->setCodCat(9);
        state->setNomCat(QStringLiteral("Sub 12"));
        state->setCodEqu(3);
        return state;
    }

    // The answer is scripted before the fetch starts. Afterwards index 0 is Luis Peña and index 1
    // the player without a name, which the assignment tests rely on.
    std::unique_ptr<AgregarJugadorScreenState> loadedScreen() {
        m_server->answer(kRosterPath, FakeAnswer::json(200, kRoster));
        auto state = screen();
        awaitTask(state->_fetchPlantillaEquipo());
        return state;
    }

    // A form that passes validation unless a test spoils it.
    static void fillForm(AgregarJugadorScreenState& state) {
        // The two spaces at the end are deliberate: this form sends the name as typed, and the
        // success message repeats it with them.
        state.setProperty("nombre", QStringLiteral("Sofía Gil  "));
        state.setProperty("documento", QStringLiteral("1002003"));
        // A plus sign and spaces together show whether the body is encoded properly, since a form
        // body writes a space as a plus.
        state.setProperty("telefono", QStringLiteral("+57 300 1"));
        state.setProperty("email", QString());
        state.setProperty("dorsal", QStringLiteral("10"));
        state.setProperty("posicion", QStringLiteral("Volante"));
        state.setFechaNacimiento(QDate(2014, 3, 5));
    }

private slots:
    void rosterCandidates() {
        auto state = loadedScreen();
        QVERIFY(!state->rosterLoading());
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.query, "codEqu=3");
        QCOMPARE(names(state->candidatos()->rows()), (QStringList{"Luis Peña", "Sin nombre"}));
        // A document that came as a number is shown as text, and a missing one as S/D.
        QCOMPARE(names(state->candidatos()->rows(), "detalle"),
                 (QStringList{"Doc: 20457 • Pos: Volante", "Doc: S/D • Pos: Portero"}));
    }

    void dedupe_data() {
        QTest::addColumn<QVariantList>("rows");
        QTest::addColumn<QStringList>("kept");
        // Codes are passed as QVariant so that a row can hold a number, a text or null, as the
        // server may send them.
        auto row = [](QVariant codUsu, QVariant codCat, const char* name) {
            return QVariant(QVariantMap{{"codUsu", codUsu}, {"codCat", codCat}, {"nomUsu", name}});
        };
        // Number 5 and text "5" are the same player, and text "9" is category 9. The second row
        // therefore also removes the first, which alone would have been offered.
        QTest::newRow("in this category and another: not offered")
            << QVariantList{row(5, 4, "a"), row("5", "9", "b")} << QStringList{};
        QTest::newRow("two other categories: once, first row")
            << QVariantList{row(5, 4, "first"), row("5", 6, "second")} << QStringList{"first"};
        // Text is compared without trimming: " 9" with its space is not category 9, so player 5 is
        // still offered, while player 6 is not.
        QTest::newRow("category as text")
            << QVariantList{row(5, " 9", "spaced"), row(6, "9", "in")} << QStringList{"spaced"};
        // A player with no category at all counts as free to assign.
        QTest::newRow("no category")
            << QVariantList{row(7, Json::null(), "free")} << QStringList{"free"};
        // Candidates keep the order of their first rows and are not sorted by code or name.
        QTest::newRow("order kept") << QVariantList{row(3, 1, "c"), row(1, 1, "a"), row(2, 1, "b")}
                                    << QStringList{"c", "a", "b"};
    }
    void dedupe() {
        QFETCH(QVariantList, rows);
        QFETCH(QStringList, kept);
        QCOMPARE(names(AgregarJugadorScreenState::candidatesFor(rows, 9), "nomUsu"), kept);
    }

    void rosterNotLoaded_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        // The body is the good roster, so the status alone makes the screen refuse it.
        QTest::newRow("status 500") << 500 << kRoster;
        // Two answers with status 200 carry a row that could be shown, which proves that the flag
        // in the body decides and not the presence of data.
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"data":[{"codUsu":1}]})");
        QTest::newRow("status empty")
            << 200 << QByteArray(R"({"status":"empty","data":[{"codUsu":1}]})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    }
    void rosterNotLoaded() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        m_server->answer(kRosterPath, FakeAnswer::json(status, answer));
        auto state = screen();
        QSignalSpy snacks(state.get(), &AgregarJugadorScreenState::snackBar);
        awaitTask(state->_fetchPlantillaEquipo());
        QCOMPARE(state->candidatos()->count(), 0);
        QVERIFY(!state->rosterLoading());
        // A roster that fails to load is silent: the list stays empty and no message is raised.
        QCOMPARE(snacks.size(), 0);
    }

    void okTrueAlsoLoads() {
        m_server->answer(kRosterPath,
                         FakeAnswer::json(200, R"({"ok":true,"data":[{"codUsu":1,"codCat":2}]})"));
        auto state = screen();
        awaitTask(state->_fetchPlantillaEquipo());
        QCOMPARE(state->candidatos()->count(), 1);
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        // Any part of the document matches, not just its start: 045 sits in the middle of 20457.
        QTest::newRow("part of the document") << "045" << QStringList{"Luis Peña"};
        // Case is ignored beyond plain ASCII too: Ñ has to match ñ.
        QTest::newRow("name, any case, trimmed") << "  PEÑ " << QStringList{"Luis Peña"};
        QTest::newRow("empty shows all") << "" << QStringList{"Luis Peña", "Sin nombre"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        auto state = loadedScreen();
        // Neither candidate has an x in name or document, so the real query starts from a narrowed
        // list. That makes the empty query prove that clearing the search brings everyone back.
        state->setBusqueda(QStringLiteral("x"));
        state->setBusqueda(query);
        QCOMPARE(names(state->candidatos()->rows()), shown);
    }

    void assignment_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ok, default message") << 200 << QByteArray(R"({"ok":true})") << false
                                             << "¡Luis Peña asignado correctamente!" << true;
        QTest::newRow("ok, server's message")
            << 200 << QByteArray(R"({"ok":true,"msg":"Hecho"})") << false << "Hecho" << true;
        QTest::newRow("refused with 400") << 400 << QByteArray(R"({"ok":false,"error":"Ya está"})")
                                          << false << "Ya está" << false;
        // The text "true" does not count as true; the flag has to be a real boolean.
        QTest::newRow("refused without error") << 200 << QByteArray(R"({"ok":"true"})") << false
                                               << "Error al asignar jugador." << false;
        // A message that is not text is treated like an unreadable answer, so even ok true ends as
        // a network error and the screen stays open.
        QTest::newRow("message no text") << 200 << QByteArray(R"({"ok":true,"msg":1})") << false
                                         << "Error de red. Verifica tu conexión." << false;
        QTest::newRow("not JSON") << 502 << QByteArray("Bad gateway") << false
                                  << "Error de red. Verifica tu conexión." << false;
        QTest::newRow("no network")
            << 200 << QByteArray() << true << "Error de red. Verifica tu conexión." << false;
    }
    void assignment() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        auto state = loadedScreen();
        FakeAnswer scripted = FakeAnswer::json(status, answer);
        // With drop set, the scripted status and body do not matter: the case stands for a request
        // that gets no answer.
        scripted.drop = drop;
        m_server->answer(kAssignPath, scripted);
        QSignalSpy questions(state.get(),
                             &AgregarJugadorScreenState::assignmentConfirmationRequested);
        QSignalSpy snacks(state.get(), &AgregarJugadorScreenState::snackBar);
        QSignalSpy closes_(state.get(), &AgregarJugadorScreenState::closeRequested);

        // Choosing a candidate by index only raises the question. The request goes out when
        // asignarPendiente runs, as if the user had said yes.
        state->_asignarJugadorExistente(0);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().at(0).toString(),
                 "¿Deseas asignar a Luis Peña a la categoría Sub 12?");
        awaitTask(state->asignarPendiente());

        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.path, kAssignPath);
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        const QVariantMap body = Json::decode(request.body).toMap();
        QCOMPARE(body, (QVariantMap{{"codUsu", 15}, {"codCat", 9}}));
        // Comparing the maps treats 15 and 15.0 as equal, so the number's type needs a check of
        // its own.
        QVERIFY(Json::isInteger(body.value("codUsu")));
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), message);
        QCOMPARE(snacks.first().at(1).value<QColor>(), closes ? kGreen : kRedAccent);
        // The screen closes only after success; a refusal leaves it open for another choice. The
        // spy has an underscore because the fetched column already uses the plain name.
        QCOMPARE(closes_.size(), closes ? 1 : 0);
        if (closes)
            QCOMPARE(closes_.first().at(0).toBool(), true);
        // The busy flag has to drop on every outcome, the lost connection included, or the screen
        // would stay locked.
        QVERIFY(!state->saving());
    }

    void assignmentSendsTheCodeAsTheRosterSentIt() {
        m_server->answer(
            kRosterPath,
            FakeAnswer::json(200, R"({"status":"success","data":[{"codUsu":"0015","codCat":4}]})"));
        auto state = screen();
        awaitTask(state->_fetchPlantillaEquipo());
        m_server->answer(kAssignPath, FakeAnswer::json(200, R"({"ok":true})"));
        state->_asignarJugadorExistente(0);
        awaitTask(state->asignarPendiente());
        // The code goes back exactly as it came, as text with its zeros; passing it through a
        // number would send 15.
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap().value("codUsu"), "0015");
    }

    void assignmentCancelledSendsNothing() {
        auto state = loadedScreen();
        // Forgets the roster request made while loading, so that an empty record below speaks for
        // the assignment alone.
        m_server->clear();
        state->_asignarJugadorExistente(1);
        state->cancelarAsignacion();
        // Confirming after a cancel finds nothing pending; it still has to finish, and without a
        // request.
        awaitTask(state->asignarPendiente());
        QVERIFY(m_server->requests().isEmpty());
    }

    void createBody() {
        m_server->answer(kCreatePath, FakeAnswer::json(200, R"({"ok":true})"));
        auto state = screen();
        fillForm(*state);
        QSignalSpy snacks(state.get(), &AgregarJugadorScreenState::snackBar);
        QSignalSpy closes(state.get(), &AgregarJugadorScreenState::closeRequested);
        awaitTask(state->_guardarJugadorNuevo());

        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, kCreatePath);
        QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        // A list of pairs instead of a map, so that order and repeated fields are compared as
        // well.
        QList<std::pair<QString, QString>> fields;
        // A form body writes a space as a plus, which QUrlQuery leaves alone, so it is replaced
        // first. Doing it before decoding matters: the real plus of the phone travels as %2B and
        // becomes "+57" only afterwards.
        for (const auto& item : QUrlQuery(QString::fromUtf8(request.body).replace('+', ' '))
                                    .queryItems(QUrl::FullyDecoded))
            fields.append({item.first, item.second});
        // The birth date is sent with a midnight time down to milliseconds. The blank email is
        // sent as an empty field, not left out.
        const QList<std::pair<QString, QString>> expected{
            {"codEqu", "3"},
            {"codCat", "9"},
            {"nomUsu", "Sofía Gil  "},
            {"docUsu", "1002003"},
            {"fecNacUsu", "2014-03-05 00:00:00.000"},
            {"nomPos", "Volante"},
            {"telUsu", "+57 300 1"},
            {"emaUsu", ""},
            {"numDorsal", "10"},
        };
        QCOMPARE(fields, expected);
        // Three spaces in a row: two typed after the name and one from the message itself.
        QCOMPARE(snacks.first().at(0).toString(), "¡Sofía Gil   creado y asignado!");
        QCOMPARE(snacks.first().at(1).value<QColor>(), kGreen);
        QCOMPARE(closes.size(), 1);
    }

    void createOutcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        // Either form of success is accepted: this status here, or ok set to true as in
        // createBody.
        QTest::newRow("status success counts") << 200 << QByteArray(R"({"status":"success"})")
                                               << false << "¡Sofía Gil   creado y asignado!";
        QTest::newRow("server's error")
            << 409 << QByteArray(R"({"ok":false,"error":"Documento repetido"})") << false
            << "Documento repetido";
        // Without an error key the server's message is shown, even with status 200.
        QTest::newRow("server's message")
            << 200 << QByteArray(R"({"status":"error","message":"Sin cupo"})") << false
            << "Sin cupo";
        QTest::newRow("nothing said")
            << 500 << QByteArray(R"({})") << false << "Error al crear jugador";
        // An error that is a list cannot be shown as text, so it ends in the same message as an
        // unreadable answer.
        QTest::newRow("error no text")
            << 200 << QByteArray(R"({"error":[1]})") << false << "Error de conexión";
        QTest::newRow("not JSON") << 200 << QByteArray("ok") << false << "Error de conexión";
        QTest::newRow("no network") << 200 << QByteArray() << true << "Error de conexión";
    }
    void createOutcome() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        FakeAnswer scripted = FakeAnswer::json(status, answer);
        scripted.drop = drop;
        m_server->answer(kCreatePath, scripted);
        auto state = screen();
        fillForm(*state);
        QSignalSpy snacks(state.get(), &AgregarJugadorScreenState::snackBar);
        QSignalSpy closes(state.get(), &AgregarJugadorScreenState::closeRequested);
        awaitTask(state->_guardarJugadorNuevo());
        // Among the expected messages just the success one starts with an inverted exclamation
        // mark, so the outcome is read from the text instead of a further column.
        const bool success = message.startsWith("¡");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), message);
        QCOMPARE(snacks.first().at(1).value<QColor>(), success ? kGreen : kRedAccent);
        QCOMPARE(closes.size(), success ? 1 : 0);
        QVERIFY(!state->saving());
        // The form is not cleared by either outcome, so a failed save can be repeated without
        // typing again.
        QCOMPARE(state->property("nombre").toString(), "Sofía Gil  ");
    }

    // The first column names a case, not always a property. Field errors are listed as name,
    // document, phone. An empty message means no snack bar, "sent" means that the request must go
    // out, and other text is the snack bar's.
    void formRefusals_data() {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QStringList>("fieldErrors");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "nombre" << QStringList{"Requerido", "", ""} << "";
        // The date is missing here too, yet no snack bar is expected: the date is reported only
        // once the three text fields pass.
        QTest::newRow("all required blank")
            << "all" << QStringList{"Requerido", "Requerido", "Requerido"} << "";
        QTest::newRow("no date") << "fecha" << QStringList{"", "", ""}
                                 << "Debes seleccionar la fecha de nacimiento";
        QTest::newRow("no position")
            << "posicion" << QStringList{"", "", ""} << "Debes seleccionar una posición";
        QTest::newRow("optional fields may be blank")
            << "optional" << QStringList{"", "", ""} << "sent";
    }
    void formRefusals() {
        QFETCH(QString, spoil);
        QFETCH(QStringList, fieldErrors);
        QFETCH(QString, message);
        m_server->answer(kCreatePath, FakeAnswer::json(200, R"({"ok":true})"));
        auto state = screen();
        fillForm(*state);
        if (spoil == "nombre" || spoil == "all")
            state->setProperty("nombre", QStringLiteral("  "));
        if (spoil == "all") {
            state->setProperty("documento", QString());
            state->setProperty("telefono", QStringLiteral("\t"));
            // An empty date is how the form holds "not chosen yet".
            state->setFechaNacimiento({});
        }
        if (spoil == "fecha")
            state->setFechaNacimiento({});
        if (spoil == "posicion")
            state->setProperty("posicion", QString());
        if (spoil == "optional") {
            state->setProperty("email", QStringLiteral(" "));
            state->setProperty("dorsal", QString());
        }
        QSignalSpy snacks(state.get(), &AgregarJugadorScreenState::snackBar);
        awaitTask(state->_guardarJugadorNuevo());
        QCOMPARE(
            (QStringList{state->nombreError(), state->documentoError(), state->telefonoError()}),
            fieldErrors);
        // When the form is accepted, a success message appears as well, so this case leaves before
        // the checks on refusals.
        if (message == "sent") {
            QCOMPARE(m_server->requests().size(), 1);
            return;
        }
        QVERIFY(m_server->requests().isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(snacks.size(), 0);
        } else {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks.first().at(0).toString(), message);
            QCOMPARE(snacks.first().at(1).value<QColor>(), kRedAccent);
        }
    }

    void birthDateRange() {
        QCOMPARE(AgregarJugadorScreenState::fechaMinima(), QDate(1990, 1, 1));
        QCOMPARE(AgregarJugadorScreenState::fechaMaxima(), QDate::currentDate());
        // 315360000 seconds are 3650 days of 86400 seconds, ten years of 365 days. Leap days are
        // not counted, so the result lies a few days later than the same date ten years ago.
        QCOMPARE(AgregarJugadorScreenState::fechaInicial(),
                 QDateTime::currentDateTime().addSecs(-315360000).date());
        AgregarJugadorScreenState state;
        QCOMPARE(state.fechaTexto(), "Fecha de Nacimiento");
        state.setFechaNacimiento(QDate(2014, 3, 5));
        // On screen day and month have no leading zeros, unlike the padded date in the request.
        QCOMPARE(state.fechaTexto(), "5/3/2014");
    }
};

// Colours are compared as plain values, so QColor needs no GUI application here.
QTEST_GUILESS_MAIN(AgregarJugadorTest)
#include "tst_agregar_jugador.moc"
