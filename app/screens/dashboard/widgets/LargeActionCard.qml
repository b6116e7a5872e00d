import QtQuick
import QtQuick.Layouts
import Fulvane

// A full-width white row: tinted icon tile, title and subtitle, chevron.
Item {
    id: card

    required property string title
    required property string subtitle
    required property string icon
    required property color color

    signal tapped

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

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            Rectangle {
                implicitWidth: 52
                implicitHeight: 52
                radius: 14
                color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 28
                    color: card.color
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.title
                    color: FootballTheme.darkText
                    font.pixelSize: 16
                    font.bold: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.subtitle
                    color: Qt.rgba(0x1A / 255, 0x1C / 255, 0x1E / 255, 0.6)
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
            AppIcon {
                name: "chevron_right"
                size: 24
                color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0.5)
            }
        }

        TapHandler {
            onTapped: card.tapped()
        }
    }
}
