/*
 * Drives the state object behind a form for creating a category, with a fake server recording its
 * requests. init() clears the session's team and sets a good answer for both scripts; a test may
 * replace an answer before openedForm(), which returns once the coach list has loaded. The test
 * then fills the form, attaches spies, awaits _save() and compares signals, fields and the posted
 * body. Where nothing more should have been posted, a further listing request is awaited first, so
 * that the order of the server's log can prove it.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/categories/register_category_screen.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QColor>
#include <QDate>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kCoachesPath = QStringLiteral("/fulvane_api/formadores_mi_equipo.php");
const QString kCreatePath = QStringLiteral("/fulvane_api/categoria_crear_y_asignar_formadores.php");
// Expected second argument of snackBar: green after a created category, red after a refusal or
// failure.
const QColor kGreen(0x05, 0x96, 0x69);
const QColor kRed(0xE5, 0x39, 0x35);

// Each row covers other gaps: codes as text with a photo path, null name and photo with no e-mail
// or team, and an empty e-mail with a complete photo address. Only the first row has a codEqu,
// which the team tests rely on.
const QByteArray kCoaches =
    R"({"ok":true,"formadores":[)"
    R"({"codUsu":"7","nomUsu":"Ana Ruiz","emaUsu":"ana@club.co","fotUsu":"fotos/ana.jpg","codEqu":"9"},)"
    R"({"codUsu":3,"nomUsu":null,"fotUsu":null},)"
    R"({"codUsu":5,"nomUsu":"Luis","emaUsu":"","fotUsu":"https://cdn.example/l.png"})"
    R"(]})";

// A codEqu of 0 stands for a user without a team and makes the form look elsewhere for one.
UserModel userOfTeam(qint64 codEqu) {
    return UserModel::fromJson(
        {{"codUsu", 30}, {"codRol", 1}, {"codEqu", codEqu}, {"nomUsu", "Dana"}});
}

// Keeps the order of arrival, so one comparison checks which requests were made, how many and in
// what sequence.
QStringList pathsOf(const QList<ReceivedRequest>& requests) {
    QStringList paths;
    for (const ReceivedRequest& request : requests)
        paths.append(request.path);
    return paths;
}

} // namespace

// The new-category form: its coaches, the validation, the team it saves to,
// the request and the outcome.
class RegisterCategoryScreenTest : public ClientTest {
    Q_OBJECT

    // A form of the given team whose coach list has arrived.
    std::unique_ptr<RegisterCategoryScreenState> openedForm(qint64 codEqu) {
        // Held by pointer so that a test can destroy the form in the middle of a save.
        auto form = std::make_unique<RegisterCategoryScreenState>();
        // The user comes before open(), so their team is already known when the coach rows arrive
        // and the form decides whether to take the first row's.
        form->setUser(userOfTeam(codEqu));
        QSignalSpy loading(form.get(), &RegisterCategoryScreenState::cargandoFormadoresChanged);
        form->open();
        // The check macros leave by a plain return, which a function returning a pointer cannot
        // compile; the lambda gives them a void function to leave. After a failure the form is
        // still returned, with the test already marked as failed.
        [&] {
            // The flag must be up as soon as open() returns; otherwise the wait below could pass
            // before loading had begun.
            QVERIFY(form->cargandoFormadores());
            QTRY_VERIFY(!form->cargandoFormadores());
        }();
        return form;
    }

    // Decodes the first request to the creating script. An empty map means that none was made,
    // which validation() uses as its proof that nothing was posted.
    QVariantMap createdBody() const {
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == kCreatePath)
                return Json::decode(request.body).toMap();
        return {};
    }

private slots:
    void init() {
        ClientTest::init();
        // The session's team outlives a single test, so a value set by teamSent() would otherwise
        // reach the tests after it.
        Session::setCodEqu(0);
        m_server->answer(kCoachesPath, FakeAnswer::json(200, kCoaches));
        m_server->answer(kCreatePath,
                         FakeAnswer::json(200, R"({"ok":true,"categoria":{"nomCat":"Sub 17"}})"));
    }

    void coachCards() {
        auto form = openedForm(4);
        QCOMPARE(m_server->lastRequest().path, kCoachesPath);
        // Decoding and encoding again removes differences in spacing, leaving only the fact that
        // the body is an empty object.
        QCOMPARE(Json::encode(Json::decode(m_server->lastRequest().body)), "{}");
        const QVariantList cards = form->formadores();
        QCOMPARE(cards.size(), 3);
        // A stored path keeps only its file name under this folder: "fotos/ana.jpg" ends as
        // "ana.jpg".
        const QString uploads = "https://" + m_server->host() + "/fulvane_api/uploads/usuarios/";
        const QVariantMap ana = cards.at(0).toMap();
        QCOMPARE(ana.value("codUsu").toLongLong(), 7);
        QCOMPARE(ana.value("nombre").toString(), "Ana Ruiz");
        QCOMPARE(ana.value("email").toString(), "ana@club.co");
        QCOMPARE(ana.value("photoUrl").toString(), uploads + "ana.jpg");
        // The null name becomes a placeholder, while the missing e-mail and the null photo become
        // empty strings.
        const QVariantMap unnamed = cards.at(1).toMap();
        QCOMPARE(unnamed.value("nombre").toString(), "Sin nombre");
        QCOMPARE(unnamed.value("email").toString(), "");
        QCOMPARE(unnamed.value("photoUrl").toString(), "");
        // A photo that is already a complete address passes through unchanged.
        QCOMPARE(cards.at(2).toMap().value("photoUrl").toString(), "https://cdn.example/l.png");
    }

    // The file column holds the last path segment expected, with an empty one meaning no address
    // at all. For " a/b/c.png " the spaces go first, then everything up to the last slash, leaving
    // "c.png".
    void photoAddress_data() {
        QTest::addColumn<QVariant>("photo");
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << QVariant() << "";
        // Separate from the row above: a key that is present with null reaches the function as a
        // different value from a key that is absent.
        QTest::newRow("null") << Json::null() << "";
        QTest::newRow("blank") << QVariant("   ") << "";
        QTest::newRow("Ninguna") << QVariant("Ninguna") << "";
        QTest::newRow("a path") << QVariant(" a/b/c.png ") << "c.png";
        QTest::newRow("a file") << QVariant("c.png") << "c.png";
    }
    void photoAddress() {
        QFETCH(QVariant, photo);
        QFETCH(QString, file);
        const QString expected = file.isEmpty() ? QString()
                                                : "https://" + m_server->host() +
                                                      "/fulvane_api/uploads/usuarios/" + file;
        QCOMPARE(RegisterCategoryScreenState::_getFullImageUrl(photo), expected);
    }

    // Without a team of their own, the form takes the first coach row's.
    void teamFromTheFirstCoach_data() {
        QTest::addColumn<qint64>("userTeam");
        QTest::addColumn<QByteArray>("coaches");
        QTest::addColumn<qint64>("team");
        QTest::newRow("user's team wins") << qint64(4) << kCoaches << qint64(4);
        // The first row's code is the text "9" and has to come out as the number 9.
        QTest::newRow("first row's text code") << qint64(0) << kCoaches << qint64(9);
        // The second coach has team 8, yet 0 is expected: only the first row is consulted, even
        // when it has no code.
        QTest::newRow("first row without a code")
            << qint64(0) << QByteArray(R"({"formadores":[{"codUsu":1},{"codUsu":2,"codEqu":8}]})")
            << qint64(0);
        QTest::newRow("null code")
            << qint64(0) << QByteArray(R"({"formadores":[{"codUsu":1,"codEqu":null}]})")
            << qint64(0);
        // Text that is not wholly a number counts as no team; "9x" must not be read as 9.
        QTest::newRow("unparsable code")
            << qint64(0) << QByteArray(R"({"formadores":[{"codUsu":1,"codEqu":"9x"}]})")
            << qint64(0);
        QTest::newRow("no coaches") << qint64(0) << QByteArray(R"({"formadores":[]})") << qint64(0);
    }
    void teamFromTheFirstCoach() {
        QFETCH(qint64, userTeam);
        QFETCH(QByteArray, coaches);
        QFETCH(qint64, team);
        // Replaces the answer from init() and has to precede openedForm(), which makes the
        // request.
        m_server->answer(kCoachesPath, FakeAnswer::json(200, coaches));
        auto form = openedForm(userTeam);
        QCOMPARE(form->codEqu(), team);
    }

    void selectionKeepsItsOrder() {
        auto form = openedForm(4);
        QSignalSpy changed(form.get(), &RegisterCategoryScreenState::formadoresChanged);
        // The selection goes 7; 7, 3; 3; 3, 7; 3, 7, 99. Taking 7 off and putting it back moves it
        // behind 3, and each of the five toggles emits one change.
        for (const qint64 code : {7, 3, 7, 7, 99})
            form->_toggleFormador(code);
        QCOMPARE(changed.size(), 5);
        QCOMPARE(form->seleccionados(), QList<qint64>({3, 7, 99}));
        QStringList labels;
        for (const QVariant& chip : form->chips())
            labels.append(chip.toMap().value("label").toString());
        // Coach 3 has a null name and shows the placeholder; 99 is not in the list at all, so its
        // chip is labelled by the code.
        QCOMPARE(labels, QStringList({"Sin nombre", "Ana Ruiz", "Formador 99"}));
        // The cards stay in the server's order whatever the selection order: card 0 is coach 7,
        // selected, and card 2 is coach 5, never toggled.
        QVERIFY(form->formadores().at(0).toMap().value("selected").toBool());
        QVERIFY(!form->formadores().at(2).toMap().value("selected").toBool());

        form->setNombre(" Sub 17 ");
        form->setAnio(" 2009 ");
        form->setColorCat("8B5CF6");
        QSignalSpy closed(form.get(), &RegisterCategoryScreenState::closeRequested);
        awaitTask(form->_save());
        const QVariantMap body = createdBody();
        QCOMPARE(body.value("nomCat").toString(), "Sub 17");
        // The type is checked on its own because toLongLong() would also turn the text "2009" into
        // a number and hide a year sent as a string.
        QCOMPARE(body.value("anoCat").typeId(), QMetaType::LongLong);
        QCOMPARE(body.value("anoCat").toLongLong(), 2009);
        QCOMPARE(body.value("codEqu").toLongLong(), 4);
        QCOMPARE(body.value("colorCat").toString(), "8B5CF6");
        // The codes are posted in selection order, not in the order of the cards.
        QCOMPARE(body.value("formadores").toList(),
                 QVariantList({qint64(3), qint64(7), qint64(99)}));
        QCOMPARE(closed.size(), 1);
    }

    void colourChoice() {
        RegisterCategoryScreenState form;
        QCOMPARE(form.colorCat(), "10B981");
        QCOMPARE(form.color(), QColor(0x10, 0xB9, 0x81));
        QCOMPARE(form.colores(),
                 QStringList({"10B981", "2563EB", "E11D48", "8B5CF6", "F59E0B", "06B6D4"}));
        form.setColorCat("E11D48");
        QCOMPARE(form.color(), QColor(0xE1, 0x1D, 0x48));
        // A colour outside the palette is ignored, so the earlier choice stays.
        form.setColorCat("123456");
        QCOMPARE(form.colorCat(), "E11D48");
    }

    void validation_data() {
        // The upper limit moves with the calendar, so the rows are computed: in a year Y, Y + 1 is
        // accepted and Y + 2 refused. The lower limit is fixed, with 1900 in and 1899 out.
        const int nextYear = QDate::currentDate().year() + 1;
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("nombreError");
        QTest::addColumn<QString>("anioError");
        QTest::newRow("next year") << "Sub 7" << QString::number(nextYear) << ""
                                   << "";
        QTest::newRow("year after next") << "Sub 7" << QString::number(nextYear + 1) << ""
                                         << "Año fuera de rango";
        QTest::newRow("1900") << "Sub 7"
                              << "1900"
                              << ""
                              << "";
        QTest::newRow("1899") << "Sub 7"
                              << "1899"
                              << ""
                              << "Año fuera de rango";
        // A fraction gets the same message as letters, since only whole years are accepted.
        QTest::newRow("decimal point") << "Sub 7"
                                       << "2010.5"
                                       << ""
                                       << "Debe ser un número válido";
        QTest::newRow("letters") << "Sub 7"
                                 << "dos mil"
                                 << ""
                                 << "Debe ser un número válido";
        QTest::newRow("spaces around") << "Sub 7"
                                       << " 2010 "
                                       << ""
                                       << "";
        // Spaces alone count as an empty year and get the request to fill it in, not the
        // invalid-number message.
        QTest::newRow("blank year") << "Sub 7"
                                    << "   "
                                    << ""
                                    << "Ingresa el año";
        QTest::newRow("blank name") << "  "
                                    << "2010"
                                    << "Por favor ingresa un nombre"
                                    << "";
        // Both errors are expected from one save, so the check of the year must run even when the
        // name has already failed.
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Por favor ingresa un nombre"
                                    << "Ingresa el año";
    }
    void validation() {
        QFETCH(QString, nombre);
        QFETCH(QString, anio);
        QFETCH(QString, nombreError);
        QFETCH(QString, anioError);
        auto form = openedForm(4);
        form->setNombre(nombre);
        form->setAnio(anio);
        QSignalSpy closed(form.get(), &RegisterCategoryScreenState::closeRequested);
        awaitTask(form->_save());
        QCOMPARE(form->nombreError(), nombreError);
        QCOMPARE(form->anioError(), anioError);
        const bool valid = nombreError.isEmpty() && anioError.isEmpty();
        // A single error in either field has to stop the request; a valid form both posts and
        // closes, an invalid one does neither.
        QCOMPARE(createdBody().isEmpty(), !valid);
        QCOMPARE(closed.size(), valid ? 1 : 0);
    }

    // The team sent: the form's, else the user's, else the session's; with
    // none, a message and nothing sent.
    void teamSent_data() {
        QTest::addColumn<QByteArray>("coaches");
        QTest::addColumn<qint64>("sessionTeam");
        QTest::addColumn<qint64>("sent");
        // The coach's 9 wins over the session's 5, because the form adopted it when the list
        // loaded.
        QTest::newRow("first coach's team") << kCoaches << qint64(5) << qint64(9);
        QTest::newRow("session's team")
            << QByteArray(R"({"formadores":[]})") << qint64(5) << qint64(5);
        // A sent value of 0 marks the row where the save must be refused.
        QTest::newRow("no team anywhere")
            << QByteArray(R"({"formadores":[]})") << qint64(0) << qint64(0);
    }
    void teamSent() {
        QFETCH(QByteArray, coaches);
        QFETCH(qint64, sessionTeam);
        QFETCH(qint64, sent);
        m_server->answer(kCoachesPath, FakeAnswer::json(200, coaches));
        Session::setCodEqu(sessionTeam);
        // Opened for a user without a team, so that only the coach rows and the session can supply
        // one.
        auto form = openedForm(0);
        form->setNombre("Sub 11");
        form->setAnio("2014");
        QSignalSpy snack(form.get(), &RegisterCategoryScreenState::snackBar);
        QSignalSpy saving(form.get(), &RegisterCategoryScreenState::guardandoChanged);
        awaitTask(form->_save());
        // Rows with a team end here; the rest of the function describes the refusal.
        if (sent > 0) {
            QCOMPARE(createdBody().value("codEqu").toLongLong(), sent);
            return;
        }
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.first().at(0).toString(),
                 "No se pudo determinar a qué equipo pertenece la categoría.");
        QCOMPARE(snack.first().at(1).value<QColor>(), kRed);
        // The saving flag never moved, so the refusal comes before the save is under way.
        QVERIFY(saving.isEmpty());
        // Had it posted, that request would have arrived before this one.
        awaitTask(form->_loadFormadores());
        // One listing comes from openedForm() and one from the load just awaited, with no creating
        // request between them.
        QCOMPARE(pathsOf(m_server->requests()), QStringList({kCoachesPath, kCoachesPath}));
    }

    // Name and count come from the answer where it has them and from the form otherwise; the form
    // has "Sub 17" and two coaches selected.
    void successMessage_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // The answer wins over the form on both points: "Sub 17 A" over the typed name and 3
        // coaches over the 2 selected.
        QTest::newRow("category with its coaches")
            << QByteArray(R"({"ok":true,"categoria":{"nomCat":"Sub 17 A","formadores":[1,2,3]}})")
            << "Categoría creada: Sub 17 A (Formadores: 3)";
        QTest::newRow("category without coaches list")
            << QByteArray(R"({"ok":true,"categoria":{"codCat":40}})")
            << "Categoría creada: Sub 17 (Formadores: 2)";
        // An empty list is still a list, so the count is 0 and does not fall back to the 2
        // selected.
        QTest::newRow("no category: the whole answer")
            << QByteArray(R"({"ok":true,"nomCat":"Sub 17 B","formadores":[]})")
            << "Categoría creada: Sub 17 B (Formadores: 0)";
        // A null category is treated like a missing one, and coaches given as text are not
        // counted, so both values come from the form.
        QTest::newRow("null category, coaches not a list")
            << QByteArray(R"({"ok":true,"categoria":null,"formadores":"1,2"})")
            << "Categoría creada: Sub 17 (Formadores: 2)";
    }
    void successMessage() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->answer(kCreatePath, FakeAnswer::json(200, answer));
        auto form = openedForm(4);
        form->setNombre("Sub 17");
        form->setAnio("2009");
        form->_toggleFormador(7);
        form->_toggleFormador(5);
        QSignalSpy snack(form.get(), &RegisterCategoryScreenState::snackBar);
        QSignalSpy closed(form.get(), &RegisterCategoryScreenState::closeRequested);
        awaitTask(form->_save());
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.first().at(0).toString(), message);
        QCOMPARE(snack.first().at(1).value<QColor>(), kGreen);
        QCOMPARE(closed.size(), 1);
        // The signal carries true, telling the receiver that a category was created.
        QCOMPARE(closed.first().at(0).toBool(), true);
        QVERIFY(!form->guardando());
    }

    void noCoachSelectedSendsAnEmptyList() {
        m_server->answer(kCreatePath, FakeAnswer::json(200, R"({"ok":true})"));
        auto form = openedForm(4);
        form->setNombre("Sub 9");
        form->setAnio("2016");
        QSignalSpy snack(form.get(), &RegisterCategoryScreenState::snackBar);
        awaitTask(form->_save());
        QCOMPARE(createdBody().value("formadores").toList(), QVariantList{});
        // The answer has neither name nor coaches, so the message is built from the typed name and
        // the empty selection.
        QCOMPARE(snack.first().at(0).toString(), "Categoría creada: Sub 9 (Formadores: 0)");
    }

    // A refusal or failure is shown without "Exception: " and leaves the
    // form as it was.
    void failureKeepsTheForm_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // The status is 200, so the refusal has to be recognised from the ok field in the body.
        QTest::newRow("refused") << 200 << QByteArray(R"({"ok":false,"error":"Ya existe"})")
                                 << "Ya existe";
        QTest::newRow("server error") << 500 << QByteArray(R"({"detail":"Falla"})") << "Falla";
        // A list in place of the category is an error even with ok true, unlike the null category
        // that successMessage() accepts.
        QTest::newRow("answer not a map") << 200 << QByteArray(R"({"ok":true,"categoria":[1]})")
                                          << "La respuesta no trae la categoría creada";
    }
    void failureKeepsTheForm() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->answer(kCreatePath, FakeAnswer::json(status, answer));
        auto form = openedForm(4);
        form->setNombre("Sub 17");
        form->setAnio("2009");
        form->setColorCat("F59E0B");
        form->_toggleFormador(5);
        QSignalSpy snack(form.get(), &RegisterCategoryScreenState::snackBar);
        QSignalSpy closed(form.get(), &RegisterCategoryScreenState::closeRequested);
        QSignalSpy saving(form.get(), &RegisterCategoryScreenState::guardandoChanged);
        awaitTask(form->_save());
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.first().at(0).toString(), message);
        QCOMPARE(snack.first().at(1).value<QColor>(), kRed);
        QVERIFY(closed.isEmpty());
        // Two changes: the flag goes up when the save starts and comes down after the failure,
        // leaving the form ready for another try.
        QCOMPARE(saving.size(), 2);
        QVERIFY(!form->guardando());
        QCOMPARE(form->nombre(), "Sub 17");
        QCOMPARE(form->anio(), "2009");
        QCOMPARE(form->colorCat(), "F59E0B");
        QCOMPARE(form->seleccionados(), QList<qint64>({5}));
    }

    // A second tap while the first save runs creates nothing more.
    void oneSaveAtATime() {
        // The 100 ms delay holds the first save open while the second call is made.
        m_server->answer(kCreatePath, FakeAnswer{.status = 200,
                                                 .body = R"({"ok":true})",
                                                 .headers = {{"Content-Type", "application/json"}},
                                                 .delay = std::chrono::milliseconds(100)});
        auto form = openedForm(4);
        form->setNombre("Sub 17");
        form->setAnio("2009");
        QSignalSpy closed(form.get(), &RegisterCategoryScreenState::closeRequested);
        // guardar() returns at once, with the flag already up; that is what lets the second call
        // see a save in progress.
        form->guardar();
        QVERIFY(form->guardando());
        form->guardar();
        QVERIFY(closed.wait());
        // The same proof as in teamSent(): a second creating request would stand in the log ahead
        // of this listing.
        awaitTask(form->_loadFormadores());
        QCOMPARE(pathsOf(m_server->requests()),
                 QStringList({kCoachesPath, kCreatePath, kCoachesPath}));
    }

    // Destroys the form while its request is under way; the save's late completion must not touch
    // the object that is gone.
    void closingWhileSaving() {
        m_server->answer(kCreatePath, FakeAnswer{.status = 200,
                                                 .body = R"({"ok":true})",
                                                 .headers = {{"Content-Type", "application/json"}},
                                                 .delay = std::chrono::milliseconds(100)});
        auto form = openedForm(4);
        form->setNombre("Sub 17");
        form->setAnio("2009");
        form->guardar();
        form.reset();
        // Waits for the listing and the creating request, which shows that the save reaches the
        // server although its form no longer exists.
        QTRY_COMPARE(m_server->requests().size(), 2);
        // Opening a second form runs the event loop further, giving the delayed answer time to
        // arrive, and shows that requests still work afterwards.
        auto other = openedForm(4);
        QCOMPARE(other->formadores().size(), 3);
    }
};

QTEST_GUILESS_MAIN(RegisterCategoryScreenTest)
#include "tst_register_category_screen.moc"
