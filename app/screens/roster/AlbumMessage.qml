import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The albums' failure view: an icon in a white circle, the message and
// "Reintentar".
ColumnLayout {
    id: message

    property string icon: "sports_soccer"
    property string text
    property color accent: FootballTheme.green700

    signal retry

    spacing: 16

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 96
        implicitHeight: 96
        radius: 48
        color: "white"

        AppIcon {
            anchors.centerIn: parent
            name: message.icon
            size: 52
            color: message.accent
        }
    }
    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: message.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: "#37474F"
        font.pixelSize: 16
    }
    Button {
        objectName: "retryButton"
        Layout.alignment: Qt.AlignHCenter
        text: "Reintentar"
        onClicked: message.retry()
        Material.background: message.accent
        Material.foreground: "white"
    }
}
