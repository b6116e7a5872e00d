/*
 * Tests the staff registration form: the roles each registrar may give, the lists loaded after a
 * choice, the validation, the multipart request and the handling of the answer. Most tests drive
 * RegisterScreenState directly: openForm() starts one for a registrar, playerForm() also chooses
 * the player role and waits, fillPersonalData() types the common fields, and _doRegister() is
 * awaited before the recorded requests are read. Two tests start from the home page in a window
 * and use clicks, typing and wheel turns. init() sets the token and the default answers; a test
 * that needs another roles answer sets it before open(), which starts the loading.
 */
#include "await_task.h"
#include "client_test.h"
#include "multipart_parts.h"
#include "platform/fakes/fake_media_picker.h"
#include "screens/accounts/register_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"
#include "fixture_images.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kRoles = QStringLiteral("/fulvane_api/get_roles.php");
const QString kTeams = QStringLiteral("/fulvane_api/get_equipos.php");
const QString kPositions = QStringLiteral("/fulvane_api/positions.php");
const QString kCategories = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");
const QString kGuardians = QStringLiteral("/fulvane_api/acudientes_listar.php");
// Players and guardians are registered here, coaches and schedulers at the next address;
// rolesHelpers and addressByRole check the split.
const QString kFamilyForm = QStringLiteral("/fulvane_api/registro_usuario.php");
const QString kStaffForm = QStringLiteral("/fulvane_api/registro_personal.php");

// Role 8 is written with stray spaces, capitals and an accent, the kind of name _norm() reduces to
// "super usuario". Managers and schedulers must not be offered it, nor role 7.
const QByteArray kAllRoles =
    R"({"ok":true,"roles":[{"codRol":1,"nomRol":"Gerente Deportivo"},{"codRol":2,"nomRol":"Jugador"},)"
    R"({"codRol":3,"nomRol":"Formador"},{"codRol":4,"nomRol":"Acudiente"},)"
    R"({"codRol":6,"nomRol":"Programador de Logística"},{"codRol":7,"nomRol":"Super Administrador Global"},)"
    R"({"codRol":8,"nomRol":"  SÚPER   Usuario "}]})";

// The administrator gets team 4 here as well, which lets the tests show that this role still has
// to choose a team and does not fall back on its own.
UserModel registrar(qint64 codRol, qint64 codEqu = 4) {
    return UserModel::fromJson({{"codUsu", 30}, {"codRol", codRol}, {"codEqu", codEqu}});
}

// A row without a readable "code" gives 0, so it shows up in the comparison instead of being
// skipped.
QList<qint64> codesOf(const QVariantList& rows) {
    QList<qint64> codes;
    for (const QVariant& row : rows)
        codes.append(row.toMap().value("code").toLongLong());
    return codes;
}

QStringList labelsOf(const QVariantList& rows) {
    QStringList labels;
    for (const QVariant& row : rows)
        labels.append(row.toMap().value("label").toString());
    return labels;
}

// The order of arrival is kept, so first() is the earliest request to the path, last() the latest,
// and the size tells how many were sent.
QList<ReceivedRequest> requestsTo(const FakeServer& server, const QString& path) {
    QList<ReceivedRequest> found;
    for (const ReceivedRequest& request : server.requests())
        if (request.path == path)
            found.append(request);
    return found;
}

// Looks at the first categories request only. No request gives -1, which differs from the 0 that a
// body without "codEqu" would give.
qint64 teamOfCategoriesRequest(const FakeServer& server) {
    const auto sent = requestsTo(server, kCategories);
    return sent.isEmpty() ? -1
                          : Json::decode(sent.first().body).toMap().value("codEqu").toLongLong();
}

// File parts are left out, and a name sent twice keeps its last value, so the table cannot show
// repeated or misplaced parts; the player's test compares the list of names for that.
QHash<QString, QString> textFields(const ReceivedRequest& request) {
    QHash<QString, QString> fields;
    for (const ReceivedPart& part : multipartParts(request.header("content-type"), request.body))
        if (!part.hasFileName)
            fields.insert(part.name, QString::fromUtf8(part.content));
    return fields;
}

} // namespace

