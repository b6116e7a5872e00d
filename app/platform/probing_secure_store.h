#pragma once

#include "platform/secure_store.h"

#include <functional>
#include <memory>

// Chooses the backend once per process, on the first operation: the keyring
// when one answers, else the encrypted file. Choosing once keeps all values
// of a run in one place instead of splitting them across backends when the
// keyring comes and goes.
class ProbingSecureStore : public SecureStore {
public:
    using Probe = std::function<QCoro::Task<bool>()>;
    using Factory = std::function<std::unique_ptr<SecureStore>()>;

    ProbingSecureStore(Probe keyringReachable, Factory keyring, Factory fallback);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QCoro::Task<SecureStore*> chosen();

    Probe m_keyringReachable;
    Factory m_keyring;
    Factory m_fallback;
    std::unique_ptr<SecureStore> m_chosen;
};
