import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A section's title with its add button.
RowLayout {
    id: header

    property string title
    property string icon

    signal add

    AppIcon {
        name: header.icon
        color: FootballTheme.darkGreen
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: header.title
        font.pixelSize: 18
        font.bold: true
    }
    ToolButton {
        objectName: "agregar" + header.title.split(" ")[0]
        onClicked: header.add()
        contentItem: AppIcon {
            name: "add_circle"
            color: FootballTheme.emerald
        }
    }
}
