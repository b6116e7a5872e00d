#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// An encrypted store for credentials and the bearer token. Operations are
// asynchronous because the system keyring answers over IPC. A failure of the
// store raises SecureStoreError.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // std::nullopt when the key is not stored.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
