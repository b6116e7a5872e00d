#pragma once

#include "platform/secure_store.h"

// The system keyring (Secret Service, Windows Credential Manager, macOS
// Keychain) through QtKeychain, under the service "Fulvane".
class KeychainSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // True when the keyring can keep a value. A keyring service may answer
    // reads while it has no collection to write to (a fresh session without a
    // default keyring), so the probe writes and removes a value of its own.
    static QCoro::Task<bool> isReachable();
};
