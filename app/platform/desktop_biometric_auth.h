#pragma once

#include "platform/biometric_auth.h"

// Desktops offer no biometric check the app can run without a platform
// service of its own, so they report none and the login stays by password.
class DesktopBiometricAuth : public BiometricAuth {
public:
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> authenticate(QString reason, Options options) override;
};
