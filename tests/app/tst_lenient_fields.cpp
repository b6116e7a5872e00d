/*
 * Feeds small pieces of JSON through Json::decode and checks what the LenientFields readers make
 * of each value. Most tests are tables: a slot ending in _data lists the raw JSON beside the
 * expected reading under each rule, and Qt Test runs the slot of the same name once per row. A
 * fallback such as "fb" or -1 shows that a reader gave up, while "!" or a refusal column marks the
 * rows where a strict rule has to throw UnexpectedAnswerError. The class holds no members, so each
 * row stands alone and the order of the tests does not matter.
 */
#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "utils/json_codec.h"

#include <QTest>

// The one reader of answer fields: each rule on the values servers send.
class LenientFieldsTest : public QObject {
    Q_OBJECT

    // A field as it comes out of a decoded answer.
    static QVariant field(const QByteArray& json) {
        // Splices the bytes in unquoted, so the argument must be one complete JSON value: 5
        // becomes {"f":5}, and a text has to bring its own quotes. Empty bytes would give {"f":},
        // which is not JSON, so a row for a missing key cannot go through here.
        return Json::decode("{\"f\":" + json + "}").toMap().value("f");
    }
    // toMap() gives an empty map for anything that is not an object, so a literal of the wrong
    // shape reads like an answer without keys.
    static QVariantMap row(const QByteArray& json) { return Json::decode(json).toMap(); }

private slots:
    // Each row states one value under five readings, and the order of the columns must match the
    // order of the values streamed into each row.
    void texts_data() {
        QTest::addColumn<QByteArray>("json"); // empty: the key is missing
        QTest::addColumn<QString>("anyValue");
        QTest::addColumn<QString>("textOnly"); // "!": refused
        QTest::addColumn<QString>("textElseFallback");
        QTest::addColumn<QString>("nonEmpty");
        QTest::addColumn<QString>("filledText");
        // A list read as text comes back as compact JSON, brackets and quotes included, not as its
        // elements joined together.
        const QString list = R"([1,"a"])";
        // Of the five readings only FilledText trims; the others hand the outer spaces back
        // untouched.
        QTest::newRow("text") << QByteArray(R"(" Ana ")") << " Ana "
                              << " Ana "
                              << " Ana "
                              << " Ana "
                              << "Ana";
        // An empty text counts as a value for the first three readings. Only NonEmpty and
        // FilledText replace it with the fallback.
        QTest::newRow("empty text stays empty") << QByteArray(R"("")") << ""
                                                << ""
                                                << ""
                                                << "fb"
                                                << "fb";
        // Separates NonEmpty from FilledText: two spaces are not empty, but nothing is left of
        // them after trimming.
        QTest::newRow("blank text") << QByteArray(R"("  ")") << "  "
                                    << "  "
                                    << "  "
                                    << "  "
                                    << "fb";
        // FilledText also takes the word null, once trimmed, for no value. The other rules keep it
        // as ordinary text, spaces included.
        QTest::newRow("the word null") << QByteArray(R"(" null ")") << " null "
                                       << " null "
                                       << " null "
                                       << " null "
                                       << "fb";
        QTest::newRow("missing") << QByteArray() << "fb"
                                 << "fb"
                                 << "fb"
                                 << "fb"
                                 << "fb";
        // A JSON null counts as a missing key under each rule, so even TextOnly returns the
        // fallback here instead of throwing.
        QTest::newRow("null") << QByteArray("null") << "fb"
                              << "fb"
                              << "fb"
                              << "fb"
                              << "fb";
        // Here the two text-only rules part: TextOnly throws, TextElseFallback quietly gives "fb",
        // and the remaining readings turn the number into its digits.
        QTest::newRow("integer") << QByteArray("5") << "5"
                                 << "!"
                                 << "fb"
                                 << "5"
                                 << "5";
        // The text must keep the digits as sent. A reading that went through a plain double would
        // print 12 and fail this row.
        QTest::newRow("decimal keeps its fraction") << QByteArray("12.0") << "12.0"
                                                    << "!"
                                                    << "fb"
                                                    << "12.0"
                                                    << "12.0";
        QTest::newRow("boolean") << QByteArray("true") << "true"
                                 << "!"
                                 << "fb"
                                 << "true"
                                 << "true";
        QTest::newRow("list") << QByteArray("[1,\"a\"]") << list << "!"
                              << "fb" << list << list;
    }
    // Runs each row through the map overload and the single-value overload, since both have to
    // agree on the same rule.
    void texts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, anyValue);
        QFETCH(QString, textOnly);
        QFETCH(QString, textElseFallback);
        QFETCH(QString, nonEmpty);
        QFETCH(QString, filledText);
        using LenientFields::TextRule;
        // Builds the empty map directly, because empty bytes cannot be spliced into valid JSON.
        const QVariantMap map = json.isEmpty() ? QVariantMap() : row("{\"f\":" + json + "}");
        QCOMPARE(LenientFields::textOr(map, "f", "fb"), anyValue);
        // value("f") on a map without the key gives an invalid QVariant, so this overload must
        // treat invalid like missing.
        QCOMPARE(LenientFields::textOr(map.value("f"), "fb"), anyValue);
        // text() takes no fallback and gives an empty string instead, so "fb" in the table is
        // translated here. This works only as long as no row sends "fb" as its real value.
        QCOMPARE(LenientFields::text(map.value("f")), anyValue == "fb" ? QString() : anyValue);
        QCOMPARE(LenientFields::text(map, "f"), LenientFields::text(map.value("f")));
        QCOMPARE(LenientFields::trimmedText(map, "f"),
                 LenientFields::text(map.value("f")).trimmed());
        QCOMPARE(LenientFields::textOr(map, "f", "fb", TextRule::TextElseFallback),
                 textElseFallback);
        QCOMPARE(LenientFields::textOr(map, "f", "fb", TextRule::NonEmpty), nonEmpty);
        QCOMPARE(LenientFields::textOr(map, "f", "fb", TextRule::FilledText), filledText);
        QCOMPARE(LenientFields::textOr(map.value("f"), "fb", TextRule::FilledText), filledText);
        // Both outcomes are checked against the same column. If a "!" row returns normally, the
        // comparison inside the try fails; if another row throws, the comparison in the catch
        // fails.
        try {
            const QString read = LenientFields::textOr(map, "f", "fb", TextRule::TextOnly);
            QCOMPARE(read, textOnly);
        } catch (const UnexpectedAnswerError& error) {
            QCOMPARE(QString("!"), textOnly);
            QCOMPARE(QString(error.what()), "\"f\" is not a text");
        }
    }

    // Uses isNull() because QCOMPARE treats a null and an empty QString as equal, and the
    // difference is the whole point: a null or missing field gives a null string, while "" gives
    // an empty one that is not null.
    void textOrNullTellsMissingFromEmpty() {
        QVERIFY(LenientFields::textOrNull(row(R"({"f":null})"), "f").isNull());
        QVERIFY(LenientFields::textOrNull(QVariantMap(), "f").isNull());
        const QString empty = LenientFields::textOrNull(row(R"({"f":""})"), "f");
        QVERIFY(!empty.isNull());
        QVERIFY(empty.isEmpty());
        // filledOr() works on a text already read: blank becomes the fallback, and anything else
        // is returned trimmed.
        QCOMPARE(LenientFields::filledOr("  ", "N/A"), "N/A");
        QCOMPARE(LenientFields::filledOr(" 7 ", "N/A"), "7");
    }

    // The tests pass -1 as the fallback, so -1 in a column means "not read". A row whose real
    // value is -1 could not be told apart from that.
    void integers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("lenient");
        QTest::addColumn<qint64>("jsonOnly");
        QTest::addColumn<bool>("refused"); // under JsonIntegerOrRefuse
        QTest::newRow("integer") << QByteArray("42") << qint64(42) << qint64(42) << false;
        QTest::newRow("negative") << QByteArray("-3") << qint64(-3) << qint64(-3) << false;
        // Only the lenient rule reads digits inside a text, after trimming. JsonIntegerOnly gives
        // the fallback and JsonIntegerOrRefuse throws.
        QTest::newRow("digits as text")
            << QByteArray(R"(" 7 ")") << qint64(7) << qint64(-1) << true;
        // The way the number is written decides, not its value: 3.0 is refused as an integer even
        // though nothing would be lost.
        QTest::newRow("whole decimal is no integer")
            << QByteArray("3.0") << qint64(-1) << qint64(-1) << true;
        QTest::newRow("decimal text") << QByteArray(R"("3.5")") << qint64(-1) << qint64(-1) << true;
        QTest::newRow("letters") << QByteArray(R"("siete")") << qint64(-1) << qint64(-1) << true;
        QTest::newRow("boolean") << QByteArray("true") << qint64(-1) << qint64(-1) << true;
        // A null is no refusal even under the strict rule; it yields the fallback like an absent
        // value.
        QTest::newRow("null takes the fallback")
            << QByteArray("null") << qint64(-1) << qint64(-1) << false;
        // This is 2^64 - 1, above the largest qint64. Wrapped into 64 bits it would become -1, the
        // same as the fallback, so the refusal and integer() giving 0 are what show that it was
        // really rejected.
        QTest::newRow("beyond 64 bits")
            << QByteArray("18446744073709551615") << qint64(-1) << qint64(-1) << true;
    }
    void integers() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, lenient);
        QFETCH(qint64, jsonOnly);
        QFETCH(bool, refused);
        const QVariant value = field(json);
        using LenientFields::IntegerRule;
        QCOMPARE(LenientFields::integerOr(value, -1), lenient);
        // integer() falls back to 0 instead of -1, so the expected value is translated for the
        // rows that cannot be read.
        QCOMPARE(LenientFields::integer(value), lenient == -1 ? 0 : lenient);
        QCOMPARE(LenientFields::integer(row("{\"f\":" + json + "}"), "f"),
                 lenient == -1 ? 0 : lenient);
        QCOMPARE(LenientFields::integerOr(value, -1, IntegerRule::JsonIntegerOnly), jsonOnly);
        // Recorded in a flag and compared after the try, so a refused row that returns normally
        // fails as surely as an accepted row that throws.
        bool threw = false;
        try {
            QCOMPARE(LenientFields::integerOr(row("{\"f\":" + json + "}"), "f", -1,
                                              IntegerRule::JsonIntegerOrRefuse),
                     jsonOnly);
        } catch (const UnexpectedAnswerError& error) {
            threw = true;
            QCOMPARE(QString(error.what()), "\"f\" is not an integer");
        }
        QCOMPARE(threw, refused);
    }

    // Null "a" and unreadable "b" are passed over, and " 9 " in "c" is trimmed and read, so "d"
    // with its 4 does not count. When no key can be read the result is 0.
    void firstIntegerPassesOverUnreadableKeys() {
        const QVariantMap event = row(R"({"a":null,"b":"x","c":" 9 ","d":4})");
        QCOMPARE(LenientFields::firstInteger(event, {"a", "b", "c", "d"}), 9);
        QCOMPARE(LenientFields::firstInteger(event, {"a", "b"}), 0);
        // firstPresent stops at the first present key, readable or not.
        QCOMPARE(LenientFields::firstPresent(event, {"a", "b", "c"}), QVariant("x"));
    }

    void decimals_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("read");
        QTest::newRow("decimal") << QByteArray("2.5") << 2.5;
        QTest::newRow("integer") << QByteArray("3") << 3.0;
        QTest::newRow("text with a point") << QByteArray(R"(" 1.25 ")") << 1.25;
        // The comma is not taken as a decimal sign, nor is the text read up to it: "1,25" gives
        // the fallback, not 1.25 or 1.
        QTest::newRow("text with a comma") << QByteArray(R"("1,25")") << -1.0;
        QTest::newRow("letters") << QByteArray(R"("uno")") << -1.0;
        QTest::newRow("null") << QByteArray("null") << -1.0;
        // A boolean is no number here, so true must not become 1.0.
        QTest::newRow("boolean") << QByteArray("true") << -1.0;
    }
    void decimals() {
        QFETCH(QByteArray, json);
        QFETCH(double, read);
        QCOMPARE(LenientFields::decimal(field(json), -1.0), read);
        QCOMPARE(LenientFields::decimal(row("{\"f\":" + json + "}"), "f", -1.0), read);
    }

    // isFalse() is not the opposite of isTrue(): for texts, numbers and null both are false, so a
    // caller can tell "false" from "no boolean at all".
    void flags_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isTrue");
        QTest::addColumn<bool>("isFalse");
        QTest::newRow("true") << QByteArray("true") << true << false;
        QTest::newRow("false") << QByteArray("false") << false << true;
        QTest::newRow("text true") << QByteArray(R"("true")") << false << false;
        QTest::newRow("one") << QByteArray("1") << false << false;
        QTest::newRow("zero") << QByteArray("0") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << false;
    }
    void flags() {
        QFETCH(QByteArray, json);
        QFETCH(bool, isTrue);
        QFETCH(bool, isFalse);
        QCOMPARE(LenientFields::isTrue(field(json)), isTrue);
        QCOMPARE(LenientFields::isFalse(field(json)), isFalse);
        const QVariantMap answer = row("{\"ok\":" + json + "}");
        QCOMPARE(LenientFields::okIsTrue(answer), isTrue);
        // Only a boolean is an answer the strict reading knows.
        const bool isBoolean = isTrue || isFalse;
        // A non-boolean that returns without throwing is caught by the check after the call, and a
        // boolean that is refused by the check in the catch.
        try {
            QCOMPARE(LenientFields::okIsTrue(answer, LenientFields::FlagRule::JsonBooleanOrRefuse),
                     isTrue);
            QVERIFY(isBoolean);
        } catch (const UnexpectedAnswerError& error) {
            QVERIFY(!isBoolean);
            QCOMPARE(QString(error.what()), "\"ok\" no es un booleano");
        }
    }

    // Without a rule a missing "ok" simply reads as false. The strict rule refuses it, just as it
    // refuses a null.
    void strictOkRefusesAMissingKey() {
        QVERIFY(!LenientFields::okIsTrue(QVariantMap()));
        QVERIFY_THROWS_EXCEPTION(
            UnexpectedAnswerError,
            LenientFields::okIsTrue(QVariantMap(), LenientFields::FlagRule::JsonBooleanOrRefuse));
    }

    // The comparison minds case and converts nothing, so the number 1 does not match the text "1".
    void statusIsExactText() {
        QVERIFY(LenientFields::statusIs(row(R"({"status":"success"})"), "success"));
        QVERIFY(!LenientFields::statusIs(row(R"({"status":"Success"})"), "success"));
        QVERIFY(!LenientFields::statusIs(row(R"({"status":1})"), "1"));
    }

    void messages_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message"); // "!": refused
        QTest::newRow("first key") << QByteArray(R"({"error":"e","message":"m"})") << "e";
        // A null under an earlier key is passed over and the next key is tried.
        QTest::newRow("second key") << QByteArray(R"({"error":null,"message":"m"})") << "m";
        QTest::newRow("none") << QByteArray(R"({})") << "fb";
        // A present value that is neither null nor text refuses the whole answer instead of giving
        // the fallback.
        QTest::newRow("not a text") << QByteArray(R"({"error":5})") << "!";
    }
    void messages() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        try {
            QCOMPARE(LenientFields::message(row(answer), {"error", "message"}, "fb"), message);
        } catch (const UnexpectedAnswerError& error) {
            QCOMPARE(QString("!"), message);
            QCOMPARE(QString(error.what()), "El mensaje del servidor no es un texto");
        }
    }

    // "data" is null and "rows" is an object, so firstList() moves on to "categorias". The plain
    // list() and map() readers turn a value of the wrong shape into an empty container, whereas
    // requireMap() throws.
    void containers() {
        const QVariantMap answer = row(R"({"data":null,"rows":{"a":1},"categorias":[{"c":1}]})");
        QCOMPARE(LenientFields::firstList(answer, {"data", "rows", "categorias"}).size(), 1);
        QVERIFY(LenientFields::firstList(answer, {"data", "rows"}).isEmpty());
        QVERIFY(LenientFields::list(answer.value("rows")).isEmpty());
        QCOMPARE(LenientFields::map(answer.value("rows")).value("a"), QVariant(qint64(1)));
        QVERIFY(LenientFields::map(answer.value("categorias")).isEmpty());
        QVERIFY_THROWS_EXCEPTION(UnexpectedAnswerError, LenientFields::requireMap(QVariant(3)));
        // Valid JSON of the wrong shape and text that is not JSON raise different exceptions, so
        // callers can tell the two apart.
        QVERIFY_THROWS_EXCEPTION(UnexpectedAnswerError, LenientFields::decodeObject("[1]"));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, LenientFields::decodeObject("{nope"));
    }

    void textLists_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("textOnly");
        QTest::addColumn<QStringList>("anyValue");
        QTest::addColumn<QString>("refusal"); // under TextOnly; empty: read
        QTest::newRow("texts") << QByteArray(R"({"h":["08:00","10:00"]})")
                               << QStringList{"08:00", "10:00"} << QStringList{"08:00", "10:00"}
                               << "";
        QTest::newRow("missing") << QByteArray("{}") << QStringList{} << QStringList{} << "";
        // Under TextOnly one number refuses the whole list rather than being dropped, while
        // AnyValue turns 9 into "9".
        QTest::newRow("a number inside") << QByteArray(R"({"h":["08:00",9]})") << QStringList{}
                                         << QStringList{"08:00", "9"} << "\"h\" holds a non-text";
        QTest::newRow("not a list") << QByteArray(R"({"h":"08:00"})") << QStringList{}
                                    << QStringList{} << "\"h\" is not a list";
    }
    void textLists() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, textOnly);
        QFETCH(QStringList, anyValue);
        QFETCH(QString, refusal);
        const QVariantMap map = row(answer);
        try {
            QCOMPARE(LenientFields::textList(map, "h"), textOnly);
            // Reached only when nothing was thrown, so a row that expects a refusal fails here.
            QVERIFY(refusal.isEmpty());
        } catch (const UnexpectedAnswerError& error) {
            QCOMPARE(QString(error.what()), refusal);
        }
        if (refusal != "\"h\" is not a list")
            QCOMPARE(LenientFields::textList(map, "h", LenientFields::TextRule::AnyValue),
                     anyValue);
    }
};

// Creates a QCoreApplication, so no display is needed. The moc include below belongs here because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(LenientFieldsTest)
#include "tst_lenient_fields.moc"
