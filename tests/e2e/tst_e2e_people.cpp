// Accounts against the real club server with its demo club: the manager
// registers a player with photo and guardian on "Registro de Personal", the
// player changes their e-mail on the profile with the current password, and
// a deletion request approved by the manager on "Solicitudes de Eliminación"
// stops the player's token, and the manager changes the team's video.

#include "await_task.h"
#include "fixture_images.h"
#include "platform/fakes/install_fakes.h"
#include "screens/accounts/profile_screen.h"
#include "screens/accounts/register_screen.h"
#include "screens/accounts/solicitar_eliminacion_view.h"
#include "screens/accounts/solicitudes_eliminacion_view.h"
#include "server_process.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The first three tests hand one account along through these constants: managerRegistersPlayer
// creates it with the first address, playerChangesEmail moves it to the second, and
// approvedDeletionStopsTheToken logs in with the second.
const QString kPlayerPassword = QStringLiteral("Jugadora-Nueva-2025");
const QString kPlayerEmail = QStringLiteral("martina.rojas@example.com");
const QString kChangedEmail = QStringLiteral("martina.r@example.com");

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here. The
// server starts once in initTestCase and keeps its data between tests, so the player tests need
// the account as the test before left it; run by name alone, playerChangesEmail has no account to
// log in to. Only the team video test stands apart, as it uses just the manager's demo login.
class E2ePeopleTest : public QObject {
    Q_OBJECT

    ServerProcess m_server;
    PlatformFakes m_fakes;

    // The AuthService can be a local because awaitTask returns only when the login is done. The
    // token of the last login sits in the fake secure store under Session::tokenKey, so each login
    // here also changes who the next request speaks for.
    UserModel login(const QString& email, const QString& password) {
        AuthService auth;
        return awaitTask(auth.login(email, password));
    }

