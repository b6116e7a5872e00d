/*
 * Keeps string values as one JSON object, encrypted with libsodium's secretbox in one file, with
 * the key in another. Reading goes through load(), which decrypts and parses the whole object; a
 * change loads it, edits it in memory and hands it to save(), which seals it again. Both get the
 * key from secretKey(), but only save() may create it. Failures surface as SecureStoreError, which
 * a coroutine caller receives when it awaits the task.
 */
#include "platform/encrypted_file_secure_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <sodium.h>

namespace {

// Opens the data file and marks its format. The layout is these 5 bytes, a 24-byte nonce, a
// 16-byte authentication tag and then the ciphertext, and load() and save() must agree on it.
const QByteArray kMagic = QByteArrayLiteral("FVSS1");
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void requireSodium() {
    // sodium_init() returns 1 when the library is already initialised, so repeated calls are fine
    // and only a negative result is a failure.
    if (sodium_init() < 0)
        throw SecureStoreError("the cryptography library could not start");
}

QByteArray readWholeFile(const QString& path, const char* what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SecureStoreError(std::string("cannot read the secure store's ") + what + ": " +
                               file.errorString().toStdString());
    return file.readAll();
}

// QSaveFile replaces the target only on commit(), so a failure at any earlier step leaves the
// previous file as it was.
void writeAtomically(const QString& path, const QByteArray& bytes, const char* what) {
    QSaveFile file(path);
    // The temporary file gets the final permissions before any byte is
    // written, so no secret is ever readable by others, not even briefly.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw SecureStoreError(std::string("cannot write the secure store's ") + what + ": " +
                               file.errorString().toStdString());
}

} // namespace

EncryptedFileSecureStore::EncryptedFileSecureStore(QString folder) : m_folder(std::move(folder)) {}

QString EncryptedFileSecureStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString EncryptedFileSecureStore::dataFilePath() const {
    return QDir(m_folder).filePath(QStringLiteral("secure-store.sealed"));
}

QString EncryptedFileSecureStore::keyFilePath() const {
    return QDir(m_folder).filePath(QStringLiteral("secure-store.key"));
}

QCoro::Task<std::optional<QString>> EncryptedFileSecureStore::read(QString key) {
    const QJsonObject values = load();
    const auto found = values.find(key);
    if (found == values.end())
        co_return std::nullopt;
    co_return found->toString();
}

QCoro::Task<> EncryptedFileSecureStore::write(QString key, QString value) {
    // If loading throws, save() is never reached, so a file that cannot be decrypted is not
    // overwritten with a nearly empty one.
    QJsonObject values = load();
    values.insert(key, value);
    save(values);
    co_return;
}

QCoro::Task<> EncryptedFileSecureStore::remove(QString key) {
    QJsonObject values = load();
    // Removing an absent key writes nothing, and so does not create a key or data file either.
    if (values.contains(key)) {
        values.remove(key);
        save(values);
    }
    co_return;
}

void EncryptedFileSecureStore::ensureFolder() const {
    QDir folder(m_folder);
    if (folder.exists())
        return;
    if (!folder.mkpath(QStringLiteral(".")))
        throw SecureStoreError("cannot create the secure store's folder");
    // The owner's execute bit is needed to reach files inside the folder. A folder that already
    // existed keeps the permissions it had.
    QFile::setPermissions(m_folder, kOwnerOnly | QFileDevice::ExeOwner);
}

// Returns the stored key, or an empty array when there is none and `create` is false. A key file
// of the wrong length is an error rather than a reason to make a new key, which could not open the
// existing data.
QByteArray EncryptedFileSecureStore::secretKey(bool create) const {
    requireSodium();
    if (QFile::exists(keyFilePath())) {
        const QByteArray key = readWholeFile(keyFilePath(), "key");
        if (key.size() != crypto_secretbox_KEYBYTES)
            throw SecureStoreError("the secure store's key file is damaged");
        return key;
    }
    if (!create)
        return {};
    // A sealed file without its key can never be opened again; refusing here
    // keeps it intact instead of overwriting it under a fresh key.
    if (QFile::exists(dataFilePath()))
        throw SecureStoreError("the secure store's key file is missing");
    ensureFolder();
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // Created exclusively: if another process made the key meanwhile, its key
    // wins and we read it, so both seal with the same key.
    QFile file(keyFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        const bool written = file.write(key) == key.size() && file.flush();
        file.close();
        // A partly written key would fail the length check on every later call, so the file is
        // removed and the next save can start over.
        if (!written) {
            file.remove();
            throw SecureStoreError("cannot write the secure store's key file");
        }
        return key;
    }
    // Opening failed: if the file still does not exist the cause is a real error, otherwise
    // another process created it first. The call below passes false, so it cannot come back to
    // this creation step.
    if (!file.exists())
        throw SecureStoreError("cannot create the secure store's key file: " +
                               file.errorString().toStdString());
    return secretKey(false);
}

QJsonObject EncryptedFileSecureStore::load() const {
    // No data file means an empty store, not an error, and the key is not looked at.
    if (!QFile::exists(dataFilePath()))
        return {};
    const QByteArray key = secretKey(false);
    if (key.isEmpty())
        throw SecureStoreError("the secure store's key file is missing");
    const QByteArray sealed = readWholeFile(dataFilePath(), "data file");
    const qsizetype headerSize = kMagic.size() + crypto_secretbox_NONCEBYTES;
    // The length must be checked before the pointers and sizes below are computed. The smallest
    // accepted file has 5 + 24 + 16 = 45 bytes; anything shorter would make the plaintext size
    // negative.
    if (!sealed.startsWith(kMagic) || sealed.size() < headerSize + crypto_secretbox_MACBYTES)
        throw SecureStoreError("the secure store's data file is damaged");

    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData() + kMagic.size());
    const auto* cipher = reinterpret_cast<const unsigned char*>(sealed.constData() + headerSize);
    const qsizetype cipherSize = sealed.size() - headerSize;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // The tag is verified before anything is decrypted, so a wrong key and altered data both end
    // here with a non-zero result.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher,
                                   cipherSize, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        throw SecureStoreError("the secure store's data file cannot be decrypted");

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(plain, &error);
    // The parser has already built its own document, so the decrypted buffer is wiped before the
    // checks that may throw.
    sodium_memzero(plain.data(), plain.size());
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw SecureStoreError("the secure store's data file is damaged");
    return document.object();
}

void EncryptedFileSecureStore::save(const QJsonObject& values) const {
    const QByteArray key = secretKey(true);
    QByteArray plain = QJsonDocument(values).toJson(QJsonDocument::Compact);

    QByteArray sealed = kMagic;
    sealed.resize(kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                  plain.size());
    // Taken after resize(), which may move the buffer. For the 9 bytes of {"a":"b"} the sealed
    // size is 5 + 24 + 16 + 9 = 54.
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + kMagic.size());
    // Every save needs a fresh nonce, because using one twice with the same key breaks the
    // cipher's secrecy. At 24 bytes, random values are long enough not to repeat in practice.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(),
                          nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(plain.data(), plain.size());

    writeAtomically(dataFilePath(), sealed, "data file");
}
