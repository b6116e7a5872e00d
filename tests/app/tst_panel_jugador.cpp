/*
 * Checks the panel's page states and the guardian's home by feeding canned JSON to a fake server
 * and comparing both what the pages expose and which requests they sent. State tests register an
 * answer, build a state through loaded(), which waits for its load to end, and then read its
 * properties. Window tests register their answers first, open a StackWindow, tap a tile and poll
 * with QTRY macros, since pages and requests arrive through the event loop. A later answer for a
 * path takes the place of the earlier one, so the order of answer() calls decides which reply a
 * load or a save gets.
 */
#include "await_task.h"
#include "client_test.h"
#include "platform/fakes/fake_link_launcher.h"
#include "platform/fakes/install_fakes.h"
#include "screens/panel/panel_pages.h"
#include "services/api_errors.h"
#include "services/family_panel_service.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QSignalSpy>
#include <QDate>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module needs this reference; without it the linker may drop the plugin,
// and its types would be missing at run time.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kHijos = QStringLiteral("/fulvane_api/get_hijos_acudiente.php");
const QString kAsistencia = QStringLiteral("/fulvane_api/asistencia_jugador.php");
const QString kProgreso = QStringLiteral("/fulvane_api/progreso_jugador.php");
const QString kPalmares = QStringLiteral("/fulvane_api/palmares_jugador.php");
const QString kFicha = QStringLiteral("/fulvane_api/ficha_medica.php");

// The second child's codUsu is a string and he has no nomEqu, so the tests that choose index 1
// also cover a textual id, which must still reach the query as 22, and an absent team.
const QByteArray kDosHijos = R"({"status":"success","data":[
    {"codUsu":21,"nomUsu":"Sofía Pérez","docUsu":501,"nomEqu":"Pumas","nomCat":"Sub 9"},
    {"codUsu":"22","nomUsu":"Tomás Pérez","docUsu":502,"nomCat":"Sub 11"}]})";

// Excused days stay out of the percentages: 2 present and 1 absent give 2 / 3 = 66.7 for the
// season, and March's 1 and 1 give 50. The excuses cover an empty string, a null and a text padded
// with spaces.
const QByteArray kAsistenciaTemporada = R"({"ok":true,"anio":2024,
    "resumen":{"presente":2,"ausente":1,"excusado":1,"total":4,"porcentaje":66.7},
    "meses":[{"mes":"2024-03","presente":1,"ausente":1,"excusado":1,"total":3,"porcentaje":50.0,
              "dias":[{"fecha":"2024-03-05","estado":1,"excusa":"","nomCat":"Sub 9"},
                      {"fecha":"2024-03-12","estado":2,"excusa":null,"nomCat":"Sub 9"},
                      {"fecha":"2024-03-19","estado":3,"excusa":" Cita médica ","nomCat":"Sub 9"}]},
             {"mes":"2024-04","presente":1,"ausente":0,"excusado":0,"total":1,"porcentaje":100,
              "dias":[{"fecha":"2024-04-02","estado":1,"excusa":"","nomCat":"Sub 9"}]}]})";

const QByteArray kAsistenciaVacia = R"({"ok":true,"anio":2019,
    "resumen":{"presente":0,"ausente":0,"excusado":0,"total":0,"porcentaje":0.0},"meses":[]})";

// The highest category average (60.0) is above the highest minutes played (45), so the expected
// maximum can only come from the averages. The second match has a blank rival to bring out the
// fallback name.
const QByteArray kProgresoTemporada = R"({"ok":true,"convocatorias":2,"titular":1,"minutos":45,
    "goles":2,"penales":1,"amarillas":1,"rojas":0,"lesiones":0,"partidos":[
    {"codPar":11,"fecPar":"2024-05-04 10:00:00","nomRivalExt":"Rival FC","nomCat":"Sub 9",
     "minutos":45,"promedioCategoria":52.5,"titular":true,"goles":2},
    {"codPar":12,"fecPar":"2024-06-01 09:00:00","nomRivalExt":"","nomCat":"Sub 9",
     "minutos":0,"promedioCategoria":60.0,"titular":false,"goles":0}]})";

