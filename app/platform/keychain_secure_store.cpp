/*
 * Implements the secure store on QtKeychain jobs, one new job per keyring operation. Each
 * operation builds its job with makeJob(), starts it and waits for it through run(), and only then
 * looks at the job's error. A missing key is an ordinary result for read and remove, while other
 * errors leave as SecureStoreError through fail(). The probe alone reports trouble as false
 * instead of throwing.
 */
#include "platform/keychain_secure_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Fulvane");

template <typename Job> std::unique_ptr<Job> makeJob(const QString& key) {
    auto job = std::make_unique<Job>(kService);
    // The unique_ptr owns the job, and callers read its error and text after it has finished. With
    // auto-delete on, the library would delete it too.
    job->setAutoDelete(false);
    // Never the library's plain-text fallback: without a keyring the file
    // store takes over, and it encrypts.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

template <typename Job> QCoro::Task<> run(Job& job) {
    // Listening before the start, in case a backend finishes at once.
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
}

[[noreturn]] void fail(const QKeychain::Job& job) {
    throw SecureStoreError("keyring: " + job.errorString().toStdString());
}

} // namespace

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await run(*job);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(*job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        fail(*job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await run(*job);
    // A key that is already gone counts as removed, so removing it twice is no error.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job);
}

QCoro::Task<bool> KeychainSecureStore::isReachable() {
    const QString probeKey = QStringLiteral("fulvane-keyring-probe");
    auto write = makeJob<QKeychain::WritePasswordJob>(probeKey);
    write->setTextData(QStringLiteral("probe"));
    co_await run(*write);
    if (write->error() != QKeychain::NoError)
        co_return false;
    // The answer rests on the write alone; the outcome of this removal does not change it.
    auto remove = makeJob<QKeychain::DeletePasswordJob>(probeKey);
    co_await run(*remove);
    co_return true;
}
