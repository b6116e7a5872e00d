/*
 * Runs the login form, by typed credentials or by fingerprint. Opening it clears the old session
 * and, when the device can check biometrics and credentials are stored, goes straight to the
 * fingerprint prompt. Both ways fill the same email and password fields and must pass `validate`
 * before `doLogin`. That one calls the server, checks and stores what came back, links the device
 * for push messages, shows the success dialog for a while and then emits `homeRequested`.
 */
#include "screens/login/login_screen.h"

#include "platform/platform.h"
#include "services/api_errors.h"
#include "services/auth_service.h"
#include "utils/constants.h"
#include "utils/session.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <qcorotimer.h>

Q_LOGGING_CATEGORY(lcLogin, "fulvane.login")

namespace {

void logLine(const QString& line) {
    qCDebug(lcLogin).noquote() << line;
}

// Opening the screen ends any previous session without waiting for the
// stores; a failure there must not keep the form from showing.
QCoro::Task<> clearSessionInBackground() {
    // Caught here because `open` does not await this task, so no caller would receive the
    // exception.
    try {
        co_await Session::clear();
    } catch (const std::exception& error) {
        logLine(QStringLiteral("Error limpiando la sesión: ") + errorText(error));
    }
}

bool hasText(const std::optional<QString>& value) {
    return value.has_value() && !value->isEmpty();
}

} // namespace

LoginScreenState::LoginScreenState(QObject* parent) : QObject(parent) {}

void LoginScreenState::setEmail(const QString& email) {
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
}

void LoginScreenState::setPassword(const QString& password) {
    if (password == m_password)
        return;
    m_password = password;
    emit passwordChanged();
}

void LoginScreenState::start() {
    open();
}

void LoginScreenState::submit() {
    if (validate())
        doLogin();
}

void LoginScreenState::useFingerprint() {
    _authenticateConHuella();
}

void LoginScreenState::togglePasswordHidden() {
    m_passwordHidden = !m_passwordHidden;
    emit passwordHiddenChanged();
}

void LoginScreenState::dismissError() {
    if (!m_errorDialogVisible)
        return;
    m_errorDialogVisible = false;
    emit errorDialogChanged();
}

void LoginScreenState::openRegistration() {
    const QUrl address(Constants::registroWebUrl());
    LinkLauncher& links = Platform::instance().links();
    if (links.canLaunch(address) && links.launch(address))
        return;
    logLine(QStringLiteral("No se pudo abrir ") + address.toString());
    showError(registrationFailedMessage);
}

