/*
 * Exercises RegisterTeamScreenState without a window, against the fake server that ClientTest
 * provides. Most tests fill the form with fillValid, change one thing, run _guardarEquipo to its
 * end through awaitTask, and then read the field errors, the snackBar and closeRequested spies, or
 * the multipart parts of the last request. The init slot registers a successful answer beforehand,
 * so a test sets its own answer only when it needs a different outcome. A check that fails in the
 * form must leave the server without requests.
 */
#include "await_task.h"
#include "client_test.h"
#include "multipart_parts.h"
#include "screens/teams/register_team_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kCreatePath = QStringLiteral("/fulvane_api/crear_equipo.php");
// The length is given by hand: eight bytes of PNG signature plus the ten of "logo-bytes" make 18.
const QByteArray kPng("\x89PNG\r\n\x1a\nlogo-bytes", 18);

// The blanks around the texts are deliberate: withoutLogoSendsNoFilePart expects "Club Norte" and
// "900123" without them. The time zone is left at the form's default and no logo is picked.
void fillValid(RegisterTeamScreenState& form) {
    form.setNomEqu(QStringLiteral("  Club Norte "));
    form.setNitEqu(QStringLiteral(" 900123 "));
    form.setRepEqu(QStringLiteral(" Ana Ruiz"));
    form.setLugEqu(QStringLiteral("Cali  "));
    form.setFecha(QDate(1998, 7, 4));
}

