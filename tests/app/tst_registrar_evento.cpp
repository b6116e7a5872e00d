/*
 * Checks how RegistrarEventoFuturoPageState talks to the server: it loads categories, creates an
 * event from either tab and edits a listed one. Most tests register an answer, get a page from
 * openedPage, type into one tab's EventoFormState with fill, and await _guardarDeportivo or
 * _guardarOtros. Results are read from the form's errors, the snackBar and closeRequested signals,
 * and the requests the server kept. Order matters: a categories answer must be registered before
 * openedPage, which already loads them, and an event to edit must be set before that load.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/events/registrar_evento_futuro_page.h"
#include "services/event_service.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kCategoriesPath = QStringLiteral("/fulvane_api/categorias_listar.php");
const QString kSavePath = QStringLiteral("/fulvane_api/guardar_evento.php");
// One code is text and the other a number, so both forms have to be read. The first entry, 4, is
// the category that the tabs start with.
const QByteArray kTwoCategories =
    R"({"ok":true,"data":[{"codCat":"4","nomCat":"Sub 9"},{"codCat":7,"nomCat":"Sub 11"}]})";

struct Outcome {
    QStringList snacks;
    QList<bool> closed;
};

} // namespace

// "Programar evento": the categories it loads, the form's checks, the
// request of each tab and what each answer leads to, over HTTPS to the fake
// server.
class RegistrarEventoTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<RegistrarEventoFuturoPageState> openedPage() {
        auto page = std::make_unique<RegistrarEventoFuturoPageState>();
        // These values reappear in the saved body: theSportsBody expects codUsuCronista 21 and
        // codeQuLocal 9.
        page->setProperty("codUsuCronista", 21);
        page->setProperty("codeQuLocal", 9);
        page->setProperty("nomEquipo", QStringLiteral("Club Sol"));
        // Waits for the load, so the list and the preselected category are settled before a test
        // changes the form.
        awaitTask(page->_cargarCategorias());
        return page;
    }

    // Sets a form that passes the date check, with nombre and lugar exactly as given, blanks
    // included. In the sports tab nombre is the rival, in the other tab the event's title. Day,
    // month, hour and minute have one digit each, so the expected "2031-03-05 07:05:00" also
    // proves the padding.
    static void fill(EventoFormState& form, const QString& nombre, const QString& lugar) {
        form.setNombre(nombre);
        form.setLugar(lugar);
        form.setFecha(QDate(2031, 3, 5));
        form.setHora(QTime(7, 5));
    }

    // Picks out the requests to the save path. The server's full list also holds the category load
    // made by openedPage, so its size would not tell whether an event was sent.
    QList<ReceivedRequest> saves() const {
        QList<ReceivedRequest> found;
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == kSavePath)
                found.append(request);
        return found;
    }

private slots:
    void init() {
        ClientTest::init();
        // The token must be stored before a page sends anything; loadsCategories expects it back
        // as "Bearer tok".
        m_fakes.secureStore->values.insert("jwt_token", "tok");
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, kTwoCategories));
    }

    // The seconds are "00" in both rows, since the form takes only hours and minutes: 7:05 becomes
    // "07:05:00".
    void fecParPadsDateAndTime_data() {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<QString>("fecPar");
        QTest::newRow("morning") << QDate(2025, 3, 5) << QTime(7, 5) << "2025-03-05 07:05:00";
        QTest::newRow("last minute of the year")
            << QDate(2029, 12, 31) << QTime(23, 59) << "2029-12-31 23:59:00";
    }
    void fecParPadsDateAndTime() {
        QFETCH(QDate, fecha);
        QFETCH(QTime, hora);
        QFETCH(QString, fecPar);
        QCOMPARE(EventoFormState::fecPar(fecha, hora), fecPar);
    }

    // The words "NULL" and "null" count as no name, just like an empty text. The field then falls
    // back to the team's code, here 9.
    void teamFieldText_data() {
        QTest::addColumn<QString>("nomEquipo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a name, trimmed") << "  Club Sol "
                                         << "Club Sol";
        QTest::newRow("NULL") << "NULL"
                              << "Mi Equipo (ID: 9)";
        QTest::newRow("null") << "null"
                              << "Mi Equipo (ID: 9)";
        QTest::newRow("empty") << ""
                               << "Mi Equipo (ID: 9)";
    }
    void teamFieldText() {
        QFETCH(QString, nomEquipo);
        QFETCH(QString, shown);
        RegistrarEventoFuturoPageState page;
        page.setProperty("codeQuLocal", 9);
        page.setProperty("nomEquipo", nomEquipo);
        QCOMPARE(page.equipoTexto(), shown);
        // A new page is not set to a match, so the general label comes first; choosing PARTIDO
        // changes it.
        QCOMPARE(page.equipoEtiqueta(), "Equipo Principal");
        page.setTipoEvento("PARTIDO");
        QCOMPARE(page.equipoEtiqueta(), "Mi Equipo (Local)");
    }

    // The list may arrive under "data", under "categorias" or as the bare top-level array. The
    // expected choice is the first entry's code, or 0 when there is none. For a failed status,
    // "error" is shown behind "Error: ", "message" is shown bare, and a body that is not JSON
    // leaves only the status number.
    void loadsCategories_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QString>("error");
        QTest::newRow("data") << 200 << kTwoCategories << 2 << qint64(4) << "";
        QTest::newRow("categorias")
            << 200 << QByteArray(R"({"categorias":[{"codCat":5,"nomCat":"Sub 13"}]})") << 1
            << qint64(5) << "";
        QTest::newRow("a bare list")
            << 200 << QByteArray(R"([{"codCat":6,"nomCat":"Sub 15"}])") << 1 << qint64(6) << "";
        QTest::newRow("empty") << 200 << QByteArray(R"({"ok":true,"data":[]})") << 0 << qint64(0)
                               << "No hay categorías";
        QTest::newRow("refused with a reason")
            << 200 << QByteArray(R"({"ok":false,"error":"sin permiso"})") << 0 << qint64(0)
            << "Error: sin permiso";
        // With status 200, ok false still means failure; "Error API" stands in for the absent
        // reason.
        QTest::newRow("refused without a reason") << 200 << QByteArray(R"({"ok":false})") << 0
                                                  << qint64(0) << "Error: Error API";
        QTest::newRow("status with error")
            << 500 << QByteArray(R"({"error":"x"})") << 0 << qint64(0) << "Error: x";
        QTest::newRow("status with message")
            << 403 << QByteArray(R"({"message":"no"})") << 0 << qint64(0) << "no";
        QTest::newRow("status without JSON")
            << 404 << QByteArray("<html>") << 0 << qint64(0) << "Error: HTTP 404";
    }
    void loadsCategories() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        QFETCH(qint64, chosen);
        QFETCH(QString, error);
        m_server->answer(kCategoriesPath, FakeAnswer::json(status, answer));
        const auto page = openedPage();
        QVERIFY(!page->cargandoCategorias());
        QCOMPARE(page->categorias().size(), count);
        // One load serves both tabs, so they must start with the same category.
        QCOMPARE(page->deportivo()->codCategoria(), chosen);
        QCOMPARE(page->otros()->codCategoria(), chosen);
        QCOMPARE(page->errorCategorias(), error);
        // Nothing has been saved yet, so the last request is the category load.
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        // The load has no parameters, yet it posts an empty JSON object rather than an empty body.
        QCOMPARE(request.body, "{}");
        QCOMPARE(request.header("accept"), "application/json");
        QCOMPARE(request.header("content-type"), "application/json");
        QCOMPARE(request.header("authorization"), "Bearer tok");
    }

    // Text such as "4" is accepted as a code, but "A1" cannot become a number. One such entry
    // fails the entire load, and the list stays empty. Only the prefix is checked, so the rest of
    // the message may change freely.
    void aCategoryCodeThatIsNoNumberFailsTheLoad() {
        m_server->answer(kCategoriesPath,
                         FakeAnswer::json(200, R"({"data":[{"codCat":"A1","nomCat":"X"}]})"));
        const auto page = openedPage();
        QVERIFY(page->errorCategorias().startsWith("Error: "));
        QVERIFY(page->categorias().isEmpty());
    }

    // A row with a rivalError or lugarError stops in the form: its snack is empty and its answer
    // is never asked for. The other rows reach the server, and their snack depends on status and
    // body.
    void savesTheSportsTab_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("rival");
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("rivalError");
        QTest::addColumn<QString>("lugarError");
        QTest::newRow("a match, stored") << "PARTIDO"
                                         << " Pinos "
                                         << "Cancha 2" << 200 << QByteArray(R"({"ok":true})")
                                         << "✅ Evento creado con éxito" << true << ""
                                         << "";
        // With status 200, a body that cannot be decoded does not turn the save into a failure;
        // only a readable refusal does.
        QTest::newRow("an answer that is no JSON counts as stored")
            << "ENTRENAMIENTO"
            << ""
            << "Cancha 2" << 200 << QByteArray("guardado") << "✅ Evento creado con éxito" << true
            << ""
            << "";
        // When both are present, "detail" wins over "error".
        QTest::newRow("refused with detail")
            << "PARTIDO"
            << "Pinos"
            << "Cancha 2" << 200 << QByteArray(R"({"ok":false,"detail":"duplicado","error":"e"})")
            << "Error BD: duplicado" << false << ""
            << "";
        QTest::newRow("refused without reason")
            << "PARTIDO"
            << "Pinos"
            << "Cancha 2" << 200 << QByteArray(R"({"ok":false})")
            << "Error BD: No se pudo guardar en la base de datos" << false << ""
            << "";
        // A 400 shows the server's sentence without a prefix, whereas the 500 in the next row puts
        // "Error de conexión: " before it.
        QTest::newRow("a refusal shows the server's reason")
            << "PARTIDO"
            << "Pinos"
            << "Cancha 2" << 400
            << QByteArray(R"({"ok":false,"error":"La fecha del evento ya pasó."})")
            << "La fecha del evento ya pasó." << false << ""
            << "";
        QTest::newRow("server error") << "PARTIDO"
                                      << "Pinos"
                                      << "Cancha 2" << 500 << QByteArray(R"({"error":"x"})")
                                      << "Error de conexión: x" << false << ""
                                      << "";
        // Two blanks count as no rival. Only a match needs one: the training rows leave it empty
        // and are still sent.
        QTest::newRow("a match without rival is not sent")
            << "PARTIDO"
            << "  "
            << "Cancha 2" << 200 << QByteArray("{}") << "" << false << "Escribe el nombre del rival"
            << "";
        QTest::newRow("a place over the server's 200 characters is not sent")
            << "ENTRENAMIENTO"
            << "" << QString(245, QChar('x')) << 200 << QByteArray("{}") << "" << false << ""
            << "Máximo 200 caracteres";
        // The limit applies to the trimmed text and counts characters, not bytes. As typed there
        // are 204 characters; without the four blanks, 198 plus two balls make exactly 200. In
        // UTF-8 each ball takes three bytes, so a count of bytes would give 204 and refuse it.
        QTest::newRow("200 characters with emoji and blanks around are sent")
            << "ENTRENAMIENTO"
            << "" << "  " + QString(198, QChar('x')) + "⚽⚽  " << 200
            << QByteArray(R"({"ok":true})") << "✅ Evento creado con éxito" << true << ""
            << "";
        // One character over the limit, the smallest length that must be refused.
        QTest::newRow("a rival over the server's 120 characters is not sent")
            << "PARTIDO" << QString(121, QChar('r')) << "Cancha 2" << 200 << QByteArray("{}") << ""
            << false << "Máximo 120 caracteres"
            << "";
        QTest::newRow("a blank place is not sent")
            << "ENTRENAMIENTO"
            << ""
            << "   " << 200 << QByteArray("{}") << "" << false << ""
            << "Campo requerido";
    }
    void savesTheSportsTab() {
        QFETCH(QString, tipo);
        QFETCH(QString, rival);
        QFETCH(QString, lugar);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, snack);
        QFETCH(bool, closed);
        QFETCH(QString, rivalError);
        QFETCH(QString, lugarError);
        m_server->answer(kSavePath, FakeAnswer::json(status, answer));
        const auto page = openedPage();
        // The type goes first because switching to a training empties the rival, which would wipe
        // out what fill types.
        page->setTipoEvento(tipo);
        fill(*page->deportivo(), rival, lugar);
        QSignalSpy snacks(page.get(), &RegistrarEventoFuturoPageState::snackBar);
        QSignalSpy closes(page.get(), &RegistrarEventoFuturoPageState::closeRequested);
        awaitTask(page->_guardarDeportivo());
        QCOMPARE(page->deportivo()->nombreError(), rivalError);
        QCOMPARE(page->deportivo()->lugarError(), lugarError);
        // Rows that stop at a field check expect no snack at all, which is compared here as an
        // empty text.
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.last().at(0).toString(), snack);
        QCOMPARE(closes.size(), closed ? 1 : 0);
        QVERIFY(!page->deportivo()->guardando());
        // A refusal by the server still counts as sent; only the form's own errors keep the
        // request back.
        const bool sent = rivalError.isEmpty() && lugarError.isEmpty();
        QCOMPARE(saves().size(), sent ? 1 : 0);
        // A failed save keeps what was typed.
        QCOMPARE(page->deportivo()->lugar(), lugar);
    }

    // A field's message goes as soon as the field is filled in; a category
    // chosen clears its own. The others stay until their field is.
    void fieldMessagesClearOnceFilled() {
        const auto page = openedPage();
        EventoFormState& form = *page->otros();
        // The load has already chosen 4, so the choice must be taken away to provoke the category
        // error; 0 means none.
        form.setCodCategoria(0);
        form.setLugar(QString(201, QChar('x')));
        awaitTask(page->_guardarOtros());
        QCOMPARE(form.nombreError(), "Campo requerido");
        QCOMPARE(form.lugarError(), "Máximo 200 caracteres");
        QCOMPARE(form.categoriaError(), "Selecciona una categoría");
        // Blanks do not fill a field, so the message has to stay.
        form.setNombre("   ");
        QCOMPARE(form.nombreError(), "Campo requerido");
        form.setNombre("Rifa");
        QCOMPARE(form.nombreError(), QString());
        // A new text that is still one character too long keeps the message: the length is judged
        // again, not merely the fact that something was typed.
        form.setLugar(QString(201, QChar('y')));
        QCOMPARE(form.lugarError(), "Máximo 200 caracteres");
        form.setLugar("Sede");
        QCOMPARE(form.lugarError(), QString());
        QCOMPARE(form.categoriaError(), "Selecciona una categoría");
        form.setCodCategoria(7);
        QCOMPARE(form.categoriaError(), QString());
        QCOMPARE(saves().size(), 0);
    }

    void theSportsBody() {
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        const auto page = openedPage();
        page->setTipoEvento("PARTIDO");
        fill(*page->deportivo(), "Pinos", " Cancha 2 ");
        // Notes made of blanks are expected as null, not as an empty text.
        page->deportivo()->setNotas("   ");
        // Differs from the preselected 4, so the body shows that the user's choice is what gets
        // sent.
        page->deportivo()->setCodCategoria(7);
        // Back to a training: the rival is emptied and sent as null.
        page->setTipoEvento("ENTRENAMIENTO");
        QCOMPARE(page->deportivo()->nombre(), "");
        awaitTask(page->_guardarDeportivo());
        QCOMPARE(saves().size(), 1);
        const ReceivedRequest request = saves().first();
        QCOMPARE(request.header("accept"), "application/json");
        const QVariantMap body = Json::decode(request.body).toMap();
        const QVariantMap expected{{"codUsuCronista", 21}, {"tipoEvento", "ENTRENAMIENTO"},
                                   {"codeQuLocal", 9},     {"nomRivalExt", Json::null()},
                                   {"lugar", "Cancha 2"},  {"fecPar", "2031-03-05 07:05:00"},
                                   {"codCategoria", 7},    {"notas", Json::null()}};
        // QVariantMap sorts its keys, so equal contents encode to the same text whatever order the
        // page wrote them in. Comparing whole bodies also catches an extra or absent field.
        QCOMPARE(Json::encode(body), Json::encode(expected));
    }

    // The two tabs word the missing date differently, "fecha y hora" against "fecha/hora". In the
    // last row the date is present, so what stops the save is the category, which a failed load
    // leaves unchosen.
    void stopsBeforeSending_data() {
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<bool>("categoriesFail");
        QTest::addColumn<bool>("otrosTab");
        QTest::addColumn<QString>("snack");
        QTest::newRow("sports tab without date")
            << false << false << false << "Selecciona fecha y hora";
        QTest::newRow("other tab without date")
            << false << false << true << "Selecciona fecha/hora";
        QTest::newRow("sports tab after a failed load")
            << true << true << false << "Selecciona una categoría";
    }
    void stopsBeforeSending() {
        QFETCH(bool, withDate);
        QFETCH(bool, categoriesFail);
        QFETCH(bool, otrosTab);
        QFETCH(QString, snack);
        // Must come before openedPage, which loads the categories at once.
        if (categoriesFail)
            m_server->answer(kCategoriesPath, FakeAnswer::json(500, "{}"));
        const auto page = openedPage();
        EventoFormState& form = otrosTab ? *page->otros() : *page->deportivo();
        fill(form, "Reunión", "Sede");
        // fill has set a date, so it is cleared afterwards; a default QDate is invalid and counts
        // as not chosen.
        if (!withDate)
            form.setFecha({});
        QSignalSpy snacks(page.get(), &RegistrarEventoFuturoPageState::snackBar);
        awaitTask(otrosTab ? page->_guardarOtros() : page->_guardarDeportivo());
        // One message and no more: the save ends at the first obstacle.
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), snack);
        QCOMPARE(saves().size(), 0);
    }

    // The answer's body says ok false in both rows. This tab goes by the status alone, so 200
    // closes the page in spite of it; the sports tab treats the same body as a refusal.
    void savesTheOtherTab_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("closed");
        QTest::newRow("stored, answer unread") << 200 << "✅ Evento creado" << true;
        QTest::newRow("refused") << 500 << "Error al guardar" << false;
    }
    void savesTheOtherTab() {
        QFETCH(int, status);
        QFETCH(QString, snack);
        QFETCH(bool, closed);
        m_server->answer(kSavePath, FakeAnswer::json(status, R"({"ok":false})"));
        const auto page = openedPage();
        fill(*page->otros(), " Reunión de padres ", "Sede");
        QSignalSpy snacks(page.get(), &RegistrarEventoFuturoPageState::snackBar);
        QSignalSpy closes(page.get(), &RegistrarEventoFuturoPageState::closeRequested);
        awaitTask(page->_guardarOtros());
        QCOMPARE(snacks.last().at(0).toString(), snack);
        QCOMPARE(closes.size(), closed ? 1 : 0);
        const QVariantMap body = Json::decode(saves().first().body).toMap();
        QCOMPARE(body.value("tipoEvento"), "OTROS");
        // The title of a general event travels in the rival's field, trimmed; the type OTROS tells
        // the two uses apart.
        QCOMPARE(body.value("nomRivalExt"), "Reunión de padres");
        // The test chooses no category, so this is the first one loaded, whose code came as the
        // text "4".
        QCOMPARE(body.value("codCategoria").toLongLong(), 4);
    }

    // "Editar": the listed event fills its tab, its category stays (the
    // list's first is not chosen over it), and saving sends editar_evento.php
    // with only what changed; a refusal shows the server's reason and keeps
    // the form as typed.
    void editSendsWhatChanged_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<QString>("rival");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariantMap>("body"); // empty: nothing sent
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("closed");
        const QByteArray stored = R"({"ok":true,"msg":"Evento actualizado","cambios":[]})";
        // The stored event is at "Cancha 2" on 2031-03-08 at 09:00, and rows are to be read
        // against that. Here the time and place differ, so both are sent; the untouched date still
        // appears because fecPar carries day and time together. codPar says which event is meant.
        QTest::newRow("training moved for rain")
            << "ENTRENAMIENTO" << "Coliseo" << QTime(10, 30) << "" << 200
            << QVariantMap{{"codPar", 23}, {"fecPar", "2031-03-08 10:30:00"}, {"lugar", "Coliseo"}}
            << "✅ Evento actualizado" << true;
        QTest::newRow("new rival only")
            << "PARTIDO" << "Cancha 2" << QTime(9, 0) << "Robles" << 200
            << QVariantMap{{"codPar", 23}, {"nomRivalExt", "Robles"}} << "✅ Evento actualizado"
            << true;
        // The form equals the stored event, so no request goes out and the page stays open.
        QTest::newRow("nothing changed")
            << "PARTIDO" << "Cancha 2" << QTime(9, 0) << "Pinos" << 200 << QVariantMap()
            << "Sin cambios" << false;
        QTest::newRow("live match refused")
            << "PARTIDO" << "Coliseo" << QTime(9, 0) << "Pinos" << 409
            << QVariantMap{{"codPar", 23}, {"lugar", "Coliseo"}}
            << "El partido ya comenzó: no se puede cambiar." << false;
    }
    void editSendsWhatChanged() {
        QFETCH(QString, tipo);
        QFETCH(QString, lugar);
        QFETCH(QTime, hora);
        QFETCH(QString, rival);
        QFETCH(int, status);
        QFETCH(QVariantMap, body);
        QFETCH(QString, snack);
        QFETCH(bool, closed);
        const QString editPath = QStringLiteral("/fulvane_api/editar_evento.php");
        // For a refusal the row's snack doubles as the server's reason, so the test proves that
        // the reason reaches the user unaltered.
        m_server->answer(editPath,
                         FakeAnswer::json(status, status == 200
                                                      ? QByteArray(R"({"ok":true,"msg":"Evento actualizado"})")
                                                      : Json::encode(QVariantMap{{"ok", false},
                                                                                 {"error", snack}})));
        // Built by hand, not with openedPage, because the event has to be in place before the
        // categories load.
        auto page = std::make_unique<RegistrarEventoFuturoPageState>();
        page->setProperty("codUsuCronista", 21);
        page->setProperty("codeQuLocal", 9);
        // The event goes through the service's normalizarEvento before setEvento receives it. A
        // training gets an empty rival, a match gets "Pinos".
        page->setEvento(EventService::normalizarEvento(
            {{"codPar", 23}, {"tipoEvento", tipo}, {"codCategoria", 7}, {"lugar", "Cancha 2"},
             {"nomRivalExt", tipo == "PARTIDO" ? QVariant("Pinos") : QVariant()},
             {"fecPar", "2031-03-08 09:00:00"}}));
        // The loaded list starts with 4 and has 7 second, so a load that chose the first entry
        // again would show up in the codCategoria check below.
        awaitTask(page->_cargarCategorias());
        QVERIFY(page->editando());
        QCOMPARE(page->tabEdicion(), 0);
        EventoFormState& form = *page->deportivo();
        QCOMPARE(page->tipoEvento(), tipo);
        QCOMPARE(form.codCategoria(), 7);
        QCOMPARE(form.fecha(), QDate(2031, 3, 8));
        QCOMPARE(form.lugar(), "Cancha 2");
        form.setLugar(lugar);
        form.setHora(hora);
        // A training has no rival, so its name field is left as setEvento filled it.
        if (tipo == "PARTIDO")
            form.setNombre(rival);
        QSignalSpy snacks(page.get(), &RegistrarEventoFuturoPageState::snackBar);
        QSignalSpy closes(page.get(), &RegistrarEventoFuturoPageState::closeRequested);
        awaitTask(page->_guardarDeportivo());
        QCOMPARE(m_server->requestsTo(editPath), body.isEmpty() ? 0 : 1);
        // An edit must not go to the path that creates events, or the event would be stored a
        // second time.
        QCOMPARE(saves().size(), 0);
        // The whole body is compared, so sending an unchanged field fails the test as well.
        if (!body.isEmpty())
            QCOMPARE(Json::decode(m_server->lastRequestTo(editPath).body).toMap(), body);
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.last().at(0).toString(), snack);
        QCOMPARE(closes.size(), closed ? 1 : 0);
        // Holds for each row, refused or not: the save does not put the old place back into the
        // form.
        QCOMPARE(form.lugar(), lugar);
        QVERIFY(!form.guardando());
    }
};

// The page state is tested without widgets, so a QCoreApplication is enough. The .moc include
// belongs to the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(RegistrarEventoTest)
#include "tst_registrar_evento.moc"
