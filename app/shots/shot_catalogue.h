#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

class QQuickItem;
class QQuickWindow;

// What a shot starts from: the app's main window, open on the login route,
// with the platform fakes installed.
struct ShotContext {
    QQuickWindow& window;
    QQuickItem& navigation;

    // Opens the route as the only page, as after login or logout; throws
    // std::runtime_error when the page stack refuses.
    void openRoute(const QString& name, const QVariant& argument = {}) const;

    // Opens the screen over the current page with these arguments, as a tap
    // would (screens with fixture answers take "loadOnOpen": false); throws
    // std::runtime_error when the page stack refuses.
    QObject* openScreen(const QString& view, const QVariantMap& arguments = {}) const;
};

// The named object of that type inside the view; throws std::runtime_error
// when there is none.
template <typename T = QObject> T* childNamed(QObject* parent, const char* name) {
    auto* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no ") + name + " in the view");
    return found;
}

using ShotSetup = std::function<void(const ShotContext&)>;

// The screens and states fulvane-shots can render. Files of this folder add
// theirs at start-up: `const bool registered = ShotCatalogue::add(...);`.
namespace ShotCatalogue {

bool add(const QString& screen, const QString& state, ShotSetup setup);
// Null when the pair is not known.
const ShotSetup* find(const QString& screen, const QString& state);
// "screen state" lines, sorted.
QStringList list();

} // namespace ShotCatalogue
