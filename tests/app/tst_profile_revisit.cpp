/*
 * Walks the real QML interface in a window through two visits to the profile, with a fake server
 * behind it. The home is pushed with the login's record, the name is saved on the first visit, and
 * the server's answer has to reach the home before the second visit begins. The steps depend on
 * each other: each transition or request is waited for before the next click. The request bodies
 * the server received then show which record the second save was built from.
 */
#include "client_test.h"
#include "fake_server.h"
#include "models/user_model.h"
#include "platform/fakes/install_fakes.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "utils/session.h"
#include "visual_tree.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be imported by name, or the engine may not find its
// module.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kUpdate = QStringLiteral("/fulvane_api/update_user.php");

// Builds both the login's record and the server's answer, so the two differ just in the name and
// e-mail passed in.
QVariantMap managerJson(const QString& name, const QString& email) {
    return {{"codUsu", 30}, {"docUsu", 1030}, {"codRol", 1},     {"nomRol", "Gerente"},
            {"codEqu", 4},  {"nomUsu", name}, {"emaUsu", email}, {"fecNacUsu", "1990-05-06"}};
}

} // namespace

// "Mi Perfil" opened from the home, saved, left and opened again: the second
// visit starts from what the server saved, never from the login's record.
class ProfileRevisitTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // The home alone gives depth 1, with the profile on top 2. The depth can change before the
    // transition ends, which is why settled() is checked as well.
    int depth() const { return m_app->stack().property("depth").toInt(); }
    bool settled() const { return !m_app->stack().property("busy").toBool(); }

    // Keeps the order of arrival and leaves out requests to other paths, so at(1) is the second
    // save.
    QList<QVariantMap> updates() const {
        QList<QVariantMap> bodies;
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == kUpdate)
                bodies.append(Json::decode(request.body).toMap());
        return bodies;
    }



    // From the home's avatar to the open settings sheet of "Mi Perfil".
    QQuickItem* openSettings(QQuickItem* home) {
        QObject* dashboard = home->findChild<QObject*>("dashboard");
        QObject* view = dashboard ? dashboard->property("item").value<QObject*>() : nullptr;
        // invokeMethod() emits the view's signal by name, as a tap on the avatar would, and
        // returns false if the view has no such member.
        if (!view || !QMetaObject::invokeMethod(view, "profileRequested"))
            return nullptr;
        // The current page is read after this wait; before it, that could still be the home, or a
        // page in motion that a click would miss.
        if (!QTest::qWaitFor([&] { return depth() == 2 && settled(); }))
            return nullptr;
        QQuickItem* profile = m_app->currentPage();
        m_app->click(itemNamed(profile, "settingsButton"));
        QObject* sheet = profile->findChild<QObject*>("settingsSheet");
        if (!QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }))
            return nullptr;
        return profile;
    }

    // The sheet's items hang in the window's overlay, not under the page.
    QQuickItem* field(QQuickItem*, const char* name) {
        return itemNamed(m_app->window().contentItem(), QString::fromLatin1(name));
    }

private slots:
    void initTestCase() {
        // This slot takes the place of the base class's one, which therefore has to be called by
        // hand.
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        Session::setToken(QStringLiteral("tok"));
        m_server->answer("/fulvane_api/obtener_anuncios_activos.php",
                         FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
        m_app->window().requestActivate();
    }
    void cleanup() {
        // The window goes first, so that no live page reacts to the session's user being emptied.
        m_app.reset();
        Session::setUser(UserModel());
    }

    // The name changed on the first visit shows on the second, and a
    // password-only save there sends the new name, not the login's.
    void aSecondVisitStartsFromTheSavedRecord() {
        const UserModel login = UserModel::fromJson(managerJson("Dana", "dana@club.co"));
        QJSValue arguments = m_app->engine().newObject();
        // The record is wrapped in a QVariant to pass through the JavaScript engine as a value;
        // "user" becomes an initial property of the pushed page.
        arguments.setProperty("user", m_app->engine().toScriptValue(QVariant::fromValue(login)));
        auto* home = qobject_cast<QQuickItem*>(
            m_app->call("push", {QmlModuleFiles::view("Homescreen").toString(), arguments})
                .toQObject());
        QVERIFY(home);
        QTRY_VERIFY(settled());

        QQuickItem* profile = openSettings(home);
        QVERIFY(profile);
        // Set before the click on save, with a full record under "data": the new name must come
        // back from the server's answer.
        m_server->answer(
            kUpdate,
            FakeAnswer::json(200, Json::encode(QVariantMap{
                                      {"ok", true},
                                      {"msg", "Perfil actualizado"},
                                      {"data", managerJson("Dana Ruiz", "dana@club.co")}})));
        QQuickItem* name = field(profile, "nombreField");
        QVERIFY(name);
        m_app->retype(name, "Dana Ruiz");
        m_app->click(field(profile, "saveSettings"));
        QTRY_COMPARE(updates().size(), 1);
        QCOMPARE(updates().first().value("nomUsu").toString(), "Dana Ruiz");
        QObject* sheet = profile->findChild<QObject*>("settingsSheet");
        // The sheet closes after the accepted save; popping earlier would leave the page with the
        // sheet still open.
        QTRY_VERIFY(!sheet->property("visible").toBool());

        m_app->call("pop");
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
        QObject* dashboard = home->findChild<QObject*>("dashboard");
        QObject* view = dashboard->property("item").value<QObject*>();
        // The name is awaited because the home may take the new record a moment after the page is
        // gone.
        QTRY_COMPARE(view->property("displayName").toString(), "Dana Ruiz");
        QCOMPARE(view->property("user").value<UserModel>().nomUsu(), "Dana Ruiz");

        profile = openSettings(home);
        QVERIFY(profile);
        QCOMPARE(field(profile, "nombreField")->property("text").toString(), "Dana Ruiz");
        // The name field is left alone from here on, so the name in the second body can come only
        // from what the page loaded.
        m_app->retype(field(profile, "nuevaPasswordField"), "Nueva clave 2027");
        m_app->retype(field(profile, "confirmarPasswordField"), "Nueva clave 2027");
        m_app->retype(field(profile, "passwordActualField"), "vieja clave 1");
        m_app->click(field(profile, "saveSettings"));
        // The count includes the first visit's save.
        QTRY_COMPARE(updates().size(), 2);
        const QVariantMap second = updates().at(1);
        QCOMPARE(second.value("nomUsu").toString(), "Dana Ruiz");
        QCOMPARE(second.value("emaUsu").toString(), "dana@club.co");
        QCOMPARE(second.value("passUsu").toString(), "Nueva clave 2027");
    }
};

// A real window needs the full GUI application, not the guiless one.
QTEST_MAIN(ProfileRevisitTest)
#include "tst_profile_revisit.moc"
