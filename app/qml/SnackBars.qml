pragma Singleton

import QtQuick
import Fulvane

// Shows SnackBar messages on the window of a given item. They belong to the
// window, not to the page, so a page may close right after showing one
// (a success message) and the message stays on screen.
QtObject {
    readonly property Component bar: Component {
        SnackBar {}
    }

    // One message at a time: a new one replaces the one showing.
    function show(owner, text, background) {
        const window = owner ? owner.Window.window : null;
        if (!window)
            return null;
        const layer = window.contentItem;
        for (let i = layer.children.length - 1; i >= 0; --i) {
            if (layer.children[i].objectName === "snackBar")
                layer.children[i].destroy();
        }
        return bar.createObject(layer, {
            "text": text,
            "color": background
        });
    }
}
