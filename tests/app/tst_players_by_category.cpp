/*
 * Runs the screen state of one category's players, without any view, against a fake server and a
 * fake link opener. A test scripts answers by path, creates the state through screen() or
 * loadedScreen(), attaches signal spies, calls a handler and then checks the signals, the state
 * and the requests received. Calling up, removing and assigning take two steps: a first call emits
 * a signal that asks the user, and a second call, made here by the test in the user's place, sends
 * the change. Spies must be attached before the call they watch, and answers set before the task
 * is awaited.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/players/players_by_category_screen.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString kPlayersPath = QStringLiteral("/fulvane_api/jugadores_por_equipo_categoria.php");
const QString kEventsPath = QStringLiteral("/fulvane_api/obtener_partidos.php");
const QString kCalledPath = QStringLiteral("/fulvane_api/obtener_convocados.php");
const QString kSavePath = QStringLiteral("/fulvane_api/guardar_convocatoria.php");
const QString kCategoriesPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");
const QString kAssignPath = QStringLiteral("/fulvane_api/asociar_jugador_categoria.php");
const QString kRemovePath = QStringLiteral("/fulvane_api/usuario_categoria_eliminar.php");
// Success messages are expected in this green; refusals and failures in the red below.
const QColor kGreen(0x10, 0xB9, 0x81);
const QColor kRed(0xEF, 0x44, 0x44);

// The rows differ in form on purpose: codes as number and as text, a document that is present,
// null or absent, and a photo that is a file name, null or the word "Ninguna". Several tests rely
// on the order 12, 15, 20 for row indexes 0, 1, 2.
const QByteArray kThreePlayers = R"({"jugadores":[
    {"codUsu":12,"nomUsu":"Ana María Ruiz","docUsu":1001,"nomPos":"Defensa","fotUsu":"ana.png"},
    {"codUsu":"15","nomUsu":"Luis","docUsu":null,"fotUsu":null},
    {"codUsu":20,"nomUsu":"Zoe Díaz","fotUsu":"Ninguna"}]})";

// An event as the server sends it, `days` from now.
QByteArray serverEvent(int codPar, const char* tipo, const char* estado, qint64 secondsFromNow) {
    // The offset is in seconds, so 3 * kDay means 259200 seconds ahead and a negative value lies
    // in the past. The text is local time and carries no zone.
    const QString when = QDateTime::currentDateTime()
                             .addSecs(secondsFromNow)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The first arg() fills %1, the lowest marker; the second call then replaces %2, %3 and %4 in
    // one pass, so the inserted texts are not scanned for markers again.
    return QStringLiteral(R"({"codPar":%1,"tipoEvento":"%2","estado_juego":"%3","fecPar":"%4"})")
        .arg(codPar)
        .arg(QString::fromUtf8(tipo), QString::fromUtf8(estado), when)
        .toUtf8();
}

// Seconds in a day, 86400; the 64-bit type keeps products such as 5 * kDay in the type serverEvent
// takes.
constexpr qint64 kDay = 24 * 60 * 60;

// Text and colour of one snackBar signal, in the order of the signal's arguments.
struct Snack {
    QString text;
    QColor color;
};

} // namespace

// The players-of-a-category screen against the fake server: the grid, the
// selection, the call-up to the next match, category changes and the report.
class PlayersByCategoryTest : public ClientTest {
    Q_OBJECT

    static std::unique_ptr<PlayersByCategoryScreenState> screen(qint64 codEqu = 3) {
        // These values come back in the requests: 41 as the asking user, 9 as the category and
        // codEqu as the club. Passing 0 for codEqu makes a user without a club. Nothing is
        // requested yet.
        auto state = std::make_unique<PlayersByCategoryScreenState>();
        state->setViewerCode(41);
        state->setCodCat(9);
        state->setTitle(QStringLiteral("Sub 12 (2013)"));
        state->setUser(UserModel::fromJson({{"codUsu", 41}, {"codEqu", codEqu}}));
        return state;
    }

    static Snack lastSnack(const QSignalSpy& spy) {
        // Calling last() on an empty spy is not allowed. The empty Snack has no text and an
        // invalid colour, so a missing message fails the comparison instead of crashing the test.
        if (spy.isEmpty())
            return {};
        return {spy.last().at(0).toString(), spy.last().at(1).value<QColor>()};
    }

    // Keeps the order of m_server->requests(). An empty result is how tests prove that a step was
    // never reached.
    QList<ReceivedRequest> requestsTo(const QString& path) const {
        QList<ReceivedRequest> found;
        for (const ReceivedRequest& request : m_server->requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    // Takes the latest request to the path. With no request it gives an empty map, so the caller's
    // comparison fails cleanly.
    QVariantMap bodyOf(const QString& path) const {
        const auto found = requestsTo(path);
        return found.isEmpty() ? QVariantMap() : Json::decode(found.last().body).toMap();
    }

    // Leaves one players request in the server's log and its answer registered. A test that counts
    // reloads has to clear the server afterwards, and one that wants another players answer has to
    // set it after this call.
    std::unique_ptr<PlayersByCategoryScreenState> loadedScreen() {
        m_server->answer(kPlayersPath, FakeAnswer::json(200, kThreePlayers));
        auto state = screen();
        awaitTask(state->_loadJugadores());
        return state;
    }

private slots:
    // Qt Test runs this slot before each test row. It hides the base class's init(), so that
    // set-up has to be called by hand. The media host is fixed because the expected photo
    // addresses contain it.
    void init() {
        ClientTest::init();
        Constants::setMediaHost(QStringLiteral("media.club.test"));
    }

    void loadsTheGrid() {
        m_server->answer(kPlayersPath, FakeAnswer::json(200, kThreePlayers));
        auto state = screen();
        // The state counts as loading from its creation, before the first load is started.
        QVERIFY(state->loading());
        QSignalSpy fades(state.get(), &PlayersByCategoryScreenState::fadeRestart);
        awaitTask(state->_loadJugadores());
        QVERIFY(!state->loading());
        QCOMPARE(fades.size(), 1);
        QCOMPARE(requestsTo(kPlayersPath).first().query, "codUsuSolicita=41&codCat=9");

        const QList<QVariantMap>& rows = state->jugadores()->rows();
        QCOMPARE(rows.size(), 3);
        // Row 0 takes its initials from the first two of three words, "Ana María Ruiz" giving AM.
        // Row 1 turns the text "15" into the number 15 and its null document into an empty text.
        // In row 2 the photo "Ninguna" means no photo, so its address is empty just as for null.
        QCOMPARE(rows[0].value("codUsu"), 12);
        QCOMPARE(rows[0].value("iniciales"), "AM");
        QCOMPARE(rows[0].value("documento"), "1001");
        QCOMPARE(rows[0].value("posicion"), "Defensa");
        QCOMPARE(rows[0].value("fotoUrl"),
                 "https://media.club.test/fulvane_api/uploads/usuarios/ana.png");
        QCOMPARE(rows[1].value("codUsu"), 15);
        QCOMPARE(rows[1].value("documento"), "");
        QCOMPARE(rows[1].value("fotoUrl"), "");
        QCOMPARE(rows[2].value("fotoUrl"), "");
        QCOMPARE(rows[2].value("iniciales"), "ZD");
    }

    // The expected maps list just the card keys a row is about; other keys of the card are not
    // compared.
    void cards_data() {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QVariantMap>("expected");
        // A blank name and a null one part ways: blanks are trimmed to an empty name with "?" as
        // initials, while null gets the placeholder name, whose own initials are SN.
        QTest::newRow("blank name")
            << QVariantMap{{"nomUsu", "   "}} << QVariantMap{{"nombre", ""}, {"iniciales", "?"}};
        QTest::newRow("no name") << QVariantMap{{"nomUsu", Json::null()}}
                                 << QVariantMap{{"nombre", "Sin nombre"}, {"iniciales", "SN"}};
        QTest::newRow("one word") << QVariantMap{{"nomUsu", " camilo "}}
                                  << QVariantMap{{"nombre", "camilo"}, {"iniciales", "C"}};
        // The outer spaces and the folders go, and "p 1.png" is put after the uploads address with
        // its inner space unescaped.
        QTest::newRow("path keeps its last segment")
            << QVariantMap{{"fotUsu", " uploads/2024/p 1.png "}}
            << QVariantMap{
                   {"fotoUrl", "https://media.club.test/fulvane_api/uploads/usuarios/p 1.png"}};
        QTest::newRow("full address unchanged")
            << QVariantMap{{"fotUsu", "http://cdn.test/a.png"}}
            << QVariantMap{{"fotoUrl", "http://cdn.test/a.png"}};
        QTest::newRow("photo that is no text")
            << QVariantMap{{"fotUsu", 7}} << QVariantMap{{"fotoUrl", ""}};
        QTest::newRow("code as text, numbers as text")
            << QVariantMap{{"codUsu", " 33 "}, {"docUsu", 99.5}, {"nomPos", 4}}
            << QVariantMap{{"codUsu", 33}, {"documento", "99.5"}, {"posicion", "4"}};
        // A code that cannot be read as a number becomes 0 and raises no error.
        QTest::newRow("unreadable code")
            << QVariantMap{{"codUsu", "x1"}} << QVariantMap{{"codUsu", 0}};
    }
    void cards() {
        QFETCH(QVariantMap, row);
        QFETCH(QVariantMap, expected);
        const QVariantMap card = PlayersByCategoryScreenState::playerCard(row);
        // Both sides are compared as text, so 33 and "33" pass alike; the type of a card value is
        // not checked here.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(card.value(it.key()).toString(), it.value().toString());
    }

    // The three rows loaded first must not survive a failed reload. The message shows the server's
    // error text alone, without an exception prefix, and the loading flag is reset although the
    // request failed.
    void loadFailureEmptiesTheGrid() {
        auto state = loadedScreen();
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        // Set after loadedScreen(), which registers a good answer for the same path.
        m_server->answer(kPlayersPath, FakeAnswer::json(500, R"({"error":"Base caída"})"));
        awaitTask(state->_loadJugadores());
        QCOMPARE(state->jugadores()->count(), 0);
        QVERIFY(!state->loading());
        QCOMPARE(lastSnack(snacks).text, "Base caída");
        QCOMPARE(lastSnack(snacks).color, kRed);
    }

    void selection() {
        auto state = loadedScreen();
        QSignalSpy sheets(state.get(), &PlayersByCategoryScreenState::playerSheetRequested);
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);

        // Outside selection mode a tap asks for the player's sheet and passes on the card of the
        // tapped row.
        state->_onPlayerTap(1);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().at(0).toMap().value("nombre"), "Luis");

        state->_activarSeleccion();
        QVERIFY(state->selectionMode());
        QCOMPARE(lastSnack(snacks).text, "Modo selección activado ✅");
        QCOMPARE(lastSnack(snacks).color, kGreen);
        // Taps on rows 2, 0, 1, 1 add codes 20, 12 and 15, then take 15 out again. What remains is
        // 20, 12, in the order of tapping and not of the grid. The sheet count stays at 1, as taps
        // in this mode select and open nothing.
        state->_onPlayerTap(2);
        state->_onPlayerTap(0);
        state->_onPlayerTap(1);
        state->_onPlayerTap(1);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(state->selected(), (QList<qint64>{20, 12}));
        QCOMPARE(state->jugadores()->rows()[0].value("seleccionado"), true);
        QCOMPARE(state->jugadores()->rows()[1].value("seleccionado"), false);

        // A reload keeps the selection and its marks.
        awaitTask(state->_loadJugadores());
        // The rows come anew from the server, so the marks have to be put back from the selected
        // codes.
        QCOMPARE(state->selected(), (QList<qint64>{20, 12}));
        QCOMPARE(state->jugadores()->rows()[2].value("seleccionado"), true);

        // Cancelling leaves the mode, empties the selection and also clears the marks in the rows.
        state->_cancelarSeleccion();
        QVERIFY(!state->selectionMode());
        QVERIFY(state->selected().isEmpty());
        QCOMPARE(state->jugadores()->rows()[2].value("seleccionado"), false);
    }

    void callUpQuestion() {
        auto state = loadedScreen();
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        QSignalSpy questions(state.get(),
                             &PlayersByCategoryScreenState::callUpConfirmationRequested);
        state->_activarSeleccion();
        // With nobody selected the user gets a message and no question is asked.
        state->_convocarSeleccionados();
        QCOMPARE(lastSnack(snacks).text, "Selecciona al menos 1 jugador.");
        QCOMPARE(lastSnack(snacks).color, kRed);
        QCOMPARE(questions.size(), 0);

        state->_toggleSeleccion(0);
        state->_toggleSeleccion(2);
        state->_convocarSeleccionados();
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().at(0).toString(), "¿Deseas convocar a 2 jugador(es)?");

        // The sheet's tile calls up that one player alone.
        state->convocarJugador(15);
        // The two players selected before, 12 and 20, are replaced and not added to, so the new
        // question speaks of 1.
        QCOMPARE(state->selected(), QList<qint64>{15});
        QCOMPARE(questions.last().at(0).toString(), "¿Deseas convocar a 1 jugador(es)?");
    }

    // The events answer; the match whose call-up is saved (0: none).
    void callUpFindsTheNextMatch_data() {
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<int>("codPar");
        // The match in 3 days comes second in the answer and still wins over the one in 5 days.
        // Its type is "Partido amistoso", so neither an exact text nor capitals are required for
        // an event to count as a match.
        QTest::newRow("earliest ahead, whatever the order")
            << "[" + serverEvent(80, "PARTIDO", "PROGRAMADO", 5 * kDay) + "," +
                   serverEvent(70, "Partido amistoso", "PROGRAMADO", 3 * kDay) + "]"
            << 70;
        // Event 10 began two hours ago, 20 is a training, 30 is finished and the fourth has code
        // 0. Three of these lie a day ahead, sooner than 40, so picking by date alone would give a
        // wrong match.
        QTest::newRow("past, training, finished and codeless skipped")
            << "[" + serverEvent(10, "PARTIDO", "PROGRAMADO", -2 * 60 * 60) + "," +
                   serverEvent(20, "ENTRENAMIENTO", "PROGRAMADO", kDay) + "," +
                   serverEvent(30, "PARTIDO", "FINALIZADO", kDay) + "," +
                   serverEvent(0, "PARTIDO", "PROGRAMADO", kDay) + "," +
                   serverEvent(40, "PARTIDO", "PROGRAMADO", 2 * kDay) + "]"
            << 40;
        QTest::newRow("match without a date skipped")
            << QByteArray(R"({"eventos":[{"codPar":50,"tipoEvento":"PARTIDO","fecPar":null}]})")
            << 0;
        // The date lies ahead, yet the state EN_JUEGO rules the match out.
        QTest::newRow("only a match in play")
            << "[" + serverEvent(60, "PARTIDO", "EN_JUEGO", kDay) + "]" << 0;
        QTest::newRow("no events") << QByteArray(R"({"ok":true,"eventos":[]})") << 0;
    }
    // Follows a confirmed call-up through its requests: events to find the match, then those
    // already called for it, then the save. Code 0 in the data stands for no usable match, where
    // the chain has to end after the first request.
    void callUpFindsTheNextMatch() {
        QFETCH(QByteArray, events);
        QFETCH(int, codPar);
        m_server->answer(kEventsPath, FakeAnswer::json(200, events));
        m_server->answer(kCalledPath, FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        auto state = loadedScreen();
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        state->_activarSeleccion();
        state->_toggleSeleccion(0);
        awaitTask(state->convocarConfirmado());

        // The search is limited to the user's club and the screen's category, sent as lists of
        // one. It starts today and has no end date, so a match far ahead can be found.
        const QVariantMap query = bodyOf(kEventsPath);
        QCOMPARE(query.value("codUsu"), 41);
        QCOMPARE(query.value("equipos"), QVariantList{3});
        QCOMPARE(query.value("categorias"), QVariantList{9});
        QCOMPARE(query.value("desde"), QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(!query.contains("hasta"));

        if (codPar == 0) {
            QCOMPARE(lastSnack(snacks).text, "No hay un partido programado para esta categoría.");
            QCOMPARE(lastSnack(snacks).color, kRed);
            // Without a match neither the called-up list nor the save is requested, and the mode
            // and the selection stay as they were.
            QVERIFY(requestsTo(kCalledPath).isEmpty());
            QVERIFY(requestsTo(kSavePath).isEmpty());
            QVERIFY(state->selectionMode());
            QCOMPARE(state->selected(), QList<qint64>{12});
        } else {
            QCOMPARE(bodyOf(kCalledPath), (QVariantMap{{"codPar", codPar}}));
            QCOMPARE(bodyOf(kSavePath).value("codPar"), codPar);
            QCOMPARE(lastSnack(snacks).text, "Convocados exitosamente: 1 ✅");
            QCOMPARE(lastSnack(snacks).color, kGreen);
            // A successful save ends selection mode and empties the selection.
            QVERIFY(!state->selectionMode());
            QVERIFY(state->selected().isEmpty());
        }
    }

    // The saved list is the union of those already called and those selected. With 7 and 12
    // called, and 20 and 12 selected, it is 7, 12, 20: the text "7" becomes a number and 12
    // appears once. Sending the selection alone would leave 7 out of the saved list.
    void callUpKeepsThoseAlreadyCalled() {
        m_server->answer(
            kEventsPath,
            FakeAnswer::json(200, "[" + serverEvent(70, "PARTIDO", "PROGRAMADO", kDay) + "]"));
        m_server->answer(
            kCalledPath,
            FakeAnswer::json(
                200, R"({"ok":true,"data":[{"codUsu":"7","nomUsu":"Eva"},{"codUsu":12}]})"));
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        auto state = loadedScreen();
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        state->_activarSeleccion();
        state->_toggleSeleccion(2);
        state->_toggleSeleccion(0);
        awaitTask(state->convocarConfirmado());
        const QVariantMap expected{
            {"codPar", 70}, {"jugadores", QVariantList{7, 12, 20}}, {"codUsuEmisor", 41}};
        QCOMPARE(bodyOf(kSavePath), expected);
        // The number is that of the selected players, 2, neither the one newly added nor the three
        // saved.
        QCOMPARE(lastSnack(snacks).text, "Convocados exitosamente: 2 ✅");
    }

    void callUpFailures_data() {
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("save refused")
            << kSavePath << 200 << QByteArray(R"({"ok":false,"error":"Partido cerrado"})")
            << "Error convocando: Partido cerrado";
        // An answer without ok counts as a refusal even at status 200; with no error key, msg
        // supplies the text.
        QTest::newRow("save without ok") << kSavePath << 200 << QByteArray(R"({"msg":"Pendiente"})")
                                         << "Error convocando: Pendiente";
        // With neither an error nor a message in the answer, a fixed text is shown.
        QTest::newRow("save answer empty") << kSavePath << 200 << QByteArray(R"({})")
                                           << "Error convocando: Error desconocido en el servidor";
        QTest::newRow("called-up list fails")
            << kCalledPath << 500 << QByteArray(R"({"detail":"Caído"})")
            << "Error convocando: Caído";
        QTest::newRow("events fail")
            << kEventsPath << 403 << QByteArray(R"({"error":"Sin acceso"})")
            << "Error convocando: Sin acceso";
    }
    void callUpFailures() {
        QFETCH(QString, failingPath);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->answer(
            kEventsPath,
            FakeAnswer::json(200, "[" + serverEvent(70, "PARTIDO", "PROGRAMADO", kDay) + "]"));
        m_server->answer(kCalledPath, FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        // Registered after the three good answers so that it replaces the one for the failing
        // path; the other two steps keep working.
        m_server->answer(failingPath, FakeAnswer::json(status, answer));
        auto state = loadedScreen();
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        // Selects player 15 directly, without entering selection mode.
        state->convocarJugador(15);
        awaitTask(state->convocarConfirmado());
        QCOMPARE(lastSnack(snacks).text, message);
        QCOMPARE(lastSnack(snacks).color, kRed);
        // The selection stays for another try.
        QCOMPARE(state->selected(), QList<qint64>{15});
        // The busy flag has to be released on failure as well.
        QVERIFY(!state->convocando());
    }

    void assignmentStops_data() {
        QTest::addColumn<qint64>("codEqu");
        QTest::addColumn<QByteArray>("categories");
        QTest::addColumn<QString>("message");
        // The category list would be usable, so the missing club alone stops this row.
        QTest::newRow("user without club")
            << qint64(0) << QByteArray(R"({"categorias":[{"codCat":1}]})")
            << "No se encontró equipo para listar categorías.";
        QTest::newRow("club without categories") << qint64(3) << QByteArray(R"({"categorias":[]})")
                                                 << "No hay categorías disponibles en este equipo.";
        // A refused list is shown to the user in the same way as an empty one.
        QTest::newRow("category list fails") << qint64(3) << QByteArray(R"({"ok":false})")
                                             << "No hay categorías disponibles en este equipo.";
    }
    void assignmentStops() {
        QFETCH(qint64, codEqu);
        QFETCH(QByteArray, categories);
        QFETCH(QString, message);
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, categories));
        auto state = screen(codEqu);
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        QSignalSpy dialogs(state.get(), &PlayersByCategoryScreenState::categoryDialogRequested);
        awaitTask(state->_asignarCategoriaJugador(15));
        QCOMPARE(lastSnack(snacks).text, message);
        QCOMPARE(lastSnack(snacks).color, kRed);
        QCOMPARE(dialogs.size(), 0);
        // screen() sends nothing by itself, so an empty log proves that the missing club was
        // noticed before any request.
        if (codEqu == 0)
            QVERIFY(m_server->requests().isEmpty());
    }

    // Each category becomes a code and a label. The text "4" turns into the number 4, the year is
    // added in brackets when there is one, an empty year leaves the bare name, and a null name
    // gives an empty label while the entry is kept.
    void assignmentOffersTheClubsCategories() {
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, R"({"categorias":[
            {"codCat":"4","nomCat":"Sub 12","anoCat":2013},
            {"codCat":9,"nomCat":"Libre","anoCat":""},
            {"codCat":11,"nomCat":null}]})"));
        auto state = screen();
        QSignalSpy dialogs(state.get(), &PlayersByCategoryScreenState::categoryDialogRequested);
        awaitTask(state->_asignarCategoriaJugador(15));
        QCOMPARE(bodyOf(kCategoriesPath), (QVariantMap{{"codEqu", 3}}));
        QCOMPARE(dialogs.size(), 1);
        // The player's code travels with the dialog request, and the choice is later passed back
        // together with it to categoriaElegida().
        QCOMPARE(dialogs.first().at(0).toLongLong(), 15);
        const QVariantList expected{
            QVariantMap{{"codCat", 4}, {"label", "Sub 12 (2013)"}},
            QVariantMap{{"codCat", 9}, {"label", "Libre"}},
            QVariantMap{{"codCat", 11}, {"label", ""}},
        };
        QCOMPARE(dialogs.first().at(1).toList(), expected);
    }

    void assignmentCancelledSendsNothing() {
        auto state = screen();
        // Category 0 stands for a dialog closed without a choice.
        awaitTask(state->categoriaElegida(15, 0));
        QVERIFY(m_server->requests().isEmpty());
    }

    // After the dialog's choice; an empty message means no reload expected.
    void assignment_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // This column decides the expected colour, whether the players are requested again, and
        // how many rows remain.
        QTest::addColumn<bool>("success");
        QTest::newRow("server's message")
            << QByteArray(R"({"ok":true,"msg":"Movido a Sub 12"})") << "Movido a Sub 12" << true;
        QTest::newRow("default message")
            << QByteArray(R"({"ok":true,"msg":null})") << "Categoría asignada ✅" << true;
        // Although ok is true, a msg of the wrong type turns the whole result into a failure, so
        // no reload follows. A null msg, as in the row above, just gives the default text.
        QTest::newRow("msg that is no text")
            << QByteArray(R"({"ok":true,"msg":5})")
            << "Error asignando: El mensaje del servidor no es un texto" << false;
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"Ya pertenece"})")
                                 << "Error asignando: Ya pertenece" << false;
        QTest::newRow("not a map")
            << QByteArray(R"([1])")
            << "Error asignando: La respuesta del servidor no es un objeto JSON" << false;
    }
    void assignment() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(bool, success);
        m_server->answer(kAssignPath, FakeAnswer::json(200, answer));
        auto state = loadedScreen();
        // Drops the players request made by loadedScreen(), so the count below sees a reload
        // alone. The answers are registered after this call.
        m_server->clear();
        m_server->answer(kAssignPath, FakeAnswer::json(200, answer));
        // The reload answer is an empty list, which makes it visible in the grid: 0 rows after a
        // success, still 3 when no reload took place.
        m_server->answer(kPlayersPath, FakeAnswer::json(200, R"({"jugadores":[]})"));
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);
        awaitTask(state->categoriaElegida(15, 4));
        QCOMPARE(bodyOf(kAssignPath), (QVariantMap{{"codUsu", 15}, {"codCat", 4}}));
        QCOMPARE(snacks.first().at(0).toString(), message);
        QCOMPARE(snacks.first().at(1).value<QColor>(), success ? kGreen : kRed);
        QCOMPARE(requestsTo(kPlayersPath).size(), success ? 1 : 0);
        QCOMPARE(state->jugadores()->count(), success ? 0 : 3);
    }

    void removal_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        QTest::newRow("default message")
            << QByteArray(R"({"ok":true})") << "Jugador removido de la categoría ✅" << true;
        QTest::newRow("server's message")
            << QByteArray(R"({"ok":true,"msg":"Listo"})") << "Listo" << true;
        QTest::newRow("msg that is no text")
            << QByteArray(R"({"ok":true,"msg":{"a":1}})")
            << "Error eliminando: El mensaje del servidor no es un texto" << false;
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"No autorizado"})")
                                 << "Error eliminando: No autorizado" << false;
    }
    // Removal goes through both steps: the question, which must send nothing, and the confirmed
    // call, which sends the change and reloads the players only if it succeeded.
    void removal() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(bool, success);
        auto state = loadedScreen();
        // The trailing space has to appear unchanged in the question, before the closing mark.
        state->setTitle(QStringLiteral("Libre "));
        m_server->clear();
        m_server->answer(kRemovePath, FakeAnswer::json(200, answer));
        m_server->answer(kPlayersPath, FakeAnswer::json(200, kThreePlayers));
        QSignalSpy questions(state.get(),
                             &PlayersByCategoryScreenState::removalConfirmationRequested);
        QSignalSpy snacks(state.get(), &PlayersByCategoryScreenState::snackBar);

        state->_eliminarJugadorDeCategoriaActual(20);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().at(0).toLongLong(), 20);
        QCOMPARE(questions.first().at(1).toString(),
                 "¿Deseas quitar este jugador de la categoría:\n\nLibre ?");
        // The log was cleared above, so any request found here would come from asking the
        // question.
        QVERIFY(m_server->requests().isEmpty());

        awaitTask(state->eliminarConfirmado(20));
        // The category sent is the screen's own, 9; the caller gives just the player.
        QCOMPARE(bodyOf(kRemovePath), (QVariantMap{{"codUsu", 20}, {"codCat", 9}}));
        QCOMPARE(snacks.first().at(0).toString(), message);
        QCOMPARE(snacks.first().at(1).value<QColor>(), success ? kGreen : kRed);
        QCOMPARE(requestsTo(kPlayersPath).size(), success ? 1 : 0);
    }

    void reportText() {
        // An empty document becomes N/A and the title keeps its trailing space. U+FE0F, the
        // invisible selector that asks for the emoji form of the sign before it, is written as an
        // escape so that it can be seen in the source.
        const QString expected = QStringLiteral(
            "📌 *REPORTE DE JUGADOR*\n👤 Nombre: Ana\n🪪 Documento: N/A\n⚽ Posición: "
            "Volante\n"
            "🏷\uFE0F Categoría: Libre \n\n📝 Observación:\n- (Escribe aquí tu reporte...)");
        QCOMPARE(PlayersByCategoryScreenState::reportText("", "Ana", "Volante", "Libre "),
                 expected);
        QVERIFY(PlayersByCategoryScreenState::reportText("1", "A", "", "T")
                    .contains("⚽ Posición: N/A\n"));
    }

    void reportLinks_data() {
        QTest::addColumn<bool>("appInstalled");
        QTest::newRow("app") << true;
        QTest::newRow("web fallback") << false;
    }
    void reportLinks() {
        QFETCH(bool, appInstalled);
        // Tells the fake link opener whether links can be opened; it has to be set before the
        // report is sent.
        m_fakes.links->launchable = appInstalled;
        auto state = screen();
        QSignalSpy snack(state.get(), &PlayersByCategoryScreenState::snackBar);
        // An unescaped "&" would cut the text short in the link's query. Comparing the decoded
        // item with the full report shows that it was escaped.
        state->setTitle(QStringLiteral("Sub 12 & Co"));
        state->_sendWhatsAppReport(QStringLiteral("1001"), QStringLiteral("Ana"),
                                   QStringLiteral("Defensa"));
        const QString text =
            PlayersByCategoryScreenState::reportText("1001", "Ana", "Defensa", "Sub 12 & Co");
        // One link is checked, the app's; the web address is launched without such a check.
        QCOMPARE(m_fakes.links->checked.size(), 1);
        const QUrl app = m_fakes.links->checked.first();
        QCOMPARE(app.scheme(), "whatsapp");
        const QUrlQuery appQuery(app);
        QCOMPARE(appQuery.queryItemValue("phone", QUrl::FullyDecoded),
                 Constants::whatsappReportPhone());
        QCOMPARE(appQuery.queryItemValue("text", QUrl::FullyDecoded), text);

        QCOMPARE(m_fakes.links->launched.size(), 1);
        const QUrl launched = m_fakes.links->launched.first();
        if (appInstalled) {
            QCOMPARE(launched, app);
        } else {
            QCOMPARE(launched.scheme(), "https");
            const QUrlQuery webQuery(launched);
            // The web link carries the text alone, without the phone item of the app link.
            QCOMPARE(webQuery.queryItems().size(), 1);
            QCOMPARE(webQuery.queryItemValue("text", QUrl::FullyDecoded), text);
        }
        // Nothing could be opened: the user is told so.
        QCOMPARE(snack.size(), appInstalled ? 0 : 1);
        // The fake refuses the web link too, so the fallback is tried and recorded and the message
        // still appears. first() may be read in this case only, as the spy is empty when the app
        // link opens.
        if (!appInstalled)
            QCOMPARE(snack.first().first().toString(),
                     "No se pudo abrir WhatsApp ni el navegador para enviar el reporte.");
    }
};

// Starts the tests with a QCoreApplication, so no display is needed; the screen state and QColor
// are used here without a window.
QTEST_GUILESS_MAIN(PlayersByCategoryTest)
#include "tst_players_by_category.moc"
