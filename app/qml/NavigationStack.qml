import QtQuick
import QtQuick.Controls
import Fulvane

// The app's page stack and the one place where named routes are opened.
// Pages reach it through the attached property: StackView.view.pushNamed(...).
StackView {
    id: stack

    // The route shown first, without a transition.
    property string initialRoute

    // Pages opened through openScreen that someone waits on or that fade:
    // {page, onReturned, result, fadeMs}, bottom to top.
    property var _openedScreens: []
    // The fade of the page being pushed or popped; the transitions read it.
    property int _fadeMs: 0
    property Transition _stylePushEnter
    property Transition _stylePushExit
    property Transition _stylePopEnter
    property Transition _stylePopExit

    // What the phone's back key does, for Escape and Alt+Left too: close
    // the top dialog or sheet; else let the page answer (a dashboard that
    // asks before leaving); else go back one page.
    function goBack() {
        if (OpenPopups.closeTop(stack)) {
            stack.forceActiveFocus();
            return true;
        }
        const page = stack.currentItem;
        if (page && typeof page.handleBack === "function" && page.handleBack())
            return true;
        if (stack.depth > 1) {
            stack.pop();
            return true;
        }
        return false;
    }

    // One handler for every page and dialog, whoever has the keyboard focus:
    // a dialog closed by a tap leaves the focus nowhere in particular.
    // Alt+Left by name: the platform's "Back" key list holds Backspace on
    // some desktops, which would leave pages while nothing is being typed.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left"]
        context: Qt.ApplicationShortcut
        onActivated: stack.goBack()
    }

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

    // Opens a screen by its view's name over the current page (the
    // placeholder page while that view is not built). options, all optional:
    //   fadeMs: the page fades in, and later out, over that many ms instead
    //           of the style's slide; the page below stays still;
    //   onReturned(result): runs once, when the page has left the stack, with
    //           the result it was closed with through closeWithResult (false
    //           when it was closed any other way: back arrow, back key).
    function openScreen(screen, args, options) {
        const opts = options || {};
        const target = ScreenOpener.page(screen, args || {});
        const fadeMs = opts.fadeMs || 0;
        if (fadeMs > 0)
            _useFade(fadeMs, true);
        const page = stack.push(target.source, target.properties);
        _useStyleTransitions(true);
        if (page && (fadeMs > 0 || opts.onReturned)) {
            _openedScreens.push({
                    "page": page,
                    "onReturned": opts.onReturned || null,
                    "result": false,
                    "fadeMs": fadeMs
                });
            _prepareTransitionsToLeave(page);
        }
        return page;
    }

    // Closes the current page; its opener's onReturned gets result.
    function closeWithResult(result) {
        const entry = _entryOf(stack.currentItem);
        if (entry)
            entry.result = result;
        return stack.pop();
    }

    function _entryOf(page) {
        return _openedScreens.find(entry => entry.page === page) || null;
    }

    function _useFade(fadeMs, pushing) {
        _fadeMs = fadeMs;
        if (pushing) {
            pushEnter = fadeInTransition;
            pushExit = stillTransition;
        } else {
            popEnter = stillTransition;
            popExit = fadeOutTransition;
        }
    }

    function _useStyleTransitions(pushing) {
        if (pushing) {
            pushEnter = _stylePushEnter;
            pushExit = _stylePushExit;
        } else {
            popEnter = _stylePopEnter;
            popExit = _stylePopExit;
        }
    }

    // The stack picks its pop transitions before the top page changes, so
    // they are set for whichever page is on top now.
    function _prepareTransitionsToLeave(page) {
        const entry = _entryOf(page);
        if (entry && entry.fadeMs > 0)
            _useFade(entry.fadeMs, false);
        else
            _useStyleTransitions(false);
    }

    function _reportClosedScreens() {
        const gone = _openedScreens.filter(entry => !entry.page || !stack.find(item => item === entry.page));
        if (gone.length === 0)
            return;
        _openedScreens = _openedScreens.filter(entry => !gone.includes(entry));
        for (const entry of gone) {
            if (entry.onReturned)
                entry.onReturned(entry.result);
        }
    }

    onCurrentItemChanged: {
        _reportClosedScreens();
        _prepareTransitionsToLeave(currentItem);
    }

    Transition {
        id: fadeInTransition
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: stack._fadeMs
        }
    }
    Transition {
        id: fadeOutTransition
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: stack._fadeMs
        }
    }
    // The page below a fading page stays where it is.
    Transition {
        id: stillTransition
    }

    Component.onCompleted: {
        _stylePushEnter = pushEnter;
        _stylePushExit = pushExit;
        _stylePopEnter = popEnter;
        _stylePopExit = popExit;
        if (initialRoute) {
            const page = pageFor(initialRoute, undefined);
            stack.push(page.source, page.properties, StackView.Immediate);
        }
    }
}
