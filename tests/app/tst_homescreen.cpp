/*
 * Tests the state behind the home page with fake stores instead of a server. A user record is
 * given to the state and, where a test needs them, session values are written to the stores;
 * open() then restores them, after which name and photo can be read. The Session is shared by the
 * whole process, so init() clears it before each test. The last tests follow the way to the
 * profile and back, and a logout that works and one that fails.
 */
#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/dashboard/homescreen.h"
#include "utils/constants.h"
#include "utils/session.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Just the role, name and photo vary. The user code is fixed at 7, which the profile test looks
// for in the signal. The photo is empty by default, so such a user falls back to what the session
// holds.
UserModel userWith(qint64 codRol, const QString& nomUsu = QStringLiteral("Ana"),
                   const QString& fotUsu = QString()) {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 7},
                                {QStringLiteral("docUsu"), 70},
                                {QStringLiteral("codRol"), codRol},
                                {QStringLiteral("nomUsu"), nomUsu},
                                {QStringLiteral("fotUsu"), fotUsu}});
}

// A spied QVariant argument may arrive wrapped in another QVariant.
UserModel userOf(QVariant argument) {
    if (argument.metaType() == QMetaType::fromType<QVariant>())
        argument = argument.value<QVariant>();
    return argument.value<UserModel>();
}

} // namespace

// The home shell's state: role routing, name and photo, profile and logout.
class HomescreenTest : public QObject {
    Q_OBJECT

    PlatformFakes m_fakes;

    // The session as a login left it in the stores.
    void storeSession(const QString& nomUsu, const QString& foto) {
        // These go to the stores and not to the Session's values in memory, so a test has to await
        // open() before the state can know them.
        m_fakes.preferences->setValue(Session::nomUsuKey, nomUsu);
        m_fakes.preferences->setValue(Session::fotoUsuKey, foto);
    }

private slots:
    // The fakes are installed first, so that clearing the session works on them and its values in
    // memory don't survive from the test before.
    void init() {
        m_fakes = PlatformFakes::install();
        awaitTask(Session::clear());
    }

    // The six known codes are not continuous: 5 lies between two of them and has no view. Unknown
    // codes, negative ones included, give an empty name and also an empty source, so there is
    // nothing for the page to load.
    void dashboardOfRole_data() {
        QTest::addColumn<qint64>("codRol");
        QTest::addColumn<QString>("view");
        QTest::newRow("manager") << qint64(1) << "GerenteView";
        QTest::newRow("player") << qint64(2) << "JugadorView";
        QTest::newRow("coach") << qint64(3) << "FormadorView";
        QTest::newRow("guardian") << qint64(4) << "AcudienteView";
        QTest::newRow("scheduler") << qint64(6) << "ProgramadorView";
        QTest::newRow("administrator") << qint64(7) << "AdminView";
        QTest::newRow("5") << qint64(5) << "";
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("-1") << qint64(-1) << "";
        QTest::newRow("8") << qint64(8) << "";
        QTest::newRow("100") << qint64(100) << "";
    }
    void dashboardOfRole() {
        QFETCH(qint64, codRol);
        QFETCH(QString, view);
        HomescreenState state;
        state.setUser(userWith(codRol));
        QCOMPARE(state.dashboardView(), view);
        if (view.isEmpty())
            QVERIFY(state.dashboardSource().isEmpty());
    }

