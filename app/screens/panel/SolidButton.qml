import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A filled button drawn here rather than by the style: the style's button
// background is left out by the software scene graph (desktops without a
// GPU driver, the screenshots), which left white text on nothing.
Button {
    id: button

    property color fill: FootballTheme.clubGreen
    property string iconName: ""

    background: Rectangle {
        implicitHeight: 48
        radius: 12
        color: button.fill
        opacity: !button.enabled ? 0.6 : button.down ? 0.85 : 1
    }
    contentItem: RowLayout {
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        AppIcon {
            visible: button.iconName.length > 0
            name: button.iconName
            color: "white"
            size: 20
        }
        Label {
            textFormat: Text.PlainText
            text: button.text
            color: "white"
            font.bold: true
            elide: Text.ElideRight
            Layout.maximumWidth: button.availableWidth - 28
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