// "Registro de Personal" against a real HTTPS server: what each registrar is
// offered, the order of the checks and what one registration sends.
class RegisterScreenTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<RegisterScreenState> openForm(qint64 codRol) {
        auto form = std::make_unique<RegisterScreenState>();
        // The user is set before open(), because what is loaded depends on the registrar: the team
        // list, for example, is requested for the administrator alone. The lists arrive later, so
        // callers wait on the loading flags.
        form->setUser(registrar(codRol));
        form->open();
        return form;
    }

    // A manager's form with the player role chosen and everything loaded.
    std::unique_ptr<RegisterScreenState> playerForm() {
        // Waits with qWaitFor and returns nullptr on a timeout, because the QTRY macros return
        // without a value and cannot be used in a function that returns one. Callers check the
        // pointer first. The categories may still be on their way when this returns.
        auto form = openForm(1);
        if (!QTest::qWaitFor([&] { return !form->rolesLoading(); }))
            return nullptr;
        form->seleccionarRol(2);
        // An idle search flag alone would also be true before the search began, so the wait asks
        // for a recorded guardian request as well.
        if (!QTest::qWaitFor(
                [&] { return !requestsTo(*m_server, kGuardians).isEmpty() && !form->buscando(); }))
            return nullptr;
        return form;
    }

    void fillPersonalData(RegisterScreenState& form) {
        // The spaces around the name are there to be trimmed in the request. The role and the
        // choices that depend on it are left to the caller.
        form.setProperty("nombre", " Ana Pérez ");
        form.setProperty("documento", "1001");
        form.setFecha(QDate(2015, 3, 4)); // fits the "Sub 10" categories of 2015
        form.setProperty("telefono", "3001234567");
        form.setProperty("correo", "ana@club.co");
        form.setProperty("password", "clave-2025");
    }

    // "Alta de Personal" tapped on the manager's home: the form in a window.
    struct OpenedForm {
        // The window owns the page and the state, so the two plain pointers below are good only
        // while this struct is alive; tests keep the whole struct and not just the form.
        std::unique_ptr<StackWindow> app;
        QQuickItem* page = nullptr;
        RegisterScreenState* form = nullptr;
    };
    OpenedForm openFromTheHome() {
        // Called here because only the tests with a window need it, and before StackWindow builds
        // one.
        Startup::prepareToolkit();
        OpenedForm opened{std::make_unique<StackWindow>()};
        opened.page = opened.app->openFromHome("GerenteView", registrar(1), "Alta de Personal");
        // The form stays null when the page did not open as well as when the page has no such
        // state, so checking the form covers both.
        if (opened.page)
            opened.form = opened.page->findChild<RegisterScreenState*>("registerState");
        return opened;
    }

    // The field or list whose messages go by `campo`.
    static QQuickItem* campo(QQuickItem* page, const QString& name) {
        return findItem(page, [&](QQuickItem* item) {
            return item->property("campo").toString() == name && item->isVisible();
        });
    }
    // The text item inside the field: typing has to go to it, while the error message is read from
    // the field around it.
    static QQuickItem* inputOf(QQuickItem* field) {
        return field->property("input").value<QQuickItem*>();
    }
    static QQuickItem* comboOf(QQuickItem* choice) {
        // inherits() also matches a QML type built on the combo box, whose own class name would be
        // different.
        return findItem(choice, [](QQuickItem* item) { return item->inherits("QQuickComboBox"); });
    }
    // Whether the item lies wholly inside the flickable's viewport.
    static bool inSight(QQuickItem* flick, QQuickItem* item) {
        // Mapped to the flickable itself, not to its content, so the scroll position is already
        // counted. In a viewport 640 high, an item 50 high whose top is at 600 ends at 650 and is
        // not in sight; at 590 it just fits.
        const QRectF box = item->mapRectToItem(flick, QRectF(0, 0, item->width(), item->height()));
        return box.top() >= 0 && box.bottom() <= flick->height();
    }