// Gives the message the app's own decoder throws for this body, so a test can expect that text
// without copying its wording. A body that decodes gives an empty string.
QString decoderText(const QByteArray& body) {
    try {
        Json::decode(body);
    } catch (const JsonDecodeError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// The dark club form: validation, the upload it sends and how answers end.
class RegisterTeamTest : public ClientTest {
    Q_OBJECT

    QList<ReceivedPart> sentParts() const {
        // The boundary between the parts stands in the content-type header, so the body cannot be
        // split without it.
        const ReceivedRequest request = m_server->lastRequest();
        return multipartParts(request.header("content-type"), request.body);
    }

private slots:
    // Hides the base slot of the same name and therefore calls it itself, before using m_server.
    // Qt Test runs it ahead of each data row too, so an answer replaced by one row is back to
    // success for the next.
    void init() {
        ClientTest::init();
        m_server->answer(kCreatePath, FakeAnswer::json(200, R"({"ok":true,"codEqu":5})"));
    }

    void startsEmpty() {
        RegisterTeamScreenState form;
        QVERIFY(!form.tieneLogo());
        QVERIFY(form.logoUrl().isEmpty());
        QVERIFY(!form.fecha().isValid());
        QCOMPARE(form.fechaTexto(), "Seleccionar año de creación");
        // Day and month differ, so the text also proves that the day comes first.
        form.setFecha(QDate(2003, 1, 9));
        QCOMPARE(form.fechaTexto(), "Creado el: 09/01/2003");
        QCOMPARE(RegisterTeamScreenState::primeraFecha(), QDate(1900, 1, 1));
        QCOMPARE(RegisterTeamScreenState::ultimaFecha(), QDate::currentDate());
    }

    // A row names the one field to blank and the message expected on it.
    void validation_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "nom"
                              << "El nombre es obligatorio";
        QTest::newRow("NIT") << "nit"
                             << "El NIT es obligatorio";
        QTest::newRow("representative") << "rep"
                                        << "Este campo es obligatorio";
        QTest::newRow("place") << "lug"
                               << "Este campo es obligatorio";
        QTest::newRow("time zone") << "zona"
                                   << "Indica la zona horaria, por ejemplo America/Bogota";
    }
    void validation() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        RegisterTeamScreenState form;
        fillValid(form);
        // White space instead of an empty text: a field that holds only blanks must count as
        // missing.
        const QString blank = QStringLiteral(" \t ");
        if (field == "nom")
            form.setNomEqu(blank);
        if (field == "nit")
            form.setNitEqu(blank);
        if (field == "rep")
            form.setRepEqu(blank);
        if (field == "lug")
            form.setLugEqu(blank);
        if (field == "zona")
            form.setZonaHoraria(blank);
        QSignalSpy snacks(&form, &RegisterTeamScreenState::snackBar);
        awaitTask(form._guardarEquipo());
        const QMap<QString, QString> shown{{"nom", form.nomError()},
                                           {"nit", form.nitError()},
                                           {"rep", form.repError()},
                                           {"lug", form.lugError()},
                                           {"zona", form.zonaError()}};
        // Checks all five messages, not just the blanked one. In the NIT row, nitError must hold
        // the message and the other four must be empty.
        for (auto it = shown.begin(); it != shown.end(); ++it)
            QCOMPARE(it.value(), it.key() == field ? message : QString());
        // A field error stands at its field only; no snack repeats it.
        QVERIFY(snacks.isEmpty());
        QVERIFY(m_server->requests().isEmpty());
    }

    // Any text passes the NIT field: the server judges it.
    void nitIsOnlyRequired() {
        RegisterTeamScreenState form;
        fillValid(form);
        form.setNitEqu(QStringLiteral("CC-12a"));
        awaitTask(form._guardarEquipo());
        QCOMPARE(form.nitError(), QString());
        // Index 1 is nitEqu, following the order of parts that withoutLogoSendsNoFilePart fixes.
        QCOMPARE(sentParts().at(1).content, "CC-12a");
    }

    void noDateIsAMessageAndNothingIsSent() {
        RegisterTeamScreenState form;
        fillValid(form);
        // A default QDate is invalid, which is how the form represents "no date chosen"; it undoes
        // the date set by fillValid.
        form.setFecha({});
        QSignalSpy snacks(&form, &RegisterTeamScreenState::snackBar);
        awaitTask(form._guardarEquipo());
        QCOMPARE(snacks.count(), 1);
        QCOMPARE(snacks.first().at(0).toString(), "Por favor selecciona el año de creación");
        // Stopping early must not leave the form marked as saving, since that state blocks further
        // saves.
        QVERIFY(!form.guardando());
        QVERIFY(m_server->requests().isEmpty());
    }

    void withoutLogoSendsNoFilePart() {
        RegisterTeamScreenState form;
        fillValid(form);
        awaitTask(form._guardarEquipo());
        const QList<ReceivedPart> parts = sentParts();
        QStringList names;
        QStringList values;
        for (const ReceivedPart& part : parts) {
            names.append(part.name);
            values.append(QString::fromUtf8(part.content));
            QVERIFY(!part.hasFileName);
        }
        // Names and values are compared in order, so moving or adding a part fails here. The date
        // travels as 1998-07-04, unlike the day-first text on the screen.
        QCOMPARE(names, QStringList({"nomEqu", "nitEqu", "repEqu", "lugEqu", "anoCreEqu",
                                     "zonaHoraria"}));
        QCOMPARE(values, QStringList({"Club Norte", "900123", "Ana Ruiz", "Cali", "1998-07-04",
                                      "America/Bogota"}));
        QCOMPARE(m_server->lastRequest().method, "POST");
    }

    // The club's zone goes as typed, trimmed; the server's refusal of an
    // unknown name is shown as it gave it.
    void theChosenTimeZoneIsSent() {
        RegisterTeamScreenState form;
        QCOMPARE(form.zonaHoraria(), "America/Bogota");
        QVERIFY(form.zonasSugeridas().contains("America/Bogota"));
        fillValid(form);
        form.setZonaHoraria(QStringLiteral(" Asia/Tokyo "));
        awaitTask(form._guardarEquipo());
        QCOMPARE(sentParts().last().name, "zonaHoraria");
        QCOMPARE(sentParts().last().content, "Asia/Tokyo");

        m_server->answer(kCreatePath,
                         FakeAnswer::json(400, R"({"ok":false,"error":"La zona horaria no es válida: usa un nombre como America/Bogota."})"));
        // The form accepts this name because it only refuses a blank zone; the refusal has to come
        // from the server.
        form.setZonaHoraria(QStringLiteral("Marte/Olimpo"));
        // Created after the first save, so its success message is not among these snacks.
        QSignalSpy snacks(&form, &RegisterTeamScreenState::snackBar);
        awaitTask(form._guardarEquipo());
        QCOMPARE(snacks.last().at(0).toString(),
                 "La zona horaria no es válida: usa un nombre como America/Bogota.");
        QCOMPARE(form.zonaHoraria(), "Marte/Olimpo");
    }

    void pickedLogoIsSentUnderItsOwnName() {
        // Three visits to the picker: the second image replaces the first, and the empty result of
        // the third, a cancelled choice, must leave the second in place.
        m_fakes.mediaPicker->picks = {PickedImage{"first", "primero.jpg"},
                                      PickedImage{kPng, "Escudo Final.PNG"}, std::nullopt};
        RegisterTeamScreenState form;
        fillValid(form);
        for (int i = 0; i < 3; ++i)
            awaitTask(form._elegirLogo());
        QCOMPARE(m_fakes.mediaPicker->calls.size(), 3);
        QCOMPARE(m_fakes.mediaPicker->calls.first().imageQuality, 70);
        QVERIFY(m_fakes.mediaPicker->calls.first().source == MediaPicker::Source::Gallery);
        QVERIFY(form.tieneLogo());
        QVERIFY(form.logoUrl().toString().startsWith("data:image/png;base64,"));
        awaitTask(form._guardarEquipo());
        const QList<ReceivedPart> parts = sentParts();
        // Six text parts plus the logo, which comes last.
        QCOMPARE(parts.size(), 7);
        QCOMPARE(parts.last().name, "fotEqu");
        QCOMPARE(parts.last().fileName, "Escudo Final.PNG");
        QCOMPARE(parts.last().contentType, "image/png");
        QCOMPARE(parts.last().content, kPng);
    }

    // Success takes both status 200 and a boolean true in "ok". A 201 fails even with ok true, and
    // so does "true" as text. A reason sent with 400 is shown bare, while the other failures get
    // "Error: " in front.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("snack");
        QTest::newRow("200 and ok true")
            << 200 << QByteArray(R"({"ok":true})") << "¡Club registrado con éxito!";
        QTest::newRow("201 and ok true is a failure")
            << 201 << QByteArray(R"({"ok":true})")
            << "Error: Error desconocido en el servidor";
        QTest::newRow("201 with an error")
            << 201 << QByteArray(R"({"ok":true,"error":"Creado a medias"})")
            << "Error: Creado a medias";
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"NIT duplicado"})")
                                  << "Error: NIT duplicado";
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok":"true"})")
                                    << "Error: Error desconocido en el servidor";
        QTest::newRow("refused with 400")
            << 400 << QByteArray(R"({"ok":false,"error":"Imagen no válida"})")
            << "Imagen no válida";
        // The body cannot be decoded, so the decoder's own message is what the user sees.
        QTest::newRow("not JSON") << 500 << QByteArray("<html>Fatal</html>")
                                  << "Error: " + decoderText("<html>Fatal</html>");
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, snack);
        m_server->answer(kCreatePath, FakeAnswer::json(status, body));
        RegisterTeamScreenState form;
        fillValid(form);
        QSignalSpy snacks(&form, &RegisterTeamScreenState::snackBar);
        QSignalSpy closes(&form, &RegisterTeamScreenState::closeRequested);
        awaitTask(form._guardarEquipo());
        QCOMPARE(snacks.count(), 1);
        QCOMPARE(snacks.first().at(0).toString(), snack);
        // The status alone does not decide: the "ok false" row also has 200, but its snack starts
        // with "Error". Only the success text opens with "¡".
        const bool success = status == 200 && snack.startsWith("¡");
        QCOMPARE(snacks.first().at(1).value<QColor>(),
                 success ? QColor(0x00, 0xC8, 0x53) : QColor(0xFF, 0x52, 0x52));
        // A failure must keep the screen open; success closes it once and passes true.
        QCOMPARE(closes.count(), success ? 1 : 0);
        if (success)
            QCOMPARE(closes.first().at(0).toBool(), true);
        QVERIFY(!form.guardando());
    }

    void lostConnectionIsAnError() {
        // The connection ends without an answer, so there is no status or body to take a reason
        // from.
        m_server->answer(kCreatePath, FakeAnswer{.drop = true});
        RegisterTeamScreenState form;
        fillValid(form);
        QSignalSpy snacks(&form, &RegisterTeamScreenState::snackBar);
        awaitTask(form._guardarEquipo());
        QCOMPARE(snacks.first().at(0).toString(), "Error: Error de conexión a internet");
    }

    void savingBlocksASecondSave() {
        // The delay of 150 ms keeps the first save under way while the second is tried; with an
        // immediate answer the two might not overlap.
        m_server->answer(kCreatePath, FakeAnswer{.status = 200,
                                                 .body = R"({"ok":true})",
                                                 .delay = std::chrono::milliseconds(150)});
        RegisterTeamScreenState form;
        fillValid(form);
        QSignalSpy saving(&form, &RegisterTeamScreenState::guardandoChanged);
        // Starts the save without waiting for it, so guardando must already be true on the next
        // line.
        form.guardar();
        QVERIFY(form.guardando());
        // This call must end without sending anything. The wait after it is for the first save,
        // whose answer may still be on its way.
        awaitTask(form._guardarEquipo());
        QTRY_VERIFY(!form.guardando());
        QCOMPARE(m_server->requests().size(), 1);
        // One change to true and one back to false; the blocked attempt must not signal.
        QCOMPARE(saving.count(), 2);
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include is required because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(RegisterTeamTest)
#include "tst_register_team.moc"
