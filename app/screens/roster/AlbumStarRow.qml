import QtQuick
import Fulvane

// A row of stars, the first `lit` of them gold and the rest faint.
Row {
    id: stars

    property int count: 5
    property int lit: count
    property real size: 14
    property color litColor: FootballTheme.gold
    property color dimColor: Qt.rgba(1, 1, 1, 0.3)

    spacing: 1

    Repeater {
        model: stars.count

        AppIcon {
            required property int index
            name: "star"
            size: stars.size
            color: index < stars.lit ? stars.litColor : stars.dimColor
        }
    }
}