    UserModel loginDemo(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        return login(demo.email, demo.password);
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they can take a running
    // server for granted.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    // Called before each test function. Picks must be queued and tokens read through the m_fakes
    // of the running test, as the handles of the previous one are replaced here.
    void init() { m_fakes = PlatformFakes::install(); }

    void managerRegistersPlayer() {
        const UserModel manager = loginDemo(1);
        // The picture has to be queued before _elegirFoto runs further down, since the fake picker
        // answers from this list.
        m_fakes.mediaPicker->picks.append(
            PickedImage{FixtureImages::portrait(QColor("#2E7D32")), QStringLiteral("foto.jpg")});
        RegisterScreenState form;
        form.setUser(manager);
        form.open();
        // open() leaves the roles loading in the background, and the role is chosen only once they
        // are in. QTRY_VERIFY keeps the event loop turning while it waits, which the replies need.
        QTRY_VERIFY(!form.rolesLoading());
        form.seleccionarRol(2);
        // Choosing the role sets off further loads. The lines below call first() on the positions
        // and categories, which is not allowed on an empty list, so the test must not pass this
        // point until they are filled.
        QTRY_VERIFY(!form.posiciones().isEmpty() && !form.categorias().isEmpty() &&
                    !form.acudientes().isEmpty() && !form.buscando());
        form.setProperty("nombre", QStringLiteral("Martina Rojas"));
        form.setProperty("documento", QStringLiteral("1098765432"));
        form.setFecha(QDate(2016, 4, 9)); // fits the club's first category, of 2016
        form.setProperty("telefono", QStringLiteral("3157778899"));
        form.setProperty("correo", kPlayerEmail);
        form.setProperty("password", kPlayerPassword);
        awaitTask(form._elegirFoto());
        // Position and category are chosen by the "code" of their first row, whereas the guardian
        // below is chosen by its index in the list.
        form.seleccionarPosicion(form.posiciones().first().toMap().value("code").toString());
        form.seleccionarCategoria(form.categorias().first().toMap().value("code").toString());
        form.seleccionarAcudiente(0);
        awaitTask(form._doRegister());
        QVERIFY2(form.resultSuccess(), qPrintable(form.resultMessage()));

        // The same document again: the server's refusal on the card.
        awaitTask(form._doRegister());
        QVERIFY(!form.resultSuccess());
        // The form is not refilled between the two calls, so the e-mail is repeated as well as the
        // document. Looking for "documento" pins down which of the two the refusal is about.
        QVERIFY2(form.resultMessage().contains("documento"), qPrintable(form.resultMessage()));

        const UserModel player = login(kPlayerEmail, kPlayerPassword);
        QCOMPARE(player.codRol(), 2);
        // The form was never given a team code directly; it only got the manager through setUser,
        // and the new player must end up in that manager's team.
        QCOMPARE(player.codEqu(), manager.codEqu());
        QVERIFY(!player.fotUsu().isEmpty());
    }

    void playerChangesEmail() {
        const UserModel player = login(kPlayerEmail, kPlayerPassword);
        ProfileScreenState profile;
        profile.setUser(player);
        QSignalSpy snacks(&profile, &ProfileScreenState::snackBar);

        // A wrong current password: the server refuses, nothing changes.
        profile.abrirAjustes();
        // correoEdit holds the text being edited while correo() gives the profile's current
        // address, so the check after the refused save reads correo().
        profile.setProperty("correoEdit", kChangedEmail);
        profile.setProperty("passwordActual", QStringLiteral("no-es-esta"));
        awaitTask(profile._guardarCambios());
        QCOMPARE(profile.correo(), kPlayerEmail);

        // Only the password is set again. The new address is still in correoEdit from the refused
        // attempt, so this save also relies on a refusal leaving the edit as it was.
        profile.setProperty("passwordActual", kPlayerPassword);
        awaitTask(profile._guardarCambios());
        // The spy has been listening since before the refused save, so the message of this save is
        // the last one, not necessarily the first.
        QCOMPARE(snacks.last().first().toString(), "Perfil actualizado ✔");
        QCOMPARE(profile.correo(), kChangedEmail);
        // The same codUsu under the new address shows that the existing account was changed and
        // that its password still holds.
        QCOMPARE(login(kChangedEmail, kPlayerPassword).codUsu(), player.codUsu());
    }

    void approvedDeletionStopsTheToken() {
        const UserModel player = login(kChangedEmail, kPlayerPassword);
        // Copied now because the manager's login below puts another token under the same key. It
        // goes back into the store at the end to make a request as the player.
        const QString playerToken = m_fakes.secureStore->values.value(Session::tokenKey);
        SolicitarEliminacionViewState request;
        request.setProperty("codUsu", QString::number(player.codUsu()));
        request.setProperty("cuenta", player.emaUsu());
        request.setProperty("documento", QString::number(player.docUsu()));
        request.setProperty("equipo", player.nomEqu());
        awaitTask(request._enviarSolicitud());
        QVERIFY(request.enviado());

        loginDemo(1);
        SolicitudesEliminacionViewState decisions;
        awaitTask(decisions._cargarSolicitudes());
        // A copy taken before the decision. The iterator found below points into it, and its size
        // is the count that the decision is measured against.
        const QVariantList waiting = decisions.solicitudes();
        const auto mine = std::find_if(waiting.cbegin(), waiting.cend(), [&](const QVariant& row) {
            return row.toMap().value("codUsu").toLongLong() == player.codUsu();
        });
        QVERIFY(mine != waiting.cend());
        QCOMPARE(SolicitudesEliminacionViewState::nombre(mine->toMap()), player.nomUsu());
        // Attached after the list has loaded, so the count of exactly one covers the decision
        // alone.
        QSignalSpy snacks(&decisions, &SolicitudesEliminacionViewState::snackBar);
        awaitTask(decisions._procesarSolicitud(mine->toMap().value("id").toLongLong(), "aprobar"));
        QCOMPARE(snacks.count(), 1);
        QCOMPARE(snacks.first().first().toString(), "✅ Cuenta desactivada");
        // One request fewer than before: with three waiting, pendientes() must now give two.
        QCOMPARE(decisions.pendientes(), waiting.size() - 1);

        // The player's own token no longer opens anything.
        m_fakes.secureStore->values.insert(Session::tokenKey, playerToken);
        // The store now holds the player's old token in place of the manager's, so this request
        // goes out as the player and must end in an ApiException.
        QVERIFY_THROWS_EXCEPTION(ApiException,
                                 awaitTask(ApiService::instance().get("get_roles.php")));
        // The same address and password opened a session at the start of this test, so the refusal
        // comes from the approval in between.
        QVERIFY_THROWS_EXCEPTION(ApiException, login(kChangedEmail, kPlayerPassword));
    }

    // The server judges the video by its bytes: an MP4 becomes the team's
    // video, a picture named .mp4 is refused and the video stays.
    void managerChangesTheTeamVideo() {
        const UserModel manager = loginDemo(1);
        // A tiny MP4 with what a player reads: ftyp, moov (mvhd, trak), mdat.
        const auto box = [](const char* type, const QByteArray& contents) {
            // A box is a four-byte size, a four-letter type and the contents, and the size counts
            // its own eight header bytes. The ftyp box with 20 bytes of contents therefore gets
            // 28.
            const quint32 size = quint32(8 + contents.size());
            QByteArray bytes;
            // Writes the size with the highest byte first, as MP4 requires: 28 becomes 00 00 00
            // 1C.
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.append(char((size >> shift) & 0xFF));
            return bytes + type + contents;
        };
        // The length 20 is given because the literal contains zero bytes, at which QByteArray
        // would otherwise stop. Inner boxes are built first, since an outer size includes them:
        // mvhd takes 108 bytes and trak 100, so moov comes to 8 + 208 = 216.
        const QByteArray mp4 = box("ftyp", QByteArray("isom\0\0\x02\0isomiso2mp41", 20)) +
                               box("moov", box("mvhd", QByteArray(100, '\0')) +
                                               box("trak", box("tkhd", QByteArray(84, '\0')))) +
                               box("mdat", QByteArray(64, '\0'));
        // Both picks are queued up front, the real video first, and each call of
        // _pickAndUploadTeamVideo below uses up one of them in that order.
        m_fakes.mediaPicker->videoPicks.append(PickedVideo{mp4, "club.mp4", mp4.size()});
        const QByteArray picture = FixtureImages::portrait(QColor("#2E7D32"));
        m_fakes.mediaPicker->videoPicks.append(PickedVideo{picture, "falso.mp4", picture.size()});
        ProfileScreenState profile;
        profile.setUser(manager);
        QSignalSpy snacks(&profile, &ProfileScreenState::snackBar);

        awaitTask(profile._pickAndUploadTeamVideo());
        QCOMPARE(snacks.last().first().toString(), "Video actualizado correctamente ✔");
        // Kept to compare with after the refused upload.
        const QString stored = profile.user().vidEqu();
        QVERIFY(stored.endsWith(".mp4"));
        QVERIFY(stored != "club.mp4"); // the server names its files

        awaitTask(profile._pickAndUploadTeamVideo());
        QCOMPARE(snacks.last().first().toString(), "El video debe ser MP4 o WebM.");
        QCOMPARE(profile.user().vidEqu(), stored);
        // profile.user() is only the client's copy. A fresh login reads the team from the server
        // again and shows that the refusal left the stored video alone there too.
        QCOMPARE(login(m_server.demoLogin(1).email, m_server.demoLogin(1).password).vidEqu(),
                 stored);
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include after it supplies the
// meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(E2ePeopleTest)
#include "tst_e2e_people.moc"
