/*
 * Turns a route name and its argument into the QML file and properties of a page, in two steps.
 * First route picks a screen from two fixed tables, then page looks up that screen's view in the
 * module. For QML, resolve chains both and packs the result into a map.
 */
#include "startup/route_table.h"

#include "models/user_model.h"
#include "startup/qml_module_files.h"

namespace {

const QString kLoginScreen = QStringLiteral("LoginScreen");

QString fixedScreen(const QString& name) {
    static const QHash<QString, QString> screens = {
        {QStringLiteral("/login"), kLoginScreen},
        {QStringLiteral("/add_team"), QStringLiteral("AddTeamScreen")},
    };
    // An unknown name gives an empty string, which route takes as no match.
    return screens.value(name);
}

// Routes whose screen is given the user record as its `user`.
QString screenOfUser(const QString& name) {
    static const QHash<QString, QString> screens = {
        {QStringLiteral("/home"), QStringLiteral("Homescreen")},
        {QStringLiteral("/profile"), QStringLiteral("ProfileScreen")},
        {QStringLiteral("/register"), QStringLiteral("RegisterScreen")},
    };
    return screens.value(name);
}

// Compares the exact type without converting, so an empty argument fails too.
bool isUserRecord(const QVariant& argument) {
    return argument.metaType() == QMetaType::fromType<UserModel>();
}

} // namespace

RouteTable::RouteTable(QObject* parent) : QObject(parent) {}

Route RouteTable::route(const QString& name, const QVariant& argument) {
    if (const QString screen = fixedScreen(name); !screen.isEmpty())
        return {screen, {}};
    if (const QString screen = screenOfUser(name); !screen.isEmpty() && isUserRecord(argument))
        return {screen, {{QStringLiteral("user"), argument}}};
    return {kLoginScreen, {}};
}

RoutePage RouteTable::page(const Route& route) {
    const QString objectName = QStringLiteral("objectName");
    if (const QUrl view = QmlModuleFiles::view(route.screen); !view.isEmpty()) {
        QVariantMap properties = route.arguments;
        // Inserted last, so it replaces any objectName among the arguments.
        properties.insert(objectName, route.screen);
        return {view, properties};
    }
    // The route's arguments are dropped here: the placeholder gets only the screen's name.
    return {QmlModuleFiles::view(QStringLiteral("PlaceholderPage")),
            {{objectName, route.screen}, {QStringLiteral("screenName"), route.screen}}};
}

QVariantMap RouteTable::resolve(const QString& name, const QVariant& argument) const {
    const RoutePage found = page(route(name, argument));
    return {{QStringLiteral("source"), found.source},
            {QStringLiteral("properties"), found.properties}};
}
