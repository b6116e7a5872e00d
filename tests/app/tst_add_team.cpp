/*
 * Drives the new-team form without a window, against a scripted HTTP server and a fake photo
 * picker. A test fills the form, may queue a picture, runs the save to its end and then reads the
 * form's properties and the requests the server recorded. The save checks the text fields first,
 * then the photo, and only then sends, so a test that expects a request needs both valid fields
 * and a picture. The result overlay outlives the save itself, which is why its end is waited for
 * separately.
 */
#include "await_task.h"
#include "client_test.h"
#include "multipart_parts.h"
#include "screens/teams/add_team_screen.h"
#include "services/api_service.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kCreatePath = QStringLiteral("/fulvane_api/agregar_equipo.php");
// Eleven bytes: four before the word, five letters and two after it. The length is passed
// explicitly so that the array's size does not depend on its content. The letter p is no hex
// digit, so it ends the \xE0 escape; a word starting with a to f would be swallowed by it.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0photo\xFF\xD9", 11);

// The stray spaces are deliberate: the upload test expects them trimmed from what is sent, while
// the form must keep them in its own fields. No picture is chosen here, so a form filled by this
// alone passes the field checks and stops at the photo.
void fillValid(AddTeamScreenState& form) {
    form.setNombre(QStringLiteral(" Club Norte "));
    form.setNit(QStringLiteral(" 900123 "));
    form.setRepresentante(QStringLiteral("Ana Ruiz "));
    form.setLugar(QStringLiteral(" Cali"));
    form.elegirFecha(QDate(1998, 7, 4));
}

} // namespace

// The light team form: validation, the photo's file name, the upload and the
// result overlay.
class AddTeamTest : public ClientTest {
    Q_OBJECT

    void pickPhoto(AddTeamScreenState& form, const QString& fileName) {
        // The picture is queued before the form asks for one, because the fake picker has to have
        // an answer ready when the task runs.
        m_fakes.mediaPicker->picks.append(PickedImage{kJpeg, fileName});
        awaitTask(form._elegirFoto());
    }

    // Waits for the overlay to run its course; true when the form asked to close.
    static bool overlayEnds(AddTeamScreenState& form) {
        // The spy counts from here on, so this has to be called before the form emits its close
        // signal.
        QSignalSpy closes(&form, &AddTeamScreenState::closeRequested);
        // Two endings are possible: a close request, or an overlay that hides and gives the form
        // back. After five seconds the whole run is aborted, since QVERIFY returns no value and so
        // cannot be used in a function that returns bool.
        if (!QTest::qWaitFor([&] { return !closes.isEmpty() || !form.resultadoVisible(); }, 5000))
            qFatal("the result overlay never ended");
        // An overlay that merely hid leaves the spy empty, which gives false without touching the
        // first signal.
        return !closes.isEmpty() && closes.first().at(0).toBool();
    }

private slots:
    void init() {
        // This slot takes the place of the base class's slot of the same name, so the base one is
        // called by hand, and first, before the server is scripted.
        ClientTest::init();
        // Success is the default answer; a test about another outcome scripts the same path again.
        m_server->answer(kCreatePath, FakeAnswer::json(200, R"({"ok":true,"codEqu":41})"));
    }

