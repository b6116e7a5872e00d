/*
 * Tests the state behind the club roster page and its category dialog without loading any QML.
 * Most tests register an answer on the fake server, run one of the state's coroutines to its end
 * with awaitTask, and then compare properties, emitted signals or the request the server received.
 * Contact links go to a fake launcher instead of the network, and the row conversions are also
 * tested directly through RosterEntry::fromRow. An answer has to be registered before the call
 * that fetches it, and signal spies are created just before the action they watch.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/category_row.h"
#include "models/user_model.h"
#include "screens/roster/asignar_categoria_state.h"
#include "screens/roster/plantilla_activa_screen.h"
#include "services/api_errors.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/whatsapp_links.h"

#include <QColor>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Lets a FakeAnswer travel through a test data column in assignment_data. The macro has to stand
// at global scope, ahead of that use.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kRosterPath = QStringLiteral("/fulvane_api/get_plantilla_equipo.php");
const QString kAssignPath = QStringLiteral("/fulvane_api/asociar_jugador_categoria.php");
const QString kCategoriesPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");
// Snack bar colours, compared with the second argument of the snackBar signal: red for failures,
// green for a saved assignment.
const QColor kRed(0xFF, 0x52, 0x52);
const QColor kGreen(0x38, 0x8E, 0x3C);
const QString kNetwork = QStringLiteral("Error de red. Verifica tu conexión.");

// The club code 7 is the value that requestsTheClubsRoster expects back in the query string.
UserModel manager() {
    return UserModel::fromJson({{"codUsu", 2}, {"codRol", 1}, {"codEqu", 7}});
}

// The user code is 100 plus the length of the name, so it is not unique: "Mario Gómez" and "Lucía
// Marín" both have 11 characters and get 111. Don't use it to tell players apart.
QVariantMap player(const QString& nombre, const QString& posicion, const QString& categoria,
                   const QVariant& documento = 0) {
    return {{"codUsu", int(100 + nombre.size())},
            {"nomUsu", nombre},
            {"nomPos", posicion},
            {"nomCat", categoria},
            {"docUsu", documento},
            {"numDorsal", 9}};
}

// Wraps rows in the envelope the roster loader accepts. The rows are not checked, so a test can
// pass incomplete ones.
QByteArray success(const QVariantList& rows) {
    return Json::encode(QVariantMap{{"status", "success"}, {"data", rows}});
}

// Three goalkeepers, two defenders, a midfielder in two categories, a
// forward and a player without position, in the server's order.
QVariantList club() {
    // Document numbers come both as numbers and, for Pedro Martínez, as text, so that searching is
    // tested on the two forms. The last row leaves out its keys instead of sending empty values.
    // Many expected lists below depend on this order and on the nine rows.
    return {
        player("Mario Gómez", "Portero", "Sub 12", 1001),
        player("Ana Ruiz", "Defensa", "Sub 12", 1002),
        player("Pedro Martínez", "Portero", "Sub 14", "2001"),
        player("Lucía Marín", "Volante", "Sub 12", 1003),
        player("Lucía Marín", "Volante", "Sub 14", 1003),
        player("Sofía Torres", "Defensa", "Sub 14", 2002),
        player("Juan Pérez", "Portero", "Sub 14", 2003),
        player("Diego Mar", "Delantero", "Sub 16", 3001),
        QVariantMap{{"nomUsu", "Sin Puesto"}, {"nomCat", "Sub 16"}},
    };
}

// Keeps order and duplicates, so comparing the result also checks the sorting and that a player
// with two rows appears twice.
QStringList names(const QList<RosterEntry>& entries) {
    QStringList result;
    for (const RosterEntry& entry : entries)
        result.append(entry.nombre);
    return result;
}

// Does the same for the goalkeepers, which the state hands out as maps instead of RosterEntry
// values.
QStringList stickerNames(const QVariantList& stickers) {
    QStringList result;
    for (const QVariant& sticker : stickers)
        result.append(sticker.toMap().value("nombre").toString());
    return result;
}

} // namespace

// The club roster album: loading and its messages, the filters, the album's
// split, the stickers and file cards, contact links and category assignment.
class PlantillaActivaTest : public ClientTest {
    Q_OBJECT

    void serveRoster(const QVariantList& rows) {
        // A later call replaces the answer for the next load, which the reload tests rely on.
        m_server->answer(kRosterPath, FakeAnswer::json(200, success(rows)));
    }

    // Returns a state whose first load has already finished. The user is set before fetching
    // because the request carries that user's club code. Success is not checked here; a test that
    // needs it has to look at the message or the rows.
    std::unique_ptr<PlantillaActivaScreenState> loaded(const QVariantList& rows) {
        serveRoster(rows);
        auto roster = std::make_unique<PlantillaActivaScreenState>();
        roster->setUser(manager());
        awaitTask(roster->_fetchPlantilla());
        return roster;
    }

    // Counts the loads since the server's record began, including the one made by loaded(), so a
    // caller compares it with an earlier count. The comparison adds 1 for a match and 0 otherwise.
    int rosterRequests() const {
        int count = 0;
        for (const ReceivedRequest& request : m_server->requests())
            count += request.path == kRosterPath;
        return count;
    }

private slots:
    // Runs before each test. The token is stored after the base setup, and the request tests
    // expect it back as "Bearer tok".
    void init() {
        ClientTest::init();
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
    }

    void startsLoadingWithDefaults() {
        PlantillaActivaScreenState roster;
        // The state counts as loading from construction, before a fetch is started, so an empty
        // roster is not mistaken for a finished load.
        QVERIFY(roster.cargando());
        QCOMPARE(roster.mensaje(), "");
        QCOMPARE(roster.filtro(), "Todos");
        QCOMPARE(roster.nombreClub(), "CLUB DEPORTIVO");
        QCOMPARE(roster.logoClub(), "");
        QCOMPARE(roster.filtros(),
                 QStringList({"Todos", "Portero", "Defensa", "Volante", "Delantero"}));
    }

    void requestsTheClubsRoster() {
        auto roster = loaded(club());
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.queryItems().queryItemValue("codEqu"), "7");
        QCOMPARE(request.header("Authorization"), "Bearer tok");
        QVERIFY(!roster->cargando());
        QCOMPARE(roster->mensaje(), "");
        // The player in two categories stays as two rows; nothing is merged on loading.
        QCOMPARE(roster->jugadores().size(), 9);
    }

    // The cases fall into three groups: HTTP errors, well-formed refusals, and bodies of the wrong
    // shape.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("mensaje");
        // The body is a valid success, yet the HTTP status wins: it is looked at before the
        // content.
        QTest::newRow("server error") << 500 << QByteArray(R"({"status":"success","data":[]})")
                                      << "Error de servidor HTTP: 500";
        QTest::newRow("not found, HTML")
            << 404 << QByteArray("<html></html>") << "Error de servidor HTTP: 404";
        // An empty club has a status of its own and a fixed message, unlike a success with an
        // empty list, which leaves the message blank.
        QTest::newRow("empty club") << 200 << QByteArray(R"({"status":"empty"})")
                                    << "No hay jugadores registrados en tu equipo actualmente.";
        QTest::newRow("refusal with message")
            << 200 << QByteArray(R"({"status":"error","message":"Sin permiso"})") << "Sin permiso";
        QTest::newRow("refusal without message")
            << 200 << QByteArray(R"({"status":"error"})") << "Error al cargar la plantilla.";
        // A null message counts as a missing one, and a status the app does not know is handled as
        // a refusal.
        QTest::newRow("refusal, null message")
            << 200 << QByteArray(R"({"status":"denied","message":null})")
            << "Error al cargar la plantilla.";
        // The roster is judged by its status key. An ok flag, which other answers in these tests
        // use, does not make it a success.
        QTest::newRow("ok without status")
            << 200 << QByteArray(R"({"ok":true,"data":[]})") << "Error al cargar la plantilla.";
        // From here on the server has answered with 200, but content of the wrong shape gives the
        // same message as a lost connection.
        QTest::newRow("not an object") << 200 << QByteArray("[1,2]") << kNetwork;
        QTest::newRow("not JSON") << 200 << QByteArray("Warning: mysqli") << kNetwork;
        QTest::newRow("data not a list")
            << 200 << QByteArray(R"({"status":"success","data":"x"})") << kNetwork;
        QTest::newRow("row not an object")
            << 200 << QByteArray(R"({"status":"success","data":[3]})") << kNetwork;
        // Names have to be text: the number 5 is not turned into "5" but fails the whole answer.
        // Document and shirt numbers are more lenient and may come as numbers or text.
        QTest::newRow("number as a name")
            << 200 << QByteArray(R"({"status":"success","data":[{"nomUsu":5}]})") << kNetwork;
        QTest::newRow("number as a position")
            << 200 << QByteArray(R"({"status":"success","data":[{"nomUsu":"A","nomPos":2}]})")
            << kNetwork;
        QTest::newRow("list as the club name")
            << 200 << QByteArray(R"({"status":"success","data":[{"nomEqu":[]}]})") << kNetwork;
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, mensaje);
        m_server->answer(kRosterPath, FakeAnswer{.status = status, .body = body});
        // A new state starts with loading set and an empty message, so the checks below prove that
        // the fetch changed them.
        PlantillaActivaScreenState roster;
        roster.setUser(manager());
        awaitTask(roster._fetchPlantilla());
        QCOMPARE(roster.mensaje(), mensaje);
        QVERIFY(!roster.cargando());
    }

    void unreachableServer() {
        // The connection is dropped without an answer. No user is set either, and the fetch still
        // has to end with loading cleared.
        m_server->answer(kRosterPath, FakeAnswer{.drop = true});
        PlantillaActivaScreenState roster;
        awaitTask(roster._fetchPlantilla());
        QCOMPARE(roster.mensaje(), kNetwork);
        QVERIFY(!roster.cargando());
    }

    // Only the message decides what is shown; the last roster stays.
    void failedReloadKeepsTheRoster() {
        auto roster = loaded(club());
        // The number as a name is refused while nine rows are already loaded. A bad row must not
        // leave the list emptied or half replaced.
        m_server->answer(kRosterPath,
                         FakeAnswer::json(200, R"({"status":"success","data":[{"nomUsu":1}]})"));
        awaitTask(roster->_fetchPlantilla());
        QCOMPARE(roster->mensaje(), kNetwork);
        QCOMPARE(roster->jugadores().size(), 9);

        // A good answer after a failed one clears the message and replaces the old rows instead of
        // adding to them.
        serveRoster({player("Nuevo", "Volante", "Sub 10")});
        awaitTask(roster->_fetchPlantilla());
        QCOMPARE(roster->mensaje(), "");
        QCOMPARE(names(roster->jugadores()), QStringList{"NUEVO"});
    }

    // An invalid QVariant leaves the key out of the row, while Json::null() sends it as null. An
    // empty logoFile means that no logo is expected.
    void clubFromTheFirstRow_data() {
        QTest::addColumn<QVariant>("nomEqu");
        QTest::addColumn<QVariant>("fotEqu");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("logoFile");
        // Just the last part of the path is kept: "escudos/pumas.png" becomes "pumas.png".
        QTest::newRow("sub-folder dropped")
            << QVariant("Los Pumas") << QVariant("escudos/pumas.png") << "Los Pumas"
            << "pumas.png";
        QTest::newRow("default logo")
            << QVariant("Los Pumas") << QVariant("default.png") << "Los Pumas"
            << "";
        // The word "null" sent as text counts as no logo, just like "default.png" above.
        QTest::newRow("null text") << QVariant("Los Pumas") << QVariant("null") << "Los Pumas"
                                   << "";
        QTest::newRow("no name, no logo") << QVariant() << QVariant() << "CLUB DEPORTIVO"
                                          << "";
        QTest::newRow("null name") << Json::null() << QVariant("p.png") << "CLUB DEPORTIVO"
                                   << "p.png";
    }
    void clubFromTheFirstRow() {
        QFETCH(QVariant, nomEqu);
        QFETCH(QVariant, fotEqu);
        QFETCH(QString, nombre);
        QFETCH(QString, logoFile);
        QVariantMap first = player("Ana", "Defensa", "Sub 12");
        if (nomEqu.isValid())
            first.insert("nomEqu", nomEqu);
        if (fotEqu.isValid())
            first.insert("fotEqu", fotEqu);
        // The second row names another club and logo. If the loader read the last row, or filled
        // gaps from later ones, these values would show up and fail the test.
        QVariantMap second = player("Eva", "Defensa", "Sub 12");
        second.insert("nomEqu", "Otro Club");
        second.insert("fotEqu", "otro.png");
        auto roster = loaded({first, second});
        QCOMPARE(roster->nombreClub(), nombre);
        if (logoFile.isEmpty()) {
            QCOMPARE(roster->logoClub(), "");
        } else {
            // The version after "?v=" changes from run to run, so only its shape is checked:
            // exactly thirteen digits, as many as a present-day Unix time in milliseconds has.
            const QString prefix = Constants::fotoEquipoUrl(logoFile) + "?v=";
            QVERIFY2(roster->logoClub().startsWith(prefix), qPrintable(roster->logoClub()));
            QVERIFY(QRegularExpression("^\\d{13}$")
                        .match(roster->logoClub().mid(prefix.size()))
                        .hasMatch());
        }
    }

    void emptyRosterKeepsTheDefaultClub() {
        // With no first row to read, the club keeps its default name. The empty list still counts
        // as a successful load, hence the blank message.
        auto roster = loaded({});
        QCOMPARE(roster->nombreClub(), "CLUB DEPORTIVO");
        QVERIFY(!roster->hayJugadores());
        QCOMPARE(roster->mensaje(), "");
    }

    void filtering_data() {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("expected");
        // Entries carry their names in upper case although the rows are in mixed case, so the
        // expected lists are in upper case too.
        const QStringList all = {"MARIO GÓMEZ", "ANA RUIZ",    "PEDRO MARTÍNEZ",
                                 "LUCÍA MARÍN", "LUCÍA MARÍN", "SOFÍA TORRES",
                                 "JUAN PÉREZ",  "DIEGO MAR",   "SIN PUESTO"};
        QTest::newRow("everybody") << ""
                                   << "Todos" << all;
        QTest::newRow("blank search") << "   "
                                      << "Todos" << all;
        QTest::newRow("ma") << "ma"
                            << "Todos"
                            << QStringList{"MARIO GÓMEZ", "PEDRO MARTÍNEZ", "LUCÍA MARÍN",
                                           "LUCÍA MARÍN", "DIEGO MAR"};
        // The search text is trimmed and compared without regard to case, so "  MAR " finds the
        // same five rows as "ma" does above.
        QTest::newRow("case and spaces ignored")
            << "  MAR "
            << "Todos"
            << QStringList{"MARIO GÓMEZ", "PEDRO MARTÍNEZ", "LUCÍA MARÍN", "LUCÍA MARÍN",
                           "DIEGO MAR"};
        QTest::newRow("accented") << "marín"
                                  << "Todos" << QStringList{"LUCÍA MARÍN", "LUCÍA MARÍN"};
        // The document was sent as the number 1002 and is matched as text. The next case does the
        // same for one sent as the text "2001".
        QTest::newRow("document number") << "1002"
                                         << "Todos" << QStringList{"ANA RUIZ"};
        QTest::newRow("document text") << "2001"
                                       << "Todos" << QStringList{"PEDRO MARTÍNEZ"};
        // Neither name contains "sub 16"; the rows match through their category. The player
        // without a position is found too, so a missing position does not hide a row from the
        // search.
        QTest::newRow("category name, every row of it")
            << "sub 16"
            << "Todos" << QStringList{"DIEGO MAR", "SIN PUESTO"};
        QTest::newRow("defenders") << ""
                                   << "Defensa" << QStringList{"ANA RUIZ", "SOFÍA TORRES"};
        // Both conditions have to hold. "sub 14" alone matches four rows, and the position leaves
        // Sofía Torres.
        QTest::newRow("search within a position") << "sub 14"
                                                  << "Defensa" << QStringList{"SOFÍA TORRES"};
        QTest::newRow("a player in two categories")
            << ""
            << "Volante" << QStringList{"LUCÍA MARÍN", "LUCÍA MARÍN"};
        QTest::newRow("no match") << "zzz"
                                  << "Todos" << QStringList{};
    }
    void filtering() {
        QFETCH(QString, busqueda);
        QFETCH(QString, filtro);
        QFETCH(QStringList, expected);
        auto roster = loaded(club());
        roster->setBusqueda(busqueda);
        roster->setFiltro(filtro);
        QCOMPARE(names(roster->filtrados()), expected);
        // This flag follows the filtered list and not the loaded one: with "zzz" it is false
        // although nine rows are loaded.
        QCOMPARE(roster->hayJugadores(), !expected.isEmpty());
    }

    // filaSuperior tells whether the top row with the club card is shown, porteros lists the
    // goalkeepers in it, and otros lists the grid below.
    void albumSplit_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<bool>("filaSuperior");
        QTest::addColumn<QStringList>("porteros");
        QTest::addColumn<QStringList>("otros");
        // Juan Pérez is the third goalkeeper and appears in neither list: the top row holds two,
        // and goalkeepers do not spill over into the grid.
        QTest::newRow("three goalkeepers: the third is not shown")
            << "Todos"
            << "" << true << QStringList{"MARIO GÓMEZ", "PEDRO MARTÍNEZ"}
            << QStringList{"ANA RUIZ",     "LUCÍA MARÍN", "LUCÍA MARÍN",
                           "SOFÍA TORRES", "DIEGO MAR",   "SIN PUESTO"};
        QTest::newRow("defenders: no club card")
            << "Defensa"
            << "" << false << QStringList{} << QStringList{"ANA RUIZ", "SOFÍA TORRES"};
        QTest::newRow("goalkeepers: card, two of them, empty grid")
            << "Portero"
            << "" << true << QStringList{"MARIO GÓMEZ", "PEDRO MARTÍNEZ"} << QStringList{};
        QTest::newRow("everybody but no goalkeeper matches: card alone")
            << "Todos"
            << "ana" << true << QStringList{} << QStringList{"ANA RUIZ"};
        QTest::newRow("forwards") << "Delantero"
                                  << "" << false << QStringList{} << QStringList{"DIEGO MAR"};
    }
    void albumSplit() {
        QFETCH(QString, filtro);
        QFETCH(QString, busqueda);
        QFETCH(bool, filaSuperior);
        QFETCH(QStringList, porteros);
        QFETCH(QStringList, otros);
        auto roster = loaded(club());
        roster->setFiltro(filtro);
        roster->setBusqueda(busqueda);
        QCOMPARE(roster->mostrarFilaSuperior(), filaSuperior);
        QCOMPARE(stickerNames(roster->porteros()), porteros);
        QCOMPARE(names(roster->otros()->entries()), otros);
        // Reads the same names again through the model's row count and name role, the way a QML
        // view gets them, so that the interface and the entries cannot drift apart.
        RosterStickerModel* model = roster->otros();
        QCOMPARE(model->rowCount(), otros.size());
        for (int i = 0; i < otros.size(); ++i)
            QCOMPARE(model->data(model->index(i), RosterStickerModel::NombreRole).toString(),
                     otros.at(i));
    }

    void stickers_data() {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("iniciales");
        QTest::addColumn<QString>("posicion");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("estrellas");
        QTest::addColumn<QString>("dorsal");
        // The name is put in upper case but keeps its outer and repeated spaces. The initials skip
        // those spaces and use the first two words, so "  ana   maría lópez " gives "AM" and the
        // third word is left out.
        QTest::newRow("goalkeeper") << QVariantMap{{"nomUsu", "  ana   maría lópez "},
                                                   {"nomPos", "Portero"},
                                                   {"numDorsal", 1}}
                                    << "  ANA   MARÍA LÓPEZ "
                                    << "AM"
                                    << "PORTERO" << QColor(0xE6, 0x51, 0x00) << 4 << "1";
        // A single word gives a single initial, and a missing shirt number becomes an empty text.
        QTest::newRow("defender") << QVariantMap{{"nomUsu", "luis"}, {"nomPos", "Defensa"}}
                                  << "LUIS"
                                  << "L"
                                  << "DEFENSA" << QColor(0x02, 0x77, 0xBD) << 3 << "";
        // A shirt number sent as text is trimmed, so " 10 " becomes "10".
        QTest::newRow("midfielder")
            << QVariantMap{{"nomUsu", "Eva Sol"}, {"nomPos", "Volante"}, {"numDorsal", " 10 "}}
            << "EVA SOL"
            << "ES"
            << "VOLANTE" << QColor(0x38, 0x8E, 0x3C) << 5 << "10";
        QTest::newRow("forward") << QVariantMap{{"nomUsu", "Teo"}, {"nomPos", "Delantero"}} << "TEO"
                                 << "T"
                                 << "DELANTERO" << QColor(0xC6, 0x28, 0x28) << 4 << "";
        // A position outside the known four keeps its own text in upper case and gets the fallback
        // colour and three stars.
        QTest::newRow("unknown position")
            << QVariantMap{{"nomUsu", "Teo"}, {"nomPos", "Líbero"}} << "TEO"
            << "T"
            << "LÍBERO" << QColor(0x0A, 0x1F, 0x0B) << 3 << "";
        // The name key is missing while position and shirt number are null. The name falls back to
        // a fixed text and the initial to "?", and the other two stay empty.
        QTest::newRow("no name, no position")
            << QVariantMap{{"nomPos", Json::null()}, {"numDorsal", Json::null()}} << "SIN NOMBRE"
            << "?"
            << "" << QColor(0x0A, 0x1F, 0x0B) << 3 << "";
        // The emoji takes two UTF-16 units, 0xD83D and 0xDE00. The initial is one unit long, so
        // the first of them alone is expected, followed by the F of the second word.
        QTest::newRow("emoji initial is its first unit")
            << QVariantMap{{"nomUsu", "😀 Feliz"}} << "😀 FELIZ" << QString(QChar(0xD83D)) + "F"
            << "" << QColor(0x0A, 0x1F, 0x0B) << 3 << "";
    }
    void stickers() {
        QFETCH(QVariantMap, row);
        QFETCH(QString, nombre);
        QFETCH(QString, iniciales);
        QFETCH(QString, posicion);
        QFETCH(QColor, color);
        QFETCH(int, estrellas);
        QFETCH(QString, dorsal);
        // These rows have no photo, so the last argument, which photos() uses as the version in
        // the address, plays no part here.
        const RosterEntry entry = RosterEntry::fromRow(row, 0, 0);
        QCOMPARE(entry.nombre, nombre);
        QCOMPARE(entry.iniciales, iniciales);
        QCOMPARE(entry.posicion, posicion);
        QCOMPARE(entry.color, color);
        QCOMPARE(entry.estrellas, estrellas);
        QCOMPARE(entry.dorsal, dorsal);
    }

    void photos_data() {
        QTest::addColumn<QVariant>("fotUsu");
        QTest::addColumn<QString>("file"); // empty: no photo; "=": kept as sent
        // The first six cases are the ways in which a player can have no photo; all give an empty
        // address, so the view needs a single check.
        QTest::newRow("missing") << QVariant() << "";
        QTest::newRow("null") << Json::null() << "";
        QTest::newRow("null text") << QVariant("null") << "";
        QTest::newRow("Ninguna") << QVariant("Ninguna") << "";
        QTest::newRow("blank") << QVariant("   ") << "";
        QTest::newRow("default photo") << QVariant("default.png") << "";
        QTest::newRow("file name") << QVariant(" ana.jpg ") << "ana.jpg";
        // Folders are dropped from a path, but not from a full web address, which the next case
        // expects back unchanged and without a version.
        QTest::newRow("folder path") << QVariant("uploads/usuarios/2024/ana.jpg") << "ana.jpg";
        QTest::newRow("full address") << QVariant("https://cdn.example/fotos/ana.jpg") << "=";
    }
    void photos() {
        QFETCH(QVariant, fotUsu);
        QFETCH(QString, file);
        QVariantMap row{{"nomUsu", "Ana"}};
        if (fotUsu.isValid())
            row.insert("fotUsu", fotUsu);
        // With a fixed last argument the version in the address can be compared exactly, unlike
        // the club logo's, which is checked by its shape.
        const RosterEntry entry = RosterEntry::fromRow(row, 0, 1700000000123);
        if (file.isEmpty())
            QCOMPARE(entry.foto, "");
        else if (file == "=")
            QCOMPARE(entry.foto, fotUsu.toString());
        else
            QCOMPARE(entry.foto, Constants::fotoUrl(file) + "?v=1700000000123");
    }

    // Just the keys listed in expected are compared, so a case can name the fields it is about and
    // leave out the rest.
    void fileCard_data() {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QVariantMap>("expected");
        // Telephones lose their outer spaces but keep the inner ones for reading. The guardian's
        // number is sent as a 64-bit integer because 3109998877 does not fit in 32 signed bits,
        // and it must come out as plain digits.
        QTest::newRow("full record")
            << QVariantMap{{"nomUsu", "Ana Ruiz"},
                           {"nomPos", "Defensa"},
                           {"nomCat", "Sub 12"},
                           {"docUsu", 1002},
                           {"emaUsu", "ana@club.co"},
                           {"fecNacUsu", "2013-04-02"},
                           {"telUsu", " +57 300-123 45 67 "},
                           {"nomAcu", "Rosa Ruiz"},
                           {"docAcu", "52000"},
                           {"emaAcu", "rosa@club.co"},
                           {"telAcu", qint64(3109998877)}}
            << QVariantMap{
                   {"linea", "Defensa  •  Sub 12"},    {"documento", "1002"},
                   {"correo", "ana@club.co"},          {"nacimiento", "2013-04-02"},
                   {"telefono", "+57 300-123 45 67"},  {"telefonoTexto", "+57 300-123 45 67"},
                   {"tieneAcudiente", true},           {"nombreAcudiente", "Rosa Ruiz"},
                   {"documentoAcudiente", "52000"},    {"correoAcudiente", "rosa@club.co"},
                   {"telefonoAcudiente", "3109998877"}};
        // A blank telephone gives two values: an empty one that means there is nothing to call,
        // and a text to show in its place. Missing, blank and null fields all reach a fallback
        // here.
        QTest::newRow("fallbacks")
            << QVariantMap{{"nomUsu", "Ana"}, {"telUsu", "   "}, {"emaUsu", Json::null()}}
            << QVariantMap{{"linea", "Sin posición  •  Sin categoría"},
                           {"documento", "N/A"},
                           {"correo", "Sin correo"},
                           {"nacimiento", "No registrada"},
                           {"telefono", ""},
                           {"telefonoTexto", "No registrado"},
                           {"tieneAcudiente", false}};
        // Whether there is a guardian depends on the name alone. Spaces do not count as a name,
        // and the telephone is passed on even so.
        QTest::newRow("guardian telephone without a guardian name")
            << QVariantMap{{"nomUsu", "Ana"}, {"nomAcu", "  "}, {"telAcu", "3001112233"}}
            << QVariantMap{{"tieneAcudiente", false}, {"telefonoAcudiente", "3001112233"}};
        QTest::newRow("guardian without contact data")
            << QVariantMap{{"nomUsu", "Ana"}, {"nomAcu", "Rosa"}}
            << QVariantMap{{"tieneAcudiente", true},
                           {"documentoAcudiente", "N/A"},
                           {"correoAcudiente", "Sin correo"},
                           {"telefonoAcudiente", ""},
                           {"telefonoAcudienteTexto", "No registrado"}};
    }
    void fileCard() {
        QFETCH(QVariantMap, row);
        QFETCH(QVariantMap, expected);
        // The row under test stands second and is opened by index 1, so code that ignored the
        // index would show the other player.
        auto roster = loaded({player("Otro", "Volante", "Sub 9"), row});
        QSignalSpy requested(roster.get(), &PlantillaActivaScreenState::fichaRequested);
        roster->_showUserDetailsModal(1);
        QCOMPARE(requested.size(), 1);
        const QVariantMap ficha = roster->ficha();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(ficha.value(it.key()), it.value());
        // The card also carries the server's row as it came, with the name in its original case,
        // beside the fields prepared for display.
        QCOMPARE(ficha.value("registro").toMap().value("nomUsu"), row.value("nomUsu"));
    }

    // An empty launched address means that nothing may be opened, and an empty snack that no
    // message may appear.
    void contactLinks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QUrl>("launched");
        QTest::addColumn<QString>("snack");
        // All the spellings below have to shrink to this number: spaces, hyphens, dots and
        // brackets go, and the leading plus stays.
        const QUrl tel("tel:+573001234567");
        // The expected link comes from the app's own helper, so these cases check how the number
        // is cleaned and not the form of the link.
        const QUrl chat = WhatsAppLinks::chatLink("+573001234567");
        QTest::newRow("call") << "call"
                              << " +57 300-123 45 67 " << true << tel << "";
        QTest::newRow("call refused") << "call"
                                      << "+57 300-123 45 67" << false << QUrl()
                                      << "No se pudo abrir la aplicación de llamadas.";
        QTest::newRow("WhatsApp") << "whatsapp"
                                  << "+57 (300) 123.45.67" << true << chat << "";
        QTest::newRow("WhatsApp refused")
            << "whatsapp"
            << "+573001234567" << false << QUrl()
            << "No se pudo abrir WhatsApp. Verifica si está instalado.";
        // The launcher would accept the link here, so it is the blank number that stops the call.
        // Nothing is opened and no message is shown.
        QTest::newRow("blank number, no call") << "call"
                                               << "   " << true << QUrl() << "";
        QTest::newRow("blank number, no chat") << "whatsapp"
                                               << "" << true << QUrl() << "";
    }
    void contactLinks() {
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(bool, launchable);
        QFETCH(QUrl, launched);
        QFETCH(QString, snack);
        // The fake has to know its reply before the call below, which decides between opening the
        // link and showing the message.
        m_fakes.links->launchable = launchable;
        PlantillaActivaScreenState roster;
        QSignalSpy snacks(&roster, &PlantillaActivaScreenState::snackBar);
        if (kind == "call")
            roster._makePhoneCall(number);
        else
            roster._openWhatsApp(number);
        QCOMPARE(m_fakes.links->launched,
                 launched.isEmpty() ? QList<QUrl>{} : QList<QUrl>{launched});
        if (snack.isEmpty()) {
            QCOMPARE(snacks.size(), 0);
        } else {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks.first().at(0).toString(), snack);
            QCOMPARE(snacks.first().at(1).value<QColor>(), kRed);
        }
    }

    void assignmentDialogRequest_data() {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("codUsu");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("number code") << QVariantMap{{"codUsu", 15}, {"nomUsu", "Ana"}} << "15"
                                     << "Ana";
        // Numbers that have passed through the view can come back as doubles. The code must then
        // read "43" and not "43.0", since it is later parsed as an integer.
        QTest::newRow("number code back from the view")
            << QVariantMap{{"codUsu", 43.0}, {"nomUsu", "Gabriela"}} << "43"
            << "Gabriela";
        QTest::newRow("text code, no name") << QVariantMap{{"codUsu", "16"}} << "16"
                                            << "Jugador";
        // A missing code is passed on as the text "null", which assignmentBody shows being sent as
        // 0.
        QTest::newRow("no code") << QVariantMap{{"nomUsu", Json::null()}} << "null"
                                 << "Jugador";
    }
    void assignmentDialogRequest() {
        QFETCH(QVariantMap, row);
        QFETCH(QString, codUsu);
        QFETCH(QString, nombre);
        PlantillaActivaScreenState roster;
        QSignalSpy requested(&roster, &PlantillaActivaScreenState::asignacionRequested);
        // Works on a state that has loaded nothing: the row passed in holds all that the signal
        // needs.
        roster._mostrarDialogoAsignarCategoria(row);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().at(0).toString(), codUsu);
        QCOMPARE(requested.first().at(1).toString(), nombre);
    }

    // For an assignment the ok flag decides, unlike the roster, which goes by its status key.
    void assignment_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("success");
        QTest::newRow("saved with message")
            << FakeAnswer::json(200, R"({"ok":true,"msg":"Jugador asignado"})"
                                     "")
            << "Jugador asignado" << true;
        QTest::newRow("saved without message")
            << FakeAnswer::json(200, R"({"ok":true,"msg":null})") << "¡Operación exitosa!" << true;
        // The HTTP status is not consulted when the body is readable: the 409 still shows the
        // server's own error text.
        QTest::newRow("refused, any status")
            << FakeAnswer::json(409, R"({"ok":false,"error":"Ya pertenece a la categoría"})")
            << "Ya pertenece a la categoría" << false;
        QTest::newRow("refused without error")
            << FakeAnswer::json(200, R"({"ok":false})") << "Error desconocido al asignar." << false;
        // Only the JSON value true counts as success; the text "true" is treated as a refusal
        // without a reason.
        QTest::newRow("ok as text is no success") << FakeAnswer::json(200, R"({"ok":"true"})")
                                                  << "Error desconocido al asignar." << false;
        // An unreadable body and a dropped connection share one message, as neither brings an
        // error text from the server.
        QTest::newRow("not JSON") << FakeAnswer{.status = 500, .body = "<html>"}
                                  << "Error de conexión al servidor." << false;
        QTest::newRow("unreachable")
            << FakeAnswer{.drop = true} << "Error de conexión al servidor." << false;
    }
    void assignment() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, snack);
        QFETCH(bool, success);
        auto roster = loaded(club());
        m_server->answer(kAssignPath, answer);
        // Taken after loaded() has made its own request, so that the check below sees just the
        // loads caused by the assignment.
        const int loadsBefore = rosterRequests();
        QSignalSpy snacks(roster.get(), &PlantillaActivaScreenState::snackBar);
        // Created after the first load, so the changes it records come from the assignment:
        // loading has to be switched on during the work and be off again at the end, in failures
        // too.
        QSignalSpy loading(roster.get(), &PlantillaActivaScreenState::cargandoChanged);
        awaitTask(roster->_enviarAsignacionCategoria("15", "3"));
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), snack);
        QCOMPARE(snacks.first().at(1).value<QColor>(), success ? kGreen : kRed);
        // A saved assignment reloads the roster exactly once, so that the new category shows. A
        // failed one must not ask again.
        QCOMPARE(rosterRequests(), loadsBefore + (success ? 1 : 0));
        QVERIFY(!loading.isEmpty());
        QVERIFY(!roster->cargando());
    }

    void assignmentBody_data() {
        QTest::addColumn<QString>("codUsu");
        QTest::addColumn<QString>("codCat");
        QTest::addColumn<qint64>("usuario");
        QTest::addColumn<qint64>("categoria");
        QTest::newRow("numbers") << "15"
                                 << "3" << qint64(15) << qint64(3);
        // Text that is not wholly a number becomes 0: "3a" is not cut down to 3. Nothing stops the
        // request, so the server receives the zeros.
        QTest::newRow("unparsable become 0") << "null"
                                             << "3a" << qint64(0) << qint64(0);
        // Signs are kept and outer spaces ignored, so " 12 " is sent as 12.
        QTest::newRow("signed") << "-4"
                                << " 12 " << qint64(-4) << qint64(12);
    }
    void assignmentBody() {
        QFETCH(QString, codUsu);
        QFETCH(QString, codCat);
        QFETCH(qint64, usuario);
        QFETCH(qint64, categoria);
        // The refusal is needed for the checks below: a success would reload the roster, and the
        // last request would then be that reload instead of the assignment.
        m_server->answer(kAssignPath, FakeAnswer::json(200, R"({"ok":false})"));
        PlantillaActivaScreenState roster;
        awaitTask(roster._enviarAsignacionCategoria(codUsu, codCat));
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, kAssignPath);
        QCOMPARE(request.header("Content-Type"), "application/json");
        QCOMPARE(request.header("Authorization"), "Bearer tok");
        const QVariantMap body = Json::decode(request.body).toMap();
        // The size check rules out extra fields, and the type checks below rule out codes sent as
        // text, which toLongLong() alone would let through.
        QCOMPARE(body.size(), 2);
        QVERIFY(Json::isInteger(body.value("codUsu")));
        QVERIFY(Json::isInteger(body.value("codCat")));
        QCOMPARE(body.value("codUsu").toLongLong(), usuario);
        QCOMPARE(body.value("codCat").toLongLong(), categoria);
    }

    // The reload replaces the rows but must keep the position and the search, and apply both to
    // the new rows.
    void reloadAfterAssignmentKeepsTheFilters() {
        auto roster = loaded(club());
        roster->setFiltro("Volante");
        roster->setBusqueda("sub 14");
        QVariantList changed = club();
        // The new player matches both filters, so her name in the result proves that the reloaded
        // rows were used. Lucía Marín appears once, because her other row is in Sub 12.
        changed.append(player("Nueva Volante", "Volante", "Sub 14"));
        serveRoster(changed);
        m_server->answer(kAssignPath, FakeAnswer::json(200, R"({"ok":true})"));
        awaitTask(roster->_enviarAsignacionCategoria("15", "3"));
        QCOMPARE(roster->filtro(), "Volante");
        QCOMPARE(roster->busqueda(), "sub 14");
        QCOMPARE(names(roster->filtrados()), QStringList({"LUCÍA MARÍN", "NUEVA VOLANTE"}));
    }

    void closedScreenIgnoresTheAnswer() {
        // The delay of 100 ms makes sure that the answer arrives after the state has been deleted.
        m_server->answer(kRosterPath,
                         FakeAnswer{.status = 200, .body = success(club()), .delay = 100ms});
        // A plain pointer is used because the moment of deletion is the point of the test: right
        // after the load has started and before its answer.
        auto* roster = new PlantillaActivaScreenState;
        roster->reload();
        delete roster;
        QTRY_COMPARE(m_server->requests().size(), 1);
        // Keeps the event loop running past the delayed answer. There is nothing to compare: a
        // coroutine that resumed on the deleted state would show up as a crash here.
        QTest::qWait(200);
    }

    void categoriesOfTheDialog() {
        // The codes come as a number, as text and not at all, and the last name is null; the
        // checks below follow each of the three rows.
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, R"({"ok":true,"categorias":[
                            {"codCat":3,"nomCat":"Sub 12"},
                            {"codCat":"4","nomCat":"Juvenil A"},
                            {"nomCat":null}]})"));
        AsignarCategoriaState dialog;
        // The club code is set before loading because the request carries it. Here it travels in
        // the body, whereas the roster sends it in the query string.
        dialog.setCodEqu(7);
        QVERIFY(dialog.cargando());
        QVERIFY(!dialog.puedeGuardar());
        awaitTask(dialog._cargarCategorias());
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap().value("codEqu").toLongLong(),
                 7);
        QVERIFY(!dialog.cargando());
        const QVariantList categorias = dialog.categorias();
        QCOMPARE(categorias.size(), 3);
        // Codes become text whatever their type, so that they can be compared with the selection,
        // which is text as well. A missing code turns into "null".
        QCOMPARE(categorias.at(0).toMap().value("valor"), "3");
        QCOMPARE(categorias.at(0).toMap().value("nombre"), "Sub 12");
        QCOMPARE(categorias.at(0).toMap().value("icono"), CategoryRow::iconName("Sub 12"));
        QCOMPARE(categorias.at(1).toMap().value("valor"), "4");
        QCOMPARE(categorias.at(2).toMap().value("valor"), "null");
        QCOMPARE(categorias.at(2).toMap().value("nombre"), "Sin nombre");
        // Loaded categories alone do not allow saving; a category has to be selected first.
        QVERIFY(!dialog.puedeGuardar());
        dialog.setSeleccion("4");
        QVERIFY(dialog.puedeGuardar());
    }

    void dialogWithoutCategories() {
        // A server error with a readable body ends as an empty list and no message. The snack bar
        // is kept for a loader that throws, as the next test shows.
        m_server->answer(kCategoriesPath, FakeAnswer::json(500, R"({"error":"x"})"));
        AsignarCategoriaState dialog;
        QSignalSpy snacks(&dialog, &AsignarCategoriaState::snackBar);
        awaitTask(dialog._cargarCategorias());
        QVERIFY(dialog.categorias().isEmpty());
        QVERIFY(!dialog.cargando());
        QCOMPARE(snacks.size(), 0);
    }

    void categoriesLoadFailure() {
        AsignarCategoriaState dialog;
        dialog.setSeleccion("3");
        // Replaces the request with a coroutine that fails. The co_return after the throw is never
        // reached, but it is what makes the lambda a coroutine: without it the exception would
        // leave the call itself instead of being delivered when the task is awaited.
        dialog.setLoader([](qint64) -> QCoro::Task<QVariantList> {
            throw ApiException(QStringLiteral("boom"));
            co_return QVariantList{};
        });
        QSignalSpy snacks(&dialog, &AsignarCategoriaState::snackBar);
        awaitTask(dialog._cargarCategorias());
        // Loading must be cleared on the failing path too, or the dialog would stay busy for good.
        QVERIFY(!dialog.cargando());
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), "Error al cargar categorías.");
        QCOMPARE(snacks.first().at(1).value<QColor>(), kRed);
    }
};

QTEST_MAIN(PlantillaActivaTest)
#include "tst_plantilla_activa.moc"
