/*
 * Drives ProfileScreenState without any QML and judges it by its properties, its signals and the
 * requests the fake server received. Most tests build a record from a base player plus a row's
 * changes, open the screen, call one of its tasks and wait for it to end. init() supplies the
 * token and the default answers, which a test replaces before it starts the action concerned.
 * Saving runs through _guardarCambios(), and a photo upload ends in the same profile update
 * request.
 */
#include "await_task.h"
#include "client_test.h"
#include "multipart_parts.h"
#include "screens/accounts/profile_screen.h"
#include "services/api_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kUpdate = QStringLiteral("/fulvane_api/update_user.php");
const QString kUpload = QStringLiteral("/fulvane_api/upload_foto.php");
const QString kPositions = QStringLiteral("/fulvane_api/positions.php");
const QString kVideoUpload = QStringLiteral("/fulvane_api/upload_video.php");
// The length 4 is given because the literal begins with zero bytes and would otherwise be read as
// empty. The whole is 4 + 8 + 40 = 52 bytes.
const QByteArray kMp4 = QByteArray("\0\0\0\x18", 4) + "ftypisom" + QByteArray(40, 'v');

// Returns copies in order of arrival, and an empty list if the path was not called.
QList<ReceivedRequest> requestsTo(const FakeServer& server, const QString& path) {
    QList<ReceivedRequest> found;
    for (const ReceivedRequest& request : server.requests())
        if (request.path == path)
            found.append(request);
    return found;
}

// A change replaces the base value of the same key or adds a new key; the rest stays. With
// {"codRol", 1} alone the record has role 1 but keeps the role name "Jugador". Going through
// fromJson() gives the record the conversions a server's answer would get.
UserModel record(const QVariantMap& changes) {
    QVariantMap map{
        {"codUsu", 20}, {"docUsu", 555},       {"nomUsu", "Ana Gil"}, {"emaUsu", "ana@club.co"},
        {"codRol", 2},  {"nomRol", "Jugador"}, {"codEqu", 4},         {"fecNacUsu", "2011-02-03"}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        map.insert(it.key(), it.value());
    return UserModel::fromJson(map);
}

// Turns a card into "label=value", such as "Goles=7". The order is kept, so the comparison also
// checks the order of the cards.
QStringList cardTexts(const QVariantList& cards) {
    QStringList texts;
    for (const QVariant& card : cards)
        texts.append(card.toMap().value("label").toString() + "=" +
                     card.toMap().value("value").toString());
    return texts;
}

} // namespace

// "Mi Perfil" against a real HTTPS server: the cards by role, the settings
// sheet's save rules, the photo upload and the deletion request's data.
class ProfileScreenTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<ProfileScreenState> openProfile(const UserModel& user) {
        // The caller owns the screen state. open() is not waited for here, so what it looks up on
        // the server can still be missing on return.
        auto profile = std::make_unique<ProfileScreenState>();
        profile->setUser(user);
        profile->open();
        return profile;
    }

