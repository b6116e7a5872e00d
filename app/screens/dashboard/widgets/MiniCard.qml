import QtQuick
import QtQuick.Layouts
import Fulvane

// A small white card for horizontal strips: icon in a tinted circle, label.
Item {
    id: card

    required property string icon
    required property string label
    required property color color

    signal tapped

    implicitWidth: 130
    implicitHeight: content.implicitHeight + 32

    SoftShadow {
        target: face
        cornerRadius: face.radius
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 20
        color: "white"

        ColumnLayout {
            id: content
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 10

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 52
                implicitHeight: 52
                radius: width / 2
                color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 26
                    color: card.color
                }
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.label
                color: FootballTheme.darkText
                font.pixelSize: 12
                font.bold: true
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
