pragma Singleton

import QtQuick

// The colours and the card shadow that screens share. Screens set most of
// their other colours themselves.
QtObject {
    readonly property color deepPurple: "#673AB7"
    readonly property color successGreen: "#00C853"
    readonly property color clubGreen: "#1B5E20"
    readonly property color darkGreen: "#0D2B0E"
    readonly property color emerald: "#10B981"
    readonly property color errorRed: "#EF4444"
    readonly property color rose: "#E11D48"
    readonly property color darkText: "#1A1C1E"
    readonly property color greyText: "#607D8B"
    readonly property color pageBackground: "#F5F7FA"

    // One shadow: black at 6 %, 8 px down, none to the side, blur radius 15.
    readonly property var softShadow: [{
            "color": Qt.rgba(0, 0, 0, 0.06),
            "offsetX": 0,
            "offsetY": 8,
            "blurRadius": 15
        }]
}
