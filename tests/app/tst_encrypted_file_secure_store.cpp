/*
 * Checks the secure store that keeps its values encrypted in a data file, with the key in a second
 * file of the same folder. The tests write and read through the SecureStore interface, then go
 * behind it to look at the bytes and permissions on disk or to damage the files. Each row starts
 * in a new temporary folder, so the first write there has to create both files. Three outcomes are
 * kept apart throughout: a value, no value, and SecureStoreError for files that cannot be trusted.
 */
#include "await_task.h"
#include "platform/encrypted_file_secure_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Waits for the read to finish. An empty optional means that the key has no value; a
// SecureStoreError passes through to the test.
std::optional<QString> readKey(SecureStore& store, const QString& key) {
    return awaitTask(store.read(key));
}

void writeKey(SecureStore& store, const QString& key, const QString& value) {
    awaitTask(store.write(key, value));
}

// A file that cannot be opened gives the same empty result as an empty file. Tests that look for
// the absence of something must first know that there were bytes to search.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes may sit in QFile's buffer until the object is destroyed on return, so the file is
// complete by the time the store reads it again.
void replaceFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestEncryptedFileSecureStore : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("secreto123");
        QTest::newRow("non-ASCII") << QStringLiteral("contraseña ñandú €");
        // The expected result is an optional that holds an empty text, not an empty optional: a
        // password saved as empty was still saved.
        QTest::newRow("empty") << QString();
        // Quotes and backslashes would break a store that put values into its contents without
        // escaping them.
        QTest::newRow("JSON-like") << QStringLiteral("{\"a\": [1, \"\\\"\"]}");
    }
    void roundTrip() {
        QFETCH(QString, value);
        EncryptedFileSecureStore store(m_folder->path());
        writeKey(store, QStringLiteral("saved_pass"), value);
        QCOMPARE(readKey(store, QStringLiteral("saved_pass")), std::optional<QString>(value));
    }

    void missingKeyIsNone() {
        EncryptedFileSecureStore store(m_folder->path());
        // Here no file exists yet, while the second check below meets a file that exists but lacks
        // the key. Both must give no value and no error.
        QCOMPARE(readKey(store, QStringLiteral("saved_email")), std::nullopt);
        writeKey(store, QStringLiteral("saved_pass"), QStringLiteral("x"));
        QCOMPARE(readKey(store, QStringLiteral("saved_email")), std::nullopt);
    }

    void overwriteAndRemoveKeepOtherValues() {
        EncryptedFileSecureStore store(m_folder->path());
        writeKey(store, QStringLiteral("saved_email"), QStringLiteral("a@b.co"));
        writeKey(store, QStringLiteral("saved_pass"), QStringLiteral("first"));
        writeKey(store, QStringLiteral("saved_pass"), QStringLiteral("second"));
        QCOMPARE(readKey(store, QStringLiteral("saved_pass")), QStringLiteral("second"));

        awaitTask(store.remove(QStringLiteral("saved_pass")));
        // Removing an unknown key must not raise, and saved_email must survive it.
        awaitTask(store.remove(QStringLiteral("never_written")));
        QCOMPARE(readKey(store, QStringLiteral("saved_pass")), std::nullopt);
        QCOMPARE(readKey(store, QStringLiteral("saved_email")), QStringLiteral("a@b.co"));
    }

    void newInstanceReadsWhatAnotherWrote() {
        EncryptedFileSecureStore writer(m_folder->path());
        writeKey(writer, QStringLiteral("saved_email"), QStringLiteral("entrenador@club.co"));
        // The second store has to use the key file that the first one left in the folder. If it
        // made a new key, the existing data could no longer be opened.
        EncryptedFileSecureStore reader(m_folder->path());
        QCOMPARE(readKey(reader, QStringLiteral("saved_email")),
                 QStringLiteral("entrenador@club.co"));
        // And the first instance sees the second's change, without caching.
        writeKey(reader, QStringLiteral("saved_email"), QStringLiteral("otro@club.co"));
        QCOMPARE(readKey(writer, QStringLiteral("saved_email")), QStringLiteral("otro@club.co"));
    }

    void filesHoldNoPlainText() {
        EncryptedFileSecureStore store(m_folder->path());
        const QString secret = QStringLiteral("MuySecreta-2024");
        writeKey(store, QStringLiteral("saved_pass"), secret);
        const QByteArray data = fileBytes(store.dataFilePath());
        // Comes first because the checks below would also pass on an empty result, as fileBytes
        // gives for a file it could not open.
        QVERIFY(!data.isEmpty());
        QVERIFY(!data.contains(secret.toUtf8()));
        // The names of the values are hidden too, not just their contents.
        QVERIFY(!data.contains("saved_pass"));
        QVERIFY(!fileBytes(store.keyFilePath()).contains(secret.toUtf8()));
    }

    void filesAreOwnerOnly() {
        // Neither folder of this path exists, so the store must create both. The temporary folder
        // itself would prove nothing, since Qt made it and chose its permissions.
        const QString folder = m_folder->filePath(QStringLiteral("fresh/app-data"));
        EncryptedFileSecureStore store(folder);
        writeKey(store, QStringLiteral("saved_pass"), QStringLiteral("x"));
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // QFile::permissions also reports what the current user may do, in separate flags such as
        // ReadUser. Masking with these nine leaves just the owner, group and other bits, so a file
        // with mode 0600 compares equal to ownerOnly.
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(store.keyFilePath()) & all, ownerOnly);
        QCOMPARE(QFile::permissions(store.dataFilePath()) & all, ownerOnly);
        // A rewrite keeps them.
        writeKey(store, QStringLiteral("saved_pass"), QStringLiteral("y"));
        QCOMPARE(QFile::permissions(store.dataFilePath()) & all, ownerOnly);
        // A folder needs the execute bit to be entered, so the owner has 0700 here against 0600
        // for the files.
        QCOMPARE(QFile::permissions(folder) & all, ownerOnly | QFileDevice::ExeOwner);
    }

    // Every way the files can go bad ends in SecureStoreError, never in a
    // value, and leaves the sealed file as it was.
    void damagedFilesRaise_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("other key") << QStringLiteral("other key");
        QTest::newRow("short key") << QStringLiteral("short key");
        QTest::newRow("missing key") << QStringLiteral("missing key");
        QTest::newRow("flipped byte") << QStringLiteral("flipped byte");
        QTest::newRow("truncated") << QStringLiteral("truncated");
        QTest::newRow("plain JSON") << QStringLiteral("plain JSON");
    }
    void damagedFilesRaise() {
        QFETCH(QString, damage);
        EncryptedFileSecureStore store(m_folder->path());
        writeKey(store, QStringLiteral("saved_pass"), QStringLiteral("secreto"));
        // Holds what the data file should contain at the end. The branches that damage the data
        // file change this copy as well; those that damage the key leave it alone.
        QByteArray sealed = fileBytes(store.dataFilePath());

        if (damage == QLatin1String("other key")) {
            // A second store makes a complete key of the right form that never sealed this data,
            // so a check of the key's form cannot be what catches it.
            QTemporaryDir otherFolder;
            EncryptedFileSecureStore other(otherFolder.path());
            writeKey(other, QStringLiteral("k"), QStringLiteral("v"));
            replaceFile(store.keyFilePath(), fileBytes(other.keyFilePath()));
        } else if (damage == QLatin1String("short key")) {
            replaceFile(store.keyFilePath(), fileBytes(store.keyFilePath()).left(16));
        } else if (damage == QLatin1String("missing key")) {
            // With sealed data already present, the store must not quietly make a new key as it
            // does in an empty folder.
            QVERIFY(QFile::remove(store.keyFilePath()));
        } else if (damage == QLatin1String("flipped byte")) {
            // Flips the lowest bit of the third byte from the end. The length stays the same, so a
            // check of the size would not notice it.
            sealed[sealed.size() - 3] = char(sealed.at(sealed.size() - 3) ^ 0x01);
            replaceFile(store.dataFilePath(), sealed);
        } else if (damage == QLatin1String("truncated")) {
            // Cuts off half, rounded down: of 61 bytes, 30 go and 31 stay.
            sealed.chop(sealed.size() / 2);
            replaceFile(store.dataFilePath(), sealed);
        } else {
            // Readable JSON with the very value asked for must still be refused, since accepting
            // it would let unsealed contents pass for stored ones.
            sealed = R"({"saved_pass":"secreto"})";
            replaceFile(store.dataFilePath(), sealed);
        }

        QVERIFY_THROWS_EXCEPTION(SecureStoreError, readKey(store, QStringLiteral("saved_pass")));
        // Writing one key has to keep the others, so it needs the old contents first. If it
        // started afresh when they do not open, it would replace the file with saved_email alone
        // and lose the rest; the last comparison checks that the bytes did not change.
        QVERIFY_THROWS_EXCEPTION(
            SecureStoreError, writeKey(store, QStringLiteral("saved_email"), QStringLiteral("e")));
        QCOMPARE(fileBytes(store.dataFilePath()), sealed);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(TestEncryptedFileSecureStore)
#include "tst_encrypted_file_secure_store.moc"
