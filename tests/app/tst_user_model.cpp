/*
 * Reads person records from small JSON maps and checks each field through the getters or the
 * written map, then does the same more briefly for roles and positions. Fields that follow a
 * common rule are looped over together, and those with their own rule (document number, position
 * code, photo name, categories) get separate tests. Further tests cover copying with changes,
 * equality by code, reading from a script engine and the round trip through JSON text. The tests
 * are independent and need no set-up.
 */
#include "models/position_model.h"
#include "models/role_model.h"
#include "models/user_model.h"
#include "utils/json_codec.h"

#include <QQmlEngine>
#include <QTest>

// The lenient readers of the person record and the two reference records.
class UserModelTest : public QObject {
    Q_OBJECT

    // JSON written with ' for " keeps the tables readable.
    static QVariant decode(QByteArray text) { return Json::decode(text.replace('\'', '"')); }
    // Anything other than a map becomes an empty map here. Tests of lists and bare values
    // therefore call decode() directly.
    static QVariantMap json(const QByteArray& text) { return decode(text).toMap(); }

private slots:
    // A sign and outer spaces are accepted, and whatever is not a whole number reads as 0. The
    // type counts as well as the value: 12.0 and true both give 0.
    void readsIntegerFields_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("12") << qint64(12);
        QTest::newRow("text") << QByteArray("'12'") << qint64(12);
        QTest::newRow("text with spaces and sign") << QByteArray("' -4 '") << qint64(-4);
        QTest::newRow("integral fraction") << QByteArray("12.0") << qint64(0);
        QTest::newRow("fraction as text") << QByteArray("'3.0'") << qint64(0);
        QTest::newRow("letters") << QByteArray("'doce'") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("bool") << QByteArray("true") << qint64(0);
        QTest::newRow("list") << QByteArray("[1]") << qint64(0);
        // This is 2^64 - 1, above the signed maximum of 2^63 - 1. It must read as 0 and not wrap
        // round to -1.
        QTest::newRow("beyond 64 bits") << QByteArray("18446744073709551615") << qint64(0);
    }
    void readsIntegerFields() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        // docUsu and codPos are left out because their absent value is not simply 0; they have
        // tests of their own.
        for (const char* key : {"codUsu", "edad", "codRol", "codEqu", "goles"}) {
            const UserModel user =
                UserModel::fromJson(json("{'" + QByteArray(key) + "':" + value + "}"));
            const QVariant read = user.toJson().value(QString::fromLatin1(key));
            // Naming the key tells which of the five fields failed within the row.
            QVERIFY2(read == QVariant(expected), key);
        }
    }

    // Values that are not text are turned into it: 12 becomes "12" and false becomes "false". Null
    // alone becomes empty.
    void readsTextFields_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << QByteArray("'  Ana  '") << "Ana";
        QTest::newRow("number") << QByteArray("12") << "12";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("bool") << QByteArray("false") << "false";
    }
    void readsTextFields() {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // nomPos and fotUsu are not in the loop: the first has a second key, and the second is
        // reduced to a file name.
        for (const char* key : {"nomUsu", "emaUsu", "nomRol", "nomEqu", "fecNacUsu", "vidEqu"}) {
            const UserModel user =
                UserModel::fromJson(json("{'" + QByteArray(key) + "':" + value + "}"));
            QCOMPARE(user.toJson().value(QString::fromLatin1(key)).toString(), expected);
        }
    }

    // The fallback depends on docUsu being absent or null, not on it being unreadable: with codUsu
    // 15, 'x1' gives 0 and not 15.
    void docUsuFallsBackToCodUsu_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<qint64>("docUsu");
        QTest::newRow("missing docUsu takes codUsu") << QByteArray("{'codUsu':'15'}") << qint64(15);
        QTest::newRow("null docUsu takes codUsu")
            << QByteArray("{'codUsu':15,'docUsu':null}") << qint64(15);
        QTest::newRow("docUsu not a number")
            << QByteArray("{'codUsu':15,'docUsu':'x1'}") << qint64(0);
        QTest::newRow("own docUsu")
            << QByteArray("{'codUsu':15,'docUsu':'1020304050'}") << qint64(1020304050);
    }
    void docUsuFallsBackToCodUsu() {
        QFETCH(QByteArray, map);
        QFETCH(qint64, docUsu);
        const UserModel user = UserModel::fromJson(json(map));
        // The user code stays 15 in each row, so the fallback copies it and does not move it.
        QCOMPARE(user.codUsu(), 15);
        QCOMPARE(user.docUsu(), docUsu);
    }

    // The position code is optional, so unreadable text means none and not 0, unlike the other
    // integer fields.
    void readsPositionCode_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QVariant>("codPos"); // invalid: none
        QTest::newRow("number") << QByteArray("{'codPos':4}") << QVariant(4LL);
        QTest::newRow("text") << QByteArray("{'codPos':' 4 '}") << QVariant(4LL);
        QTest::newRow("letters") << QByteArray("{'codPos':'del'}") << QVariant();
        QTest::newRow("missing") << QByteArray("{}") << QVariant();
        QTest::newRow("null") << QByteArray("{'codPos':null}") << QVariant();
    }
    void readsPositionCode() {
        QFETCH(QByteArray, map);
        QFETCH(QVariant, codPos);
        const UserModel user = UserModel::fromJson(json(map));
        // Compared first, so the optional is only dereferenced when it holds a value.
        QCOMPARE(user.codPos().has_value(), codPos.isValid());
        // Without a position the key is still written, with null. The contains() test keeps a
        // dropped key from passing as a null one.
        if (codPos.isValid())
            QCOMPARE(*user.codPos(), codPos.toLongLong());
        else
            QVERIFY(Json::isNull(user.toJson().value("codPos")) &&
                    user.toJson().contains("codPos"));
    }

    void readsAlternativeKeys() {
        // Only the second names of the position and the photo are given. The photo address is also
        // cut down to its last part, ana.png.
        const UserModel older =
            UserModel::fromJson(json("{'posicion':'Arquero','fotoUrl':'https://h/x/ana.png'}"));
        QCOMPARE(older.nomPos(), "Arquero");
        QCOMPARE(older.fotUsu(), "ana.png");
        // With both names present, nomPos and fotUsu win over posicion and fotoUrl.
        const UserModel both = UserModel::fromJson(
            json("{'nomPos':'Defensa','posicion':'Arquero','fotUsu':'a.png','fotoUrl':'b.png'}"));
        QCOMPARE(both.nomPos(), "Defensa");
        QCOMPARE(both.fotUsu(), "a.png");
    }

    void emptyMapGivesDefaults() {
        const QVariantMap written = UserModel::fromJson({}).toJson();
        // An empty record still writes all its keys, so a receiver need not test for their
        // presence.
        QCOMPARE(written.keys().size(), 16);
        // Each default is checked by the kind of its field: null for the position, an empty list
        // for categories, 0 for integers and empty text for the others.
        for (const QString& key : UserModel::jsonKeys()) {
            const QVariant value = written.value(key);
            if (key == "codPos")
                QVERIFY(Json::isNull(value));
            else if (key == "categorias")
                QVERIFY(value.toList().isEmpty());
            else if (Json::isInteger(value))
                QCOMPARE(value.toLongLong(), 0);
            else
                QCOMPARE(value.toString(), QString());
        }
    }

    void toJsonReadsBackTheSameRecord() {
        // Each field holds a value other than its default, so one lost on the way shows up. The
        // last key is unknown to the record and must not be written.
        const QByteArray text =
            "{'codUsu':7,'docUsu':99,'nomUsu':'Ana','emaUsu':'a@b.co','edad':11,"
            "            "
            "'codRol':4,'nomRol':'Acudiente','codEqu':3,'nomEqu':'Club','fecNacUsu':'2014-02-01',"
            "            "
            "'fotUsu':'ana.png','codPos':2,'nomPos':'Defensa','goles':5,'categorias':[3,9],"
            "            'vidEqu':'v.mp4','ignored':true}";
        const QVariantMap written = UserModel::fromJson(json(text)).toJson();
        QCOMPARE(QSet<QString>(written.keyBegin(), written.keyEnd()),
                 QSet<QString>(UserModel::jsonKeys().cbegin(), UserModel::jsonKeys().cend()));
        // Goes through real JSON text, so a value that changed its type when encoded or decoded
        // would no longer compare equal.
        QCOMPARE(Json::decode(Json::encode(written)).toMap(), written);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(written.value("categorias").toList(), (QVariantList{3LL, 9LL}));
        QCOMPARE(written.value("fecNacUsu").toString(), "2014-02-01");
    }

    // The name is what follows the last slash, without query and outer spaces. This works for bare
    // names, relative paths and full addresses alike.
    void extractFilename_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name") << " ana.png "
                                   << "ana.png";
        QTest::newRow("folders without scheme") << "uploads/usuarios/ana.png"
                                                << "ana.png";
        QTest::newRow("address with query") << "https://h.co/fulvane_api/uploads/ana.png?ts=5"
                                            << "ana.png";
        // Nothing follows the last slash, so the result is empty and not the folder name.
        QTest::newRow("address ending in /") << "https://h.co/fulvane_api/uploads/"
                                             << "";
        // Without a path, the last slash is the one before the host, so the host itself comes
        // back.
        QTest::newRow("host only") << "https://h.co"
                                   << "h.co";
        QTest::newRow("empty") << "   "
                               << "";
        // Percent escapes are decoded, so %20 becomes a space in the stored name.
        QTest::newRow("escaped name") << "https://h.co/a/mi%20foto.png"
                                      << "mi foto.png";
    }
    void extractFilename() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(UserModel::extractFilename(value), expected);
    }

    // Only positive whole numbers are kept, from comma-separated text or from a list, in their
    // order.
    void extraerCategorias_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QList<qint64>>("expected");
        // Splits into 3, 0, a and 12; the zero and the letter are dropped, which leaves 3 and 12.
        QTest::newRow("text") << QByteArray("' 3, 0,a ,12'") << QList<qint64>{3, 12};
        // List entries may be numbers or text. Null and -1 are skipped without losing the entries
        // around them.
        QTest::newRow("list") << QByteArray("[4,'5',null,-1]") << QList<qint64>{4, 5};
        // A fraction is refused even when it is integral, as in the integer fields: 2.0 goes and 6
        // stays.
        QTest::newRow("list with fractions") << QByteArray("[2.0, 6]") << QList<qint64>{6};
        // A lone number is neither text nor a list, so it gives no categories instead of a list of
        // one.
        QTest::newRow("single number") << QByteArray("7") << QList<qint64>{};
        QTest::newRow("map") << QByteArray("{'a':1}") << QList<qint64>{};
        QTest::newRow("null") << QByteArray("null") << QList<qint64>{};
    }
    void extraerCategorias() {
        QFETCH(QByteArray, value);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(UserModel::extraerCategorias(decode(value)), expected);
    }

    void copyWithChangesOnlyWhatIsGiven() {
        const UserModel user =
            UserModel::fromJson(json("{'codUsu':1,'docUsu':2,'nomUsu':'Ana','vidEqu':'a.mp4'}"));
        // Fields not named in the braces keep the user's values. A new photo passes through the
        // same reduction to a file name as one that was read.
        const UserModel changed = user.copyWith({.fotUsu = "https://h.co/u/nueva.jpg?v=1"});
        QCOMPARE(changed.fotUsu(), "nueva.jpg");
        QCOMPARE(changed.nomUsu(), "Ana");
        QCOMPARE(changed.docUsu(), 2);
        QCOMPARE(changed.vidEqu(), "a.mp4");
        // The copy is a separate record: the source still has no photo.
        QCOMPARE(user.fotUsu(), QString());
        // Both codes are given and each keeps its own value, so a new user code does not overwrite
        // the document number.
        const UserModel renumbered = user.copyWith({.codUsu = 8, .docUsu = 9, .vidEqu = "b.mp4"});
        QCOMPARE(renumbered.codUsu(), 8);
        QCOMPARE(renumbered.docUsu(), 9);
        QCOMPARE(renumbered.vidEqu(), "b.mp4");
    }

    // Only the code counts, after parsing: 5 and '5' are the same person under different names,
    // while the same name with code 6 is not.
    void equalityIsByUserCode() {
        const UserModel a = UserModel::fromJson(json("{'codUsu':5,'nomUsu':'Ana'}"));
        const UserModel b = UserModel::fromJson(json("{'codUsu':'5','nomUsu':'Otra'}"));
        const UserModel c = UserModel::fromJson(json("{'codUsu':6,'nomUsu':'Ana'}"));
        QVERIFY(a == b);
        QVERIFY(!(a == c));
    }

    void isAQmlReadableValueType() {
        const UserModel user =
            UserModel::fromJson(json("{'codUsu':5,'nomUsu':'Ana','codPos':null,'categorias':'3,9'}"));
        QQmlEngine engine;
        // Wrapping the record in a variant hands it to the engine as a value, whose properties
        // scripts can read by name.
        const QJSValue value = engine.toScriptValue(QVariant::fromValue(user));
        QCOMPARE(value.property("nomUsu").toString(), "Ana");
        QCOMPARE(value.property("codUsu").toInt(), 5);
        // An absent position must reach scripts as null; undefined would fail this check.
        QVERIFY(value.property("codPos").isNull());
        // The text '3,9' was parsed on reading, so scripts see a real array with a length and
        // indexes.
        QCOMPARE(value.property("categorias").property("length").toInt(), 2);
        QCOMPARE(value.property("categorias").property(1).toInt(), 9);
        // A route receiving it can tell the record from a plain map.
        QCOMPARE(QVariant::fromValue(user).metaType(), QMetaType::fromType<UserModel>());
    }

    // Codes follow the same lenient rule as in the person record, but names here keep their outer
    // spaces.
    void readsReferenceRecords_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<qint64>("expectedCode");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("typed") << QByteArray("3") << QByteArray("'Formador'") << qint64(3)
                               << "Formador";
        QTest::newRow("text code, name kept untrimmed")
            << QByteArray("' 3 '") << QByteArray("' Formador '") << qint64(3) << " Formador ";
        QTest::newRow("fraction code")
            << QByteArray("3.0") << QByteArray("null") << qint64(0) << "";
        // A null code reads as 0, while a numeric name becomes its digits.
        QTest::newRow("number as name")
            << QByteArray("null") << QByteArray("7") << qint64(0) << "7";
    }
    void readsReferenceRecords() {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, name);
        QFETCH(qint64, expectedCode);
        QFETCH(QString, expectedName);
        // The raw JSON pieces go in unquoted, so a row decides for itself whether a value is text,
        // a number or null.
        const RoleModel role =
            RoleModel::fromJson(json("{'codRol':" + code + ",'nomRol':" + name + "}"));
        // Compares with a record built directly from both members. The parentheses keep the comma
        // in the braces out of the macro's argument list.
        QCOMPARE(role, (RoleModel{expectedCode, expectedName}));
        // Writing and reading again must give the same record, including a name with outer spaces.
        QCOMPARE(RoleModel::fromJson(role.toJson()), role);
        // The position record gets the same inputs under its own keys, so the two readers cannot
        // drift apart unnoticed.
        const PositionModel position =
            PositionModel::fromJson(json("{'codPos':" + code + ",'nomPos':" + name + "}"));
        QCOMPARE(position, (PositionModel{expectedCode, expectedName}));
        QCOMPARE(PositionModel::fromJson(position.toJson()), position);
    }
};

QTEST_MAIN(UserModelTest)
#include "tst_user_model.moc"