// Match 11 is the second of the first competition and the only win; the tests reach it by index 1,
// so reordering these matches breaks them. The friendlies carry a null codCom.
const QByteArray kPalmaresTemporada = R"({"ok":true,"goles":2,"competiciones":[
    {"codCom":3,"nomCom":"Liga Infantil 2024","ganados":1,"empatados":0,"perdidos":1,"goles":2,
     "partidos":[{"codPar":9,"fecPar":"2023-09-09 10:00:00","nomCat":"Sub 9","nomEqu":"Pumas",
                  "nomRivalExt":"Rival FC","marcadorLocal":0,"marcadorVis":3,"resultado":"P","goles":0},
                 {"codPar":11,"fecPar":"2024-05-04 10:00:00","nomCat":"Sub 9","nomEqu":"Pumas",
                  "nomRivalExt":"Rival FC","marcadorLocal":2,"marcadorVis":1,"resultado":"G","goles":2}]},
    {"codCom":null,"nomCom":"Amistosos","ganados":0,"empatados":1,"perdidos":0,"goles":0,
     "partidos":[{"codPar":12,"fecPar":"2024-06-01 09:00:00","nomCat":"Sub 9","nomEqu":"Pumas",
                  "nomRivalExt":"Amigos FC","marcadorLocal":0,"marcadorVis":0,"resultado":"E","goles":0}]}]})";

// The file has nine fields, a number the tests check, and the phone is written with spaces so that
// the call test can see them removed.
const QByteArray kFichaConLecturas = R"({"ok":true,"actualizada":"2024-05-01 08:30:00",
    "ficha":{"alergias":"Penicilina","condiciones":"Asma leve","medicamentos":"Inhalador",
             "tipo_sangre":"O+","eps":"Salud Total","contacto_nombre":"Marta Pérez",
             "contacto_telefono":"+57 300 123 4567","contacto_parentesco":"Madre","notas":""},
    "lecturas":[{"nomUsu":"Formador Uno","fecha":"2024-05-04 09:55:00"},
                {"nomUsu":"Gerente","fecha":"2024-05-02 18:00:00"}]})";

// docUsu 4004 is what the children request must carry as codAcudiente. It differs from codUsu 4,
// so sending the wrong one of the two shows up.
UserModel guardian() {
    return UserModel::fromJson(
        {{"codUsu", 4}, {"codEqu", 7}, {"codRol", 4}, {"docUsu", 4004}, {"nomUsu", "Ana"}});
}

// Shares codUsu 21 and the name with the guardian's first child, so the query alone can't tell the
// two cases apart; the player's test also counts requests.
UserModel player() {
    return UserModel::fromJson(
        {{"codUsu", 21}, {"codEqu", 7}, {"codRol", 2}, {"docUsu", 501}, {"nomUsu", "Sofía Pérez"}});
}

// The last request to a path (the home polls the server meanwhile).
ReceivedRequest lastTo(const FakeServer& server, const QString& path) {
    // Walks the requests from newest to oldest, so the first match is the latest one to that path.
    for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
        if (it->path == path)
            return *it;
    // With no match the caller gets a default request, whose empty path, query and body make the
    // comparisons fail instead of crashing.
    return {};
}

// Separates GET from POST because the medical file is loaded and saved through the same path.
int countTo(const FakeServer& server, const QString& path, const QByteArray& method) {
    int count = 0;
    for (const ReceivedRequest& request : server.requests())
        count += request.path == path && request.method == method ? 1 : 0;
    return count;
}

// A body that isn't a JSON object turns into an empty map, so a malformed request fails on the
// missing values.
QVariantMap bodyOf(const ReceivedRequest& request) {
    return QJsonDocument::fromJson(request.body).toVariant().toMap();
}

} // namespace

// The player's panel: each page's answer as shown, whose panel it is (the
// chosen child, the player himself), the empty season, the refusals, the
// medical file's save and call; and the guardian's tiles in a window.
class PanelJugadorTest : public ClientTest {
    Q_OBJECT

    // The guardian's home in a window, and the tile of that title tapped.
    static bool tapGuardianTile(StackWindow& app, const QString& title) {
        // A home that couldn't be pushed gives null, and the && then returns false before the tap
        // is tried.
        QQuickItem* home = app.pushHome(QStringLiteral("AcudienteView"), guardian());
        return home && app.tapTile(home, title);
    }

