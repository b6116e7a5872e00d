/*
 * Checks the text helpers in PersonDisplay with tables of input and expected output; no server or
 * screen takes part. The helpers come in near pairs that differ on purpose-made edge rows: two
 * ways to split a name into initials, and several ways to turn a stored photo value into an
 * address. Merging two of them would break the rows where they disagree. The address tests depend
 * on the hosts set in initTestCase().
 */
#include "utils/constants.h"
#include "utils/person_display.h"

#include <QTest>

using PersonDisplay::PhotoHost;

// Initials, photo addresses and dialable numbers as the player and coach
// cards show them.
class PersonDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // The two hosts have different names so that an expected address shows which of them was used.
    // They are global settings, made once before the address rows run.
    void initTestCase() {
        Constants::setServerHost("club.test");
        Constants::setMediaHost("media.test");
    }

    void initialsOfWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // A third word adds nothing: the initials stop at two letters.
        QTest::newRow("two words") << "ana maría pérez" << "AM";
        QTest::newRow("one word") << "  lucas " << "L";
        QTest::newRow("only spaces") << "   " << "?";
        QTest::newRow("tabs and runs of spaces") << "juan\t\t  díaz" << "JD";
        // The emoji here is a symbol followed by a variation selector, two code points that must
        // stay together as one character.
        QTest::newRow("emoji is one character") << "⚽️ Pedro" << "⚽️P";
        // The accent is a separate code point after the E. Taking one QChar would lose it and give
        // "EZ".
        QTest::newRow("combining accent kept") << QString("E\u0301mile Zola") << QString("E\u0301Z");
    }
    void initialsOfWords() {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(PersonDisplay::initialsOfWords(name), initials);
    }

    void initialsOfSpaceSeparated_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "ana maría pérez" << "AM";
        // Splitting at single spaces leaves an empty piece between the two, which has to be
        // skipped for L to become the second initial.
        QTest::newRow("double space dropped") << "ana  lucía" << "AL";
        QTest::newRow("blank") << "  " << "?";
        // A tab is not a separator here, so "juan\tdíaz" is one word.
        QTest::newRow("tab is no separator") << "juan\tdíaz" << "J";
        // The first UTF-16 unit of a surrogate pair, as the album does.
        QTest::newRow("emoji first unit") << "😀 Pedro" << QString(QChar(0xD83D)) + "P";
    }
    void initialsOfSpaceSeparated() {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(PersonDisplay::initialsOfSpaceSeparated(name), initials);
    }

    void uploadedPhotoUrl_data() {
        QTest::addColumn<QString>("value");
        // The host travels as an int and is cast back in the test, so the enum needs no metatype
        // declaration.
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("address");
        const int media = int(PhotoHost::Media);
        const int server = int(PhotoHost::Server);
        QTest::newRow("blank") << "  " << media << "";
        QTest::newRow("Ninguna") << "Ninguna" << media << "";
        QTest::newRow("full address kept") << " http://x.test/a.png " << media
                                           << "http://x.test/a.png";
        // The folders in the value are cut off and the fixed folder is put in front, so the path
        // does not appear twice.
        QTest::newRow("path keeps last segment")
            << "uploads/usuarios/u1.jpg" << media
            << "https://media.test/fulvane_api/uploads/usuarios/u1.jpg";
        QTest::newRow("server host") << "u2.png" << server
                                     << "https://club.test/fulvane_api/uploads/usuarios/u2.png";
        // Unlike versionedPhotoUrl, which gives an empty address for "null", this helper treats it
        // as an ordinary file name.
        QTest::newRow("null is a file name here")
            << "null" << server << "https://club.test/fulvane_api/uploads/usuarios/null";
    }
    void uploadedPhotoUrl() {
        QFETCH(QString, value);
        QFETCH(int, host);
        QFETCH(QString, address);
        QCOMPARE(PersonDisplay::uploadedPhotoUrl(value, PhotoHost(host)), address);
    }

    void versionedAddresses_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("photo");
        // Both helpers get the same value, which puts their differences side by side in one row.
        QTest::addColumn<QString>("logo");
        QTest::newRow("file name") << "a.png"
                                   << "https://club.test/fulvane_api/uploads/usuarios/a.png?v=42"
                                   << "https://club.test/fulvane_api/uploads/a.png?v=42";
        QTest::newRow("folder dropped")
            << "equipos/b.jpg" << "https://club.test/fulvane_api/uploads/usuarios/b.jpg?v=42"
            << "https://club.test/fulvane_api/uploads/b.jpg?v=42";
        QTest::newRow("null") << "null" << "" << "";
        // The photo helper takes this word for "no photo", while the logo helper builds an address
        // from it.
        QTest::newRow("Ninguna") << "Ninguna" << ""
                                 << "https://club.test/fulvane_api/uploads/Ninguna?v=42";
        QTest::newRow("default.png") << "default.png" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        // A full address passes through the photo helper untouched and without a version. The logo
        // helper cuts it down to p.png and places that on the club's server.
        QTest::newRow("http kept") << "https://cdn.test/p.png" << "https://cdn.test/p.png"
                                   << "https://club.test/fulvane_api/uploads/p.png?v=42";
    }
    void versionedAddresses() {
        QFETCH(QString, value);
        QFETCH(QString, photo);
        QFETCH(QString, logo);
        // The version is passed in rather than read from a clock, so the expected "?v=42" can be
        // written out in full.
        QCOMPARE(PersonDisplay::versionedPhotoUrl(value, 42), photo);
        QCOMPARE(PersonDisplay::versionedClubLogoUrl(value, 42), logo);
    }

    void dialableNumber_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("dialled");
        // The leading plus survives while spaces and dashes go.
        QTest::newRow("spaces and dashes") << "+57 300-123 45 67" << "+573001234567";
        QTest::newRow("brackets") << "(601) 555 0101" << "6015550101";
        QTest::newRow("only spaces") << "   " << "";
    }
    void dialableNumber() {
        QFETCH(QString, phone);
        QFETCH(QString, dialled);
        QCOMPARE(PersonDisplay::dialableNumber(phone), dialled);
    }
};

QTEST_GUILESS_MAIN(PersonDisplayTest)
#include "tst_person_display.moc"
