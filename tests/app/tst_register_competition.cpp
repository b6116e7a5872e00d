/*
 * Runs the competition form's state object against a fake HTTP server and a fake media picker, and
 * checks what it sends, which messages it signals and what it keeps after a failure. Most tests
 * build a form, hand it categories through aplicarCategorias or a real request, await one of its
 * tasks, then read the server's recorded requests and the signal spies. The answers set in init()
 * are defaults; a test replaces one by answering the same path again before the request goes out.
 * The last test works through the QML page instead, so the links between controls and state are
 * exercised too.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "multipart_parts.h"
#include "screens/competitions/register_competition_screen.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Both macros have to stand at file scope, outside the unnamed namespace. The first refers to the
// QML module's static plugin so that the linker keeps it; the second lets FakeAnswer travel in a
// QVariant, which the data columns below need.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kCategoriesPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");
const QString kInsertPath = QStringLiteral("/fulvane_api/insertar_competicion.php");
// One code is text and the other a number, so every use of this answer goes through both ways of
// reading "codCat".
const QByteArray kCategories =
    R"({"ok":true,"data":[{"codCat":"7","nomCat":"Sub 11"},{"codCat":9,"nomCat":"Sub 13"}]})";
// The length is given by hand: eight signature bytes plus the ten of "logo-bytes" make 18. Change
// both together. The bytes are not a decodable picture, so tests using them can check names and
// contents but no drawing.
const QByteArray kPng("\x89PNG\r\n\x1a\nlogo-bytes", 18);
// The colours expected as the second argument of snackBar: red for a failure, green for a finished
// registration.
const QColor kRed(0xFFE53935);
const QColor kGreen(0xFF059669);

// The default team 4 comes back in the expectations: as "codEqui=4" in the categories query and as
// the codEqu part of the upload.
UserModel manager(qint64 codEqu = 4) {
    return UserModel::fromJson(
        {{"codUsu", 10}, {"codRol", 1}, {"codEqu", codEqu}, {"nomUsu", "Marta Gil"}});
}

} // namespace

// "Alta de Certamen": the categories it offers, the checks before sending,
// the multipart upload and how each answer ends.
class RegisterCompetitionTest : public ClientTest {
    Q_OBJECT

    // A form whose categories arrived, filled so that it can be sent.
    std::unique_ptr<RegisterCompetitionScreenState> filledForm() {
        // The categories are applied directly, without a request, so filling the form leaves no
        // trace on the server. The spaces around the texts are deliberate: the upload must lose
        // them while the form itself keeps them. The pick has to be queued before the picker task
        // runs.
        auto form = std::make_unique<RegisterCompetitionScreenState>();
        form->setUser(manager());
        form->aplicarCategorias(200, kCategories);
        form->setNomCom(QStringLiteral("  Copa Norte "));
        form->setOrgCom(QStringLiteral(" Liga Antioqueña"));
        form->setInfCom(QStringLiteral("Sábados en la mañana  "));
        form->setCodCat(7);
        m_fakes.mediaPicker->picks = {PickedImage{kPng, "Escudo Copa.png"}};
        awaitTask(form->_seleccionarImagen());
        return form;
    }

    // Counts over the whole record instead of looking at the last request, so an upload sent twice
    // would show as 2 and one that should not exist as 1.
    int insertRequests() const {
        int count = 0;
        for (const ReceivedRequest& request : m_server->requests())
            count += request.path == kInsertPath ? 1 : 0;
        return count;
    }

private slots:
    // Qt Test calls only the most derived slot of this name, so the shared set-up must be called
    // by hand. The toolkit is prepared once here, before any test opens a window.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    // Runs before every data row as well, so an answer replaced by one row is back to its default
    // for the next.
    void init() {
        ClientTest::init();
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, kCategories));
        m_server->answer(kInsertPath,
                         FakeAnswer::json(201, R"({"ok":true,"codCom":3,"fotCom":"x.png"})"));
    }

    void teamLine_data() {
        QTest::addColumn<qint64>("codEqu");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a team") << qint64(4) << "Equipo ID: 4";
        // Team code 0 counts as no team: the line is empty instead of reading "Equipo ID: 0".
        QTest::newRow("no team") << qint64(0) << "";
    }
    void teamLine() {
        QFETCH(qint64, codEqu);
        QFETCH(QString, shown);
        RegisterCompetitionScreenState form;
        form.setUser(manager(codEqu));
        QCOMPARE(form.equipoTexto(), shown);
    }

    // The categories request and what each answer leaves in the drop-down.
    void categoriesLoad_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("snack");
        QTest::newRow("codes as text or number")
            << FakeAnswer::json(200, kCategories) << QStringList{"7 Sub 11", "9 Sub 13"} << "";
        // An accepted answer without "data" is an empty list, not an error, so no message is
        // expected.
        QTest::newRow("no data: empty")
            << FakeAnswer::json(200, R"({"ok":true})") << QStringList{} << "";
        // "x" is no number and 2.5 is not whole, so both entries go; " 3 " is read as 3 once
        // trimmed. The remaining entry still loads, and nothing is reported about the others.
        QTest::newRow("unreadable code left out")
            << FakeAnswer::json(200,
                                R"({"ok":true,"data":[{"codCat":"x","nomCat":"A"},)"
                                R"({"codCat":2.5,"nomCat":"B"},{"codCat":" 3 ","nomCat":"C"}]})")
            << QStringList{"3 C"} << "";
        QTest::newRow("refusal with error")
            << FakeAnswer::json(200, R"({"ok":false,"error":"Sin permiso"})") << QStringList{}
            << "Error del servidor: Sin permiso";
        // "ok" must be the boolean true. The text "true" is treated as a refusal, and with no
        // "error" to show the message falls back to "Desconocido".
        QTest::newRow("refusal without error")
            << FakeAnswer::json(200, R"({"ok":"true"})") << QStringList{}
            << "Error del servidor: Desconocido";
        // With a status other than 200 the server's own text is shown, without the "Error del
        // servidor: " in front.
        QTest::newRow("other status")
            << FakeAnswer::json(403, R"({"ok":false,"error":"x"})") << QStringList{} << "x";
        QTest::newRow("not JSON") << FakeAnswer{.status = 200, .body = "<html>"} << QStringList{}
                                  << "No se pudieron cargar las categorías: ";
        QTest::newRow("connection dropped")
            << FakeAnswer{.drop = true} << QStringList{}
            << "No se pudieron cargar las categorías: Error de conexión a internet";
    }
    void categoriesLoad() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QStringList, entries);
        QFETCH(QString, snack);
        m_server->answer(kCategoriesPath, answer);
        RegisterCompetitionScreenState form;
        form.setUser(manager());
        // The loading flag is already up before any request is made, and the task has to lower it
        // on each of these endings, the dropped connection included.
        QVERIFY(form.cargandoCategorias());
        QSignalSpy snacks(&form, &RegisterCompetitionScreenState::snackBar);
        awaitTask(form._cargarCategoriasDelEquipo());
        QVERIFY(!form.cargandoCategorias());

        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        // This query spells the name "codEqui", while the upload's part is "codEqu"; the exact
        // comparison pins the difference.
        QCOMPARE(request.query, "codEqui=4");
        QStringList shown;
        for (const QVariant& entry : form.categorias()) {
            const QVariantMap map = entry.toMap();
            // The type is checked apart from the text because toString() gives "7" for the number
            // and for the string alike.
            QCOMPARE(map.value("codCat").typeId(), QMetaType::LongLong);
            shown << map.value("codCat").toString() + " " + map.value("nomCat").toString();
        }
        QCOMPARE(shown, entries);
        if (snack.isEmpty()) {
            QVERIFY(snacks.isEmpty());
            return;
        }
        QCOMPARE(snacks.size(), 1);
        // Only the start is compared: after a body that is not JSON the decoder's own wording
        // follows the prefix, and that wording is not pinned here.
        QVERIFY2(snacks.first().at(0).toString().startsWith(snack),
                 qPrintable(snacks.first().at(0).toString()));
        QVERIFY(!snacks.first().at(0).toString().contains("Exception: "));
        QCOMPARE(snacks.first().at(1).value<QColor>(), kRed);
    }

    // Every field's own message; nothing is sent while one shows.
    void validation_data() {
        // The column holds a property name, which is also the key used below to find the field
        // whose message must show.
        QTest::addColumn<QString>("blanked");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "nomCom"
                              << "El nombre es obligatorio";
        QTest::newRow("organiser") << "orgCom"
                                   << "El organizador es obligatorio";
        QTest::newRow("information") << "infCom"
                                     << "La información es obligatoria";
        QTest::newRow("category") << "codCat"
                                  << "Por favor selecciona una categoría";
    }
    void validation() {
        QFETCH(QString, blanked);
        QFETCH(QString, message);
        auto form = filledForm();
        // A category is cleared with an invalid QVariant. The texts get spaces and a line break
        // instead of an empty string, which shows that the check looks at the trimmed value.
        if (blanked == "codCat")
            form->setCodCat(QVariant());
        else
            form->setProperty(blanked.toLatin1(), QStringLiteral(" \n "));
        QSignalSpy snacks(form.get(), &RegisterCompetitionScreenState::snackBar);
        awaitTask(form->_registerCompetition());
        // All four messages are gathered, so each row also proves that the three untouched fields
        // stay without one.
        const QMap<QString, QString> shown{{"nomCom", form->nomError()},
                                           {"orgCom", form->orgError()},
                                           {"infCom", form->infError()},
                                           {"codCat", form->catError()}};
        for (auto it = shown.begin(); it != shown.end(); ++it)
            QCOMPARE(it.value(), it.key() == blanked ? message : QString());
        QVERIFY(snacks.isEmpty());
        QCOMPARE(insertRequests(), 0);
    }

    // Checks that stop the save with a message instead of a field's.
    void stoppedBeforeSending_data() {
        QTest::addColumn<bool>("withCategories");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<QString>("snack");
        QTest::newRow("no logo") << true << false << "Por favor selecciona un logo o foto";
        // No category can be chosen when the team has none, so the message says to create one and
        // the field's own "Por favor selecciona una categoría" must stay away.
        QTest::newRow("team without categories")
            << false << true << "No se encontraron categorías. Crea una primero.";
    }
    void stoppedBeforeSending() {
        QFETCH(bool, withCategories);
        QFETCH(bool, withImage);
        QFETCH(QString, snack);
        RegisterCompetitionScreenState form;
        form.setUser(manager());
        // The second case is a successful answer with an empty list, not a failed load.
        form.aplicarCategorias(200, withCategories ? kCategories : R"({"ok":true,"data":[]})");
        form.setNomCom("Copa");
        form.setOrgCom("Liga");
        form.setInfCom("Reglas");
        if (withCategories)
            form.setCodCat(9);
        if (withImage) {
            m_fakes.mediaPicker->picks = {PickedImage{kPng, "a.png"}};
            awaitTask(form._seleccionarImagen());
        }
        QSignalSpy snacks(&form, &RegisterCompetitionScreenState::snackBar);
        awaitTask(form._registerCompetition());
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), snack);
        QCOMPARE(form.catError(), QString());
        QVERIFY(!form.guardando());
        QCOMPARE(insertRequests(), 0);
    }

    void pickingTheLogo() {
        // Two answers are queued: a picture for the first call and nullopt, a cancel, for the
        // second.
        m_fakes.mediaPicker->picks = {PickedImage{"first", "primero.jpg"}, std::nullopt};
        RegisterCompetitionScreenState form;
        QVERIFY(!form.tieneImagen());
        awaitTask(form._seleccionarImagen());
        QVERIFY(form.tieneImagen());
        const QUrl picked = form.imagenUrl();
        // The bytes "first" are no JPEG, so the type in the data URL cannot have been read from
        // the content.
        QVERIFY(picked.toString().startsWith("data:image/jpeg;base64,"));
        // A cancel keeps the previous choice.
        awaitTask(form._seleccionarImagen());
        QCOMPARE(form.imagenUrl(), picked);
        QCOMPARE(m_fakes.mediaPicker->calls.size(), 2);
        for (const auto& call : m_fakes.mediaPicker->calls) {
            QCOMPARE(call.source, MediaPicker::Source::Gallery);
            QCOMPARE(call.imageQuality, 70);
        }
    }

    void uploadCarriesTheTrimmedFieldsAndTheLogo() {
        auto form = filledForm();
        awaitTask(form->_registerCompetition());
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, kInsertPath);
        const QList<ReceivedPart> parts =
            multipartParts(request.header("content-type"), request.body);
        QStringList names;
        QStringList values;
        // mid() copes with a shorter list, so a missing part fails in the comparison of names. The
        // size is compared before last() is used, which needs a list that is not empty.
        for (const ReceivedPart& part : parts.mid(0, 5)) {
            QVERIFY(!part.hasFileName);
            names << part.name;
            values << QString::fromUtf8(part.content);
        }
        QCOMPARE(names, QStringList({"nomCom", "orgCom", "infCom", "codCat", "codEqu"}));
        QCOMPARE(values,
                 QStringList({"Copa Norte", "Liga Antioqueña", "Sábados en la mañana", "7", "4"}));
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts.last().name, "fotCom");
        QCOMPARE(parts.last().fileName, "Escudo Copa.png");
        QCOMPARE(parts.last().contentType, "image/png");
        // The content includes a CR LF pair, so a body cut or changed at line ends would fail
        // here.
        QCOMPARE(parts.last().content, kPng);
    }

    // Only a 201 with "ok" true registers; each other ending keeps the form.
    void answers_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("snack");
        QTest::newRow("created") << FakeAnswer::json(201, R"({"ok":true})") << true
                                 << "🏆 Competición registrada con éxito";
        // "ok" true is not enough without status 201; with no "message" to show, the generic text
        // is used.
        QTest::newRow("200 is not created")
            << FakeAnswer::json(200, R"({"ok":true})") << false << "Error desconocido";
        QTest::newRow("200 with its message")
            << FakeAnswer::json(200, R"({"ok":true,"message":"Revisa"})") << false << "Revisa";
        QTest::newRow("ok as text")
            << FakeAnswer::json(201, R"({"ok":"true"})") << false << "Error desconocido";
        QTest::newRow("refusal message, prefix stripped")
            << FakeAnswer::json(400, R"({"ok":false,"message":"Exception: Imagen no válida"})")
            << false << "Imagen no válida";
        // Two texts joined: the form's own prefix and the message that the connection failure
        // carries.
        QTest::newRow("dropped") << FakeAnswer{.drop = true} << false
                                 << "Error de conexión: Error de conexión a internet";
    }
    void answers() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, closes);
        QFETCH(QString, snack);
        m_server->answer(kInsertPath, answer);
        auto form = filledForm();
        QSignalSpy snacks(form.get(), &RegisterCompetitionScreenState::snackBar);
        QSignalSpy closed(form.get(), &RegisterCompetitionScreenState::closeRequested);
        QSignalSpy saving(form.get(), &RegisterCompetitionScreenState::guardandoChanged);
        awaitTask(form->_registerCompetition());
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).toString(), snack);
        QCOMPARE(snacks.first().at(1).value<QColor>(), closes ? kGreen : kRed);
        // The saving flag changes exactly twice, up and down again, whichever way the request
        // ends.
        QCOMPARE(saving.size(), 2);
        QVERIFY(!form->guardando());
        // The form keeps its content for another try.
        QCOMPARE(form->nomCom(), "  Copa Norte ");
        QVERIFY(form->tieneImagen());
    }

    // A non-JSON page fails like a broken connection, with the decoder's text.
    void answerThatIsNotJson() {
        // The status is 201 so that the body alone makes the answer fail.
        m_server->answer(kInsertPath, FakeAnswer{.status = 201, .body = "<html>oops"});
        auto form = filledForm();
        QSignalSpy snacks(form.get(), &RegisterCompetitionScreenState::snackBar);
        awaitTask(form->_registerCompetition());
        QCOMPARE(snacks.size(), 1);
        QVERIFY(snacks.first().at(0).toString().startsWith("Error de conexión: "));
        // Something must follow the prefix, whatever the decoder's wording is.
        QVERIFY(snacks.first().at(0).toString().size() > QString("Error de conexión: ").size());
    }

    // The whole screen from the manager's tile: its categories arrive, the
    // drop-down's choice comes back through QML, and a registration closes
    // the page.
    void fromTheManagersTile() {
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        // Set before the home view is pushed, so that a request made while it loads finds an
        // answer.
        m_server->answer(QStringLiteral("/fulvane_api/obtener_anuncios_activos.php"),
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QJSValue properties = app.engine().newObject();
        properties.setProperty("user", app.engine().toScriptValue(QVariant::fromValue(manager())));
        properties.setProperty("displayName", "Marta");
        properties.setProperty("photoUrl", "");
        app.call("push", {QmlModuleFiles::view("GerenteView").toString(), properties});
        QTRY_COMPARE(app.stack().property("depth").toInt(), 1);
        // Repeater delegates are visual children only: the walk follows items.
        QQuickItem* tile = nullptr;
        QList<QQuickItem*> pending{app.currentPage()};
        while (!pending.isEmpty() && !tile) {
            QQuickItem* item = pending.takeFirst();
            // The title alone could match another item; requiring the tapped() signal too makes
            // sure the test can trigger what it found.
            if (item->property("title").toString() == "Nuevo Certamen" &&
                item->metaObject()->indexOfSignal("tapped()") >= 0)
                tile = item;
            pending << item->childItems();
        }
        QVERIFY(tile);
        QVERIFY(QMetaObject::invokeMethod(tile, "tapped"));
        QTRY_COMPARE(app.stack().property("depth").toInt(), 2);
        QQuickItem* page = app.currentPage();
        QCOMPARE(page->objectName(), "RegisterCompetitionScreen");
        auto* form = page->findChild<RegisterCompetitionScreenState*>("formState");
        QVERIFY(form);
        QTRY_VERIFY(!form->cargandoCategorias());
        QCOMPARE(form->categorias().size(), 2);
        // The page change must be over before the controls are used.
        QTRY_VERIFY(!app.stack().property("busy").toBool());

        auto* box = page->findChild<QQuickItem*>("categoryBox");
        QVERIFY(box && box->isVisible());
        // A ComboBox emits activated only when a user picks an entry, so setting the index is not
        // enough and the signal is sent by hand.
        box->setProperty("currentIndex", 1);
        QVERIFY(QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 1)));
        // The code went through JavaScript and back; it must still be a 64-bit integer, not an
        // int, a double or a text.
        QCOMPARE(form->codCat().typeId(), QMetaType::LongLong);
        QCOMPARE(form->codCat().toLongLong(), 9);

        form->setNomCom("Copa");
        form->setOrgCom("Liga");
        // Typed into the QML field instead of the state, to show that the field writes back to
        // infCom.
        page->findChild<QQuickItem*>("infoField")->setProperty("text", "Reglas");
        QCOMPARE(form->infCom(), "Reglas");
        m_fakes.mediaPicker->picks = {PickedImage{kPng, "copa.png"}};
        form->seleccionarImagen();
        QTRY_VERIFY(form->tieneImagen());
        QVERIFY(page->findChild<QQuickItem*>("pickedLogo")->isVisible());

        QVERIFY(QMetaObject::invokeMethod(page->findChild<QQuickItem*>("saveButton"), "clicked"));
        QTRY_COMPARE(app.stack().property("depth").toInt(), 1);
        QCOMPARE(insertRequests(), 1);
        const ReceivedRequest sent = m_server->lastRequest();
        const QList<ReceivedPart> parts = multipartParts(sent.header("content-type"), sent.body);
        // Part 3 is codCat in the order checked by the upload test, and 9 is the code of the
        // second entry, the one chosen in the drop-down.
        QCOMPARE(parts.at(3).content, "9");
    }
};

QTEST_MAIN(RegisterCompetitionTest)
#include "tst_register_competition.moc"
