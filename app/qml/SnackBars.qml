pragma Singleton

import QtQuick
import QtQuick.Controls
import Fulvane

// Shows SnackBar messages on the window of a given item. They belong to the
// window, not to the page, so a page may close right after showing one
// (a success message) and the message stays on screen. They go on the
// window's top layer, above any open sheet or dialog, which would hide them.
QtObject {
    readonly property Component bar: Component {
        SnackBar {}
    }

    // The colour of a message by its kind: "error", "success" or plain.
    function colorOf(kind) {
        return kind === "error" ? FootballTheme.red800 : kind === "success" ? FootballTheme.emerald : FootballTheme.slate800;
    }

    // One message at a time: a new one replaces the one showing. `bold`
    // where a screen's messages are set in bold.
    function show(owner, text, background, bold) {
        const layer = owner && owner.Window.window ? owner.Overlay.overlay : null;
        if (!layer)
            return null;
        for (let i = layer.children.length - 1; i >= 0; --i) {
            if (layer.children[i].objectName === "snackBar")
                layer.children[i].destroy();
        }
        return bar.createObject(layer, {
            "text": text,
            "color": background,
            "bold": bold === true
        });
    }
}
