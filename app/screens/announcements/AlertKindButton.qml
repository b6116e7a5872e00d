import QtQuick
import QtQuick.Layouts
import Fulvane

// One kind of alert in the form: filled with its colour when chosen, white
// with a grey border otherwise.
Item {
    id: button

    required property var kind // {"value", "label", "icon", "color"}
    required property bool selected

    signal tapped

    implicitHeight: 76

    SoftShadow {
        target: face
        cornerRadius: face.radius
        visible: button.selected
        color: Qt.rgba(button.kind.color.r, button.kind.color.g, button.kind.color.b, 0.3)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 14
        color: button.selected ? button.kind.color : "white"
        border.width: button.selected ? 0 : 1
        border.color: "#D0D5DD"

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: button.kind.icon
                size: 26
                color: button.selected ? "white" : button.kind.color
            }
            Text {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: button.kind.label
                color: button.selected ? "white" : FootballTheme.darkText
                font.pixelSize: 13
                font.bold: true
            }
        }

        TapHandler {
            onTapped: button.tapped()
        }
    }
}