    void onlyFilename_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces") << "   "
                                << "";
        QTest::newRow("bare name") << " foto.png "
                                   << "foto.png";
        QTest::newRow("relative path") << "uploads/usuarios/foto.png"
                                       << "foto.png";
        QTest::newRow("full address") << "https://club.co/fulvane_api/uploads/usuarios/foto.png"
                                      << "foto.png";
        QTest::newRow("address with query") << "https://club.co/u/foto.png?ts=17"
                                            << "foto.png";
        QTest::newRow("http address") << "http://club.co/u/foto.png"
                                      << "foto.png";
        // With no path, the last slash is the one before the host, so the host itself is returned
        // as the name.
        QTest::newRow("address without path") << "https://club.co"
                                              << "club.co";
        // Nothing follows the last slash, so the name is empty, the same result as for no photo.
        QTest::newRow("address ending in slash") << "https://club.co/u/"
                                                 << "";
        QTest::newRow("encoded address") << "https://club.co/u/mi%20foto.png"
                                         << "mi foto.png";
    }
    void onlyFilename() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(HomescreenState::_onlyFilename(text), name);
    }

    // The record's photo is taken first and the session's second. The name default.png, in any
    // letter case, counts as having no photo, so it lets the next candidate through. Full
    // addresses are cut down to the file name in both places.
    void effectivePhoto_data() {
        QTest::addColumn<QString>("recordFoto");
        QTest::addColumn<QString>("storedFoto");
        QTest::addColumn<QString>("name");
        QTest::newRow("record first") << "rec.png"
                                      << "ses.png"
                                      << "rec.png";
        QTest::newRow("DEFAULT.PNG falls back to the session") << "DEFAULT.PNG"
                                                               << "ses.png"
                                                               << "ses.png";
        QTest::newRow("empty record") << ""
                                      << "ses.png"
                                      << "ses.png";
        QTest::newRow("session as full address")
            << ""
            << "https://club.co/fulvane_api/uploads/usuarios/ses.png"
            << "ses.png";
        QTest::newRow("record as full address") << "https://club.co/u/rec.png"
                                                << ""
                                                << "rec.png";
        // Both candidates are placeholders, so the result is empty and no address is built from
        // it.
        QTest::newRow("only defaults") << "default.png"
                                       << "Default.Png"
                                       << "";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
    }
    void effectivePhoto() {
        QFETCH(QString, recordFoto);
        QFETCH(QString, storedFoto);
        QFETCH(QString, name);
        storeSession(QStringLiteral("Ana"), storedFoto);
        HomescreenState state;
        state.setUser(userWith(1, QStringLiteral("Ana"), recordFoto));
        awaitTask(state.open());
        QCOMPARE(state._effectiveFotUsu(), name);
        const QString address = state._resolveFotoUrlNoCache();
        if (name.isEmpty()) {
            QVERIFY(address.isEmpty());
        } else {
            // The number after ts= differs from read to read, so the fixed part is compared as a
            // prefix and the rest is just checked to be a number.
            const QString prefix = Constants::fotoUrl(name) + QStringLiteral("?ts=");
            QVERIFY2(address.startsWith(prefix), qPrintable(address));
            bool number = false;
            // `number` becomes true when the whole rest of the address can be read as an integer;
            // an empty rest or stray characters leave it false.
            address.mid(prefix.size()).toLongLong(&number);
            QVERIFY(number);
        }
    }

    // The page keeps the photo name it restored even when the session
    // value is gone later.
    void restoredPhotoIsTheLastCandidate() {
        // The blanks round the stored name check that open() keeps it trimmed.
        storeSession(QStringLiteral("Ana"), QStringLiteral("  ses.png "));
        HomescreenState state;
        state.setUser(userWith(1));
        awaitTask(state.open());
        QCOMPARE(state.restoredFoto(), "ses.png");
        // Now the record has no photo and the session has none either, so the name that open()
        // kept is the one candidate left.
        Session::setFotoUsu(QString());
        QCOMPARE(state._effectiveFotUsu(), "ses.png");
    }

    // The changing number makes each read a new address, so an image cached under an earlier one
    // is not used again.
    void photoAddressChangesBetweenReads() {
        HomescreenState state;
        state.setUser(userWith(1, QStringLiteral("Ana"), QStringLiteral("rec.png")));
        const QString first = state._resolveFotoUrlNoCache();
        // Two reads in the same instant could get the same number; the pause makes the clock move
        // on between them.
        QThread::msleep(2);
        const QString second = state._resolveFotoUrlNoCache();
        QVERIFY(first != second);
        // Up to the question mark the addresses must be equal: the same photo, with a different
        // number.
        QCOMPARE(first.section(u'?', 0, 0), second.section(u'?', 0, 0));
    }

    // A record name that is empty or just blanks gives way to the name the session had stored.
    void displayName_data() {
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("record name") << "Ana Gómez"
                                     << "Ana Gómez";
        QTest::newRow("blank record name") << "   "
                                           << "Sesión";
        QTest::newRow("empty record name") << ""
                                           << "Sesión";
    }
    void displayName() {
        QFETCH(QString, recordName);
        QFETCH(QString, shown);
        storeSession(QStringLiteral("Sesión"), QString());
        HomescreenState state;
        state.setUser(userWith(1, recordName));
        awaitTask(state.open());
        QCOMPARE(state.displayName(), shown);
    }

    // The user starts without a photo, so an address after the return can come from nothing but
    // the session updated in between.
    void profileReturnRestoresPhoto() {
        HomescreenState state;
        state.setUser(userWith(4));
        awaitTask(state.open());
        QVERIFY(state._resolveFotoUrlNoCache().isEmpty());

        QSignalSpy profile(&state, &HomescreenState::profileRequested);
        // The state doesn't open the profile itself. It emits a signal that carries the user, and
        // profileClosed() has to be called when the profile is left.
        state._onProfileTap();
        QCOMPARE(profile.count(), 1);
        QCOMPARE(userOf(profile.first().first()).codUsu(), 7);

        // The profile changed the photo and stored its full address.
        Session::updateFoto(Constants::fotoUrl(QStringLiteral("nueva.png")));
        // Created after the update of the session, so what it counts comes from the return and not
        // from the update.
        QSignalSpy display(&state, &HomescreenState::displayChanged);
        state.profileClosed();
        // The signal may come during profileClosed() or later. The count is looked at first
        // because wait() waits for a further signal and would time out if the one expected had
        // already arrived.
        QVERIFY(display.count() > 0 || display.wait());
        QVERIFY(state._resolveFotoUrlNoCache().startsWith(
            Constants::fotoUrl(QStringLiteral("nueva.png")) + QStringLiteral("?ts=")));
    }

    // A session lives in two places, in memory and in the stores, and both are filled here. Logout
    // has to empty both, since a user code or token left in the stores could be restored at the
    // next start.
    void logoutClearsTheSession() {
        Session::setCodUsu(7);
        Session::setToken(QStringLiteral("tok"));
        m_fakes.preferences->setValue(Session::codUsuKey, 7);
        m_fakes.secureStore->values.insert(Session::tokenKey, QStringLiteral("tok"));
        m_fakes.secureStore->values.insert(QStringLiteral("saved_pass"), QStringLiteral("x"));
        HomescreenState state;
        QSignalSpy login(&state, &HomescreenState::loginRequested);

        // Awaited because the stores are cleared in a task; the checks below hold once it has
        // finished.
        awaitTask(state.logout());

        QCOMPARE(login.count(), 1);
        QCOMPARE(Session::codUsu(), 0);
        QVERIFY(!Session::hasToken());
        QVERIFY(!m_fakes.preferences->values().contains(Session::codUsuKey));
        QVERIFY(!m_fakes.secureStore->values.contains(Session::tokenKey));
        // The saved login stays for the fingerprint.
        QVERIFY(m_fakes.secureStore->values.contains(QStringLiteral("saved_pass")));
    }

    // When the secure store fails, the login must not be requested: the user stays on the page and
    // is not shown as logged out while the session is still stored.
    void logoutThatCannotClearStays() {
        m_fakes.secureStore->failing = true;
        HomescreenState state;
        QSignalSpy login(&state, &HomescreenState::loginRequested);
        // Must be set before logout() runs. Besides hiding the message it makes the test fail if
        // the message never comes, so the logging of the error is checked as well.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Error cerrando la sesión: "));
        awaitTask(state.logout());
        QCOMPARE(login.count(), 0);
    }
};

// Signals, waits and tasks need an event loop but no window, which a QCoreApplication provides.
QTEST_GUILESS_MAIN(HomescreenTest)
#include "tst_homescreen.moc"
