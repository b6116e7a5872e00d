#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>
#include <chrono>

// The login screen: the form, the saved login unlocked by the device's
// biometric check, the binding of the push subscription to the user, and the
// dialogs the view shows. The view starts it with start() when it opens and
// moves on to the home shell when homeRequested is emitted.
class LoginScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    // The field messages of the last validation; empty when the field is fine.
    Q_PROPERTY(QString emailError READ emailError NOTIFY validationChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY validationChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY passwordHiddenChanged)
    Q_PROPERTY(bool biometricsAvailable READ biometricsAvailable NOTIFY fingerprintChanged)
    Q_PROPERTY(bool savedCredentialsPresent READ savedCredentialsPresent NOTIFY fingerprintChanged)
    Q_PROPERTY(bool fingerprintOffered READ fingerprintOffered NOTIFY fingerprintChanged)
    Q_PROPERTY(bool successDialogVisible READ successDialogVisible NOTIFY successDialogChanged)
    Q_PROPERTY(bool errorDialogVisible READ errorDialogVisible NOTIFY errorDialogChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorDialogChanged)

public:
    static inline const QString savedEmailKey = QStringLiteral("saved_email");
    static inline const QString savedPassKey = QStringLiteral("saved_pass");
    static inline const QString biometricReason =
        QStringLiteral("Usa tu huella para iniciar sesión en Brioza");
    static inline const QString registrationFailedMessage =
        QStringLiteral("No se pudo cargar la página de registro.");

    static constexpr int pushReadAttempts = 5;
    static constexpr std::chrono::milliseconds defaultPushRetryDelay{1500};
    static constexpr std::chrono::milliseconds defaultSuccessDialogDuration{950};

    explicit LoginScreenState(QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    bool loading() const { return m_loading; }
    bool passwordHidden() const { return m_passwordHidden; }
    bool biometricsAvailable() const { return m_biometricsAvailable; }
    bool savedCredentialsPresent() const { return m_savedCredentialsPresent; }
    bool fingerprintOffered() const { return m_biometricsAvailable && m_savedCredentialsPresent; }
    bool successDialogVisible() const { return m_successDialogVisible; }
    bool errorDialogVisible() const { return m_errorDialogVisible; }
    QString errorMessage() const { return m_errorMessage; }

    // Taps and the opening, forwarded by the view; each starts the matching
    // operation below without waiting for it.
    Q_INVOKABLE void start();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void useFingerprint();
    Q_INVOKABLE void togglePasswordHidden();
    Q_INVOKABLE void dismissError();
    // Opens the club's sign-up page in the system browser.
    Q_INVOKABLE void openRegistration();

    // Field messages for the current input; true when both fields are fine.
    Q_INVOKABLE bool validate();

    // Ends any previous session and offers the saved login to the biometric
    // check, which runs at once when both are there.
    QCoro::Task<> open();
    // The login with the fields as typed (validated by the caller).
    QCoro::Task<> doLogin();
    QCoro::Task<> _authenticateConHuella();
    // Tells the server which push subscription reaches this user; failures
    // are only logged.
    QCoro::Task<> _vincularTokenPushDispositivo(qint64 codUsu);

    // The shake and the error dialog with this message.
    void showError(const QString& message);

    // Tests shorten these waits.
    void setPushRetryDelay(std::chrono::milliseconds delay) { m_pushRetryDelay = delay; }
    void setSuccessDialogDuration(std::chrono::milliseconds duration) {
        m_successDialogDuration = duration;
    }

signals:
    void emailChanged();
    void passwordChanged();
    void validationChanged();
    void loadingChanged();
    void passwordHiddenChanged();
    void fingerprintChanged();
    void successDialogChanged();
    void errorDialogChanged();
    void shakeRequested();
    // The logged-in user, a UserModel, for the "/home" route.
    void homeRequested(const QVariant& user);

private:
    QCoro::Task<> checkBiometricStatus();
    void setLoading(bool loading);
    void setSuccessDialogVisible(bool visible);
    void setFingerprintState(bool available, bool saved);

    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
    bool m_loading = false;
    bool m_passwordHidden = true;
    bool m_biometricsAvailable = false;
    bool m_savedCredentialsPresent = false;
    bool m_successDialogVisible = false;
    bool m_errorDialogVisible = false;
    QString m_errorMessage;
    std::chrono::milliseconds m_pushRetryDelay = defaultPushRetryDelay;
    std::chrono::milliseconds m_successDialogDuration = defaultSuccessDialogDuration;
};
