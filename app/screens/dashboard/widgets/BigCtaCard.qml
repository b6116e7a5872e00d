import QtQuick
import QtQuick.Layouts
import Fulvane

// A full-width call to action filled with a left-to-right gradient that
// glows in its first colour.
Item {
    id: card

    required property string title
    required property string subtitle
    required property string icon
    required property color firstColor
    required property color secondColor

    signal tapped

    implicitHeight: content.implicitHeight + 48

    SoftShadow {
        target: face
        cornerRadius: face.radius
        color: Qt.rgba(card.firstColor.r, card.firstColor.g, card.firstColor.b, 0.3)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 24
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: card.firstColor
            }
            GradientStop {
                position: 1
                color: card.secondColor
            }
        }

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            spacing: 18

            AppIcon {
                name: card.icon
                size: 40
                color: "white"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.title
                    color: "white"
                    font.pixelSize: 19
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.subtitle
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }

        TapHandler {
            onTapped: card.tapped()
        }
    }
}
