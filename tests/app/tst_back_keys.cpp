#include "client_test.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

Q_DECLARE_METATYPE(QKeyCombination)

namespace {

UserModel manager() {
    return UserModel::fromJson({{"codUsu", 30}, {"codRol", 1}, {"codEqu", 4}, {"nomUsu", "Dana"}});
}

} // namespace

// The way back from every page, by the arrow and by the back keys (Escape,
// Alt+Left, the phone's back key): the top dialog or sheet closes first,
// then the page; the manager's dashboard asks before leaving; and the keys
// keep working after a dialog was closed by a tap.
class BackKeysTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    int depth() const { return m_app->stack().property("depth").toInt(); }
    bool settled() const { return !m_app->stack().property("busy").toBool(); }

    void press(QKeyCombination key) {
        QTest::keyClick(&m_app->window(), key.key(), key.keyboardModifiers());
    }

    QJSValue args(const QVariantMap& map) {
        QJSValue object = m_app->engine().newObject();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.setProperty(it.key(), m_app->engine().toScriptValue(it.value()));
        return object;
    }

    QQuickItem* openHome() {
        const QJSValue page =
            m_app->call("push", {QmlModuleFiles::view("Homescreen").toString(),
                                 args({{"user", QVariant::fromValue(manager())}})});
        return qobject_cast<QQuickItem*>(page.toQObject());
    }

    static QQuickItem* visibleBackArrow(QQuickItem* root) {
        for (QQuickItem* child : root->childItems()) {
            if (child->property("name").toString() == "arrow_back" && child->isVisible() &&
                child->parentItem() && child->parentItem()->isVisible())
                return child->parentItem();
            if (QQuickItem* found = visibleBackArrow(child))
                return found;
        }
        return nullptr;
    }


