import QtQuick
import Fulvane

// A small rounded category chip: blue with white text when selected, white
// with dark text otherwise.
Item {
    id: chip

    required property string label
    property bool selected: false

    signal tapped

    implicitWidth: text.implicitWidth + 28
    implicitHeight: text.implicitHeight + 16

    SoftShadow {
        target: body
        cornerRadius: body.radius
        color: Qt.rgba(0, 0, 0, 0.06)
        blurRadius: 6
        offsetY: 2
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? FootballTheme.vividBlue : "white"
        border.color: chip.selected ? Qt.rgba(0.04, 0.39, 0.96, 0.35) : Qt.rgba(0.06, 0.09, 0.16, 0.08)
    }
    Text {
        id: text
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? "white" : FootballTheme.slate900
        font.pixelSize: 12
        font.weight: Font.Black
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.tapped()
    }
}
