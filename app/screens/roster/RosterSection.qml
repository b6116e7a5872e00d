import QtQuick
import QtQuick.Layouts
import Fulvane

// A titled white block of the file card; its rows go in as children.
Rectangle {
    id: section

    property string title
    property string icon
    property color accent: FootballTheme.green700
    default property alias rows: column.data

    implicitHeight: column.implicitHeight + 36
    radius: 18
    color: "white"

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 14

        RowLayout {
            spacing: 10

            AppIcon {
                name: section.icon
                size: 22
                color: section.accent
            }
            Text {
                textFormat: Text.PlainText
                text: section.title
                color: section.accent
                font.pixelSize: 17
                font.bold: true
            }
        }
    }
}
