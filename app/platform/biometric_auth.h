#pragma once

#include <QCoroTask>
#include <QString>
#include <stdexcept>

// The device's check of its owner (fingerprint, face). A refusal by the
// owner is an ordinary answer; a failure of the check itself raises
// BiometricError.
class BiometricAuth {
public:
    struct Options {
        // No PIN or pattern in place of the biometric.
        bool biometricOnly = true;
        bool sensitiveTransaction = true;
        // The platform's own dialogs for errors (no enrolled finger, ...).
        bool useErrorDialogs = false;
        // Keeps the request alive while the app is in the background.
        bool stickyAuth = false;
    };

    virtual ~BiometricAuth() = default;
    // Whether the device has a biometric check it can run.
    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    // Whether the device supports authenticating its owner at all.
    virtual QCoro::Task<bool> isDeviceSupported() = 0;
    // True when the owner was recognised, false when refused or cancelled.
    virtual QCoro::Task<bool> authenticate(QString reason, Options options) = 0;
};

class BiometricError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
