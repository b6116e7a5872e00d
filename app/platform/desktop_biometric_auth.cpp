/*
 * Answers no to both availability questions, and throws BiometricError for an authentication asked
 * for anyway instead of returning a plain refusal.
 */
#include "platform/desktop_biometric_auth.h"

QCoro::Task<bool> DesktopBiometricAuth::canCheckBiometrics() {
    co_return false;
}

QCoro::Task<bool> DesktopBiometricAuth::isDeviceSupported() {
    co_return false;
}

QCoro::Task<bool> DesktopBiometricAuth::authenticate(QString, Options) {
    throw BiometricError("este equipo no ofrece verificación biométrica");
    co_return false;
}
