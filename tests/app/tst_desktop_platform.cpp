/*
 * Runs the desktop versions of the preference store, push identifier, secure store and link
 * launcher without a window. The preference tests write a real file in a temporary folder and open
 * it again with a new store object, which stands for an app restart. The push and secure-store
 * tests put fakes underneath and then look at what those fakes hold. Secure-store calls are
 * coroutines, so awaitTask drives each to its end before the next step starts. The link tests ask
 * about addresses or launch a refused one, so no outside program needs to open.
 */
#include "await_task.h"
#include "platform/desktop_link_launcher.h"
#include "platform/desktop_push_service.h"
#include "platform/fakes/fake_preference_store.h"
#include "platform/fakes/fake_secure_store.h"
#include "platform/probing_secure_store.h"
#include "platform/settings_preference_store.h"

#include <QTemporaryDir>
#include <QTest>

class TestDesktopPlatform : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so no row finds
    // the prefs.json of the row before. Assigning the new pointer destroys the old QTemporaryDir,
    // which deletes its folder.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // Values keep their type across a restart: the session reads its codes
    // back as integers and its texts as texts.
    void preferencesRoundTrip_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("int") << QVariant(42);
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("negative int") << QVariant(-7);
        // 2147483647 is the last value that fits an int and must come back as one. The next row,
        // 10203040506, is past it and must come back as a qint64, neither cut short nor turned
        // into a double.
        QTest::newRow("int max") << QVariant(std::numeric_limits<int>::max());
        QTest::newRow("document number beyond int") << QVariant(qint64(10203040506));
        QTest::newRow("text") << QVariant(QStringLiteral("Laura Gómez"));
        // A store that guessed the type from the content would return the number 15 here and fail
        // the type comparison.
        QTest::newRow("text of digits") << QVariant(QStringLiteral("15"));
        // An empty text must stay a text value, distinct from the invalid QVariant that a missing
        // key gives.
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("bool") << QVariant(true);
    }
    void preferencesRoundTrip() {
        QFETCH(QVariant, value);
        const QString file = m_folder->filePath(QStringLiteral("prefs.json"));
        // The temporary store is destroyed at the end of this statement, so the value has to be in
        // the file before the second store opens the same path.
        SettingsPreferenceStore(file).setValue(QStringLiteral("cod_usu"), value);

        const QVariant read = SettingsPreferenceStore(file).value(QStringLiteral("cod_usu"));
        // The type needs its own check because QVariant equality converts between number types: 42
        // as int equals 42 as qint64.
        QCOMPARE(read.metaType(), value.metaType());
        QCOMPARE(read, value);
    }

    void preferencesMissingAndRemoved() {
        const QString file = m_folder->filePath(QStringLiteral("prefs.json"));
        SettingsPreferenceStore store(file);
        // The folder is new, so this also covers reading before the file exists.
        QVERIFY(!store.value(QStringLiteral("cod_equ")).isValid());

        store.setValue(QStringLiteral("cod_equ"), 3);
        store.setValue(QStringLiteral("nom_usu"), QStringLiteral("Ana"));
        store.remove(QStringLiteral("cod_equ"));
        // Removing an unknown key must neither fail nor disturb nom_usu, which is read back below.
        store.remove(QStringLiteral("never_set"));

        SettingsPreferenceStore reopened(file);
        QVERIFY(!reopened.value(QStringLiteral("cod_equ")).isValid());
        QCOMPARE(reopened.value(QStringLiteral("nom_usu")), QVariant(QStringLiteral("Ana")));
    }

    // The service receives a function that yields the store, not the store itself. Both services
    // here reach the same preferences, so the second must find the identifier that the first one
    // saved instead of making another.
    void pushIdentifierIsCreatedOnceAndKept() {
        FakePreferenceStore preferences;
        DesktopPushService push([&]() -> PreferenceStore& { return preferences; });
        const std::optional<QString> first = push.subscriptionId();
        QVERIFY(first.has_value());
        // QUuid::fromString gives a null UUID for text it cannot parse, so this proves the form of
        // the identifier and not just its presence.
        QVERIFY(!QUuid::fromString(*first).isNull());
        QCOMPARE(push.subscriptionId(), first);

        DesktopPushService afterRestart([&]() -> PreferenceStore& { return preferences; });
        QCOMPARE(afterRestart.subscriptionId(), first);
        QCOMPARE(preferences.value(DesktopPushService::installationIdKey).toString(), *first);
    }

    void pushIdentifiersDifferPerInstallation() {
        FakePreferenceStore one;
        FakePreferenceStore other;
        DesktopPushService a([&]() -> PreferenceStore& { return one; });
        DesktopPushService b([&]() -> PreferenceStore& { return other; });
        // Two empty optionals would compare equal, so this also fails if neither service produced
        // an identifier.
        QVERIFY(a.subscriptionId() != b.subscriptionId());
    }

    // The backend is chosen by the first operation and kept: later answers
    // of the probe cannot move values to the other backend.
    void secureStoreChoosesOnce_data() {
        QTest::addColumn<bool>("keyringAnswers");
        QTest::newRow("keyring reachable") << true;
        QTest::newRow("no keyring") << false;
    }
    void secureStoreChoosesOnce() {
        QFETCH(bool, keyringAnswers);
        int probes = 0;
        // Captured by reference below, so changing it after the first write changes what a second
        // probe would answer.
        bool reachable = keyringAnswers;
        FakeSecureStore* keyring = nullptr;
        FakeSecureStore* file = nullptr;
        // The arguments are the probe, the maker of the keyring backend and the maker of the file
        // backend. Each maker hands its fake over to the store and leaves a plain pointer behind
        // for the checks; a pointer that is still null means that its maker never ran.
        ProbingSecureStore store(
            [&]() -> QCoro::Task<bool> {
                ++probes;
                co_return reachable;
            },
            [&] {
                auto made = std::make_unique<FakeSecureStore>();
                keyring = made.get();
                return made;
            },
            [&] {
                auto made = std::make_unique<FakeSecureStore>();
                file = made.get();
                return made;
            });

        awaitTask(store.write(QStringLiteral("saved_email"), QStringLiteral("a@b.co")));
        // From here a repeated probe would pick the other backend, and saved_pass would land apart
        // from saved_email.
        reachable = !keyringAnswers;
        awaitTask(store.write(QStringLiteral("saved_pass"), QStringLiteral("clave")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("saved_email"))), QStringLiteral("a@b.co"));
        awaitTask(store.remove(QStringLiteral("saved_email")));

        QCOMPARE(probes, 1);
        FakeSecureStore* chosen = keyringAnswers ? keyring : file;
        QVERIFY(chosen);
        QVERIFY(!(keyringAnswers ? file : keyring));
        // Both writes, the read and the removal must have met in one backend: saved_email went in
        // and out again, so saved_pass alone is left.
        const QHash<QString, QString> expected{
            {QStringLiteral("saved_pass"), QStringLiteral("clave")}};
        QCOMPARE(chosen->values, expected);
    }

    void secureStoreErrorsReachTheCaller() {
        // The probe answers no, which sends the read to the file backend, the one set to fail. Its
        // exception has to pass through the store's own coroutine to whoever awaits it.
        ProbingSecureStore store([]() -> QCoro::Task<bool> { co_return false; },
                                 [] { return std::make_unique<FakeSecureStore>(); },
                                 [] {
                                     auto failing = std::make_unique<FakeSecureStore>();
                                     failing->failing = true;
                                     return failing;
                                 });
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
                                 awaitTask(store.read(QStringLiteral("saved_pass"))));
    }

    void linkLauncherCanLaunch_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("launchable");
        QTest::newRow("payment page") << "https://checkout.example.com/l/abc" << true;
        QTest::newRow("plain web") << "http://example.com" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.com" << true;
        QTest::newRow("messaging web link")
            << "https://chat.example.com/573001234567?text=Hola" << true;
        QTest::newRow("phone") << "tel:+573001234567" << true;
        QTest::newRow("mail") << "mailto:club@example.com" << true;
        QTest::newRow("sms") << "sms:+573001234567" << true;
        QTest::newRow("calendar subscription")
            << "webcal://club.example.com/fulvane_api/calendario/ab12.ics" << true;
        QTest::newRow("calendar subscription without host") << "webcal://" << false;
        QTest::newRow("web without host") << "https://" << false;
        QTest::newRow("empty phone") << "tel:" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void linkLauncherCanLaunch() {
        QFETCH(QString, url);
        QFETCH(bool, launchable);
        QCOMPARE(DesktopLinkLauncher().canLaunch(QUrl(url)), launchable);
    }

    // launch() must apply the refusal itself, since a caller may not have asked canLaunch() first.
    void linkLauncherRefusesWhatItCannotLaunch() {
        QVERIFY(!DesktopLinkLauncher().launch(QUrl(QStringLiteral("file:///etc/passwd"))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(TestDesktopPlatform)
#include "tst_desktop_platform.moc"
