// Accounts against the real club server with its demo club: the manager
// registers a player with photo and guardian on "Registro de Personal", the
// player changes their e-mail on the profile with the current password, and
// a deletion request approved by the manager stops the player's token.

#include "await_task.h"
#include "fixture_images.h"
#include "platform/fakes/install_fakes.h"
#include "screens/accounts/profile_screen.h"
#include "screens/accounts/register_screen.h"
#include "screens/accounts/solicitar_eliminacion_view.h"
#include "server_process.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kPlayerPassword = QStringLiteral("Jugadora-Nueva-2025");
const QString kPlayerEmail = QStringLiteral("martina.rojas@example.com");
const QString kChangedEmail = QStringLiteral("martina.r@example.com");

} // namespace

class E2ePeopleTest : public QObject {
    Q_OBJECT

    ServerProcess m_server;
    PlatformFakes m_fakes;

    UserModel login(const QString& email, const QString& password) {
        AuthService auth;
        return awaitTask(auth.login(email, password));
    }

    UserModel loginDemo(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        return login(demo.email, demo.password);
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }

    void managerRegistersPlayer() {
        const UserModel manager = loginDemo(1);
        m_fakes.mediaPicker->picks.append(
            PickedImage{FixtureImages::portrait(QColor("#2E7D32")), QStringLiteral("foto.jpg")});
        RegisterScreenState form;
        form.setUser(manager);
        form.open();
        QTRY_VERIFY(!form.rolesLoading());
        form.seleccionarRol(2);
        QTRY_VERIFY(!form.posiciones().isEmpty() && !form.categorias().isEmpty() &&
                    !form.acudientes().isEmpty() && !form.buscando());
        form.setProperty("nombre", QStringLiteral("Martina Rojas"));
        form.setProperty("documento", QStringLiteral("1098765432"));
        form.setFecha(QDate(2013, 4, 9));
        form.setProperty("telefono", QStringLiteral("3157778899"));
        form.setProperty("correo", kPlayerEmail);
        form.setProperty("password", kPlayerPassword);
        awaitTask(form._elegirFoto());
        form.seleccionarPosicion(form.posiciones().first().toMap().value("code").toString());
        form.seleccionarCategoria(form.categorias().first().toMap().value("code").toString());
        form.seleccionarAcudiente(0);
        awaitTask(form._doRegister());
        QVERIFY2(form.resultSuccess(), qPrintable(form.resultMessage()));

        // The same document again: the server's refusal on the card.
        awaitTask(form._doRegister());
        QVERIFY(!form.resultSuccess());
        QVERIFY2(form.resultMessage().contains("documento"), qPrintable(form.resultMessage()));

        const UserModel player = login(kPlayerEmail, kPlayerPassword);
        QCOMPARE(player.codRol(), 2);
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
        profile.setProperty("correoEdit", kChangedEmail);
        profile.setProperty("passwordActual", QStringLiteral("no-es-esta"));
        awaitTask(profile._guardarCambios());
        QCOMPARE(profile.correo(), kPlayerEmail);

        profile.setProperty("passwordActual", kPlayerPassword);
        awaitTask(profile._guardarCambios());
        QCOMPARE(snacks.last().first().toString(), "Perfil actualizado ✔");
        QCOMPARE(profile.correo(), kChangedEmail);
        QCOMPARE(login(kChangedEmail, kPlayerPassword).codUsu(), player.codUsu());
    }

    void approvedDeletionStopsTheToken() {
        const UserModel player = login(kChangedEmail, kPlayerPassword);
        const QString playerToken = m_fakes.secureStore->values.value(Session::tokenKey);
        SolicitarEliminacionViewState request;
        request.setProperty("codUsu", QString::number(player.codUsu()));
        request.setProperty("cuenta", player.emaUsu());
        request.setProperty("documento", QString::number(player.docUsu()));
        request.setProperty("equipo", player.nomEqu());
        awaitTask(request._enviarSolicitud());
        QVERIFY(request.enviado());

        loginDemo(1);
        const QVariantList waiting =
            awaitTask(ApiService::instance().get("obtener_solicitudes_eliminacion.php"))
                .toMap()
                .value("solicitudes")
                .toList();
        const auto mine = std::find_if(waiting.cbegin(), waiting.cend(), [&](const QVariant& row) {
            return row.toMap().value("codUsu").toLongLong() == player.codUsu();
        });
        QVERIFY(mine != waiting.cend());
        const QVariantMap decision{{"id", mine->toMap().value("id")}, {"accion", "aprobar"}};
        awaitTask(ApiService::instance().post("procesar_eliminacion.php", decision));

        // The player's own token no longer opens anything.
        m_fakes.secureStore->values.insert(Session::tokenKey, playerToken);
        QVERIFY_THROWS_EXCEPTION(ApiException,
                                 awaitTask(ApiService::instance().get("get_roles.php")));
        QVERIFY_THROWS_EXCEPTION(ApiException, login(kChangedEmail, kPlayerPassword));
    }
};

QTEST_GUILESS_MAIN(E2ePeopleTest)
#include "tst_e2e_people.moc"