    // Sets the user before loading, because the user decides whose data is asked for, and returns
    // only when the load task has finished. Callers can therefore assert at once, and spies
    // created afterwards don't count the signals of the first load.
    template <typename State> std::unique_ptr<State> loaded(const UserModel& user) {
        auto state = std::make_unique<State>();
        state->setUser(user);
        awaitTask(state->cargar());
        return state;
    }

private slots:
    // This slot takes the place of the base one with the same name, so the base setup has to be
    // called by hand. The toolkit is prepared once, before any test builds a window.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    // Qt Test runs this before each test function and each data row, so an answer or a token
    // changed by one row is set again for the next. The base init comes first because the lines
    // after it use the fakes and the server.
    void init() {
        ClientTest::init();
        // The stored token is what later appears in the Authorization header as "Bearer tok".
        m_fakes.secureStore->values.insert(QStringLiteral("jwt_token"), QStringLiteral("tok"));
        m_server->answer(kHijos, FakeAnswer::json(200, kDosHijos));
    }

    void attendanceByMonthWithItsExcuses() {
        m_server->answer(kAsistencia, FakeAnswer::json(200, kAsistenciaTemporada));
        auto state = loaded<AsistenciaJugadorState>(guardian());
        QCOMPARE(state->mensaje(), "");
        QVERIFY(!state->cargando());
        // Request 0 is the children list, asked for by the guardian's document; the attendance
        // request comes after it, because the first child's codUsu (21) is known only from that
        // list.
        QCOMPARE(m_server->requests().at(0).queryItems().queryItemValue("codAcudiente"), "4004");
        QCOMPARE(m_server->lastRequest().path, kAsistencia);
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codUsu"), "21");
        QCOMPARE(m_server->lastRequest().header("Authorization"), "Bearer tok");
        QCOMPARE(state->anio(), 2024);
        // Percentages are shown with a decimal comma and without a zero decimal: 66.7 becomes
        // "66,7 %", while 50.0 becomes "50 %".
        QCOMPARE(state->resumen().value("porcentajeTexto"), "66,7 %");
        QCOMPARE(state->resumen().value("excusado").toInt(), 1);
        QCOMPARE(state->meses().size(), 2);
        const QVariantMap march = state->meses().at(0).toMap();
        QCOMPARE(march.value("mes"), "Marzo 2024");
        QCOMPARE(march.value("porcentajeTexto"), "50 %");
        const QVariantList days = march.value("dias").toList();
        QCOMPARE(days.size(), 3);
        QCOMPARE(days.at(0).toMap().value("fecha"), "05/03/2024");
        QCOMPARE(days.at(1).toMap().value("estadoTexto"), "Ausente");
        // A null excuse is shown as an empty string, and the padded one below is trimmed.
        QCOMPARE(days.at(1).toMap().value("excusa"), "");
        QCOMPARE(days.at(2).toMap().value("estadoTexto"), "Excusado");
        QCOMPARE(days.at(2).toMap().value("excusa"), "Cita médica");
        QCOMPARE(state->meses().at(1).toMap().value("porcentajeTexto"), "100 %");
    }

    void theEmptySeasonIsEmptyNotAnError() {
        m_server->answer(kAsistencia, FakeAnswer::json(200, kAsistenciaVacia));
        auto state = loaded<AsistenciaJugadorState>(guardian());
        QCOMPARE(state->mensaje(), "");
        // With no message set, vacio() is what tells a season without records from a failed load.
        QVERIFY(state->vacio());
        QCOMPARE(state->resumen().value("porcentajeTexto"), "0 %");
    }

