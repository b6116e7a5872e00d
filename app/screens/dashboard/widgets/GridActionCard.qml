import QtQuick
import QtQuick.Layouts
import Fulvane

// A white grid card, 140 high: tinted icon square, title, and a subtitle of
// at most two lines.
Item {
    id: card

    required property string title
    required property string subtitle
    required property string icon
    required property color color

    signal tapped

    implicitHeight: 140

    SoftShadow {
        target: face
        cornerRadius: face.radius
        color: Qt.rgba(0, 0, 0, 0.04)
        blurRadius: 10
        offsetY: 4
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 18
        color: "white"

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 4

            Rectangle {
                implicitWidth: 42
                implicitHeight: 42
                radius: 12
                color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 24
                    color: card.color
                }
            }
            Item {
                Layout.fillHeight: true
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.title
                color: FootballTheme.darkText
                font.pixelSize: 14
                font.bold: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.subtitle
                color: FootballTheme.greyText
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        TapHandler {
            onTapped: card.tapped()
        }
    }
}
