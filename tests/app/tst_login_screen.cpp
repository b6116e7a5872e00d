/*
 * Runs the login state from form to home screen against a fake server and fake platform services,
 * and checks what is sent, stored, signalled and logged. A login goes through validation, the
 * request, the checks on the answer, the saving of credentials and session, the binding of the
 * push id and a short success dialog before homeRequested is emitted. Tests script the server
 * answers first, create their signal spies, then await doLogin() or open() so that the whole chain
 * has ended before they compare. Session is static and outlives a test, so init() clears it before
 * building a new state. The last tests cover biometric unlock, a screen destroyed in mid-login and
 * the registration link.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/login/login_screen.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kLoginPath = QStringLiteral("/fulvane_api/login.php");
const QString kPushPath = QStringLiteral("/fulvane_api/actualizar_onesignal.php");

// Each .arg() fills the lowest marker still left, so the calls follow the order in the JSON and
// not that of the parameters. loginAnswer(1, 70, 3) gives docUsu 70, codEqu 3 and codRol 1.
QByteArray loginAnswer(qint64 codRol, qint64 docUsu, qint64 codEqu) {
    return QStringLiteral(R"({"ok":true,"token":"tok-1","usuario":{"codUsu":7,"docUsu":%1,)"
                          R"("codEqu":%2,"codRol":%3,"nomUsu":"Ana"}})")
        .arg(docUsu)
        .arg(codEqu)
        .arg(codRol)
        .toUtf8();
}

// Keeps the order in which the server received them and compares the whole path, so logins and
// push bindings can be counted apart.
QList<ReceivedRequest> requestsTo(const FakeServer& server, const QString& path) {
    QList<ReceivedRequest> found;
    for (const ReceivedRequest& request : server.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

// A spied QVariant argument may arrive wrapped in another QVariant.
UserModel userOf(QVariant argument) {
    if (argument.metaType() == QMetaType::fromType<QVariant>())
        argument = argument.value<QVariant>();
    return argument.value<UserModel>();
}

// Every debug line written while it lives.
class LogCapture {
public:
    LogCapture() {
        s_lines.clear();
        // The handler must be a plain function pointer, so the lambda captures nothing and writes
        // to a static list. It ignores the message type, so warnings are collected as well.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                               const QString& line) { s_lines.append(line); });
    }
    // Puts the former handler back. Without this, messages of later tests would still land in the
    // list and QTest::ignoreMessage would wait for them in vain.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return s_lines; }

private:
    // Shared by all instances and cleared by each constructor, so only one capture may live at a
    // time.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// The login screen's state against the fake server and the platform fakes.
class LoginScreenTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<LoginScreenState> m_state;

    // Dereferences m_state, so it must not be called once a test has reset or released it.
    LoginScreenState& state() { return *m_state; }

    void fillForm(const QString& email, const QString& password) {
        state().setEmail(email);
        state().setPassword(password);
    }

private slots:
    // Takes the place of the base class slot and therefore calls it first. The push id is scripted
    // before the state exists, so a plain login finds one at its first read.
    void init() {
        ClientTest::init();
        m_fakes.push->scriptedIds = {QStringLiteral("push-1")};
        awaitTask(Session::clear());
        m_state = std::make_unique<LoginScreenState>();
        // Both waits shrink to a millisecond, since a login may retry the push id several times
        // and then holds the dialog open before it ends.
        m_state->setPushRetryDelay(1ms);
        m_state->setSuccessDialogDuration(1ms);
    }
    // After screenClosedDuringLogin() the pointer is already empty and the reset does nothing.
    void cleanup() { m_state.reset(); }

    void validation_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Ingresa tu correo"
                                    << "Ingresa contraseña";
        // Fields are trimmed before the check, so spaces give the same errors as empty fields.
        QTest::newRow("only spaces") << "   "
                                     << "  "
                                     << "Ingresa tu correo"
                                     << "Ingresa contraseña";
        QTest::newRow("no at sign") << "ana.club.co"
                                    << "x"
                                    << "Correo inválido"
                                    << "";
        QTest::newRow("valid") << " ana@club.co "
                               << " secreta "
                               << ""
                               << "";
        // The only demand on the form of the address is an at sign somewhere in it; the rest is
        // left to the server.
        QTest::newRow("at sign alone is enough") << "@"
                                                 << "x"
                                                 << ""
                                                 << "";
    }
    void validation() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        fillForm(email, password);
        const bool valid = state().validate();
        QCOMPARE(state().emailError(), emailError);
        QCOMPARE(state().passwordError(), passwordError);
        // The return value and the messages must agree: the form is valid exactly when both errors
        // are empty.
        QCOMPARE(valid, emailError.isEmpty() && passwordError.isEmpty());
    }

    void invalidFormSendsNothing() {
        fillForm(QStringLiteral("ana"), QString());
        state().submit();
        QCOMPARE(state().loading(), false);
        // Lets the event loop run, because a request that was merely queued would not have reached
        // the server yet and the check below would pass too early.
        QTest::qWait(50);
        QVERIFY(m_server->requests().isEmpty());
    }

    // Follows one good login through all its effects. The form values carry outer spaces on
    // purpose, so the request and the store show whether both were trimmed.
    void successfulLogin() {
        m_server->answer(kLoginPath, FakeAnswer::json(200, loginAnswer(1, 70, 3)));
        m_server->answer(kPushPath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy home(&state(), &LoginScreenState::homeRequested);
        QSignalSpy dialog(&state(), &LoginScreenState::successDialogChanged);
        fillForm(QStringLiteral(" ana@club.co "), QStringLiteral("  secreta  "));
        // Starts before the login, so the loop at the end sees each line written on the way.
        LogCapture log;

        awaitTask(state().doLogin());

        QCOMPARE(home.count(), 1);
        // The signal's first argument is the user who logged in.
        const UserModel user = userOf(home.first().first());
        QCOMPARE(user.codUsu(), 7);
        QCOMPARE(dialog.count(), 2); // shown, then closed before leaving
        QVERIFY(!state().successDialogVisible());
        QVERIFY(!state().errorDialogVisible());
        QVERIFY(!state().loading());
        QVERIFY(state().savedCredentialsPresent());

        const ReceivedRequest login = requestsTo(*m_server, kLoginPath).value(0);
        QCOMPARE(Json::decode(login.body).toMap(),
                 (QVariantMap{{"emaUsu", "ana@club.co"}, {"passUsu", "secreta"}}));
        // The trimmed values are stored, the same ones the server has just accepted; opening the
        // screen later sends them again after a fingerprint.
        QCOMPARE(m_fakes.secureStore->values.value("saved_email"), "ana@club.co");
        QCOMPARE(m_fakes.secureStore->values.value("saved_pass"), "secreta");
        QCOMPARE(Session::codUsu(), 7);
        QCOMPARE(Session::token(), "tok-1");

        const QList<ReceivedRequest> binding = requestsTo(*m_server, kPushPath);
        QCOMPARE(binding.size(), 1);
        QCOMPARE(binding.first().method, "POST");
        // The binding already carries the token from this login's answer, so the session has to be
        // set before the push request goes out.
        QCOMPARE(binding.first().header("authorization"), "Bearer tok-1");
        const QVariantMap body = Json::decode(binding.first().body).toMap();
        QCOMPARE(body, (QVariantMap{{"codUsu", 7}, {"oneSignalId", "push-1"}}));
        // Comparing QVariants converts between number types, so 7.0 would pass the comparison
        // above. This makes sure a JSON integer was sent.
        QVERIFY(Json::isInteger(body.value("codUsu")));
        QCOMPARE(m_fakes.push->reads, 1);

        // Neither the password nor the token may appear in a log line, whichever step wrote it.
        for (const QString& line : log.lines())
            QVERIFY2(!line.contains(QLatin1String("secreta")) && !line.contains("tok-1"),
                     qPrintable(line));
    }

    // What the answer decides: an empty message means the login succeeds.
    void loginOutcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("manager") << 200 << loginAnswer(1, 70, 3) << "";
        // Role 7 may log in with codEqu 0, whereas role 3 in the next row is turned away for the
        // same value.
        QTest::newRow("administrator without team") << 200 << loginAnswer(7, 70, 0) << "";
        QTest::newRow("coach without team")
            << 200 << loginAnswer(3, 70, 0) << "El servidor no envió un equipo asociado (codEqu).";
        QTest::newRow("without document")
            << 200 << loginAnswer(1, 0, 3) << "El servidor no envió el documento (docUsu).";
        // The exemption for role 7 covers the team only; a docUsu of 0 still stops the login.
        QTest::newRow("administrator without document")
            << 200 << loginAnswer(7, 0, 0) << "El servidor no envió el documento (docUsu).";
        // The user is also accepted under "user", and the token under "access_token" in the next
        // row. These answers have no codRol and still succeed.
        QTest::newRow("user instead of usuario")
            << 200 << QByteArray(R"({"token":"t","user":{"codUsu":7,"docUsu":70,"codEqu":3}})")
            << "";
        QTest::newRow("token under access_token")
            << 200
            << QByteArray(R"({"access_token":"t","usuario":{"codUsu":7,"docUsu":70,"codEqu":3}})")
            << "";
        // A missing token does not stop the login, unlike a missing user.
        QTest::newRow("no token at all")
            << 200 << QByteArray(R"({"usuario":{"codUsu":7,"docUsu":70,"codEqu":3}})") << "";
        QTest::newRow("no user") << 200 << QByteArray(R"({"ok":true,"token":"t"})")
                                 << "El servidor no devolvió datos de usuario";
        QTest::newRow("server refuses")
            << 401 << QByteArray(R"({"ok":false,"error":"Credenciales inválidas"})")
            << "Credenciales inválidas";
        QTest::newRow("deactivated account")
            << 403
            << QByteArray(
                   R"({"ok":false,"error":"Tu cuenta está desactivada. Comunícate con el club si necesitas volver a usarla."})")
            << "Tu cuenta está desactivada. Comunícate con el club si necesitas volver a usarla.";
        // The marker "Exception: " is removed wherever it occurs, not just at the start:
        // "Exception: fallo Exception: interno" becomes "fallo interno".
        QTest::newRow("server message naming an Exception: twice")
            << 401 << QByteArray(R"({"ok":false,"error":"Exception: fallo Exception: interno"})")
            << "fallo interno";
    }
    // The push path is given a good answer for the failing rows too, so finding no request there
    // shows that the state itself did not try.
    void loginOutcome() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->answer(kLoginPath, FakeAnswer::json(status, answer));
        m_server->answer(kPushPath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy home(&state(), &LoginScreenState::homeRequested);
        QSignalSpy shake(&state(), &LoginScreenState::shakeRequested);
        fillForm(QStringLiteral("ana@club.co"), QStringLiteral("secreta"));

        awaitTask(state().doLogin());

        QVERIFY(!state().loading());
        if (message.isEmpty()) {
            QCOMPARE(home.count(), 1);
            QCOMPARE(shake.count(), 0);
            QVERIFY(!state().errorDialogVisible());
            QCOMPARE(m_fakes.secureStore->values.value("saved_pass"), "secreta");
            return;
        }
        QCOMPARE(home.count(), 0);
        QCOMPARE(shake.count(), 1);
        QVERIFY(state().errorDialogVisible());
        QCOMPARE(state().errorMessage(), message);
        // Some failing rows have status 200 and fail only on the user's data, so credentials may
        // be saved only after those checks have passed.
        QVERIFY(!m_fakes.secureStore->values.contains("saved_email"));
        QVERIFY(!state().savedCredentialsPresent());
        QVERIFY(requestsTo(*m_server, kPushPath).isEmpty());

        state().dismissError();
        QVERIFY(!state().errorDialogVisible());
    }

    // The push binding is still sent, but without any authorization header, not with an empty
    // bearer token.
    void loginWithoutTokenSendsNoAuthorization() {
        m_server->answer(
            kLoginPath,
            FakeAnswer::json(200, R"({"usuario":{"codUsu":7,"docUsu":70,"codEqu":3}})"));
        m_server->answer(kPushPath, FakeAnswer::json(200, R"({"ok":true})"));
        fillForm(QStringLiteral("ana@club.co"), QStringLiteral("secreta"));
        awaitTask(state().doLogin());
        const QList<ReceivedRequest> binding = requestsTo(*m_server, kPushPath);
        QCOMPARE(binding.size(), 1);
        QVERIFY(!binding.first().hasHeader("authorization"));
    }

    // "ids" scripts what successive reads of the push id give, and "reads" is how many are
    // expected. A null or empty id means "not ready yet" and leads to another read, up to five in
    // all.
    void pushBinding_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("bindingStatus");
        QTest::addColumn<int>("reads");
        QTest::addColumn<QString>("sentId");
        QTest::addColumn<bool>("logsError");
        QTest::newRow("at once") << QStringList{"id-1"} << 200 << 1 << "id-1" << false;
        // A null string and an empty one both count as no id, so the third read is the first that
        // can be sent.
        QTest::newRow("third read")
            << QStringList{QString(), QString(""), "id-3"} << 200 << 3 << "id-3" << false;
        QTest::newRow("never") << QStringList{} << 200 << 5 << "" << false;
        // The sixth entry would be usable, so sending nothing after five reads proves that the
        // limit holds.
        QTest::newRow("only empty ids")
            << QStringList{"", "", "", "", "", "id-6"} << 200 << 5 << "" << false;
        // A failed binding is logged but is no failure of the login.
        QTest::newRow("server fails") << QStringList{"id-1"} << 500 << 1 << "id-1" << true;
    }
    void pushBinding() {
        QFETCH(QStringList, ids);
        QFETCH(int, bindingStatus);
        QFETCH(int, reads);
        QFETCH(QString, sentId);
        QFETCH(bool, logsError);
        m_fakes.push->scriptedIds = ids;
        m_server->answer(kLoginPath, FakeAnswer::json(200, loginAnswer(1, 70, 3)));
        m_server->answer(
            kPushPath,
            FakeAnswer::json(bindingStatus, bindingStatus == 200
                                                ? R"({"ok":true})"
                                                : R"({"ok":false,"error":"sin conexión"})"));
        QSignalSpy home(&state(), &LoginScreenState::homeRequested);
        fillForm(QStringLiteral("ana@club.co"), QStringLiteral("secreta"));
        LogCapture log;

        awaitTask(state().doLogin());

        // The line is compared whole, including the symbol and the "Exception: " marker, which is
        // stripped from messages shown to the user but stays in the log.
        const QStringList expectedLog =
            logsError ? QStringList{"❌ ERROR AL GUARDAR EL TOKEN: Exception: sin conexión"}
                      : QStringList{};
        // Compares the full list, so any other message written during the login fails the row too.
        QCOMPARE(log.lines(), expectedLog);

        QCOMPARE(m_fakes.push->reads, reads);
        const QList<ReceivedRequest> binding = requestsTo(*m_server, kPushPath);
        if (sentId.isEmpty()) {
            QVERIFY(binding.isEmpty());
        } else {
            QCOMPARE(binding.size(), 1);
            QCOMPARE(Json::decode(binding.first().body).toMap().value("oneSignalId"), sentId);
        }
        // Whatever became of the push id, the user reaches the home screen and sees no error.
        QCOMPARE(home.count(), 1);
        QVERIFY(!state().errorDialogVisible());
    }

    // Sets the user code and token both in memory and in their stores, because open() has to clear
    // all four; a stored copy left behind would outlast the cleared one in memory.
    void openingEndsTheSession() {
        Session::setCodUsu(7);
        Session::setToken(QStringLiteral("old"));
        m_fakes.preferences->setValue(Session::codUsuKey, 7);
        m_fakes.secureStore->values.insert(Session::tokenKey, QStringLiteral("old"));
        awaitTask(state().open());
        QCOMPARE(Session::codUsu(), 0);
        QVERIFY(!Session::hasToken());
        QVERIFY(!m_fakes.preferences->values().contains(Session::codUsuKey));
        QVERIFY(!m_fakes.secureStore->values.contains(Session::tokenKey));
    }

    // "offered" is whether the fingerprint button shows, "prompted" whether the system was asked,
    // and "logsIn" whether a login followed. The first two need a biometric or device check plus a
    // saved email and a non-empty password; the third also needs the user to be recognised.
    void biometricUnlockOnOpening_data() {
        QTest::addColumn<bool>("biometrics");
        QTest::addColumn<bool>("deviceSupported");
        QTest::addColumn<QString>("savedEmail");
        QTest::addColumn<QString>("savedPass");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("logsIn");
        // Kept as int so that the column needs no metatype for the enum; the test converts it
        // back.
        const int recognised = int(FakeBiometricAuth::Answer::Recognised);
        const int refused = int(FakeBiometricAuth::Answer::Refused);
        QTest::newRow("available and saved, recognised")
            << true << false << "ana@club.co"
            << "secreta" << recognised << true << true << true;
        QTest::newRow("device authentication only, recognised")
            << false << true << "ana@club.co"
            << "secreta" << recognised << true << true << true;
        // A refusal leaves the button on offer, but sends nothing, fills in nothing and shows no
        // error dialog.
        QTest::newRow("available and saved, refused")
            << true << true << "ana@club.co"
            << "secreta" << refused << true << true << false;
        QTest::newRow("nothing saved (first use)") << true << true << ""
                                                   << "" << recognised << false << false << false;
        QTest::newRow("saved password empty") << true << true << "ana@club.co"
                                              << "" << recognised << false << false << false;
        QTest::newRow("no biometrics") << false << false << "ana@club.co"
                                       << "secreta" << recognised << false << false << false;
    }
    void biometricUnlockOnOpening() {
        QFETCH(bool, biometrics);
        QFETCH(bool, deviceSupported);
        QFETCH(QString, savedEmail);
        QFETCH(QString, savedPass);
        QFETCH(int, answer);
        QFETCH(bool, offered);
        QFETCH(bool, prompted);
        QFETCH(bool, logsIn);
        m_fakes.biometrics->biometrics = biometrics;
        m_fakes.biometrics->deviceSupported = deviceSupported;
        m_fakes.biometrics->answer = FakeBiometricAuth::Answer(answer);
        if (!savedEmail.isEmpty())
            m_fakes.secureStore->values.insert("saved_email", savedEmail);
        // Stores an empty password whenever an email is given, so "saved password empty" has the
        // key with an empty value, while "nothing saved" has neither key.
        if (!savedPass.isEmpty() || !savedEmail.isEmpty())
            m_fakes.secureStore->values.insert("saved_pass", savedPass);
        m_server->answer(kLoginPath, FakeAnswer::json(200, loginAnswer(1, 70, 3)));
        m_server->answer(kPushPath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy home(&state(), &LoginScreenState::homeRequested);

        // Nothing is typed or submitted here: open() itself asks for the fingerprint and runs the
        // login to its end before the task finishes.
        awaitTask(state().open());

        QCOMPARE(state().fingerprintOffered(), offered);
        QCOMPARE(m_fakes.biometrics->reasons.size(), prompted ? 1 : 0);
        if (prompted) {
            QCOMPARE(m_fakes.biometrics->reasons.first(),
                     "Usa tu huella para iniciar sesión en Brioza");
            // The prompt must carry these options whichever of the two capabilities allowed it.
            const BiometricAuth::Options options = m_fakes.biometrics->lastOptions;
            QVERIFY(options.biometricOnly);
            QVERIFY(options.sensitiveTransaction);
            QVERIFY(!options.useErrorDialogs);
            QVERIFY(!options.stickyAuth);
        }
        QCOMPARE(home.count(), logsIn ? 1 : 0);
        QCOMPARE(requestsTo(*m_server, kLoginPath).size(), logsIn ? 1 : 0);
        // The form is filled from the store only once the user is recognised; in the other rows
        // the email must stay empty.
        if (logsIn) {
            QCOMPARE(state().email(), savedEmail);
            QCOMPARE(state().password(), savedPass);
        } else {
            QVERIFY(state().email().isEmpty());
            QVERIFY(!state().errorDialogVisible());
        }
    }

    void biometricFailuresAreOnlyLogged() {
        m_fakes.biometrics->checkFails = true;
        // Has to be set before the call. QTest also fails the test if the announced message never
        // comes, so this checks that the failure was logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Error verificando biometría: "));
        awaitTask(state().open());
        QVERIFY(!state().biometricsAvailable());

        m_fakes.biometrics->answer = FakeBiometricAuth::Answer::Fails;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Error general de biometría: "));
        // Called directly, because the failed check above left biometrics unavailable and opening
        // the screen would not reach the prompt.
        awaitTask(state()._authenticateConHuella());
        QVERIFY(!state().errorDialogVisible());
        QVERIFY(m_server->requests().isEmpty());
    }

    // The device can check fingerprints, but with nothing saved the button is not offered. The
    // first login saves the credentials, and the offer must appear at once, without opening the
    // screen again.
    void fingerprintButtonAfterFirstLogin() {
        m_fakes.biometrics->biometrics = true;
        awaitTask(state().open());
        QVERIFY(state().biometricsAvailable());
        QVERIFY(!state().fingerprintOffered());
        m_server->answer(kLoginPath, FakeAnswer::json(200, loginAnswer(1, 70, 3)));
        m_server->answer(kPushPath, FakeAnswer::json(200, R"({"ok":true})"));
        fillForm(QStringLiteral("ana@club.co"), QStringLiteral("secreta"));
        awaitTask(state().doLogin());
        QVERIFY(state().fingerprintOffered());
    }

    // The screen goes away while the server answers, or while the welcome
    // dialog shows: nothing more happens to it and nothing crashes.
    void screenClosedDuringLogin_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closeDuringDialog");
        QTest::newRow("closed before a success") << 200 << false;
        QTest::newRow("closed before a failure") << 401 << false;
        QTest::newRow("closed during the welcome dialog") << 200 << true;
    }
    // Destroys the state while doLogin() is suspended, either waiting for the server or holding
    // the dialog open, and then lets the coroutine finish. It has to notice after each wait that
    // the screen has gone before it touches it.
    void screenClosedDuringLogin() {
        QFETCH(int, status);
        QFETCH(bool, closeDuringDialog);
        FakeAnswer answer = FakeAnswer::json(
            status, status == 200 ? loginAnswer(1, 70, 3) : R"({"ok":false,"error":"No"})");
        // The 100 ms keep the answer back until the state has been destroyed. For the dialog case
        // the answer comes at once, so the login gets as far as the dialog.
        answer.delay = closeDuringDialog ? 0ms : 100ms;
        m_server->answer(kLoginPath, answer);
        m_server->answer(kPushPath, FakeAnswer::json(200, R"({"ok":true})"));
        // Replaces the millisecond from init(), so that the deferred deletion happens while the
        // dialog is still open.
        m_state->setSuccessDialogDuration(100ms);
        int reactions = 0;
        // Becomes null when the state is destroyed, whoever deletes it, so it can be asked after
        // m_state has let go.
        QPointer<LoginScreenState> watched(m_state.get());
        connect(watched, &LoginScreenState::homeRequested, this, [&] { ++reactions; });
        connect(watched, &LoginScreenState::shakeRequested, this, [&] { ++reactions; });
        if (closeDuringDialog) {
            connect(watched, &LoginScreenState::successDialogChanged, this, [&] {
                // deleteLater() and not delete, because the state is still in the middle of
                // emitting this signal. The deletion happens once control is back in the event
                // loop.
                if (watched && watched->successDialogVisible())
                    watched->deleteLater();
            });
        }
        fillForm(QStringLiteral("ana@club.co"), QStringLiteral("secreta"));

        // The task is kept in a local variable because it must outlive the state and be awaited
        // after it has gone.
        QCoro::Task<> login = m_state->doLogin();
        // reset() destroys the state at once, with the request still under way. In the dialog case
        // ownership is given up instead, otherwise cleanup() and deleteLater() would both delete
        // it.
        if (!closeDuringDialog)
            m_state.reset();
        else
            m_state.release(); // deleted by deleteLater
        awaitTask(std::move(login));

        QVERIFY(!watched);
        // Neither the home screen nor the shake may be requested by a screen that has closed.
        QCOMPARE(reactions, 0);
        // The saved login does not depend on the screen.
        QCOMPARE(m_fakes.secureStore->values.contains("saved_pass"), status == 200);
    }

    void registrationLink_data() {
        QTest::addColumn<bool>("launchable");
        QTest::newRow("opens") << true;
        QTest::newRow("cannot open") << false;
    }
    // The link is checked first and launched only if the check allows it. If not, the address is
    // logged, the form shakes and an error dialog opens.
    void registrationLink() {
        QFETCH(bool, launchable);
        m_fakes.links->launchable = launchable;
        QSignalSpy shake(&state(), &LoginScreenState::shakeRequested);
        const QString address = Constants::registroWebUrl();
        QVERIFY(address.endsWith("/registro.html"));
        // Announced only for the failing row, since QTest would fail the other one for a message
        // that never came.
        if (!launchable)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("No se pudo abrir " + address));

        state().openRegistration();

        QCOMPARE(m_fakes.links->checked.value(0), QUrl(address));
        QCOMPARE(m_fakes.links->launched.size(), launchable ? 1 : 0);
        QCOMPARE(shake.count(), launchable ? 0 : 1);
        QCOMPARE(state().errorDialogVisible(), !launchable);
        if (!launchable)
            QCOMPARE(state().errorMessage(), "No se pudo cargar la página de registro.");
    }

    // The password starts hidden, and each toggle flips it, so two bring it back.
    void passwordEye() {
        QVERIFY(state().passwordHidden());
        state().togglePasswordHidden();
        QVERIFY(!state().passwordHidden());
        state().togglePasswordHidden();
        QVERIFY(state().passwordHidden());
    }
};

// Dialogs and shakes are seen only as state and signals, so a QCoreApplication without a window
// system will do.
QTEST_GUILESS_MAIN(LoginScreenTest)
#include "tst_login_screen.moc"
