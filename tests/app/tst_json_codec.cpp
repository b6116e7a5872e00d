/*
 * Fixes how Json reads text into QVariant, which type each scalar gets, what it rejects and with
 * which words, how values are written as text, and how integers are restored after a trip through
 * a JavaScript engine. Most cases are tables: a method ending in _data fills the rows, and the
 * method with the same name runs once for each. The cases share no state and need no order.
 */
#include "utils/json_codec.h"

#include <QJSEngine>
#include <QTest>

// Reading the server's JSON into QVariant trees that keep integers apart from
// numbers with a fraction.
class JsonCodecTest : public QObject {
    Q_OBJECT

private slots:
    // A fraction point or an exponent makes the value a Double even when it is whole, as with 12.0
    // and 1e2. An integer too large for a signed 64-bit number becomes ULongLong; the row uses the
    // largest value that type can hold.
    void decodesScalarTypes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("integer") << QByteArray("12") << int(QMetaType::LongLong) << QVariant(12LL);
        QTest::newRow("negative integer")
            << QByteArray("-3") << int(QMetaType::LongLong) << QVariant(-3LL);
        QTest::newRow("integral fraction")
            << QByteArray("12.0") << int(QMetaType::Double) << QVariant(12.0);
        QTest::newRow("exponent") << QByteArray("1e2") << int(QMetaType::Double) << QVariant(100.0);
        QTest::newRow("beyond 64 bits")
            << QByteArray("18446744073709551615") << int(QMetaType::ULongLong)
            << QVariant(18446744073709551615ULL);
        QTest::newRow("text") << QByteArray(R"("ñandú")") << int(QMetaType::QString)
                              << QVariant(QStringLiteral("ñandú"));
        QTest::newRow("bool") << QByteArray("false") << int(QMetaType::Bool) << QVariant(false);
        QTest::newRow("null") << QByteArray("null") << int(QMetaType::Nullptr) << Json::null();
    }
    void decodesScalarTypes() {
        QFETCH(QByteArray, json);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        const QVariant decoded = Json::decode(json);
        // QVariant's equality converts between number types, so 12 and 12.0 would compare equal.
        // The type is therefore checked apart from the value.
        QCOMPARE(decoded.typeId(), type);
        QCOMPARE(decoded, value);
    }

    void decodesNestedContainers() {
        const QVariant decoded = Json::decode(R"({"a":[1,{"b":null}],"c":{},"a2":2.5,"a":[7]})");
        const QVariantMap map = decoded.toMap();
        // Four keys are written but "a" occurs twice, which leaves three.
        QCOMPARE(map.size(), 3);
        // A repeated key keeps its last value.
        QCOMPARE(map.value("a").toList(), QVariantList{7LL});
        QCOMPARE(map.value("c").typeId(), int(QMetaType::QVariantMap));
        QCOMPARE(map.value("a2"), QVariant(2.5));
        // The first "a" of the text above was replaced by the later one, so its nested null is
        // decoded here again on its own.
        const QVariantList list = Json::decode(R"([1,{"b":null}])").toList();
        QVERIFY(Json::isNull(list.value(1).toMap().value("b")));
        // value() returns an invalid QVariant for a missing key; contains() shows that the key is
        // there and holds a null.
        QVERIFY(list.value(1).toMap().contains("b"));
    }

    void rejectsInvalidText_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"a":)");
        QTest::newRow("trailing garbage") << QByteArray("[1] x");
        QTest::newRow("bare word") << QByteArray("hola");
        QTest::newRow("invalid utf-8 in a string") << QByteArray("\"\xff\xfe\"");
        // The brackets are balanced, so the depth is the only thing wrong. The next row must end
        // in the same kind of error and not use up the stack.
        QTest::newRow("too deep") << QByteArray(Json::maxDepth + 1, '[') +
                                         QByteArray(Json::maxDepth + 1, ']');
        QTest::newRow("extremely deep") << QByteArray(200000, '[');
    }
    void rejectsInvalidText() {
        QFETCH(QByteArray, json);
        try {
            Json::decode(json);
            QFAIL("no error raised");
        } catch (const JsonDecodeError& error) {
            QVERIFY(QByteArray(error.what()).startsWith("JsonDecodeError: "));
        }
    }

    // The position counts from one: in "[1,x]" the x is byte 4. The depth row never closes its
    // brackets, yet the depth is reported, because the limit is passed before the text ends. The
    // 256 is written out, so a change of maxDepth needs a change here.
    void failureTextSaysWhere_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("syntax")
            << QByteArray("[1,x]")
            << "JsonDecodeError: JSON inválido (error de sintaxis en el byte 4)";
        QTest::newRow("depth")
            << QByteArray(Json::maxDepth + 1, '[')
            << "JsonDecodeError: JSON inválido (más de 256 niveles de anidación)";
    }
    void failureTextSaysWhere() {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        try {
            Json::decode(json);
            QFAIL("no error raised");
        } catch (const JsonDecodeError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), text);
        }
    }

    // The limit is inclusive: exactly maxDepth levels pass, and one more is rejected above.
    void acceptsTheDeepestAllowedNesting() {
        const QByteArray json = QByteArray(Json::maxDepth, '[') + QByteArray(Json::maxDepth, ']');
        QCOMPARE(Json::decode(json).typeId(), int(QMetaType::QVariantList));
    }

    // A whole double keeps its ".0", so its text stays apart from an integer's. Null and an
    // invalid QVariant both give "null", and a text comes back without quotes and with its spaces.
    void textForm_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QVariant(5LL) << "5";
        QTest::newRow("integral double keeps its fraction") << QVariant(3.0) << "3.0";
        QTest::newRow("double") << QVariant(2.5) << "2.5";
        QTest::newRow("null") << Json::null() << "null";
        QTest::newRow("missing") << QVariant() << "null";
        QTest::newRow("bool") << QVariant(true) << "true";
        QTest::newRow("text unchanged") << QVariant(" a ") << " a ";
        QTest::newRow("map as JSON") << QVariant(QVariantMap{{"k", 1}}) << R"({"k":1})";
    }
    void textForm() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(Json::textForm(value), text);
    }

    // Spaces around the number and a single sign are accepted. Everything else that is not a plain
    // decimal integer gives no value, and so does a number beyond 64 bits, which is not cut down
    // to fit.
    void parseInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected"); // invalid QVariant: none
        QTest::newRow("plain") << "15" << QVariant(15LL);
        QTest::newRow("spaces and sign") << " -7 " << QVariant(-7LL);
        QTest::newRow("plus sign") << "+8" << QVariant(8LL);
        QTest::newRow("fraction") << "3.0" << QVariant();
        QTest::newRow("hex") << "0x10" << QVariant();
        QTest::newRow("sign only") << "-" << QVariant();
        QTest::newRow("two signs") << "--1" << QVariant();
        QTest::newRow("inner space") << "1 2" << QVariant();
        QTest::newRow("overflow") << "99999999999999999999" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }
    void parseInteger() {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<qint64> parsed = Json::parseInteger(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        // The optional may be read only when it holds a value; the rows without a number end with
        // the check above.
        if (parsed)
            QCOMPARE(*parsed, expected.toLongLong());
    }

    // A row handed to a view and back: its integers return as doubles, and
    // fromScript gives them back as integers, fractions and texts untouched.
    void fromScriptUndoesTheViewsNumbers() {
        // 1e300 is whole but far too large for a 64-bit integer, so it has to stay a Double. The
        // "7" looks like a number but must remain text.
        const QVariant row = Json::decode(
            R"({"codCat":5,"nomCat":"7","peso":2.5,"jugadores":[{"codUsu":43}],"grande":1e300})");
        QJSEngine engine;
        const QVariant back = engine.toScriptValue(row).toVariant();
        // Shows that the engine really turned the 5 into a double; otherwise the checks below
        // would have nothing to undo.
        QCOMPARE(Json::textForm(back.toMap().value("codCat")), "5.0");

        // Comparing the encoded text also covers the nested codUsu, and it tells 5 from 5.0 where
        // comparing the variants would not. QVariantMap sorts its keys, so their order cannot
        // differ.
        QCOMPARE(Json::encode(Json::fromScript(back)), Json::encode(row));
        const QVariantMap restored = Json::fromScript(back).toMap();
        QCOMPARE(restored.value("codCat").typeId(), QMetaType::LongLong);
        QCOMPARE(restored.value("peso").typeId(), QMetaType::Double);
        QCOMPARE(restored.value("grande").typeId(), QMetaType::Double);
    }
};

QTEST_GUILESS_MAIN(JsonCodecTest)
#include "tst_json_codec.moc"
