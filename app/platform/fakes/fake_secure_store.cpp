/*
 * Serves the secure store operations from a public hash, checking `failing` first so that a
 * failing write or remove leaves the values untouched.
 */
#include "platform/fakes/fake_secure_store.h"

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key) {
    if (failing)
        throw SecureStoreError("fake secure store is failing");
    // Keeps an absent key distinct from a stored empty string.
    if (!values.contains(key))
        co_return std::nullopt;
    co_return values.value(key);
}

QCoro::Task<> FakeSecureStore::write(QString key, QString value) {
    if (failing)
        throw SecureStoreError("fake secure store is failing");
    values.insert(key, value);
    co_return;
}

QCoro::Task<> FakeSecureStore::remove(QString key) {
    if (failing)
        throw SecureStoreError("fake secure store is failing");
    values.remove(key);
    co_return;
}