// Both fields are checked on each call, so two mistakes show together and an old message goes away
// once its field is right. The email only needs some text and an "@" after trimming: " a@b "
// passes, "ab" does not. A password of blanks counts as empty, in line with the trimming in
// `doLogin`.
bool LoginScreenState::validate() {
    const QString email = m_email.trimmed();
    if (email.isEmpty())
        m_emailError = QStringLiteral("Ingresa tu correo");
    else if (!email.contains(u'@'))
        m_emailError = QStringLiteral("Correo inválido");
    else
        m_emailError.clear();
    m_passwordError =
        m_password.trimmed().isEmpty() ? QStringLiteral("Ingresa contraseña") : QString();
    emit validationChanged();
    return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

QCoro::Task<> LoginScreenState::open() {
    clearSessionInBackground();
    co_await checkBiometricStatus();
}

QCoro::Task<> LoginScreenState::checkBiometricStatus() {
    QPointer<LoginScreenState> self(this);
    bool startUnlock = false;
    try {
        BiometricAuth& biometrics = Platform::instance().biometrics();
        bool available = co_await biometrics.canCheckBiometrics();
        // The second question is asked only after a no to the first; either yes makes the
        // fingerprint available.
        if (!available)
            available = co_await biometrics.isDeviceSupported();
        SecureStore& store = Platform::instance().secureStore();
        const std::optional<QString> email = co_await store.read(savedEmailKey);
        const std::optional<QString> password = co_await store.read(savedPassKey);
        // The screen may have closed during the reads, and the next lines write to its fields.
        if (!self)
            co_return;
        const bool saved = hasText(email) && hasText(password);
        setFingerprintState(available, saved);
        startUnlock = available && saved;
    } catch (const std::exception& error) {
        logLine(QStringLiteral("Error verificando biometría: ") + errorText(error));
    }
    // Outside the try, so that trouble in the prompt or the login is not logged as a failure of
    // this check. A device with biometrics but no stored credentials only updates the state above
    // and shows no prompt.
    if (startUnlock && self)
        co_await _authenticateConHuella();
}

QCoro::Task<> LoginScreenState::_authenticateConHuella() {
    QPointer<LoginScreenState> self(this);
    try {
        const bool recognised = co_await Platform::instance().biometrics().authenticate(
            biometricReason, BiometricAuth::Options{});
        // A prompt that was cancelled or not recognised ends quietly, leaving the form for typing.
        if (!self || !recognised)
            co_return;
        SecureStore& store = Platform::instance().secureStore();
        const std::optional<QString> email = co_await store.read(savedEmailKey);
        const std::optional<QString> password = co_await store.read(savedPassKey);
        if (!self || !email || !password)
            co_return;
        setEmail(*email);
        setPassword(*password);
    } catch (const std::exception& error) {
        logLine(QStringLiteral("Error general de biometría: ") + errorText(error));
        co_return;
    }
    // A stored value that exists but is blank stops here, with the same messages a typed form
    // would get.
    if (validate())
        co_await doLogin();
}

QCoro::Task<> LoginScreenState::doLogin() {
    QPointer<LoginScreenState> self(this);
    setLoading(true);
    try {
        // Local copies: the request and the stored pair use the same trimmed text, even if the
        // user edits the fields during the waits.
        const QString email = m_email.trimmed();
        const QString password = m_password.trimmed();
        AuthService auth;
        const UserModel user = co_await auth.login(email, password);
        // These checks come before the store is written, so an incomplete account is never saved
        // for the fingerprint. Throwing sends them to the same error dialog as a failed request. A
        // user with `codEqu` 0 is refused when `codRol` is 3 and accepted when it is 7.
        if (user.docUsu() < 1)
            throw ApiException(QStringLiteral("El servidor no envió el documento (docUsu)."));
        // Every role but the administrator belongs to a club.
        if (user.codRol() != 7 && user.codEqu() < 1)
            throw ApiException(QStringLiteral("El servidor no envió un equipo asociado (codEqu)."));

        SecureStore& store = Platform::instance().secureStore();
        // Written only after the server accepted the login, so a mistyped password does not
        // replace a stored pair that works.
        co_await store.write(savedEmailKey, email);
        co_await store.write(savedPassKey, password);
        if (self)
            setFingerprintState(m_biometricsAvailable, true);

        co_await _vincularTokenPushDispositivo(user.codUsu());
        if (!self)
            co_return;
        setSuccessDialogVisible(true);
        co_await QCoro::sleepFor(m_successDialogDuration);
        if (!self)
            co_return;
        // The dialog is closed before the home screen is asked for, so the two do not overlap.
        setSuccessDialogVisible(false);
        emit homeRequested(QVariant::fromValue(user));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(errorTextForUser(error));
    }
    // Ends the loading after success and failure. The early returns above skip it because the
    // screen is gone by then, and a handler of `homeRequested` may have removed it too.
    if (self)
        setLoading(false);
}

QCoro::Task<> LoginScreenState::_vincularTokenPushDispositivo(qint64 codUsu) {
    // Copied: the wait below may outlive the screen.
    const std::chrono::milliseconds retryDelay = m_pushRetryDelay;
    try {
        QString subscriptionId;
        // The push id may not be there yet right after the start, so it is asked for up to
        // `pushReadAttempts` times with a pause between. `doLogin` waits for this, so more
        // attempts or a longer pause delay the success dialog. Having no id, or an error, does not
        // fail the login.
        for (int attempt = 0; attempt < pushReadAttempts; ++attempt) {
            const std::optional<QString> id = Platform::instance().push().subscriptionId();
            if (id && !id->isEmpty()) {
                subscriptionId = *id;
                break;
            }
            co_await QCoro::sleepFor(retryDelay);
        }
        if (subscriptionId.isEmpty())
            co_return;
        AuthService auth;
        co_await auth.vincularPushDispositivo(codUsu, subscriptionId);
    } catch (const std::exception& error) {
        logLine(QStringLiteral("❌ ERROR AL GUARDAR EL TOKEN: ") + errorText(error));
    }
}

void LoginScreenState::showError(const QString& message) {
    emit shakeRequested();
    // Message and visibility are both set before their shared signal, so the dialog opens with the
    // new text. There is no test for "already visible": a repeated failure shakes the form again.
    m_errorMessage = message;
    m_errorDialogVisible = true;
    emit errorDialogChanged();
}

void LoginScreenState::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void LoginScreenState::setSuccessDialogVisible(bool visible) {
    if (visible == m_successDialogVisible)
        return;
    m_successDialogVisible = visible;
    emit successDialogChanged();
}

void LoginScreenState::setFingerprintState(bool available, bool saved) {
    // The two flags share one signal, sent once even when both change. `doLogin` passes the
    // current availability back in to change only the stored half.
    if (available == m_biometricsAvailable && saved == m_savedCredentialsPresent)
        return;
    m_biometricsAvailable = available;
    m_savedCredentialsPresent = saved;
    emit fingerprintChanged();
}
