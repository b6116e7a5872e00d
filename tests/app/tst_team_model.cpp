/*
 * Feeds small JSON maps to the team record and reads the result back through its getters, its
 * written map, its text form and a hash set. The data-driven tests put one raw JSON value under
 * several keys in turn, so fields of one kind are held to one rule. The later tests fix identity
 * by code, the set and order of the written keys, and that a written record reads back unchanged.
 * No state is shared between the tests.
 */
#include "models/team_model.h"
#include "utils/json_codec.h"

#include <QSet>
#include <QTest>

// The lenient reader of the team record, its equality and its written form.
class TeamModelTest : public QObject {
    Q_OBJECT

    // JSON written with ' for " keeps the tables readable.
    static QVariantMap json(QByteArray text) {
        // The swap touches each apostrophe, so test text cannot hold one as a character. toMap()
        // gives an empty map when the decoded value is not a map.
        return Json::decode(text.replace('\'', '"')).toMap();
    }

private slots:
    // Whole numbers are accepted as numbers or as text with spaces around them; the other rows
    // read as 0 and not as a failure.
    void readsIntegerFields_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << QByteArray("15") << qint64(15);
        QTest::newRow("text holding the number") << QByteArray("'15'") << qint64(15);
        QTest::newRow("text with spaces") << QByteArray("' 15 '") << qint64(15);
        // Text with a decimal point is not a whole number here, even when its fraction is zero:
        // '15.0' gives 0, not 15.
        QTest::newRow("decimal text") << QByteArray("'15.0'") << qint64(0);
        QTest::newRow("decimal number") << QByteArray("15.5") << qint64(0);
        QTest::newRow("letters") << QByteArray("'quince'") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
    }
    void readsIntegerFields() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        // For the second row this builds {'codEqu':'15'} and then {'nitEqu':'15'}, and expects the
        // number 15 from both.
        for (const char* key : {"codEqu", "nitEqu"}) {
            const TeamModel team =
                TeamModel::fromJson(json("{'" + QByteArray(key) + "':" + value + "}"));
            // The key is the failure message, since the row name alone would not tell which of the
            // two fields broke.
            QVERIFY2(team.toJson().value(QString::fromLatin1(key)) == QVariant(expected), key);
        }
    }

    // Text is trimmed, a number becomes its digits and null becomes empty text.
    void readsTextFields_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << QByteArray("'  Club Norte  '") << "Club Norte";
        QTest::newRow("number") << QByteArray("12") << "12";
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void readsTextFields() {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // The logo field is left out because it has a default of its own, tested separately.
        for (const char* key : {"nomEqu", "repEqu", "lugEqu", "anoCreEqu", "fotoUrl"}) {
            const TeamModel team =
                TeamModel::fromJson(json("{'" + QByteArray(key) + "':" + value + "}"));
            QCOMPARE(team.toJson().value(QString::fromLatin1(key)).toString(), expected);
        }
    }

    // The stored name is trimmed but keeps its folder. Whatever is empty after trimming, null or
    // absent becomes default.png, so a reader gets a usable name in these cases.
    void readsLogo_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored name with folder")
            << QByteArray("{'fotEqu':' equipos/norte.png '}") << "equipos/norte.png";
        QTest::newRow("empty") << QByteArray("{'fotEqu':''}") << "default.png";
        QTest::newRow("only spaces") << QByteArray("{'fotEqu':'   '}") << "default.png";
        QTest::newRow("null") << QByteArray("{'fotEqu':null}") << "default.png";
        QTest::newRow("missing") << QByteArray("{}") << "default.png";
    }
    void readsLogo() {
        QFETCH(QByteArray, map);
        QFETCH(QString, expected);
        QCOMPARE(TeamModel::fromJson(json(map)).fotEqu(), expected);
    }

    // The defaults differ by field: 0 for the numbers, empty text for name and year, and a file
    // name for the logo.
    void emptyMapGivesDefaults() {
        const TeamModel team = TeamModel::fromJson({});
        QCOMPARE(team.codEqu(), 0);
        QCOMPARE(team.nitEqu(), 0);
        QCOMPARE(team.nomEqu(), QString());
        QCOMPARE(team.fotEqu(), "default.png");
        QCOMPARE(team.anoCreEqu(), QString());
    }

    // Comparing the written maps covers all the fields, where == would look at the code alone.
    void codeAsTextOrNumberIsTheSameRecord() {
        const TeamModel fromText = TeamModel::fromJson(json("{'codEqu':'7','nomEqu':'Norte'}"));
        const TeamModel fromNumber = TeamModel::fromJson(json("{'codEqu':7,'nomEqu':'Norte'}"));
        QCOMPARE(fromText.toJson(), fromNumber.toJson());
    }

    // Same code means same team even when the name and another field differ. Equal records must
    // hash alike or the set would keep both.
    void equalityAndHashFollowTheCode() {
        const TeamModel norte = TeamModel::fromJson(json("{'codEqu':7,'nomEqu':'Norte'}"));
        const TeamModel renamed =
            TeamModel::fromJson(json("{'codEqu':7,'nomEqu':'Sur','nitEqu':9}"));
        const TeamModel other = TeamModel::fromJson(json("{'codEqu':8,'nomEqu':'Norte'}"));
        QCOMPARE(norte, renamed);
        QCOMPARE(qHash(norte), qHash(renamed));
        QVERIFY(!(norte == other));
        // Three records go in with codes 7, 7 and 8, so two remain.
        QCOMPARE(QSet<TeamModel>({norte, renamed, other}).size(), 2);
    }

    // The text form is built from the parsed values: the code has lost its quotes and the name its
    // outer spaces.
    void textForm() {
        QCOMPARE(TeamModel::fromJson(json("{'codEqu':'12','nomEqu':' Club Norte '}")).toString(),
                 "TeamModel(12, Club Norte)");
    }

    void writesTheEightKeysInFieldOrder() {
        QCOMPARE(TeamModel::jsonKeys(), QStringList({"codEqu", "nomEqu", "fotEqu", "nitEqu",
                                                     "repEqu", "lugEqu", "anoCreEqu", "fotoUrl"}));
        // A QVariantMap sorts by key and cannot show field order, so the order is checked on
        // jsonKeys() and the map is compared with it as a set.
        const QVariantMap written = TeamModel::fromJson({}).toJson();
        QCOMPARE(QSet<QString>(written.keyBegin(), written.keyEnd()),
                 QSet<QString>(TeamModel::jsonKeys().cbegin(), TeamModel::jsonKeys().cend()));
    }

    void writesIntegersAsNumbersAndReadsBack() {
        const TeamModel team = TeamModel::fromJson(
            json("{'codEqu':'3','nomEqu':'Norte','fotEqu':'equipos/n.png','nitEqu':'900123',"
                 "'repEqu':'Ana','lugEqu':'Cali','anoCreEqu':'2001-02-03','fotoUrl':'',"
                 "'extra':1}"));
        // The codes came in as text and must go out as integers, and the unknown key must be
        // dropped.
        const QVariantMap written = team.toJson();
        QVERIFY(Json::isInteger(written.value("codEqu")));
        QVERIFY(Json::isInteger(written.value("nitEqu")));
        QCOMPARE(written.value("nitEqu").toLongLong(), 900123);
        QVERIFY(!written.contains("extra"));
        // Reading the written map and writing it again must change nothing, so one pass is enough
        // to normalize a record.
        QCOMPARE(TeamModel::fromJson(written).toJson(), written);
    }
};

QTEST_GUILESS_MAIN(TeamModelTest)
#include "tst_team_model.moc"