private slots:
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }

    void init() {
        ClientTest::init();
        m_server->answer("/fulvane_api/obtener_anuncios_activos.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
        m_app->window().requestActivate();
    }
    void cleanup() { m_app.reset(); }

    // Every page pushed over another shows a back arrow that goes back:
    // the screens the tiles open, the named routes, and the placeholders
    // of screens still to come.
    void everyPushedPageHasABackArrow_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::newRow("profile route (placeholder)") << "/profile"
                                                     << "";
        QTest::newRow("register route (placeholder)") << "/register"
                                                      << "";
        QTest::newRow("add team route") << "/add_team"
                                        << "";
        for (const char* screen :
             {"PlantillaActivaScreen", "FormadoresScreen", "CategoriesScreen", "TeamsListScreen",
              "RegisterTeamScreen", "RegisterCategoryScreen", "CrearAnuncioGlobalScreen",
              "FinanzasEquipoScreen", "InfrastructureScreen", "CompetitionsListScreen"})
            QTest::newRow(screen) << "" << screen;
    }
    void everyPushedPageHasABackArrow() {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QVERIFY(openHome());
        QTRY_VERIFY(settled());
        const QVariant user = QVariant::fromValue(manager());
        if (!route.isEmpty())
            m_app->call("pushNamed", {route, m_app->engine().toScriptValue(user)});
        else if (screen == "FormadoresScreen")
            m_app->call("openScreen", {screen, args({{"codEqu", 4}})});
        else if (screen == "TeamsListScreen" || screen == "RegisterTeamScreen")
            m_app->call("openScreen", {screen, args({})});
        else
            m_app->call("openScreen", {screen, args({{"user", user}})});
        QTRY_COMPARE(depth(), 2);
        QTRY_VERIFY(settled());
        QQuickItem* arrow = visibleBackArrow(m_app->currentPage());
        QVERIFY2(arrow, qPrintable(m_app->currentPage()->objectName()));
        m_app->click(arrow);
        QTRY_COMPARE(depth(), 1);
    }

    // The home shell's own placeholder (a role without a dashboard yet) is
    // the only page: it offers no way back to nowhere.
    void firstPageHasNoBackArrow() {
        m_app->call("openScreen", {"SomeScreen", args({})});
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
        QCOMPARE(visibleBackArrow(m_app->currentPage()), nullptr);
    }

    void backKeys_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("escape") << QKeyCombination(Qt::Key_Escape);
        QTest::newRow("alt+left") << QKeyCombination(Qt::AltModifier, Qt::Key_Left);
        QTest::newRow("phone back key") << QKeyCombination(Qt::Key_Back);
    }

    // A walk: home, the profile placeholder and back; the roster with its
    // file card: the card closes first, then the page; on the dashboard the
    // key asks "¿Pitas el final?", and asks again after the logout dialog
    // was cancelled with a tap.
    void backKeys() {
        QFETCH(QKeyCombination, key);
        QQuickItem* home = openHome();
        QVERIFY(home);
        QTRY_VERIFY(settled());

        m_app->call("pushNamed",
                    {"/profile", m_app->engine().toScriptValue(QVariant::fromValue(manager()))});
        QTRY_COMPARE(depth(), 2);
        QTRY_VERIFY(settled());
        press(key);
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());

        m_server->answer(
            "/fulvane_api/get_plantilla_equipo.php",
            FakeAnswer::json(200, R"({"status":"success","data":[{"codUsu":5,"nomUsu":"Ana"}]})"));
        QQuickItem* roster = qobject_cast<QQuickItem*>(
            m_app
                ->call("openScreen",
                       {"PlantillaActivaScreen", args({{"user", QVariant::fromValue(manager())}})})
                .toQObject());
        QVERIFY(roster);
        QTRY_VERIFY(settled());
        QObject* state = roster->findChild<QObject*>("rosterState");
        QTRY_VERIFY(!state->property("cargando").toBool());
        QObject* card = roster->findChild<QObject*>("fileCard");
        QVERIFY(QMetaObject::invokeMethod(state, "_showUserDetailsModal", Q_ARG(int, 0)));
        QTRY_VERIFY(card->property("opened").toBool());
        press(key);
        QTRY_VERIFY(!card->property("visible").toBool());
        QCOMPARE(depth(), 2);
        press(key);
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());

        QObject* exit = home->findChild<QObject*>("exitConfirmation");
        QVERIFY(exit);
        press(key);
        QTRY_VERIFY(exit->property("opened").toBool());
        press(key);
        QTRY_VERIFY(!exit->property("visible").toBool());
        QCOMPARE(depth(), 1);

        auto* logout = home->findChild<QQuickItem*>("logoutButton");
        QVERIFY(logout);
        m_app->click(logout);
        QObject* logoutDialog = home->findChild<QObject*>("logoutDialog");
        QTRY_VERIFY(logoutDialog->property("opened").toBool());
        auto* cancel = home->findChild<QQuickItem*>("cancelLogout");
        QVERIFY(cancel);
        m_app->click(cancel);
        QTRY_VERIFY(!logoutDialog->property("visible").toBool());
        press(key);
        QTRY_VERIFY(exit->property("opened").toBool());
        QCOMPARE(depth(), 1);
    }

    // The picture picker, made over the window from C++ as the desktop media
    // picker makes it, is the top layer too: the key closes it and the page
    // under it stays.
    void backKeyClosesThePicturePicker() {
        m_app->call("openScreen", {"VistaTemporal", args({})});
        m_app->call("openScreen", {"RegisterTeamScreen", args({})});
        QTRY_COMPARE(depth(), 2);
        QTRY_VERIFY(settled());
        QQmlComponent component(&m_app->engine(), QmlModuleFiles::view("MediaFilePicker"));
        QObject* picker = component.createWithInitialProperties(
            {{"parent", QVariant::fromValue(m_app->window().contentItem())}});
        QVERIFY2(picker, qPrintable(component.errorString()));
        picker->setParent(&m_app->window());
        QSignalSpy rejected(picker, SIGNAL(rejected()));
        QVERIFY(QMetaObject::invokeMethod(picker, "open"));
        QTRY_VERIFY(picker->property("opened").toBool());
        QTest::keyClick(&m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(depth(), 2);
    }

    // The login's error dialog goes with the back key; the success dialog,
    // which nobody may dismiss, stays.
    void loginDialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("closes");
        QTest::newRow("error dialog") << "errorDialog" << true;
        QTest::newRow("success dialog") << "successDialog" << false;
    }
    void loginDialogs() {
        QFETCH(QString, dialog);
        QFETCH(bool, closes);
        m_app->call("openScreen", {"VistaTemporal", args({})});
        m_app->call("pushNamed", {"/login"});
        QTRY_COMPARE(depth(), 2);
        QTRY_VERIFY(settled());
        // The screen makes its dialogs the first time they open.
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "showDialog",
                                          Q_ARG(QVariant, dialog), Q_ARG(QVariant, true)));
        QObject* popup = m_app->currentPage()->findChild<QObject*>(dialog);
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QTest::keyClick(&m_app->window(), Qt::Key_Escape);
        QTRY_COMPARE(popup->property("visible").toBool(), !closes);
        QTest::qWait(50);
        QCOMPARE(popup->property("visible").toBool(), !closes);
        QCOMPARE(depth(), 2);
    }
};

QTEST_MAIN(BackKeysTest)
#include "tst_back_keys.moc"
