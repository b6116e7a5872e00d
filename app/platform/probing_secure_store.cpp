/*
 * Forwards each operation to a backend picked by chosen(), which awaits the reachability probe
 * while none is set. Errors from the chosen backend pass through to the caller, and a later
 * failure does not cause a switch to the other one.
 */
#include "platform/probing_secure_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSecureStore, "fulvane.securestore")

ProbingSecureStore::ProbingSecureStore(Probe keyringReachable, Factory keyring, Factory fallback)
    : m_keyringReachable(std::move(keyringReachable)), m_keyring(std::move(keyring)),
      m_fallback(std::move(fallback)) {}

// Only the factory of the winning side is called. The second check is needed because the wait lets
// another operation run and fill m_chosen; replacing it then would destroy a store that operation
// may be using.
QCoro::Task<SecureStore*> ProbingSecureStore::chosen() {
    if (!m_chosen) {
        const bool keyring = co_await m_keyringReachable();
        // Two first operations may probe at the same time; the first answer
        // decides for both.
        if (!m_chosen) {
            qCDebug(lcSecureStore)
                << "secure store backend:" << (keyring ? "system keyring" : "encrypted file");
            m_chosen = keyring ? m_keyring() : m_fallback();
        }
    }
    co_return m_chosen.get();
}

QCoro::Task<std::optional<QString>> ProbingSecureStore::read(QString key) {
    SecureStore* store = co_await chosen();
    co_return co_await store->read(key);
}

QCoro::Task<> ProbingSecureStore::write(QString key, QString value) {
    SecureStore* store = co_await chosen();
    co_await store->write(key, value);
}

QCoro::Task<> ProbingSecureStore::remove(QString key) {
    SecureStore* store = co_await chosen();
    co_await store->remove(key);
}
