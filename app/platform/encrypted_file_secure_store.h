#pragma once

#include "platform/secure_store.h"

#include <QByteArray>
#include <QJsonObject>

// Secure store for desktops without a reachable keyring (headless machines,
// CI): the values sit in one file sealed with a secret key (XSalsa20-Poly1305),
// and the key sits in a separate file; both are readable by the owner only.
// Every operation reads the file afresh and every change replaces it
// atomically, so several instances (or processes) see each other's writes.
class EncryptedFileSecureStore : public SecureStore {
public:
    // `folder` holds both files; it is created (owner only) when missing.
    explicit EncryptedFileSecureStore(QString folder);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QString dataFilePath() const;
    QString keyFilePath() const;

    // The folder of the app's own data (QStandardPaths::AppDataLocation).
    static QString defaultFolder();

private:
    QJsonObject load() const;
    void save(const QJsonObject& values) const;
    // The key, created on first use; `create` is false for reads, which
    // have nothing to decrypt without a data file.
    QByteArray secretKey(bool create) const;
    void ensureFolder() const;

    QString m_folder;
};