private slots:
    void init() {
        ClientTest::init();
        // The token is put both in the session and in the fake secure store, so the two agree when
        // the form asks for it.
        Session::setToken(QStringLiteral("token-de-prueba"));
        m_fakes.secureStore->values.insert(Session::tokenKey, QStringLiteral("token-de-prueba"));
        m_server->answer(kRoles, FakeAnswer::json(200, kAllRoles));
        // Code 4 comes twice. The later name takes the earlier one's place, so the administrator's
        // list reads "Norte FC", "Sur".
        m_server->answer(
            kTeams, FakeAnswer::json(
                        200, R"({"equipos":[{"codEqu":4,"nomEqu":"Norte"},)"
                             R"({"codEqu":9,"nomEqu":"Sur"},{"codEqu":4,"nomEqu":"Norte FC"}]})"));
        m_server->answer(
            kPositions,
            FakeAnswer::json(
                200, R"([{"codPos":1,"nomPos":"Portero"},{"codPos":3,"nomPos":"Delantero"}])"));
        // Again one code twice: a single category is left, with the later name, shown as "Sub 10 B
        // (2015)". The year arrives as text.
        m_server->answer(
            kCategories,
            FakeAnswer::json(200,
                             R"({"categorias":[{"codCat":5,"nomCat":"Sub 10","anoCat":"2015"},)"
                             R"({"codCat":5,"nomCat":"Sub 10 B","anoCat":"2015"}]})"));
        m_server->answer(
            kGuardians,
            FakeAnswer::json(
                200,
                R"({"ok":true,"acudientes":[{"codUsu":40,"nomUsu":"Luis Pérez","docUsu":777,"emaUsu":"luis@club.co"}]})"));
    }
    // The session's token outlives a test object, so it is cleared for whatever runs next.
    void cleanup() { Session::setToken(QString()); }

    // What each registrar may give, after duplicates of a code collapse.
    void rolesOffered_data() {
        QTest::addColumn<qint64>("registrarRol");
        QTest::addColumn<QList<qint64>>("offered");
        QTest::newRow("administrator: every role")
            << qint64(7) << QList<qint64>{1, 2, 3, 4, 6, 7, 8};
        // The coach is the narrowest case: just the player and the guardian out of the seven roles
        // in the answer.
        QTest::newRow("coach: players and families") << qint64(3) << QList<qint64>{2, 4};
        QTest::newRow("manager: all but the administrator")
            << qint64(1) << QList<qint64>{1, 2, 3, 4, 6};
        QTest::newRow("scheduler: as the manager") << qint64(6) << QList<qint64>{1, 2, 3, 4, 6};
    }
    void rolesOffered() {
        QFETCH(qint64, registrarRol);
        QFETCH(QList<qint64>, offered);
        auto form = openForm(registrarRol);
        QTRY_VERIFY(!form->rolesLoading());
        QCOMPARE(codesOf(form->roles()), offered);
        // Reads as: no team request, unless the registrar is role 7. The others work with their
        // own team and need no list.
        QCOMPARE(requestsTo(*m_server, kTeams).isEmpty(), registrarRol != 7);
    }

    // The roles answer's shapes; a later role with the same code replaces the
    // earlier one in its place.
    void rolesAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("warned");
        QTest::newRow("bare list")
            << QByteArray(R"([{"codRol":2,"nomRol":"Jugador"},{"codRol":4,"nomRol":"Acudiente"}])")
            << QStringList{"Jugador", "Acudiente"} << false;
        // The third entry has its code as the text "2", which must count as the same role as the
        // number 2: "Jugadora" replaces "Jugador" in first place.
        QTest::newRow("duplicate code")
            << QByteArray(
                   R"({"roles":[{"codRol":2,"nomRol":"Jugador"},{"codRol":4,"nomRol":"Acudiente"},{"codRol":"2","nomRol":"Jugadora"}]})")
            << QStringList{"Jugadora", "Acudiente"} << false;
        // A list under "data" is not looked for, even with "ok" true, so the result is no roles
        // and a warning.
        QTest::newRow("neither list nor roles")
            << QByteArray(R"({"ok":true,"data":[]})") << QStringList{} << true;
    }
    void rolesAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, labels);
        QFETCH(bool, warned);
        m_server->answer(kRoles, FakeAnswer::json(200, answer));
        // Built by hand instead of through openForm(), because the spy has to be connected before
        // open() starts the request.
        auto form = std::make_unique<RegisterScreenState>();
        form->setUser(registrar(1));
        QSignalSpy snacks(form.get(), &RegisterScreenState::snackBar);
        form->open();
        QTRY_VERIFY(!form->rolesLoading());
        QCOMPARE(labelsOf(form->roles()), labels);
        QCOMPARE(!snacks.isEmpty(), warned);
        if (warned)
            QCOMPARE(snacks.first().first().toString(),
                     "⚠️ Tu API no devolvió ningún rol. Revisa tu backend.");
    }

    void rolesFailure() {
        m_server->answer(kRoles, FakeAnswer::json(500, R"({"ok":false,"error":"caído"})"));
        auto form = std::make_unique<RegisterScreenState>();
        form->setUser(registrar(1));
        QSignalSpy snacks(form.get(), &RegisterScreenState::snackBar);
        form->open();
        QTRY_VERIFY(!form->rolesLoading());
        QVERIFY(form->roles().isEmpty());
        // One message, with its prefix and without the technical "Exception: ", and the loading
        // flag lowered although the request failed.
        QCOMPARE(snacks.size(), 1);
        const QString text = snacks.first().first().toString();
        QVERIFY2(text.startsWith("Error cargando roles: ") && !text.contains("Exception: "),
                 qPrintable(text));
    }

    // A manager choosing the player role: positions, the manager's team's
    // categories and a first guardian list without "q".
    void playerRoleLoadsItsLists() {
        auto form = playerForm();
        QVERIFY(form);
        QVERIFY(form->isJugadorSeleccionado());
        QCOMPARE(labelsOf(form->posiciones()), (QStringList{"Portero", "Delantero"}));
        // Waited for, because playerForm() does not wait for the categories.
        QTRY_COMPARE(labelsOf(form->categorias()), QStringList{"Sub 10 B (2015)"});
        QCOMPARE(teamOfCategoriesRequest(*m_server), 4);
        const ReceivedRequest first = requestsTo(*m_server, kGuardians).first();
        QVERIFY(!first.queryItems().hasQueryItem("q"));
        // The manager's search names no club; the administrator's, tested below, carries the club
        // chosen.
        QVERIFY(!first.queryItems().hasQueryItem("codEqu"));
        QCOMPARE(first.queryItems().queryItemValue("limit"), "60");
        QCOMPARE(form->acudientes().size(), 1);
        QCOMPARE(form->acudientes().first().toMap().value("detalle").toString(),
                 "Doc: 777 • luis@club.co");

        // Another role empties what belonged to the player.
        form->seleccionarRol(3);
        QVERIFY(!form->isJugadorSeleccionado());
        QVERIFY(form->posiciones().isEmpty());
        QVERIFY(form->categorias().isEmpty());
        QVERIFY(form->acudientes().isEmpty());
    }

    // The administrator without a team: no categories, no guardian search.
    void administratorNeedsATeam() {
        auto form = openForm(7);
        QTRY_VERIFY(!form->rolesLoading() && !form->equiposLoading());
        QCOMPARE(labelsOf(form->equipos()), (QStringList{"Norte FC", "Sur"}));
        form->seleccionarRol(2);
        QTRY_VERIFY(!form->posicionesLoading());
        // That something is not sent cannot be waited for, so a short fixed pause gives a wrong
        // request time to arrive before the lists are checked.
        QTest::qWait(50);
        QVERIFY(requestsTo(*m_server, kCategories).isEmpty());
        QVERIFY(requestsTo(*m_server, kGuardians).isEmpty());
        QVERIFY(!form->equipoElegido());
        // The team is chosen by its code as text, and arrives as the number 9 in the categories
        // request.
        form->seleccionarEquipo("9");
        QTRY_VERIFY(!requestsTo(*m_server, kGuardians).isEmpty());
        QCOMPARE(teamOfCategoriesRequest(*m_server), 9);
        // Only the chosen club's guardians: another club's could not be saved.
        QCOMPARE(requestsTo(*m_server, kGuardians).last().queryItems().queryItemValue("codEqu"),
                 "9");
    }

    // Typing restarts the delay: one request for the last text only; the
    // guardian chosen goes into the field, and editing it drops the choice.
    void guardianSearch() {
        auto form = playerForm();
        QVERIFY(form);
        // The form has already sent its first search, so the new one is counted from here.
        const qsizetype before = requestsTo(*m_server, kGuardians).size();
        form->setBusquedaAcudiente("Lu");
        // Follows the first text at once, within the delay, so "Lu" must never be sent; the
        // trailing space is trimmed from "q".
        form->setBusquedaAcudiente("Luis ");
        QTRY_COMPARE(requestsTo(*m_server, kGuardians).size(), before + 1);
        QCOMPARE(requestsTo(*m_server, kGuardians).last().queryItems().queryItemValue("q"), "Luis");
        // The guardian is chosen by row, so the new list must have arrived: row 0 of the old one
        // could be someone else.
        QTRY_VERIFY(!form->buscando());
        form->seleccionarAcudiente(0);
        QVERIFY(form->acudienteSeleccionado());
        QCOMPARE(form->busquedaAcudiente(), "Luis Pérez");
        form->setBusquedaAcudiente("Luis Pé");
        QVERIFY(!form->acudienteSeleccionado());
    }

    void noTokenNoGuardianSearch() {
        Session::setToken(QString());
        auto form = openForm(1);
        QTRY_VERIFY(!form->rolesLoading());
        form->seleccionarRol(2);
        QTRY_VERIFY(!form->categoriasLoading() && !form->posicionesLoading());
        form->setBusquedaAcudiente("Luis");
        // Waits past the search delay with a margin, so that a search started by the typing would
        // have been sent by now.
        QTest::qWait(RegisterScreenState::kSearchDelayMs + 150);
        QVERIFY(requestsTo(*m_server, kGuardians).isEmpty());
    }

    // Field messages, all at once, then the checks shown on the result card,
    // in their order; nothing is sent while one fails.
    void validationOrder_data() {
        QTest::addColumn<qint64>("registrarRol");
        QTest::addColumn<QVariantMap>("typed");
        QTest::addColumn<qint64>("role");
        QTest::addColumn<QVariantMap>("errors");
        // The password has exactly the minimum of eight characters. The birth date is not in this
        // map because it is set separately below.
        const QVariantMap valid{{"nombre", "Ana"},
                                {"documento", "1001"},
                                {"telefono", "300"},
                                {"correo", "a@b.co"},
                                {"password", "clave-25"}};
        // Role 0 means none is chosen. All seven messages have to appear together, not just the
        // first.
        QTest::newRow("empty form")
            << qint64(1) << QVariantMap{} << qint64(0)
            << QVariantMap{
                   {"nombre", "Ingresa el nombre"},   {"documento", "Ingresa documento"},
                   {"fecha", "Selecciona una fecha"}, {"telefono", "Ingresa un número telefónico"},
                   {"correo", "Ingresa correo"},      {"password", "Ingresa contraseña"},
                   {"rol", "Selecciona un rol"}};
        QVariantMap bad = valid;
        bad.insert("documento", "12a");
        bad.insert("correo", "ana.club.co");
        bad.insert("password", " abc ");
        QTest::newRow("wrong document, e-mail and short password")
            << qint64(1) << bad << qint64(3)
            << QVariantMap{{"documento", "Documento inválido"},
                           {"correo", "Correo inválido"},
                           {"password", "Mínimo 8 caracteres"}};
        QVariantMap seven = valid;
        // Ten characters as typed but seven without the spaces, one short of the minimum, so the
        // length must be taken after trimming.
        seven.insert("password", "  clave25 ");
        QTest::newRow("seven characters once the ends are trimmed")
            << qint64(1) << seven << qint64(3) << QVariantMap{{"password", "Mínimo 8 caracteres"}};
        QTest::newRow("player without position, category, guardian")
            << qint64(1) << valid << qint64(2)
            << QVariantMap{{"posicion", "Selecciona una posición"},
                           {"categoria", "Selecciona una categoría"},
                           {"acudiente", "Selecciona un acudiente de la lista"}};
        // This registrar does have a team in its user data; the form must ask for one all the
        // same.
        QTest::newRow("administrator without a team")
            << qint64(7) << valid << qint64(3) << QVariantMap{{"equipo", "Selecciona un equipo"}};
    }
    void validationOrder() {
        QFETCH(qint64, registrarRol);
        QFETCH(QVariantMap, typed);
        QFETCH(qint64, role);
        QFETCH(QVariantMap, errors);
        auto form = openForm(registrarRol);
        QTRY_VERIFY(!form->rolesLoading() && !form->equiposLoading());
        // The keys are property names of the form, the same names its error table uses.
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            form->setProperty(it.key().toUtf8(), it.value());
        // Left out for the empty form, so that the missing date is reported there.
        if (!typed.isEmpty())
            form->setFecha(QDate(2010, 1, 2));
        if (role) {
            form->seleccionarRol(role);
            // Choosing a role starts further loading; the check must not run while the lists are
            // still arriving.
            QTRY_VERIFY(!form->posicionesLoading() && !form->categoriasLoading() &&
                        !form->buscando());
        }
        awaitTask(form->_doRegister());
        QCOMPARE(form->errores(), errors);
        // Field errors stay at the fields: the result card must not open for them.
        QVERIFY(!form->resultShown());
        QVERIFY(requestsTo(*m_server, kFamilyForm).isEmpty());
        QVERIFY(requestsTo(*m_server, kStaffForm).isEmpty());
    }

    // Which address each role goes to, what a player's form sends and the
    // photo part's name and type.
    void playerRegistrationSends() {
        m_server->answer(kFamilyForm,
                         FakeAnswer::json(200, R"({"ok":true,"usuario":{"codUsu":99}})"));
        const QByteArray badge = FixtureImages::badge(Qt::red);
        // The capitals in the extension are deliberate. The name sent is built from the document
        // number and the extension in lower case: "perfil_1001.png".
        m_fakes.mediaPicker->picks.append(PickedImage{badge, "Foto.PNG"});
        auto form = playerForm();
        QVERIFY(form);
        fillPersonalData(*form);
        awaitTask(form->_elegirFoto());
        // A category can be chosen only once the list is there, and playerForm() may return before
        // that.
        QTRY_VERIFY(!form->categorias().isEmpty());
        // Three ways of choosing: the position by its name, the category by its code as text, the
        // guardian by row.
        form->seleccionarPosicion("Delantero");
        form->seleccionarCategoria("5");
        form->seleccionarAcudiente(0);
        QSignalSpy closed(form.get(), &RegisterScreenState::closeRequested);
        awaitTask(form->_doRegister());
        QVERIFY2(form->errores().isEmpty(), qPrintable(form->errores().keys().join(",")));
        QCOMPARE(form->resultMessage(), "Usuario registrado exitosamente");
        QVERIFY(form->resultSuccess());
        const auto sent = requestsTo(*m_server, kFamilyForm);
        QCOMPARE(sent.size(), 1);
        const QList<ReceivedPart> parts =
            multipartParts(sent.first().header("content-type"), sent.first().body);
        QStringList names;
        for (const ReceivedPart& part : parts)
            names.append(part.name);
        // The order is compared too, with the photo last. The team goes out under two names,
        // cod_equipo and codigo_equipo, and both must carry the same code.
        QCOMPARE(names, (QStringList{"nombre", "documento", "fecha_nacimiento", "telefono",
                                     "correo", "password", "rol", "cod_equipo", "codigo_equipo",
                                     "posicion", "doc_acudiente", "codCat", "foto"}));
        const auto fields = textFields(sent.first());
        QCOMPARE(fields.value("nombre"), "Ana Pérez");
        QCOMPARE(fields.value("fecha_nacimiento"), "2015-03-04");
        QCOMPARE(fields.value("rol"), "2");
        QCOMPARE(fields.value("cod_equipo"), "4");
        QCOMPARE(fields.value("codigo_equipo"), "4");
        QCOMPARE(fields.value("posicion"), "Delantero");
        // The guardian is sent by document number, 777, and not by user code, which is 40.
        QCOMPARE(fields.value("doc_acudiente"), "777");
        QCOMPARE(fields.value("codCat"), "5");
        QCOMPARE(parts.last().fileName, "perfil_1001.png");
        QCOMPARE(parts.last().contentType, "image/png");
        QCOMPARE(parts.last().content, badge);
        QCOMPARE(sent.first().header("authorization"), "Bearer token-de-prueba");
        // Closing is waited for, since it need not have happened when the task ends. The argument
        // true belongs to a finished registration.
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
    }

    // A youth category gathers those born in its year and after: a player
    // born earlier is refused before anything is sent.
    void playerFitsTheCategory_data() {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QString>("error");
        // The category's year is 2015, so 1 January 2015 is the earliest date allowed and 31
        // December 2014 the last one refused. There is no upper limit in these rows: a child born
        // in 2018 may play.
        QTest::newRow("born in its year") << QDate(2015, 1, 1) << "";
        QTest::newRow("younger, playing up") << QDate(2018, 6, 30) << "";
        QTest::newRow("a day too old")
            << QDate(2014, 12, 31) << "La categoría Sub 10 B es para nacidos desde 2015.";
    }
    void playerFitsTheCategory() {
        QFETCH(QDate, born);
        QFETCH(QString, error);
        m_server->answer(kFamilyForm,
                         FakeAnswer::json(200, R"({"ok":true,"usuario":{"codUsu":99}})"));
        auto form = playerForm();
        QVERIFY(form);
        fillPersonalData(*form);
        // Replaces the date set by fillPersonalData(), which would always fit.
        form->setFecha(born);
        QTRY_VERIFY(!form->categorias().isEmpty());
        form->seleccionarPosicion("Delantero");
        form->seleccionarCategoria("5");
        form->seleccionarAcudiente(0);
        awaitTask(form->_doRegister());
        // Without an error the key is missing and the value reads as an empty text, which equals
        // the empty expectation.
        QCOMPARE(form->errores().value("categoria").toString(), error);
        QCOMPARE(requestsTo(*m_server, kFamilyForm).size(), error.isEmpty() ? 1 : 0);
    }

    void addressByRole_data() {
        QTest::addColumn<qint64>("role");
        QTest::addColumn<QString>("path");
        QTest::newRow("guardian") << qint64(4) << kFamilyForm;
        QTest::newRow("coach") << qint64(3) << kStaffForm;
        QTest::newRow("scheduler") << qint64(6) << kStaffForm;
    }
    void addressByRole() {
        QFETCH(qint64, role);
        QFETCH(QString, path);
        m_server->answer(path, FakeAnswer::json(200, R"({"ok":true,"usuario":{"codUsu":99}})"));
        // The extension is kept as "jpeg", in lower case and not shortened to "jpg", and gives the
        // type image/jpeg.
        m_fakes.mediaPicker->picks.append(
            PickedImage{FixtureImages::portrait(Qt::darkGreen), "retrato.Jpeg"});
        auto form = openForm(1);
        QTRY_VERIFY(!form->rolesLoading());
        fillPersonalData(*form);
        form->setFecha(QDate(1988, 7, 9)); // an adult: a guardian must be one
        awaitTask(form->_elegirFoto());
        form->seleccionarRol(role);
        awaitTask(form->_doRegister());
        const auto sent = requestsTo(*m_server, path);
        QCOMPARE(sent.size(), 1);
        const QList<ReceivedPart> parts =
            multipartParts(sent.first().header("content-type"), sent.first().body);
        // Ten parts: the player's thirteen without the position, the guardian's document and the
        // category.
        QCOMPARE(parts.size(), 10);
        QCOMPARE(parts.last().fileName, "perfil_1001.jpeg");
        QCOMPARE(parts.last().contentType, "image/jpeg");
    }

    // A refusal: the red card with the server's message, the form as typed,
    // and the card closes by itself.
    void failedRegistration() {
        m_server->answer(
            kStaffForm, FakeAnswer::json(
                            409, R"({"ok":false,"error":"Ya existe un usuario con ese correo."})"));
        auto form = openForm(1);
        QTRY_VERIFY(!form->rolesLoading());
        fillPersonalData(*form);
        form->seleccionarRol(3);
        QSignalSpy closed(form.get(), &RegisterScreenState::closeRequested);
        awaitTask(form->_doRegister());
        QVERIFY(form->resultShown());
        QVERIFY(!form->resultSuccess());
        QCOMPARE(form->resultMessage(), "Ya existe un usuario con ese correo.");
        QCOMPARE(form->property("correo").toString(), "ana@club.co");
        QVERIFY(!form->saving());
        // Nothing closes the card here, so it has to go by itself within five seconds. Only the
        // card goes: the page must not ask to be closed after a refusal.
        QTRY_VERIFY_WITH_TIMEOUT(!form->resultShown(), 5000);
        QCOMPARE(closed.size(), 0);
    }

    // Names are compared plain; the role's name picks the address.
    void rolesHelpers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("path");
        // Four things at once: the ends trimmed, inner runs of spaces reduced to one, accents
        // dropped and capitals lowered.
        QTest::newRow("accents and spaces") << "  Súper   ÚSUARIO "
                                            << "super usuario" << kStaffForm;
        QTest::newRow("player") << "JUGADOR"
                                << "jugador" << kFamilyForm;
        // The name contains neither "jugador" nor "acudiente", yet it belongs to the family
        // address.
        QTest::newRow("father") << "Padre de familia"
                                << "padre de familia" << kFamilyForm;
        QTest::newRow("eñe") << "Niño Acudiente"
                             << "nino acudiente" << kFamilyForm;
    }
    void rolesHelpers() {
        QFETCH(QString, name);
        QFETCH(QString, normalised);
        QFETCH(QString, path);
        QCOMPARE(RegisterScreenState::_norm(name), normalised);
        // Only the end is compared, because the address also carries the server's part in front.
        QVERIFY(RegisterScreenState::registrationAddress(name).endsWith(path));
    }

    // A user fixing the form after a refused save: each message goes as
    // its field is fixed (or changes to the field's new problem), a minor
    // is refused as a guardian, and a save whose only problem is off screen
    // scrolls to it.
    void errorsFollowTheFixesAndTheFirstComesIntoSight() {
        m_server->answer(kFamilyForm,
                         FakeAnswer::json(200, R"({"ok":true,"usuario":{"codUsu":91}})"));
        OpenedForm opened = openFromTheHome();
        QVERIFY(opened.form);
        StackWindow& app = *opened.app;
        QQuickItem* page = opened.page;
        RegisterScreenState* form = opened.form;
        QTRY_VERIFY(!form->rolesLoading());
        // A small phone: the form is taller than the screen.
        app.window().resize(412, 640);
        app.stack().setSize(QSizeF(412, 640));
        auto* flick = itemNamed(page, "formulario");
        QVERIFY(flick);
        // The extra 300 makes sure that scrolling to the end pushes the name field out of sight,
        // which a later step relies on.
        QTRY_VERIFY(flick->property("contentHeight").toReal() > flick->height() + 300);
        auto* save = itemNamed(page, "saveButton");

        app.click(save);
        QCOMPARE(campo(page, "nombre")->property("error").toString(), "Ingresa el nombre");
        QCOMPARE(campo(page, "documento")->property("error").toString(), "Ingresa documento");
        QVERIFY(form->errores().contains("rol"));

        app.retype(inputOf(campo(page, "nombre")), "Ana Perez");
        QCOMPARE(campo(page, "nombre")->property("error").toString(), "");
        QCOMPARE(campo(page, "documento")->property("error").toString(), "Ingresa documento");
        // The field was reported as empty; with a wrong value typed its message must change and
        // not simply vanish.
        app.retype(inputOf(campo(page, "documento")), "10a1");
        QCOMPARE(campo(page, "documento")->property("error").toString(), "Documento inválido");
        app.retype(inputOf(campo(page, "documento")), "1001");
        QCOMPARE(campo(page, "documento")->property("error").toString(), "");
        app.retype(inputOf(campo(page, "telefono")), "3001234567");
        app.retype(inputOf(campo(page, "correo")), "ana@club.co");
        app.retype(inputOf(campo(page, "password")), "clave-2025");
        // Twelve years old is no problem as long as no role is chosen, so the missing role is the
        // one error left. The same date becomes wrong once the guardian role is picked.
        form->setFecha(QDate::currentDate().addYears(-12));
        QCOMPARE(form->errores().keys(), QStringList{"rol"});

        // "Acudiente", four notches down the role list.
        flick->setProperty("contentY", flick->property("contentHeight").toReal() -
                                           flick->height());
        QQuickItem* roles = comboOf(campo(page, "rol"));
        QTRY_VERIFY(inSight(flick, roles));
        // One notch is 120 units, negative for downwards. With nothing chosen yet, the four turns
        // pass roles 1, 2 and 3 and stop at 4, the fourth one a manager is offered.
        for (int notch = 0; notch < 4; ++notch)
            app.wheel(roles, -120);
        QCOMPARE(form->selectedRol(), 4);
        // The birth date was wrong at the save: it shows its new problem.
        QCOMPARE(form->errores().keys(), QStringList{"fecha"});
        QCOMPARE(campo(page, "fecha")->property("error").toString(),
                 "El acudiente debe ser mayor de edad (18 años o más).");
        app.click(save);
        QCOMPARE(campo(page, "fecha")->property("error").toString(),
                 "El acudiente debe ser mayor de edad (18 años o más).");
        QVERIFY(requestsTo(*m_server, kFamilyForm).isEmpty());
        form->setFecha(QDate(1990, 5, 5));
        QCOMPARE(campo(page, "fecha")->property("error").toString(), "");

        // The name emptied: quiet until the next save, which brings it from
        // above the screen into sight.
        app.retype(inputOf(campo(page, "nombre")), "");
        // Emptying a field that had been put right does not bring its message back while typing.
        QVERIFY(form->errores().isEmpty());
        flick->setProperty("contentY", flick->property("contentHeight").toReal() -
                                           flick->height());
        // Without this check the scrolling below could pass without the page having moved.
        QVERIFY(!inSight(flick, campo(page, "nombre")));
        app.click(save);
        QCOMPARE(form->errores().keys(), QStringList{"nombre"});
        QTRY_VERIFY(inSight(flick, campo(page, "nombre")));
        QVERIFY(requestsTo(*m_server, kFamilyForm).isEmpty());

        app.retype(inputOf(campo(page, "nombre")), "Ana Perez");
        QVERIFY(form->errores().isEmpty());
        // The wheel turns the list, not the page under it (once the page has
        // laid out without the name's message).
        QTest::qWait(50);
        flick->setProperty("contentY", flick->property("contentHeight").toReal() -
                                           flick->height());
        QTRY_VERIFY(inSight(flick, roles));
        // The position to hold while the wheel turns over the list: one notch up gives role 3, one
        // down gives 4 again, and the page must stay where it is.
        const qreal pageAt = flick->property("contentY").toReal();
        app.wheel(roles, 120);
        QCOMPARE(form->selectedRol(), 3);
        app.wheel(roles, -120);
        QCOMPARE(form->selectedRol(), 4);
        // A scroll could start a moment later, so the position is compared after a short pause.
        QTest::qWait(50);
        QCOMPARE(flick->property("contentY").toReal(), pageAt);
        // Beside the list the same turn scrolls the page.
        QQuickItem* beside = findItem(campo(page, "rol"), [](QQuickItem* item) {
            // The list's caption: it is inside the same field but outside the combo box.
            return item->property("text").toString() == "Rol en el sistema";
        });
        QVERIFY(beside && inSight(flick, beside));
        app.wheel(beside, 120);
        QTRY_VERIFY(flick->property("contentY").toReal() < pageAt);
        QCOMPARE(form->selectedRol(), 4);
        app.click(save);
        // A single request in the whole test, which shows that none of the refused saves was sent.
        QTRY_COMPARE(requestsTo(*m_server, kFamilyForm).size(), 1);
        const auto sent = textFields(requestsTo(*m_server, kFamilyForm).first());
        QCOMPARE(sent.value("fecha_nacimiento"), "1990-05-05");
        QCOMPARE(sent.value("rol"), "4");
        QCOMPARE(sent.value("nombre"), "Ana Perez");
    }

    void guardianAge_data() {
        // The rows are measured against 2 January 2027, passed in explicitly so that the result
        // does not depend on the clock. Born on 2 January 2009 is eighteen that very day; born on
        // the 3rd is still seventeen.
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<bool>("adult");
        QTest::newRow("eighteen today") << QDate(2009, 1, 2) << true;
        QTest::newRow("one day short") << QDate(2009, 1, 3) << false;
        QTest::newRow("born 2025") << QDate(2025, 6, 1) << false;
    }
    void guardianAge() {
        QFETCH(QDate, birth);
        QFETCH(bool, adult);
        QCOMPARE(RegisterScreenState::isAdult(birth, QDate(2027, 1, 2)), adult);
        // Born on 29 February: of age on 1 March of a common year.
        QVERIFY(!RegisterScreenState::isAdult(QDate(2008, 2, 29), QDate(2026, 2, 28)));
        QVERIFY(RegisterScreenState::isAdult(QDate(2008, 2, 29), QDate(2026, 3, 1)));
    }

    // A picked file that is no picture says so and keeps the avatar as it
    // was; a real picture then shows.
    void anUnreadablePhotoSaysSo() {
        OpenedForm opened = openFromTheHome();
        QVERIFY(opened.form);
        QSignalSpy snack(opened.form, &RegisterScreenState::snackBar);
        // Each click takes one pick, so the broken file is queued for the first click and the real
        // picture only before the second.
        m_fakes.mediaPicker->picks.append(PickedImage{FixtureImages::broken(), "foto.jpg"});
        opened.app->click(itemNamed(opened.page, "photoPicker"));
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack.at(0).at(0).toString(),
                 "No se pudo leer la imagen elegida. Elige una foto en PNG o JPEG.");
        QVERIFY(opened.form->fotoUrl().isEmpty());
        m_fakes.mediaPicker->picks.append(PickedImage{FixtureImages::portrait(Qt::blue), "foto.jpg"});
        opened.app->click(itemNamed(opened.page, "photoPicker"));
        QTRY_VERIFY(!opened.form->fotoUrl().isEmpty());
        // Still the one message from the broken file: the good picture adds none.
        QCOMPARE(snack.size(), 1);
    }
};

// The include below brings in the meta-object code for the class. It is needed because a class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(RegisterScreenTest)
#include "tst_register_screen.moc"
