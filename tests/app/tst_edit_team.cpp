/*
 * Drives the real screens in a window against a fake HTTPS server and checks what saving an edited
 * team sends and shows. Before each test, init registers the list answer and builds the window;
 * openEditOfFirstTeam then walks from the list through the details dialog to the edit view and
 * hands back its form object. Tests change that form by typing or by setting properties, trigger
 * the save, and read the recorded requests from m_server. The edit answer has to be registered
 * before a save that is expected to reach the server.
 */
#include "client_test.h"
#include "fixture_images.h"
#include "multipart_parts.h"
#include "stack_window.h"
#include "visual_tree.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The plugin is linked statically, so something has to refer to it or its QML types would not be
// in the program. The macro stands outside the unnamed namespace because it declares a symbol
// defined elsewhere.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/get_equipos.php");
const QString kEditPath = QStringLiteral("/fulvane_api/editar_equipo.php");
// The first team has all its fields because the tests edit that one. The second lacks nitEqu,
// repEqu, lugEqu and anoCreEqu, so the list also has to load with keys left out.
const QByteArray kTwoTeams =
    R"({"ok":true,"equipos":[{"codEqu":3,"nomEqu":"Club Norte","fotEqu":"","nitEqu":"9001",)"
    R"("repEqu":"Ana Ruiz","lugEqu":"Cali","anoCreEqu":"2010-05-04"},)"
    R"({"codEqu":4,"nomEqu":"Sur FC","fotEqu":""}]})";

// Indexes the multipart body by part name, so tests do not depend on the order of the parts. If a
// name came twice, the later part would replace the earlier one.
QMap<QString, ReceivedPart> partsByName(const ReceivedRequest& request) {
    QMap<QString, ReceivedPart> parts;
    for (const ReceivedPart& part : multipartParts(request.header("content-type"), request.body))
        parts.insert(part.name, part);
    return parts;
}

} // namespace

// Editing a team as the administrator does it: the list's details dialog,
// "Editar", the filled form, the save, and the list again.
class EditTeamTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // Reads the form from whichever page is on top, so it gives the edit form only once the edit
    // view has been pushed. Without a page it gives null, which the tests check first.
    QObject* editState() const {
        QQuickItem* page = m_app->currentPage();
        return page ? page->property("form").value<QObject*>() : nullptr;
    }

    // The list opened on the stack, its first team's details open, "Editar"
    // tapped: the edit view on top.
    QObject* openEditOfFirstTeam() {
        m_app->call("openScreen", {QStringLiteral("TeamsListScreen")});
        QQuickItem* list = m_app->currentPage();
        // QVERIFY and its relatives expand to a bare return, which does not compile in a function
        // that returns a pointer. Wrapping them in a lambda gives that return a void function to
        // leave.
        [&] { QVERIFY(list); }();
        QObject* teams = list->findChild<QObject*>("teamsState");
        [&] {
            QVERIFY(teams);
            QTRY_COMPARE(teams->property("isLoading").toBool(), false);
        }();
        // Row 0 is Club Norte, codEqu 3. The wait for isLoading above matters, as the rows have to
        // be there before one is opened by index.
        QMetaObject::invokeMethod(teams, "abrirDetalles", Q_ARG(int, 0));
        QQuickItem* edit = nullptr;
        [&] {
            QTRY_VERIFY((edit = itemNamed(m_app->window().contentItem(), "editButton")) &&
                        edit->isVisible());
            // A stack in transition reports busy. The click waits for that to end, and the form is
            // likewise handed out only after the push to the edit view has settled.
            QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        }();
        m_app->click(edit);
        [&] {
            QTRY_COMPARE(m_app->currentPage()->property("title").toString(), "Editar Equipo");
            QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        }();
        return editState();
    }

