import QtQuick
import QtQuick.Controls
import Fulvane

// The app's page stack and the one place where named routes are opened.
// Pages reach it through the attached property: StackView.view.pushNamed(...).
StackView {
    id: stack

    // The route shown first, without a transition.
    property string initialRoute

    function pageFor(name, argument) {
        return RouteTable.resolve(name, argument);
    }

    // Opens the route as a new page over the current one.
    function pushNamed(name, argument) {
        const page = pageFor(name, argument);
        return stack.push(page.source, page.properties);
    }

    // Opens the route in place of the current page.
    function replaceNamed(name, argument) {
        const page = pageFor(name, argument);
        return stack.replace(stack.currentItem, page.source, page.properties);
    }

    // Opens the route as the only page (logout, after login).
    function resetNamed(name, argument) {
        const page = pageFor(name, argument);
        return stack.replace(null, page.source, page.properties);
    }

    Component.onCompleted: {
        if (initialRoute) {
            const page = pageFor(initialRoute, undefined);
            stack.push(page.source, page.properties, StackView.Immediate);
        }
    }
}
