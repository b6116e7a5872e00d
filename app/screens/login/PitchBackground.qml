import QtQuick
import Fulvane

// A football pitch seen from above, mown in stripes, drawn where the app
// would show a photo of one.
Rectangle {
    id: pitch

    readonly property int stripes: 10
    readonly property real margin: 24
    readonly property color line: Qt.rgba(1, 1, 1, 0.75)

    color: FootballTheme.green800

    Column {
        anchors.fill: parent
        Repeater {
            model: pitch.stripes
            Rectangle {
                required property int index
                width: pitch.width
                height: pitch.height / pitch.stripes
                color: index % 2 === 0 ? FootballTheme.green800 : FootballTheme.green700
            }
        }
    }

    // Touch lines, halfway line and centre circle.
    Rectangle {
        id: field
        anchors.fill: parent
        anchors.margins: pitch.margin
        color: "transparent"
        border.color: pitch.line
        border.width: 3
    }
    Rectangle {
        anchors.centerIn: parent
        width: field.width
        height: 3
        color: pitch.line
    }
    Rectangle {
        anchors.centerIn: parent
        width: field.width * 0.36
        height: width
        radius: width / 2
        color: "transparent"
        border.color: pitch.line
        border.width: 3
    }
    Rectangle {
        anchors.centerIn: parent
        width: 10
        height: 10
        radius: 5
        color: pitch.line
    }

    // Penalty and goal areas at both ends.
    Repeater {
        model: 2
        Item {
            id: area
            required property int index
            anchors.horizontalCenter: pitch.horizontalCenter
            y: index === 0 ? field.y : field.y + field.height - height
            width: field.width * 0.6
            height: field.height * 0.16

            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: pitch.line
                border.width: 3
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: area.index === 0 ? 0 : area.height - height
                width: parent.width * 0.5
                height: parent.height * 0.4
                color: "transparent"
                border.color: pitch.line
                border.width: 3
            }
        }
    }
}
