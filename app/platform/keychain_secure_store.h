#pragma once

#include "platform/secure_store.h"

// The system keyring (Secret Service, Windows Credential Manager, macOS
// Keychain) through QtKeychain, under the service "Fulvane".
class KeychainSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // True when a keyring answers: reading a key that is not there ends in
    // "not found" rather than in "no backend".
    static QCoro::Task<bool> isReachable();
};
