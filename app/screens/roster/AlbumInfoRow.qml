import QtQuick
import QtQuick.Layouts
import Fulvane

// One line of a file card or coach sheet: an icon, a small label and the value.
RowLayout {
    id: row

    property string icon
    property string label
    property string value
    property color accent: FootballTheme.green700

    spacing: 14

    Rectangle {
        implicitWidth: 38
        implicitHeight: 38
        radius: 10
        color: Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.12)

        AppIcon {
            anchors.centerIn: parent
            name: row.icon
            size: 20
            color: row.accent
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Text {
            textFormat: Text.PlainText
            text: row.label
            color: FootballTheme.blueGrey400
            font.pixelSize: 12
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: row.value
            color: FootballTheme.darkText
            font.pixelSize: 15
            font.bold: true
            elide: Text.ElideRight
        }
    }
}