    // One field is spoiled per row while the others keep the values from fillValid, so the
    // expected message can come from that field alone.
    void validation_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "nombre"
                                    << "  "
                                    << "El nombre es obligatorio";
        QTest::newRow("blank NIT") << "nit"
                                   << " "
                                   << "NIT obligatorio";
        // Zero and -7 are whole numbers and still refused: the NIT has to be greater than zero.
        QTest::newRow("NIT 0") << "nit"
                               << "0"
                               << "NIT inválido";
        QTest::newRow("negative NIT") << "nit"
                                      << "-7"
                                      << "NIT inválido";
        QTest::newRow("NIT of letters") << "nit"
                                        << "abc"
                                        << "NIT inválido";
        QTest::newRow("NIT with a fraction") << "nit"
                                             << "12.5"
                                             << "NIT inválido";
        // A number at the start is not enough; the whole text must be an integer, so 900-1 is not
        // read as 900.
        QTest::newRow("NIT with digits and letters") << "nit"
                                                     << "900-1"
                                                     << "NIT inválido";
        QTest::newRow("blank representative") << "representante"
                                              << ""
                                              << "Representante obligatorio";
        QTest::newRow("blank place") << "lugar"
                                     << "\t"
                                     << "Lugar obligatorio";
        QTest::newRow("blank date") << "fecha"
                                    << " "
                                    << "Fecha obligatoria";
        QTest::newRow("date with slashes") << "fecha"
                                           << "1998/07/04"
                                           << "Formato inválido YYYY-MM-DD";
        QTest::newRow("day first") << "fecha"
                                   << "04-07-1998"
                                   << "Formato inválido YYYY-MM-DD";
        // A real date, yet refused: month and day need two digits each.
        QTest::newRow("short month") << "fecha"
                                     << "1998-7-04"
                                     << "Formato inválido YYYY-MM-DD";
    }
    void validation() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        AddTeamScreenState form;
        fillValid(form);
        // With a photo in place, the spoiled field is the one thing left that can stop the upload.
        pickPhoto(form, "logo.jpg");
        // Setting by name returns false when the class declares no such property, so a mistyped
        // field name in a row fails here instead of testing nothing.
        QVERIFY(form.setProperty(field.toLatin1(), value));
        awaitTask(form.doSaveTeam());
        const QStringList fields{"nombre", "nit", "representante", "lugar", "fecha"};
        // Looks at all five errors, not just the expected one: for "nit" it reads nitError and
        // wants the message there and an empty text in the other four.
        for (const QString& name : fields)
            QCOMPARE(form.property((name + "Error").toLatin1()).toString(),
                     name == field ? message : QString());
        // A field error stays on the form: it raises no overlay and nothing reaches the server.
        QVERIFY(!form.resultadoVisible());
        QVERIFY(m_server->requests().isEmpty());
    }

    void validNitsPass_data() {
        QTest::addColumn<QString>("nit");
        QTest::newRow("1") << "1";
        QTest::newRow("spaces around") << "  42 ";
        QTest::newRow("plus sign") << "+42";
    }
    void validNitsPass() {
        QFETCH(QString, nit);
        AddTeamScreenState form;
        fillValid(form);
        form.setNit(nit);
        // No photo was picked, so the save still ends in a refusal, but after the NIT check, whose
        // error is what matters here.
        awaitTask(form.doSaveTeam());
        QCOMPARE(form.nitError(), QString());
    }

    void pickedDatePassesTheFormat() {
        AddTeamScreenState form;
        form.elegirFecha(QDate(1905, 3, 4));
        // Month and day are padded with zeros; 1905-3-4 would fall to the same format rule that
        // refuses 1998-7-04.
        QCOMPARE(form.fecha(), "1905-03-04");
        awaitTask(form.doSaveTeam());
        QCOMPARE(form.fechaError(), QString());
        QCOMPARE(AddTeamScreenState::primeraFecha(), QDate(1900, 1, 1));
        QCOMPARE(AddTeamScreenState::ultimaFecha(), QDate::currentDate());
    }

    // The text after the last dot decides, whatever its case: png stays png and anything else,
    // even nothing, becomes jpg. So escudo.png.webp and escudo.png. both end as equipo_77.jpg.
    void fileNameExtension_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("sent");
        QTest::newRow("png") << "escudo.png"
                             << "equipo_77.png";
        QTest::newRow("PNG in capitals") << "ESCUDO.PNG"
                                         << "equipo_77.png";
        QTest::newRow("mixed case") << "escudo.PnG"
                                    << "equipo_77.png";
        QTest::newRow("jpeg") << "escudo.jpeg"
                              << "equipo_77.jpg";
        QTest::newRow("jpg") << "escudo.jpg"
                             << "equipo_77.jpg";
        QTest::newRow("no dot") << "escudo"
                                << "equipo_77.jpg";
        QTest::newRow("png before the last dot") << "escudo.png.webp"
                                                 << "equipo_77.jpg";
        QTest::newRow("trailing dot") << "escudo.png."
                                      << "equipo_77.jpg";
    }
    void fileNameExtension() {
        QFETCH(QString, picked);
        QFETCH(QString, sent);
        QCOMPARE(AddTeamScreenState::nombreArchivo(77, picked), sent);
    }

    void noPhotoShowsTheFailureOverlay() {
        AddTeamScreenState form;
        fillValid(form);
        awaitTask(form.doSaveTeam());
        QVERIFY(form.resultadoVisible());
        QVERIFY(!form.resultadoExito());
        // The mark is still off right after the overlay appears; it comes on a moment later.
        QVERIFY(!form.resultadoMarca());
        QCOMPARE(form.resultadoMensaje(), "Selecciona una imagen del equipo");
        QVERIFY(!form.guardando());
        // False means the overlay went away without asking the screen to close, so the user can
        // add the photo and try again.
        QVERIFY(!overlayEnds(form));
        QVERIFY(!form.resultadoVisible());
        QVERIFY(m_server->requests().isEmpty());
        // What was typed stays as it was, outer spaces included.
        QCOMPARE(form.nombre(), " Club Norte ");
    }

    void sendsTheTeamThroughTheService() {
        AddTeamScreenState form;
        fillValid(form);
        pickPhoto(form, "Mi Escudo.PNG");
        QCOMPARE(m_fakes.mediaPicker->calls.first().imageQuality, 75);
        awaitTask(form.doSaveTeam());
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.path, kCreatePath);
        const QList<ReceivedPart> parts =
            multipartParts(request.header("content-type"), request.body);
        // Five text fields and then the photo. The checks below go by position, so the order of
        // the parts is fixed too.
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts[0].content, "Club Norte");
        QCOMPARE(parts[1].content, "900123");
        QCOMPARE(parts[2].content, "Ana Ruiz");
        QCOMPARE(parts[3].content, "Cali");
        QCOMPARE(parts[4].content, "1998-07-04");
        // The name is built from the trimmed NIT and the lower-case extension; nothing else of "Mi
        // Escudo.PNG" survives.
        QCOMPARE(parts[5].fileName, "equipo_900123.png");
        QCOMPARE(parts[5].content, kJpeg);
    }

    void outcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::newRow("with codEqu") << 200 << QByteArray(R"({"ok":true,"codEqu":41})") << true
                                     << "Equipo registrado ✅ ID: 41";
        QTest::newRow("codEqu as text") << 200 << QByteArray(R"({"ok":true,"codEqu":"42"})") << true
                                        << "Equipo registrado ✅ ID: 42";
        // A missing code does not turn success into failure; the message just prints null in its
        // place.
        QTest::newRow("without codEqu")
            << 200 << QByteArray(R"({"ok":true})") << true << "Equipo registrado ✅ ID: null";
        QTest::newRow("refused") << 400 << QByteArray(R"({"ok":false,"error":"NIT duplicado"})")
                                 << false << "NIT duplicado";
        // Status 200 is not enough: an empty body counts as a failure, and the message carries the
        // status.
        QTest::newRow("empty answer")
            << 200 << QByteArray() << false << "Respuesta vacía del servidor (HTTP 200)";
    }
    void outcome() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        m_server->answer(kCreatePath, FakeAnswer::json(status, body));
        AddTeamScreenState form;
        fillValid(form);
        pickPhoto(form, "logo.jpg");
        QSignalSpy overlay(&form, &AddTeamScreenState::resultadoChanged);
        awaitTask(form.doSaveTeam());
        // The save is over while the overlay still shows, so the busy flag does not wait for the
        // overlay.
        QVERIFY(!form.guardando());
        QVERIFY(form.resultadoVisible());
        QCOMPARE(form.resultadoExito(), success);
        QCOMPARE(form.resultadoMensaje(), message);
        // The photo is kept after a refusal as well, so a second try needs no new pick.
        QVERIFY(form.tieneFoto());
    }

    // After a success the screen closes; after a failure the form is back.
    void overlayEndsByOutcome_data() {
        QTest::addColumn<bool>("success");
        QTest::newRow("success") << true;
        QTest::newRow("failure") << false;
    }
    void overlayEndsByOutcome() {
        QFETCH(bool, success);
        AddTeamScreenState form;
        form._showResult(success, QStringLiteral("mensaje"));
        QVERIFY(form.resultadoVisible());
        QVERIFY(!form.resultadoMarca());
        // Waiting for the mark first means the spy inside overlayEnds starts only now, so the mark
        // has to appear before the close request.
        QTRY_VERIFY(form.resultadoMarca());
        QCOMPARE(overlayEnds(form), success);
        // On success the overlay stays up while the screen closes, so the form does not flash
        // back; on failure it has to be hidden.
        QCOMPARE(form.resultadoVisible(), success);
    }
};

// The form is tested without any window, so a plain core application is enough.
QTEST_GUILESS_MAIN(AddTeamTest)
#include "tst_add_team.moc"
