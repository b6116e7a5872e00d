#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration>

// Where a route leads: the screen and its construction arguments.
struct Route {
    QString screen;
    QVariantMap arguments;
};

// How the page stack opens a screen: the QML file and the properties the
// page is created with.
struct RoutePage {
    QUrl source;
    QVariantMap properties;
};

// The app's named routes. "/login" and "/add_team" open their screens as
// they are; "/home", "/profile" and "/register" need the user record
// (a UserModel), which their views get as the required property `user`, and
// open the login screen when it is missing or of another kind; any other
// name opens the login screen too.
class RouteTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RouteTable(QObject* parent = nullptr);

    static Route route(const QString& name, const QVariant& argument);

    // The screen's own view, `<screen>.qml`, once the module has one; the
    // shared placeholder page until then. The page's objectName is the
    // screen's name, so tests and tools can tell which screen is showing.
    static RoutePage page(const Route& route);

    // For the page stack: {"source", "properties"} of the route's page.
    Q_INVOKABLE QVariantMap resolve(const QString& name, const QVariant& argument) const;
};