private slots:
    void init() {
        ClientTest::init();
        // The answer has to be in place before a test opens the list, which requests it at once.
        m_server->answer(kListPath, FakeAnswer::json(200, kTwoTeams));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
    }
    void cleanup() { m_app.reset(); }

    void aSavedEditSendsTheFieldsAndReloadsTheList() {
        QObject* form = openEditOfFirstTeam();
        QVERIFY(form);
        QCOMPARE(form->property("nombre").toString(), "Club Norte");
        QCOMPARE(form->property("nit").toString(), "9001");
        QCOMPARE(form->property("representante").toString(), "Ana Ruiz");
        QCOMPARE(form->property("lugar").toString(), "Cali");
        QCOMPARE(form->property("fecha").toString(), "2010-05-04");

        QQuickItem* page = m_app->currentPage();
        QQuickItem* nameInput = itemNamed(page, "nombreFieldInput");
        QVERIFY(nameInput);
        m_app->retype(nameInput, QStringLiteral("  Club Norte Renovado "));
        QTRY_COMPARE(form->property("nombre").toString(), "  Club Norte Renovado ");
        m_server->answer(kEditPath, FakeAnswer::json(200, R"({"ok":true,"codEqu":3})"));
        // Taken before the save, so the check below asks for exactly one more load, however many
        // the opening needed.
        const int listLoads = int(m_server->requestsFor(kListPath).size());
        m_app->click(itemNamed(page, "saveButton"));

        QTRY_COMPARE(m_server->requestsFor(kEditPath).size(), 1);
        const auto parts = partsByName(m_server->requestsFor(kEditPath).first());
        QCOMPARE(parts.value("codEqu").content, "3");
        // The blanks typed around the name are still in the form, as checked above, but are gone
        // from the request: "  Club Norte Renovado " is sent as "Club Norte Renovado".
        QCOMPARE(parts.value("nomEqu").content, "Club Norte Renovado");
        QCOMPARE(parts.value("nitEqu").content, "9001");
        QCOMPARE(parts.value("repEqu").content, "Ana Ruiz");
        QCOMPARE(parts.value("lugEqu").content, "Cali");
        QCOMPARE(parts.value("anoCreEqu").content, "2010-05-04");
        QVERIFY2(!parts.contains("fotEqu"), "no new logo: the stored one stays");

        QTRY_COMPARE(m_app->currentPage()->property("title").toString(), "Listado de Equipos");
        QTRY_COMPARE(m_server->requestsFor(kListPath).size(), listLoads + 1);
        QTRY_COMPARE(m_app->shownSnack(), "Equipo actualizado ✔");
    }

    void aNewLogoIsSentAsTheFilePart() {
        QObject* form = openEditOfFirstTeam();
        QVERIFY(form);
        const QByteArray badge = FixtureImages::badge(Qt::darkGreen);
        // The fake picker hands out queued picks, so the image has to be queued before elegirFoto
        // asks for it.
        m_fakes.mediaPicker->picks.append(PickedImage{badge, QStringLiteral("escudo.png")});
        QMetaObject::invokeMethod(form, "elegirFoto");
        // The picked image reaches the form asynchronously, so the flag is polled. Saving before
        // it is set could send the form without the logo.
        QTRY_VERIFY(form->property("logoNuevo").toBool());
        QVERIFY(form->property("logoUrl").toUrl().scheme() == "data");
        m_server->answer(kEditPath, FakeAnswer::json(200, R"({"ok":true})"));
        QMetaObject::invokeMethod(form, "guardar");
        QTRY_COMPARE(m_server->requestsFor(kEditPath).size(), 1);
        const auto parts = partsByName(m_server->requestsFor(kEditPath).first());
        QVERIFY(parts.contains("fotEqu"));
        QVERIFY(parts.value("fotEqu").hasFileName);
        // Only presence is checked, not equality with the badge's bytes.
        QVERIFY(!parts.value("fotEqu").content.isEmpty());
    }

    // The server's reason shows and the form keeps what was typed.
    void aRefusalShowsTheReasonAndKeepsTheForm() {
        QObject* form = openEditOfFirstTeam();
        QVERIFY(form);
        form->setProperty("nit", "12345");
        m_server->answer(kEditPath,
                         FakeAnswer::json(400, R"({"ok":false,"error":"Ya existe un equipo con el NIT 12345."})"));
        QMetaObject::invokeMethod(form, "guardar");
        QTRY_COMPARE(m_server->requestsFor(kEditPath).size(), 1);
        // The server records the request before the client has handled its answer. Waiting for
        // guardando to drop makes sure the refusal has been processed before the page and field
        // are compared.
        QTRY_VERIFY(!form->property("guardando").toBool());
        QTRY_COMPARE(m_app->shownSnack(), "Ya existe un equipo con el NIT 12345.");
        QCOMPARE(m_app->currentPage()->property("title").toString(), "Editar Equipo");
        QCOMPARE(form->property("nit").toString(), "12345");
    }

    // Each row spoils one field of a team that is otherwise valid, so the message can only come
    // from that field's check.
    void theFormsChecksSendNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("errorProperty");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "nombre" << "   " << "nombreError" << "El nombre es obligatorio";
        QTest::newRow("letters as NIT") << "nit" << "abc" << "nitError" << "NIT inválido";
        QTest::newRow("NIT zero") << "nit" << "0" << "nitError" << "NIT inválido";
        QTest::newRow("no representative") << "representante" << "" << "representanteError"
                                           << "Representante obligatorio";
        QTest::newRow("date with slashes") << "fecha" << "04/05/2010" << "fechaError"
                                           << "Formato inválido YYYY-MM-DD";
    }
    void theFormsChecksSendNothing() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, errorProperty);
        QFETCH(QString, message);
        QObject* form = openEditOfFirstTeam();
        QVERIFY(form);
        form->setProperty(qPrintable(field), value);
        QMetaObject::invokeMethod(form, "guardar");
        // Compared without waiting: the checks run inside guardar itself, before it returns.
        QCOMPARE(form->property(qPrintable(errorProperty)).toString(), message);
        // Runs the event loop for 50 ms, so that a request sent by mistake would have time to
        // arrive and be counted.
        QTest::qWait(50);
        QVERIFY(m_server->requestsFor(kEditPath).isEmpty());
    }
};

// Creates a GUI application, which the window needs.
QTEST_MAIN(EditTeamTest)
#include "tst_edit_team.moc"
