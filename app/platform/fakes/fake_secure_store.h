#pragma once

#include "platform/secure_store.h"

#include <QHash>

// In-memory secure store for tests and screenshots; `failing` makes every
// operation raise SecureStoreError, as a locked or missing keyring does.
class FakeSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QHash<QString, QString> values;
    bool failing = false;
};
