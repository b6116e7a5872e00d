/*
 * Checks how a route name and its argument become a screen, and how a screen becomes a QML page to
 * open. The table rows go through RouteTable::route alone, while the page tests build their routes
 * by hand, so a failure points at one of the two steps. In the rows, a name that is not matched
 * exactly, or a screen that needs a user and does not get one, ends at LoginScreen with no
 * arguments. The last test covers the module file lookup that the placeholder test takes its
 * expected address from.
 */
#include "models/user_model.h"
#include "startup/qml_module_files.h"
#include "startup/route_table.h"

#include <QJSValue>
#include <QTest>

namespace {

// Wraps the record in a QVariant under its own type, not as a map. The id 5 is what the tests read
// back to see that the record arrived.
QVariant demoUser() {
    return QVariant::fromValue(
        UserModel::fromJson({{QStringLiteral("codUsu"), 5},
                             {QStringLiteral("nomUsu"), QStringLiteral("Ana")},
                             {QStringLiteral("codRol"), 4}}));
}

} // namespace

class TestRouteTable : public QObject {
    Q_OBJECT

private slots:
    void route_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("getsUser");

        const QVariant user = demoUser();
        // Carries the same id as the user record, so its rows show that the argument's type
        // decides, not its contents.
        const QVariant map = QVariantMap{{QStringLiteral("codUsu"), 5}};
        QTest::newRow("login") << "/login" << QVariant() << "LoginScreen" << false;
        QTest::newRow("login ignores a user") << "/login" << user << "LoginScreen" << false;
        QTest::newRow("add team") << "/add_team" << QVariant() << "AddTeamScreen" << false;
        QTest::newRow("home with user") << "/home" << user << "Homescreen" << true;
        QTest::newRow("profile with user") << "/profile" << user << "ProfileScreen" << true;
        QTest::newRow("register with user") << "/register" << user << "RegisterScreen" << true;
        QTest::newRow("home without argument") << "/home" << QVariant() << "LoginScreen" << false;
        QTest::newRow("home with a map") << "/home" << map << "LoginScreen" << false;
        QTest::newRow("profile with text")
            << "/profile" << QVariant(QStringLiteral("5")) << "LoginScreen" << false;
        // A valid user inside a list still does not count as a user.
        QTest::newRow("register with a list of users")
            << "/register" << QVariant(QVariantList{user}) << "LoginScreen" << false;
        QTest::newRow("register with JS value")
            << "/register" << QVariant::fromValue(QJSValue(5)) << "LoginScreen" << false;
        // This row and the next two pass a valid user, so only the name can cause the fallback: an
        // extra letter, a capital and a missing slash each miss "/home".
        QTest::newRow("mistyped") << "/homee" << user << "LoginScreen" << false;
        QTest::newRow("case differs") << "/Home" << user << "LoginScreen" << false;
        QTest::newRow("no slash") << "home" << user << "LoginScreen" << false;
        QTest::newRow("empty name") << "" << QVariant() << "LoginScreen" << false;
        QTest::newRow("root") << "/" << QVariant() << "LoginScreen" << false;
    }
    void route() {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QString, screen);
        QFETCH(bool, getsUser);

        const Route found = RouteTable::route(name, argument);
        QCOMPARE(found.screen, screen);
        if (getsUser) {
            // Comparing the whole key list also fails on an argument nobody asked for.
            QCOMPARE(found.arguments.keys(), QStringList{QStringLiteral("user")});
            QCOMPARE(found.arguments.value(QStringLiteral("user")).value<UserModel>().codUsu(), 5);
        } else {
            QVERIFY(found.arguments.isEmpty());
        }
    }

    // A screen without its own view yet opens the placeholder, named after it
    // and without the arguments it cannot take.
    void screenWithoutViewOpensPlaceholder() {
        const RoutePage page = RouteTable::page(
            {QStringLiteral("NoSuchScreen"), {{QStringLiteral("user"), demoUser()}}});
        QCOMPARE(page.source, QmlModuleFiles::view(QStringLiteral("PlaceholderPage")));
        // An unknown view gives an empty address, so the comparison above would also hold if
        // PlaceholderPage itself were not found. The prefix rules that out.
        QVERIFY(page.source.toString().startsWith(QLatin1String("qrc:/qt/qml/Fulvane/")));
        const QVariantMap expected{{QStringLiteral("objectName"), QStringLiteral("NoSuchScreen")},
                                   {QStringLiteral("screenName"), QStringLiteral("NoSuchScreen")}};
        // The full map is compared, so a user passed on to the placeholder would fail here.
        QCOMPARE(page.properties, expected);
    }

    void screenWithViewOpensItWithItsArguments() {
        // Any view of the module stands in for a screen that has one.
        const RoutePage page =
            RouteTable::page({QStringLiteral("MyApp"), {{QStringLiteral("user"), demoUser()}}});
        QCOMPARE(page.source, QUrl(QStringLiteral("qrc:/qt/qml/Fulvane/MyApp.qml")));
        // The route held only the user; page() adds the object name next to it.
        QCOMPARE(page.properties.value(QStringLiteral("objectName")), QVariant("MyApp"));
        QCOMPARE(page.properties.value(QStringLiteral("user")).value<UserModel>().codUsu(), 5);
    }

    void moduleFilesAreListed() {
        const QList<QUrl> files = QmlModuleFiles::all();
        QVERIFY(files.contains(QUrl(QStringLiteral("qrc:/qt/qml/Fulvane/MyApp.qml"))));
        QVERIFY(files.contains(QUrl(QStringLiteral("qrc:/qt/qml/Fulvane/PlaceholderPage.qml"))));
        // An empty list would count as sorted too, but the two checks above have already shown
        // that it has entries.
        QVERIFY(std::is_sorted(files.begin(), files.end()));
        QVERIFY(QmlModuleFiles::view(QStringLiteral("NoSuchScreen")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRouteTable)
#include "tst_route_table.moc"
