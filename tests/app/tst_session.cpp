/*
 * Follows the session values between memory and two stores, one secure and one for preferences,
 * both replaced by fakes. Session is reached through static calls and keeps its values from one
 * test to the next, so init() resets it each time. Tests fill it through setters, through
 * AuthService::saveSession or by writing to the fakes, then run restore or clear and compare. Each
 * task goes through awaitTask, so the checks see its finished result.
 */
#include "await_task.h"
#include "models/user_model.h"
#include "platform/fakes/install_fakes.h"
#include "services/auth_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QTest>

// The session values in memory and in the two stores.
class SessionTest : public QObject {
    Q_OBJECT

    PlatformFakes m_fakes;

    // Each number differs, so two swapped fields would show up. The document number 1020304050
    // still fits a signed 32-bit integer, whose limit is 2147483647.
    static UserModel ana() {
        return UserModel::fromJson(Json::decode(R"({"codUsu":7,"docUsu":1020304050,"codEqu":3,
            "nomUsu":"Ana Ruiz","fotUsu":"ana.png","codRol":4})")
                                       .toMap());
    }

private slots:
    // Runs before each test and before each data row. The fakes go in first because clear() works
    // on the stores as well as on memory.
    void init() {
        m_fakes = PlatformFakes::install();
        awaitTask(Session::clear());
    }

    // Restoring replaces what is in memory rather than merging into it: 5, "x" and "t" give way to
    // zero and empty text when the stores hold nothing.
    void restoreOfNothingGivesDefaults() {
        Session::setCodUsu(5);
        Session::setNomUsu("x");
        Session::setToken("t");
        awaitTask(Session::restore());
        QCOMPARE(Session::codUsu(), 0);
        QCOMPARE(Session::docUsu(), 0);
        QCOMPARE(Session::codEqu(), 0);
        QCOMPARE(Session::nomUsu(), QString());
        QCOMPARE(Session::fotoUsu(), QString());
        QCOMPARE(Session::token(), QString());
        QVERIFY(!Session::hasToken());
    }

    void saveSessionKeepsTheTokenInTheSecureStoreOnly() {
        awaitTask(AuthService::saveSession(ana(), "tok.en"));
        QCOMPARE(m_fakes.secureStore->values.value("jwt_token"), "tok.en");
        const auto& stored = m_fakes.preferences->values();
        QVERIFY(!stored.contains("jwt_token"));
        QCOMPARE(stored.value("cod_usu"), QVariant(7LL));
        QCOMPARE(stored.value("doc_usu"), QVariant(1020304050LL));
        QCOMPARE(stored.value("cod_equ"), QVariant(3LL));
        QCOMPARE(stored.value("nom_usu"), QVariant("Ana Ruiz"));
        QCOMPARE(stored.value("foto_usu"), QVariant("ana.png"));
        // The exact count catches further values slipping into the preferences; the role, for one,
        // is not stored.
        QCOMPARE(stored.size(), 5);

        // Blanked so that the 7 and the token compared below can only have come from the stores.
        Session::setCodUsu(0);
        Session::setToken({});
        awaitTask(Session::restore());
        QCOMPARE(Session::codUsu(), 7);
        QCOMPARE(Session::docUsu(), 1020304050);
        QCOMPARE(Session::codEqu(), 3);
        QCOMPARE(Session::nomUsu(), "Ana Ruiz");
        QCOMPARE(Session::token(), "tok.en");
        QVERIFY(Session::hasToken());
    }

    void saveSessionWithoutATokenStoresEmptyText() {
        awaitTask(AuthService::saveSession(ana(), {}));
        // The default "missing" tells an absent key from one stored with empty text; only the
        // second passes.
        QCOMPARE(m_fakes.secureStore->values.value("jwt_token", "missing"), QString());
        QVERIFY(!Session::hasToken());
    }

    void clearEmptiesMemoryAndBothStores() {
        awaitTask(AuthService::saveSession(ana(), "tok"));
        // saveSession does not put the token here, so a copy is planted to show that clear()
        // removes it from the preferences too. The key "otra" does not belong to the session and
        // has to survive.
        m_fakes.preferences->setValue("jwt_token", "copia antigua");
        m_fakes.preferences->setValue("otra", 1);
        awaitTask(Session::clear());
        QCOMPARE(Session::codUsu(), 0);
        QCOMPARE(Session::nomUsu(), QString());
        QCOMPARE(Session::token(), QString());
        QVERIFY(m_fakes.secureStore->values.isEmpty());
        QCOMPARE(m_fakes.preferences->values().keys(), QStringList{"otra"});
    }

    void updateFotoSurvivesARestore() {
        Session::updateFoto("https://h.co/fulvane_api/uploads/usuarios/nueva.jpg");
        QCOMPARE(Session::fotoUsu(), "https://h.co/fulvane_api/uploads/usuarios/nueva.jpg");
        // The plain setter changes memory only, which is why the restore below brings the address
        // back. updateFoto also reaches the store.
        Session::setFotoUsu({});
        awaitTask(Session::restore());
        QCOMPARE(Session::fotoUsu(), "https://h.co/fulvane_api/uploads/usuarios/nueva.jpg");
    }

    void hasTokenIgnoresWhiteSpace() {
        Session::setToken("   ");
        QVERIFY(!Session::hasToken());
        Session::setToken(" a ");
        QVERIFY(Session::hasToken());
    }

    void restoreReadsStoredValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("restored"); // invalid: a store error
        QTest::newRow("number as text (settings files)")
            << "cod_usu" << QVariant("15") << QVariant(15LL);
        QTest::newRow("number with spaces") << "cod_equ" << QVariant(" 4 ") << QVariant(4LL);
        QTest::newRow("int") << "doc_usu" << QVariant(int(9)) << QVariant(9LL);
        QTest::newRow("letters under a number key") << "cod_usu" << QVariant("abc") << QVariant();
        QTest::newRow("fraction under a number key") << "cod_usu" << QVariant("1.5") << QVariant();
        QTest::newRow("bool under a number key") << "cod_equ" << QVariant(true) << QVariant();
        // Text keys are as strict as number keys: the number 12 is an error here, while the text
        // "12" in the next row is accepted.
        QTest::newRow("number under a text key") << "nom_usu" << QVariant(12) << QVariant();
        QTest::newRow("text") << "nom_usu" << QVariant("12") << QVariant("12");
    }
    void restoreReadsStoredValues() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, restored);
        m_fakes.preferences->setValue(key, stored);
        try {
            awaitTask(Session::restore());
        } catch (const SessionStoreError&) {
            // A store error is right only for rows that expect no value, and nothing is left to
            // compare after it.
            QVERIFY(!restored.isValid());
            return;
        }
        // The opposite case: a row that expects an error fails here if the restore went through.
        QVERIFY(restored.isValid());
        // Any key other than the three numeric ones is read as the name, so a row for another text
        // key needs its own branch.
        const QVariant actual = key == "cod_usu"   ? QVariant(Session::codUsu())
                                : key == "doc_usu" ? QVariant(Session::docUsu())
                                : key == "cod_equ" ? QVariant(Session::codEqu())
                                                   : QVariant(Session::nomUsu());
        QCOMPARE(actual, restored);
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "tst_session.moc"
