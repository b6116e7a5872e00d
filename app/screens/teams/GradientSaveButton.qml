import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fulvane

// The light forms' save button: a blue-to-teal gradient, a spinner while busy.
Button {
    id: saveButton

    property bool busy: false
    property string label
    property color from: "#0B63F6"
    property color to: "#14B8A6"

    enabled: !busy

    contentItem: Item {
        implicitHeight: 28

        Row {
            anchors.centerIn: parent
            visible: !saveButton.busy
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "save"
                size: 20
                color: "white"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: saveButton.label
                color: "white"
                font.pixelSize: 16
                font.bold: true
            }
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            running: saveButton.busy
            visible: running
            Material.accent: "white"
        }
    }
    background: Rectangle {
        implicitHeight: 54
        radius: 14
        opacity: saveButton.enabled ? 1 : 0.6
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: saveButton.from
            }
            GradientStop {
                position: 1
                color: saveButton.to
            }
        }
    }
}
