// The main window with the page of each route.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"

#include <QQuickItem>

namespace {

// A complete manager, so that pages have a name, mail, role and team to show. Built on each call;
// the profile shot keeps one copy and gives it to both pages.
UserModel demoManager() {
    return UserModel::fromJson({
        {QStringLiteral("codUsu"), 12},
        {QStringLiteral("docUsu"), 1020304050},
        {QStringLiteral("nomUsu"), QStringLiteral("Laura Gómez")},
        {QStringLiteral("emaUsu"), QStringLiteral("laura.gomez@example.com")},
        {QStringLiteral("codRol"), 1},
        {QStringLiteral("nomRol"), QStringLiteral("Gerente")},
        {QStringLiteral("codEqu"), 3},
        {QStringLiteral("nomEqu"), QStringLiteral("Escuela de Fútbol Los Andes")},
    });
}

// Runs at static initialisation and stores the setups under the screen name "route"; pages open
// only when a setup is called.
const bool registered = [] {
    // Nothing to do: a shot already starts on the login route.
    ShotCatalogue::add(QStringLiteral("route"), QStringLiteral("login"), [](const ShotContext&) {});
    // Without a second argument the page receives an invalid QVariant, which stands for no user.
    ShotCatalogue::add(QStringLiteral("route"), QStringLiteral("home-without-user"),
                       [](const ShotContext& shot) { shot.openRoute(QStringLiteral("/home")); });
    ShotCatalogue::add(
        QStringLiteral("route"), QStringLiteral("home"), [](const ShotContext& shot) {
            shot.openRoute(QStringLiteral("/home"), QVariant::fromValue(demoManager()));
        });
    // The manager's avatar opens the profile.
    ShotCatalogue::add(QStringLiteral("route"), QStringLiteral("profile"),
                       [](const ShotContext& shot) {
                           const QVariant user = QVariant::fromValue(demoManager());
                           // Home is opened first as the only page, then the profile is pushed
                           // over it, so the stack holds both as it would after a tap.
                           shot.openRoute(QStringLiteral("/home"), user);
                           QMetaObject::invokeMethod(&shot.navigation, "pushNamed",
                                                     Q_ARG(QVariant, QStringLiteral("/profile")),
                                                     Q_ARG(QVariant, user));
                       });
    ShotCatalogue::add(
        QStringLiteral("route"), QStringLiteral("add-team"),
        [](const ShotContext& shot) { shot.openRoute(QStringLiteral("/add_team")); });
    // The extra letter is intended. openRoute throws only when resetNamed cannot be called, so the
    // unknown name reaches the page stack.
    ShotCatalogue::add(QStringLiteral("route"), QStringLiteral("unknown"),
                       [](const ShotContext& shot) { shot.openRoute(QStringLiteral("/homee")); });
    return true;
}();

} // namespace