private slots:
    void init() {
        ClientTest::init();
        // Written to the secure store and not through Session::setToken(), so the session has to
        // read it from there; teamVideoUpload() expects it as "Bearer tok".
        m_fakes.secureStore->values.insert(Session::tokenKey, "tok");
        // Code 3 is the one position known to these tests.
        m_server->answer(kPositions, FakeAnswer::json(200, R"([{"codPos":3,"nomPos":"Volante"}])"));
        // The default acceptance brings neither a record nor a token.
        m_server->answer(kUpdate, FakeAnswer::json(200, R"({"ok":true})"));
    }

    void cards_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("player, position looked up")
            << QVariantMap{{"codPos", 3}, {"goles", 7}}
            << QStringList{"Nacimiento=2011-02-03", "Rol=Jugador", "Posición=Volante", "Goles=7"};
        // Code 9 is not in the server's list. The text "null" counts as no date, and the missing
        // goals show as 0.
        QTest::newRow("player, unknown position")
            << QVariantMap{{"codPos", 9}, {"fecNacUsu", "null"}}
            << QStringList{"Nacimiento=Sin registrar", "Rol=Jugador", "Posición=Sin posición",
                           "Goles=0"};
        // The card shows how many codes the text lists: "4,5,6" gives 3.
        QTest::newRow("coach with three categories")
            << QVariantMap{{"codRol", 3}, {"nomRol", "Formador"}, {"categorias", "4,5,6"}}
            << QStringList{"Nacimiento=2011-02-03", "Rol=Formador", "Categorías=3 asignadas",
                           "Juegos Dirigidos=0"};
        // An empty date reads the same as the text "null" above. The record has team code 4 but no
        // team name, and the card does not fall back to the code.
        QTest::newRow("manager without club name")
            << QVariantMap{{"codRol", 1}, {"nomRol", "Gerente"}, {"fecNacUsu", ""}}
            << QStringList{"Nacimiento=Sin registrar", "Rol=Gerente", "Club Asignado=No asignado"};
    }
    void cards() {
        QFETCH(QVariantMap, changes);
        QFETCH(QStringList, expected);
        auto profile = openProfile(record(changes));
        // Retried, because the position's name arrives with a later answer from the server.
        QTRY_COMPARE(cardTexts(profile->tarjetas()), expected);
    }

    // The sheet's rules: what is refused before sending and what is sent.
    void saveRules_data() {
        // The keys of "typed" are property names of the screen state. An empty "refusal" means
        // that the save goes through, and "sentKeys" is then the exact set of keys in the request,
        // in sorted order.
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QVariantMap>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("sentKeys");
        // The changed e-mail brings "passActual" into the request. For a player the name, date and
        // role are not sent.
        QTest::newRow("only a changed e-mail")
            << QVariantMap{}
            << QVariantMap{{"correoEdit", "nueva@club.co"}, {"passwordActual", "vieja1"}}
            << QString() << QStringList{"codUsu", "docUsu", "emaUsu", "fotUsu", "passActual"};
        // The e-mail and photo are sent even when unchanged; just "passActual" drops out.
        QTest::newRow("nothing changed needs no current password")
            << QVariantMap{} << QVariantMap{} << QString()
            << QStringList{"codUsu", "docUsu", "emaUsu", "fotUsu"};
        // An empty confirmation counts as a different one and is not ignored. The new password has
        // 11 characters, so its length is not the cause.
        QTest::newRow("new password, empty confirmation")
            << QVariantMap{}
            << QVariantMap{{"nuevaPassword", "nueva-clave"}, {"passwordActual", "vieja1"}}
            << "Las contraseñas no coinciden" << QStringList{};
        // Confirmation and current password are filled in, which leaves the length of 7 as the one
        // reason to refuse.
        QTest::newRow("new password of seven characters")
            << QVariantMap{}
            << QVariantMap{{"nuevaPassword", "clave25"},
                           {"confirmarPassword", "clave25"},
                           {"passwordActual", "vieja1"}}
            << "Mínimo 8 caracteres" << QStringList{};
        // Ten characters are typed, but 7 remain after trimming, so the length is measured on the
        // trimmed text.
        QTest::newRow("new password of seven characters once its ends are trimmed")
            << QVariantMap{}
            << QVariantMap{{"nuevaPassword", "  clave25 "},
                           {"confirmarPassword", "  clave25 "},
                           {"passwordActual", "vieja1"}}
            << "Mínimo 8 caracteres" << QStringList{};
        // Two blanks are an empty address. The current password is missing too, yet the address is
        // what gets reported, so its form is checked first.
        QTest::newRow("empty e-mail") << QVariantMap{} << QVariantMap{{"correoEdit", "  "}}
                                      << "Correo inválido" << QStringList{};
        QTest::newRow("e-mail without at")
            << QVariantMap{} << QVariantMap{{"correoEdit", "ana.club.co"}} << "Correo inválido"
            << QStringList{};
        QTest::newRow("changed e-mail without current password")
            << QVariantMap{} << QVariantMap{{"correoEdit", "otra@club.co"}}
            << "Ingresa tu contraseña actual" << QStringList{};
        QTest::newRow("new password without current password")
            << QVariantMap{}
            << QVariantMap{{"nuevaPassword", "nueva-clave"}, {"confirmarPassword", "nueva-clave"}}
            << "Ingresa tu contraseña actual" << QStringList{};
        // A blank name is refused for role 1.
        QTest::newRow("manager: empty name")
            << QVariantMap{{"codRol", 1}} << QVariantMap{{"nombreEdit", " "}} << "Nombre vacío"
            << QStringList{};
        // Role 1 also sends name, birth date, role and team. The unchanged e-mail goes along as
        // before, and the new password adds both "passUsu" and "passActual".
        QTest::newRow("manager: name, date and password")
            << QVariantMap{{"codRol", 1}}
            << QVariantMap{{"nombreEdit", "Ana María"},
                           {"nuevaPassword", "nueva-clave"},
                           {"confirmarPassword", "nueva-clave"},
                           {"passwordActual", "vieja1"}}
            << QString() << QStringList{"codEqu",    "codRol", "codUsu", "docUsu",     "emaUsu",
                                        "fecNacUsu", "fotUsu", "nomUsu", "passActual", "passUsu"};
    }
    void saveRules() {
        QFETCH(QVariantMap, changes);
        QFETCH(QVariantMap, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, sentKeys);
        auto profile = openProfile(record(changes));
        profile->abrirAjustes();
        // Done after abrirAjustes(), as a user would type into the open sheet. The names must
        // match exactly: for an unknown one setProperty() just adds a dynamic property, and the
        // edit would have no effect.
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            profile->setProperty(it.key().toUtf8(), it.value());
        // The spies start here, so messages from opening the screen are not counted.
        QSignalSpy snacks(profile.get(), &ProfileScreenState::snackBar);
        QSignalSpy saved(profile.get(), &ProfileScreenState::ajustesGuardados);
        awaitTask(profile->_guardarCambios());
        const auto sent = requestsTo(*m_server, kUpdate);
        // A refusal means one message, no request and no ajustesGuardados.
        if (!refusal.isEmpty()) {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks.first().first().toString(), refusal);
            QVERIFY(sent.isEmpty());
            QCOMPARE(saved.size(), 0);
            return;
        }
        QCOMPARE(sent.size(), 1);
        QStringList keys = Json::decode(sent.first().body).toMap().keys();
        keys.sort();
        // The lists must be equal, so a key too many fails just like a missing one. The values are
        // not looked at here.
        QCOMPARE(keys, sentKeys);
        QCOMPARE(saved.size(), 1);
        // The last message is taken, which leaves room for others before it.
        QCOMPARE(snacks.last().first().toString(), "Perfil actualizado ✔");
    }

    // A new password or e-mail ends the account's earlier sessions: the token
    // the server hands back replaces the session's, in memory and in the
    // secure store; an answer without one keeps it.
    void aProtectedChangeKeepsTheSessionWithTheNewToken_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("token");
        QTest::newRow("new token")
            << QByteArray(R"({"ok":true,"token":"tok-nuevo"})") << "tok-nuevo";
        QTest::newRow("no token") << QByteArray(R"({"ok":true})") << "tok";
    }
    void aProtectedChangeKeepsTheSessionWithTheNewToken() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, token);
        // Gives the session a known token to start with, so the row without a new token can show
        // that the old one is kept and not emptied.
        Session::setToken(QStringLiteral("tok"));
        m_server->answer(kUpdate, FakeAnswer::json(200, answer));
        auto profile = openProfile(record({}));
        profile->abrirAjustes();
        // The outer blanks are trimmed before sending while the inner ones stay: the server gets
        // "Nueva clave 26".
        profile->setProperty("nuevaPassword", " Nueva clave 26 ");
        profile->setProperty("confirmarPassword", " Nueva clave 26 ");
        profile->setProperty("passwordActual", "vieja-clave");
        awaitTask(profile->_guardarCambios());
        const QVariantMap body = Json::decode(requestsTo(*m_server, kUpdate).first().body).toMap();
        QCOMPARE(body.value("passUsu").toString(), "Nueva clave 26");
        QCOMPARE(Session::token(), token);
        QCOMPARE(m_fakes.secureStore->values.value(Session::tokenKey), token);
    }

    // A refusal keeps the sheet open and says why, without "Exception: ".
    void refusedUpdate() {
        m_server->answer(
            kUpdate, FakeAnswer::json(
                         403, R"({"ok":false,"error":"La contraseña actual no es correcta."})"));
        auto profile = openProfile(record({}));
        profile->abrirAjustes();
        profile->setProperty("correoEdit", "otra@club.co");
        profile->setProperty("passwordActual", "mala");
        QSignalSpy snacks(profile.get(), &ProfileScreenState::snackBar);
        QSignalSpy saved(profile.get(), &ProfileScreenState::ajustesGuardados);
        awaitTask(profile->_guardarCambios());
        QCOMPARE(saved.size(), 0);
        QCOMPARE(snacks.size(), 1);
        QVERIFY2(!snacks.first().first().toString().contains("Exception"),
                 qPrintable(snacks.first().first().toString()));
        // The typed address was held in correoEdit; the record's own address must not change on a
        // refusal.
        QCOMPARE(profile->correo(), "ana@club.co");
    }

    // A record opened without its code takes the session's.
    void sessionFillsMissingCodes() {
        // The codes as an earlier login would have left them in the preferences.
        m_fakes.preferences->setValue(Session::codUsuKey, 12);
        m_fakes.preferences->setValue(Session::docUsuKey, 9090);
        auto profile = std::make_unique<ProfileScreenState>();
        // Zero stands for a missing code.
        profile->setUser(record({{"codUsu", 0}, {"docUsu", 0}}));
        // Awaited directly instead of through open(), so the codes are certain to be in place
        // before the save reads them.
        awaitTask(profile->_restoreSessionBasics());
        profile->abrirAjustes();
        awaitTask(profile->_guardarCambios());
        const QVariantMap body = Json::decode(requestsTo(*m_server, kUpdate).first().body).toMap();
        QCOMPARE(body.value("codUsu").toLongLong(), 12);
        QCOMPARE(body.value("docUsu").toLongLong(), 9090);
        // The deletion request's data uses the restored code as well, as text.
        QCOMPARE(profile->datosEliminacion().value("codUsu").toString(), "12");
    }

    // The upload answer's file name (or the name in its "url") becomes the
    // photo, and the profile update carries it.
    void photoUpload_data() {
        QTest::addColumn<QByteArray>("answer");
        // The blanks around the name must be trimmed, since both rows expect "nueva.jpg".
        QTest::newRow("filename") << QByteArray(R"({"ok":true,"filename":" nueva.jpg "})");
        // Just the last segment of the address is taken as the name.
        QTest::newRow("only url") << QByteArray("{\"ok\":true,\"url\":\"https://media.example/"
                                                "fulvane_api/uploads/usuarios/nueva.jpg\"}");
    }
    void photoUpload() {
        QFETCH(QByteArray, answer);
        m_server->answer(kUpload, FakeAnswer::json(200, answer));
        // The fake picker hands out this image when the screen asks for one.
        m_fakes.mediaPicker->picks.append(PickedImage{QByteArray("jpegbytes"), "yo.jpg"});
        auto profile = openProfile(record({{"fotUsu", "vieja.png"}}));
        awaitTask(profile->_pickAndUploadPhoto(MediaPicker::Source::Camera));
        QCOMPARE(m_fakes.mediaPicker->calls.first().imageQuality, 85);
        const auto uploads = requestsTo(*m_server, kUpload);
        QCOMPARE(uploads.size(), 1);
        QStringList names;
        for (const ReceivedPart& part :
             multipartParts(uploads.first().header("content-type"), uploads.first().body))
            names.append(part.name);
        // Compared in order: the text parts come before the file.
        QCOMPARE(names, (QStringList{"codUsu", "docUsu", "oldFilename", "foto"}));
        QCOMPARE(profile->user().fotUsu(), "nueva.jpg");
        // The record holds the bare name, while the session's value ends in the path under which
        // the photo is served.
        QVERIFY(Session::fotoUsu().endsWith("/fulvane_api/uploads/usuarios/nueva.jpg"));
        // No sheet was opened and no save was called here; the upload itself sends the profile
        // update.
        const QVariantMap body = Json::decode(requestsTo(*m_server, kUpdate).first().body).toMap();
        QCOMPARE(body.value("fotUsu").toString(), "nueva.jpg");
    }

    // The manager's team video: one multipart post with the team code and
    // the picked file; the answer's "vidEqu" becomes the record's video.
    void teamVideoUpload_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("vidEqu");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"ok":true,"vidEqu":"v_9.mp4"})")
                                  << "Video actualizado correctamente ✔"
                                  << "v_9.mp4";
        // In the refused rows the record must keep "antes.mp4", the video it had before.
        QTest::newRow("refused by its bytes")
            << 400 << QByteArray(R"({"ok":false,"error":"El video debe ser MP4 o WebM."})")
            << "El video debe ser MP4 o WebM."
            << "antes.mp4";
        QTest::newRow("too large for the server")
            << 413 << QByteArray(R"({"ok":false,"error":"El video no puede superar los 15 MB."})")
            << "El video no puede superar los 15 MB."
            << "antes.mp4";
        // The answer names a video, but without "ok" it must not be taken over; with no "error"
        // either, a general message is shown.
        QTest::newRow("ok missing, no error")
            << 200 << QByteArray(R"({"vidEqu":"x.mp4"})") << "Error al subir video"
            << "antes.mp4";
        QTest::newRow("ok missing, an error")
            << 200 << QByteArray(R"({"error":"Sin espacio"})") << "Sin espacio"
            << "antes.mp4";
        // "*" accepts any message that is not empty, as the wording for an unreadable answer is
        // not fixed here.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "*"
                                  << "antes.mp4";
    }
    void teamVideoUpload() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        m_server->answer(kVideoUpload, FakeAnswer::json(status, answer));
        // The third value is the size reported with the pick, here the true 52 bytes.
        m_fakes.mediaPicker->videoPicks.append(PickedVideo{kMp4, "gol.mp4", kMp4.size()});
        auto profile = openProfile(record({{"codRol", 1}, {"codEqu", 6}, {"vidEqu", "antes.mp4"}}));
        QSignalSpy snacks(profile.get(), &ProfileScreenState::snackBar);
        QSignalSpy uploading(profile.get(), &ProfileScreenState::videoUploadingChanged);
        awaitTask(profile->_pickAndUploadTeamVideo());

        QCOMPARE(uploading.count(), 2); // on while sending, then off
        // This holds for the refused rows too: a failed upload must not leave the screen marked as
        // busy.
        QVERIFY(!profile->videoUploading());
        // The limit of 15 * 1024 * 1024 = 15728640 bytes is already passed to the picker, in a
        // single call.
        QCOMPARE(m_fakes.mediaPicker->videoCalls, QList<qint64>{15 * 1024 * 1024});
        const auto uploads = requestsTo(*m_server, kVideoUpload);
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.first().header("authorization"), "Bearer tok");
        const auto parts =
            multipartParts(uploads.first().header("content-type"), uploads.first().body);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).name, "codEqu");
        // The team code 6 from the record, sent as text.
        QCOMPARE(parts.at(0).content, "6");
        QCOMPARE(parts.at(1).name, "video");
        QCOMPARE(parts.at(1).fileName, "gol.mp4");
        QCOMPARE(parts.at(1).contentType, "video/mp4");
        // The bytes must arrive unchanged, including the zero bytes at the start.
        QCOMPARE(parts.at(1).content, kMp4);

        QCOMPARE(snacks.count(), 1);
        QFETCH(QString, snack);
        if (snack == "*")
            QVERIFY(!snacks.first().at(0).toString().isEmpty());
        else
            QCOMPARE(snacks.first().at(0).toString(), snack);
        QTEST(profile->user().vidEqu(), "vidEqu");
        QFETCH(QString, vidEqu);
        // The address follows the record's file name, so after a refusal it still leads to the old
        // video.
        QCOMPARE(profile->videoUrl().endsWith("/fulvane_api/uploads/equipos/" + vidEqu), true);
    }

    // Nothing is sent for a cancelled pick or a file over the limit.
    void teamVideoNotSent_data() {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("snack");
        // Giving up the pick is no error, so no message is expected.
        QTest::newRow("cancelled") << false << qint64(0) << "";
        // One byte over the limit, 15728641. The content is still the short kMp4, so the refusal
        // rests on the size reported with the pick.
        QTest::newRow("over 15 MB")
            << true << qint64(15 * 1024 * 1024 + 1) << "El video no puede superar los 15 MB.";
    }
    void teamVideoNotSent() {
        QFETCH(bool, picked);
        QFETCH(qint64, size);
        // With nothing queued, the fake picker has no video to give, which plays the cancelled
        // pick.
        if (picked)
            m_fakes.mediaPicker->videoPicks.append(PickedVideo{kMp4, "largo.mp4", size});
        auto profile = openProfile(record({{"codRol", 7}, {"codEqu", 6}}));
        QSignalSpy snacks(profile.get(), &ProfileScreenState::snackBar);
        awaitTask(profile->_pickAndUploadTeamVideo());
        QVERIFY(requestsTo(*m_server, kVideoUpload).isEmpty());
        QVERIFY(!profile->videoUploading());
        QFETCH(QString, snack);
        // No message at all is compared as an empty text, which matches the "" of the cancelled
        // row.
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.first().at(0).toString(), snack);
    }

    // The team shown on "Eliminar Cuenta".
    void deletionData_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("equipo");
        // The name goes before the code, and its outer blanks are trimmed.
        QTest::newRow("team name") << QVariantMap{{"nomEqu", " Los Andes "}} << "Los Andes";
        // Code 0 means no team and must not be shown as "0".
        QTest::newRow("no team") << QVariantMap{{"codEqu", 0}} << "Sin equipo";
        // Without a name the code itself is shown as text.
        QTest::newRow("code only") << QVariantMap{{"codEqu", 8}} << "8";
    }
    void deletionData() {
        QFETCH(QVariantMap, changes);
        QFETCH(QString, equipo);
        // The screen is not opened: the data comes from the record alone, with the numeric codes
        // turned into text, 555 into "555".
        ProfileScreenState profile;
        profile.setUser(record(changes));
        const QVariantMap data = profile.datosEliminacion();
        QCOMPARE(data.value("equipo").toString(), equipo);
        QCOMPARE(data.value("cuenta").toString(), "ana@club.co");
        QCOMPARE(data.value("documento").toString(), "555");
        QCOMPARE(data.value("codUsu").toString(), "20");
    }
};

// No window is created, so an application without GUI is enough; it still provides the event loop
// that the network and the waits need.
QTEST_GUILESS_MAIN(ProfileScreenTest)
#include "tst_profile_screen.moc"