    // Another child loads that child's page once; the same child nothing.
    void choosingAnotherChildLoadsItsPage() {
        m_server->answer(kProgreso, FakeAnswer::json(200, kProgresoTemporada));
        auto state = loaded<ProgresoJugadorState>(guardian());
        // Counting from here leaves out the children and progress requests of the first load. The
        // choice must then add exactly one, which also shows that the children list isn't fetched
        // again.
        const auto before = m_server->requests().size();
        QSignalSpy changed(state.get(), &PanelJugadorState::jugadorChanged);
        state->seleccionarHijo(1);
        QTRY_VERIFY(!state->cargando());
        QCOMPARE(m_server->requests().size(), before + 1);
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codUsu"), "22");
        QCOMPARE(state->nombreJugador(), "Tomás Pérez");
        QCOMPARE(changed.size(), 1);
        state->seleccionarHijo(1);
        // Index 5 is beyond the two children and must be ignored, like the repeated choice of
        // index 1 before it.
        state->seleccionarHijo(5);
        // Proving that nothing is sent needs a pause: a request started by mistake would otherwise
        // reach the server after the count was taken.
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), before + 1);
    }

    // A player asks for himself and never for the guardian's children.
    void aPlayerSeesHimself() {
        m_server->answer(kProgreso, FakeAnswer::json(200, kProgresoTemporada));
        auto state = loaded<ProgresoJugadorState>(player());
        // A single request means that the children list was skipped: the player's own codUsu is
        // enough.
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codUsu"), "21");
        QVERIFY(!state->esAcudiente());
        QCOMPARE(state->nombreJugador(), "Sofía Pérez");
        const QVariantList figures = state->cifras();
        // One figure for each of the answer's eight totals, in the order convocatorias, titular,
        // minutos, goles and so on, so index 2 holds the 45 minutes and index 3 the 2 goals.
        QCOMPARE(figures.size(), 8);
        QCOMPARE(figures.at(2).toMap().value("etiqueta"), "Minutos jugados");
        QCOMPARE(figures.at(2).toMap().value("valor").toInt(), 45);
        QCOMPARE(figures.at(3).toMap().value("valor").toInt(), 2);
        QCOMPARE(state->partidos().size(), 2);
        const QVariantMap league = state->partidos().at(0).toMap();
        QCOMPARE(league.value("fecha"), "04/05/2024");
        QCOMPARE(league.value("promedioTexto"), "52,5");
        QCOMPARE(league.value("titular"), true);
        // The server sent an empty nomRivalExt here, and the page puts a generic word in its
        // place.
        QCOMPARE(state->partidos().at(1).toMap().value("rival"), "Rival");
        // The maximum takes in the averages as well as the player's minutes: of 45, 52.5, 0 and
        // 60.0 it is 60.0.
        QCOMPARE(state->maximo(), 60.0);
    }

    void honoursByCompetition() {
        m_server->answer(kPalmares, FakeAnswer::json(200, kPalmaresTemporada));
        auto state = loaded<PalmaresJugadorState>(guardian());
        QCOMPARE(state->goles(), 2);
        // The answer carries no such total; it is the sum over the competitions, 2 league matches
        // and 1 friendly.
        QCOMPARE(state->partidosJugados(), 3);
        QCOMPARE(state->competiciones().size(), 2);
        const QVariantMap league = state->competiciones().at(0).toMap();
        QCOMPARE(league.value("nomCom"), "Liga Infantil 2024");
        QCOMPARE(league.value("resumenTexto"), "1 G · 0 E · 1 P");
        const QVariantMap won = league.value("partidos").toList().at(1).toMap();
        QCOMPARE(won.value("marcador"), "2 - 1");
        QCOMPARE(won.value("resultadoTexto"), "Ganado");
        QCOMPARE(won.value("partido"), "Pumas vs Rival FC");
        QCOMPARE(won.value("codPar").toLongLong(), 11);
        QCOMPARE(state->competiciones().at(1).toMap().value("nomCom"), "Amistosos");
    }

    // Every page shows the server's reason for a refusal, or its own text
    // for any other failure.
    void failures_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("mensaje");
        // A 403 brings a reason meant for the user, so its text must appear word for word.
        const FakeAnswer refused =
            FakeAnswer::json(403, R"({"ok":false,"error":"No puedes ver este jugador."})");
        // The reason in a 500 must not reach the user: "boom" is expected nowhere, and the page's
        // own text takes its place.
        const FakeAnswer broken = FakeAnswer::json(500, R"({"ok":false,"error":"boom"})");
        QTest::newRow("attendance refused") << "asistencia" << kAsistencia << refused
                                            << "No puedes ver este jugador.";
        QTest::newRow("progress refused") << "progreso" << kProgreso << refused
                                          << "No puedes ver este jugador.";
        QTest::newRow("honours 500") << "palmares" << kPalmares << broken
                                     << "No se pudo cargar el palmarés.";
        QTest::newRow("medical 404")
            << "ficha" << kFicha
            << FakeAnswer::json(404, R"({"ok":false,"error":"El jugador no existe."})")
            << "El jugador no existe.";
        // A 200 status isn't enough: a body that can't be parsed counts as a failed load.
        QTest::newRow("medical not json") << "ficha" << kFicha
                                          << FakeAnswer{.status = 200, .body = "<html>"}
                                          << "No se pudo cargar la ficha médica.";
        // In the rows on kHijos the load stops at the children list. An empty list is a successful
        // answer, yet it must still leave a message, because there is no child to load a page for.
        QTest::newRow("no children")
            << "asistencia" << kHijos << FakeAnswer::json(200, R"({"status":"empty","data":[]})")
            << "No tienes deportistas asignados.";
        // This path gives its reason under "message", while the page paths use "error"; both have
        // to be read.
        QTest::newRow("children refused")
            << "progreso" << kHijos
            << FakeAnswer::json(403, R"({"status":"error","message":"Sin permiso"})")
            << "Sin permiso";
        QTest::newRow("children 500")
            << "palmares" << kHijos << FakeAnswer::json(500, R"({"status":"error"})")
            << "No se pudieron cargar tus deportistas.";
    }
    void failures() {
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, mensaje);
        // In the rows on kHijos this replaces the two children set by init().
        m_server->answer(path, answer);
        // The base type is enough, since the loading flag and the message are read through it for
        // all four pages.
        std::unique_ptr<PanelJugadorState> state;
        if (page == "asistencia")
            state = loaded<AsistenciaJugadorState>(guardian());
        else if (page == "progreso")
            state = loaded<ProgresoJugadorState>(guardian());
        else if (page == "palmares")
            state = loaded<PalmaresJugadorState>(guardian());
        else
            state = loaded<FichaMedicaState>(guardian());
        // The flag has to be cleared on failure too, or the page would seem to be loading for
        // ever.
        QVERIFY(!state->cargando());
        QCOMPARE(state->mensaje(), mensaje);
    }

    void theGuardianSeesTheFileAndWhoReadIt() {
        m_server->answer(kFicha, FakeAnswer::json(200, kFichaConLecturas));
        auto state = loaded<FichaMedicaState>(guardian());
        QVERIFY(state->esAcudiente());
        QCOMPARE(state->ficha().value("alergias"), "Penicilina");
        QCOMPARE(state->ficha().value("notas"), "");
        QCOMPARE(state->ficha().size(), 9);
        QCOMPARE(state->actualizada(), "01/05/2024 08:30");
        QCOMPARE(state->lecturas().size(), 2);
        QCOMPARE(state->lecturas().at(0).toMap().value("nomUsu"), "Formador Uno");
        QCOMPARE(state->lecturas().at(0).toMap().value("fecha"), "04/05/2024 09:55");
        QVERIFY(!state->vacia());
    }

    void savingSendsTheFileAndShowsTheStoredOne() {
        m_server->answer(kFicha, FakeAnswer::json(200, kFichaConLecturas));
        auto state = loaded<FichaMedicaState>(guardian());
        // Set only after the first load, because loading and saving share one path; set earlier,
        // it would replace the file that the save is meant to change.
        m_server->answer(kFicha, FakeAnswer::json(200, R"({"ok":true,"actualizada":"2024-06-01 10:00:00",
            "ficha":{"alergias":"Polen","tipo_sangre":"A-"}})"));
        QSignalSpy aviso(state.get(), &FichaMedicaState::aviso);
        QVERIFY(awaitTask(state->_guardar({{"alergias", "Polen"}, {"tipo_sangre", "A-"}})));
        const ReceivedRequest sent = m_server->lastRequest();
        QCOMPARE(sent.method, "POST");
        const QVariantMap body = bodyOf(sent);
        QCOMPARE(body.value("codUsu").toLongLong(), 21);
        QCOMPARE(body.value("alergias"), "Polen");
        // Only the fields handed to _guardar() are sent; the loaded eps isn't added to them.
        QVERIFY(!body.contains("eps"));
        QCOMPARE(state->ficha().value("alergias"), "Polen");
        // The stored file replaces the shown one and isn't merged into it: eps was "Salud Total",
        // the answer leaves it out, and so it is now blank.
        QCOMPARE(state->ficha().value("eps"), "");
        QCOMPARE(state->actualizada(), "01/06/2024 10:00");
        // The reads stay: the save's answer does not carry them.
        QCOMPARE(state->lecturas().size(), 2);
        // One notice for each save; its first argument is the text and its second the kind.
        QCOMPARE(aviso.size(), 1);
        QCOMPARE(aviso.at(0).at(1), "success");
    }

    void aRefusedSaveShowsTheReasonAndKeepsTheFile() {
        m_server->answer(kFicha, FakeAnswer::json(200, kFichaConLecturas));
        auto state = loaded<FichaMedicaState>(guardian());
        m_server->answer(kFicha, FakeAnswer::json(400, R"({"ok":false,
            "error":"El teléfono del contacto no es válido."})"));
        QSignalSpy aviso(state.get(), &FichaMedicaState::aviso);
        // Created after the load, so a count of zero means that the refused save never announced
        // new data.
        QSignalSpy datos(state.get(), &PanelJugadorState::datosChanged);
        QVERIFY(!awaitTask(state->_guardar({{"contacto_telefono", "123"}})));
        QCOMPARE(aviso.size(), 1);
        QCOMPARE(aviso.at(0).at(0), "El teléfono del contacto no es válido.");
        QCOMPARE(aviso.at(0).at(1), "error");
        QCOMPARE(datos.size(), 0);
        QCOMPARE(state->ficha().value("contacto_telefono"), "+57 300 123 4567");
        QVERIFY(!state->guardando());
    }

    void aPlayerReadsHisOwnAndCannotSave() {
        m_server->answer(kFicha, FakeAnswer::json(200, R"({"ok":true,"actualizada":null,
            "ficha":{"alergias":"","tipo_sangre":""}})"));
        auto state = loaded<FichaMedicaState>(player());
        QVERIFY(!state->esAcudiente());
        // Fields that are present but blank still count as an empty file, and a null date is shown
        // as an empty string.
        QVERIFY(state->vacia());
        QCOMPARE(state->actualizada(), "");
        const auto before = m_server->requests().size();
        // The save is turned down before anything is sent, as the unchanged request count shows.
        QVERIFY(!awaitTask(state->_guardar({{"alergias", "x"}})));
        QCOMPARE(m_server->requests().size(), before);
    }

    void callingTheEmergencyContact_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("kind");
        // The link drops the spaces of "+57 300 123 4567" but keeps the plus sign, giving
        // tel:+573001234567.
        QTest::newRow("calls") << kFichaConLecturas << true << "tel:+573001234567" << "success";
        QTest::newRow("no dialler") << kFichaConLecturas << false << "" << "error";
        QTest::newRow("no phone")
            << QByteArray(R"({"ok":true,"ficha":{"contacto_telefono":""}})") << true << ""
            << "error";
    }
    void callingTheEmergencyContact() {
        QFETCH(QByteArray, file);
        QFETCH(bool, launchable);
        QFETCH(QString, link);
        QFETCH(QString, kind);
        m_fakes.links->launchable = launchable;
        m_server->answer(kFicha, FakeAnswer::json(200, file));
        auto state = loaded<FichaMedicaState>(guardian());
        QSignalSpy aviso(state.get(), &FichaMedicaState::aviso);
        state->llamarContacto();
        // Nothing is launched in the error rows, and first() must not be called on an empty list,
        // so that case is compared as an empty string.
        QCOMPARE(m_fakes.links->launched.isEmpty() ? QString()
                                                   : m_fakes.links->launched.first().toString(),
                 link);
        QCOMPARE(aviso.size(), 1);
        QCOMPARE(aviso.at(0).at(1).toString(), kind);
    }

    // The match-day mark's list: the players whose file the staff must know.
    void theCategorysPlayersToWatch() {
        const QString path = QStringLiteral("/fulvane_api/fichas_medicas_categoria.php");
        m_server->answer(path, FakeAnswer::json(200, R"({"ok":true,"jugadores":[16,"17",0,"x"]})"));
        // Ids are accepted as numbers or numeric strings; 0 and "x" aren't usable ids and are
        // dropped without failing the whole list.
        QCOMPARE(awaitTask(FamilyPanelService::conFichaDeCuidado(5)), QList<qint64>({16, 17}));
        QCOMPARE(m_server->lastRequest().queryItems().queryItemValue("codCat"), "5");
        m_server->answer(path, FakeAnswer::json(403, R"({"ok":false,"error":"No autorizado."})"));
        // A refusal must come out of awaitTask() as a ServerRefusal that carries the server's
        // text. An ordinary return, even with an empty list, reaches QFAIL.
        try {
            awaitTask(FamilyPanelService::conFichaDeCuidado(5));
            QFAIL("a refusal was taken for a list");
        } catch (const ServerRefusal& refusal) {
            QCOMPARE(refusal.reason(), "No autorizado.");
        }
    }

    // The guardian's home in a window: "Ficha Médica" opens the first
    // child's file; what is typed and saved reaches the server.
    void theGuardianFillsTheFileFromHerHome() {
        m_server->answer(kFicha, FakeAnswer::json(200, R"({"ok":true,"ficha":{},"lecturas":[]})"));
        m_server->answer("/fulvane_api/obtener_anuncios_activos.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        // Focus and key events need a window that is on screen, so the test waits for that before
        // touching the page.
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QVERIFY(tapGuardianTile(app, "Ficha Médica"));
        QTRY_COMPARE(app.currentPage()->objectName(), "FichaMedicaScreen");
        QQuickItem* page = app.currentPage();
        QQuickItem* save = nullptr;
        // The lookup is repeated on each try, because the button may not exist yet, or may still
        // be hidden, while the file loads.
        QTRY_VERIFY((save = itemNamed(page, "guardarFicha")) && save->isVisible());
        QCOMPARE(lastTo(*m_server, kFicha).queryItems().queryItemValue("codUsu"), "21");
        QQuickItem* allergies = itemNamed(page, "campo_alergias");
        QVERIFY(allergies);
        allergies->forceActiveFocus();
        // Keys go to the window, which passes them to the item with active focus; typing before
        // the field has it would lose letters.
        QTRY_VERIFY(allergies->hasActiveFocus());
        for (const char c : QByteArrayLiteral("Polen"))
            QTest::keyClick(&app.window(), c);
        // Index 7 must be the entry that is sent as "O+", so a change in the order of the blood
        // types breaks the check below.
        itemNamed(page, "tipoSangre")->setProperty("currentIndex", 7);
        m_server->answer(kFicha, FakeAnswer::json(200, R"({"ok":true,
            "ficha":{"alergias":"Polen","tipo_sangre":"O+"}})"));
        // Filling in the fields sends nothing by itself; the one POST counted next comes from the
        // button.
        QCOMPARE(countTo(*m_server, kFicha, "POST"), 0);
        QVERIFY(QMetaObject::invokeMethod(save, "clicked"));
        QTRY_COMPARE(countTo(*m_server, kFicha, "POST"), 1);
        const ReceivedRequest sent = lastTo(*m_server, kFicha);
        QCOMPARE(sent.method, "POST");
        QCOMPARE(bodyOf(sent).value("alergias"), "Polen");
        QCOMPARE(bodyOf(sent).value("tipo_sangre"), "O+");
        QCOMPARE(bodyOf(sent).value("codUsu").toLongLong(), 21);
        // The form sends its blank fields too, unlike a direct _guardar() call, which sends just
        // the keys it is given.
        QCOMPARE(bodyOf(sent).value("eps"), "");
    }

    // The pages by season offer this year and the four before it; another
    // season asks for that year, for whichever child is chosen. Honours and
    // the medical file are not by season.
    void aSeasonPickerOnThePagesBySeason_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("bySeason");
        QTest::newRow("attendance") << "Asistencia" << kAsistencia << kAsistenciaTemporada << true;
        QTest::newRow("progress") << "Progreso" << kProgreso << kProgresoTemporada << true;
        QTest::newRow("honours") << "Palmarés" << kPalmares << kPalmaresTemporada << false;
    }
    void aSeasonPickerOnThePagesBySeason() {
        QFETCH(QString, tile);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(bool, bySeason);
        m_server->answer(path, FakeAnswer::json(200, answer));
        m_server->answer("/fulvane_api/obtener_anuncios_activos.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QVERIFY(tapGuardianTile(app, tile));
        // Waits for the first load and fixes the starting count at one, on which the later counts
        // of 2 and 3 build.
        QTRY_VERIFY(countTo(*m_server, path, "GET") == 1);
        QQuickItem* page = app.currentPage();
        QQuickItem* box = itemNamed(page, "temporadaBox");
        QVERIFY(box);
        // The picker also exists on the honours page, where it is only hidden; that is why the
        // lookup above must succeed in every row.
        QCOMPARE(box->isVisible(), bySeason);
        QVERIFY2(!lastTo(*m_server, path).queryItems().hasQueryItem("anio"),
                 "the first load asks for the server's current season");
        if (!bySeason)
            return;
        // Taken from the clock so that the expected labels move with the calendar. Index 0 is this
        // year and index 2 two years back: in 2024 the list runs from 2024 to 2020, and index 2
        // asks for 2022.
        const int year = QDate::currentDate().year();
        QCOMPARE(box->property("count").toInt(), 5);
        QCOMPARE(box->property("displayText").toString(), "Temporada " + QString::number(year));
        // Emits the signal that a user's pick would raise, with the chosen index; changing the
        // current index from code wouldn't emit it.
        QVERIFY(QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 2)));
        QTRY_COMPARE(countTo(*m_server, path, "GET"), 2);
        QCOMPARE(lastTo(*m_server, path).queryItems().queryItemValue("anio"),
                 QString::number(year - 2));
        QTRY_COMPARE(box->property("displayText").toString(),
                     "Temporada " + QString::number(year - 2));
        // The other child keeps the chosen season.
        QObject* panel = nullptr;
        // The object behind the page is found by a method it offers, not by a name:
        // indexOfMethod() gives -1 for objects without elegirTemporada(int). Renaming that method
        // or changing its parameter makes the check below fail.
        for (QObject* child : page->findChildren<QObject*>())
            if (child->metaObject()->indexOfMethod("elegirTemporada(int)") >= 0)
                panel = child;
        QVERIFY(panel);
        QVERIFY(QMetaObject::invokeMethod(panel, "seleccionarHijo", Q_ARG(int, 1)));
        // The third GET must carry both choices together, child 22 and the earlier season, so
        // changing the child may not reset the year.
        QTRY_COMPARE(countTo(*m_server, path, "GET"), 3);
        QCOMPARE(lastTo(*m_server, path).queryItems().queryItemValue("codUsu"), "22");
        QCOMPARE(lastTo(*m_server, path).queryItems().queryItemValue("anio"),
                 QString::number(year - 2));
    }

    // "Palmarés" opens the first child's honours; a match opens its summary.
    void aMatchOfTheHonoursOpensItsSummary() {
        m_server->answer(kPalmares, FakeAnswer::json(200, kPalmaresTemporada));
        m_server->answer("/fulvane_api/obtener_anuncios_activos.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QVERIFY(tapGuardianTile(app, "Palmarés"));
        QTRY_COMPARE(app.currentPage()->objectName(), "PalmaresJugadorScreen");
        QList<QQuickItem*> rows;
        // The rows of all competitions are found together, 2 league matches plus 1 friendly, and
        // are looked up again on each try until they have been created.
        QTRY_COMPARE((rows = itemsNamed(app.currentPage(), "partidoPalmares")).size(), 3);
        QCOMPARE(lastTo(*m_server, kPalmares).queryItems().queryItemValue("codUsu"), "21");
        // Row 1 is match 11. Its neighbours are 9 and 12, so opening the wrong row would show in
        // the codPar checked at the end.
        QVERIFY(QMetaObject::invokeMethod(rows.at(1), "clicked"));
        QTRY_COMPARE(app.currentPage()->objectName(), "ResumenPartidoScreen");
        QCOMPARE(app.currentPage()->property("codPar").toLongLong(), 11);
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PanelJugadorTest)
#include "tst_panel_jugador.moc"
