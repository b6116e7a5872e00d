/*
 * Answers from public fields that a test sets beforehand; with the defaults no biometrics are
 * available and a prompt is refused.
 */
#pragma once

#include "platform/biometric_auth.h"

#include <QStringList>

// Biometric check for tests: scripted availability and answer; records the
// prompts it was asked for.
class FakeBiometricAuth : public BiometricAuth {
public:
    // Recognised makes authenticate() return true, Refused makes it return false, and Fails makes
    // it throw. checkFails affects only the two availability queries.
    enum class Answer { Recognised, Refused, Fails };

    QCoro::Task<bool> canCheckBiometrics() override {
        if (checkFails)
            throw BiometricError("fake biometric check is failing");
        co_return biometrics;
    }
    QCoro::Task<bool> isDeviceSupported() override {
        if (checkFails)
            throw BiometricError("fake biometric check is failing");
        co_return deviceSupported;
    }
    QCoro::Task<bool> authenticate(QString reason, Options options) override {
        // Recorded before the answer is looked at, so a failing prompt is listed too.
        reasons.append(reason);
        lastOptions = options;
        if (answer == Answer::Fails)
            throw BiometricError("fake biometric prompt is failing");
        co_return answer == Answer::Recognised;
    }

    bool biometrics = false;
    bool deviceSupported = false;
    bool checkFails = false;
    Answer answer = Answer::Refused;
    QStringList reasons;
    Options lastOptions;
};
