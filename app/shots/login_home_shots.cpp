// The login screen and the home shell in the states worth a look.

#include "models/user_model.h"
#include "screens/login/login_screen.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <stdexcept>

namespace {

// Lets entrance animations and dialog transitions finish before the picture.
void runFor(int milliseconds) {
    // Keeps processing events for the whole time instead of sleeping, since animations and timers
    // stand still when the event loop does not run.
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Pages and their parts hang in the item tree, not always in the object
// tree below the window.
template <typename T> T* findInScene(QQuickItem* item, const QString& objectName = {}) {
    // Depth-first search that tests the item itself before its children and returns the first
    // match. An empty objectName accepts any object of type T. The starting item must not be null.
    if (auto* found = qobject_cast<T*>(item);
        found && (objectName.isEmpty() || item->objectName() == objectName))
        return found;
    // State objects such as LoginScreenState need not be visual items, so childItems() would miss
    // them. They are looked for among the item's direct object children only, because the
    // recursion below visits the deeper items in turn. A search by name skips this step and
    // matches items alone.
    if (objectName.isEmpty()) {
        if (auto* found = item->findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
            return found;
    }
    for (QQuickItem* child : item->childItems()) {
        if (T* found = findInScene<T>(child, objectName))
            return found;
    }
    return nullptr;
}

// Returns a reference because a missing state ends the shot with an exception, so callers need no
// null check. The login shots open no route themselves and count on the login screen already being
// in the window.
LoginScreenState& loginState(const ShotContext& shot) {
    auto* state = findInScene<LoginScreenState>(shot.window.contentItem());
    if (!state)
        throw std::runtime_error("the login screen is not showing");
    return *state;
}

// Role 5 is the one the home shot is named after: a role with no dashboard of its own. Changing
// codRol could bring up a dashboard and defeat both home shots.
UserModel userWithoutDashboard() {
    return UserModel::fromJson({
        {QStringLiteral("codUsu"), 31},
        {QStringLiteral("docUsu"), 1030405060},
        {QStringLiteral("nomUsu"), QStringLiteral("Carlos Pérez")},
        {QStringLiteral("codRol"), 5},
        {QStringLiteral("codEqu"), 3},
    });
}

void openHomeWithoutDashboard(const ShotContext& shot) {
    shot.openRoute(QStringLiteral("/home"), QVariant::fromValue(userWithoutDashboard()));
    runFor(600);
}

// Initialising this constant is what puts the shots in the catalogue; true is just a value to
// store.
const bool registered = [] {
    ShotCatalogue::add(QStringLiteral("login"), QStringLiteral("empty"),
                       [](const ShotContext&) { runFor(800); });
    ShotCatalogue::add(QStringLiteral("login"), QStringLiteral("validation-errors"),
                       [](const ShotContext& shot) {
                           LoginScreenState& state = loginState(shot);
                           // The address has no @ sign and the password is never set, so
                           // validate() meets a malformed field and an untouched one in the same
                           // picture.
                           state.setEmail(QStringLiteral("ana.club.co"));
                           state.validate();
                           runFor(800);
                       });
    ShotCatalogue::add(QStringLiteral("login"), QStringLiteral("error-dialog"),
                       [](const ShotContext& shot) {
                           LoginScreenState& state = loginState(shot);
                           state.setEmail(QStringLiteral("ana@club.co"));
                           state.setPassword(QStringLiteral("secreta"));
                           // The entrance finishes before the dialog is requested, so the two
                           // transitions do not overlap.
                           runFor(700);
                           state.showError(QStringLiteral("Credenciales inválidas"));
                           runFor(800);
                       });
    ShotCatalogue::add(QStringLiteral("home"), QStringLiteral("role-without-dashboard"),
                       openHomeWithoutDashboard);
    ShotCatalogue::add(
        QStringLiteral("home"), QStringLiteral("logout-dialog"), [](const ShotContext& shot) {
            openHomeWithoutDashboard(shot);
            auto* logout =
                findInScene<QQuickItem>(shot.window.contentItem(), QStringLiteral("logoutButton"));
            if (!logout)
                throw std::runtime_error("the home shell has no logout button");
            // Invokes the button's clicked signal by name, which runs its handlers without needing
            // a mouse event or a position on screen. invokeMethod returns false when there is no
            // such signal, and the shot then stops instead of picturing the home shell with no
            // dialog.
            if (!QMetaObject::invokeMethod(logout, "clicked"))
                throw std::runtime_error("the logout button cannot be tapped");
            runFor(600);
        });
    return true;
}();

} // namespace
