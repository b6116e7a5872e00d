import QtQuick
import QtQuick.Layouts
import Fulvane

// A full-width white row: a club-green icon on a green-tinted square,
// the heading and a grey subtitle.
Item {
    id: tile

    required property string titulo
    required property string subtitle
    required property string icon

    signal tapped

    implicitHeight: content.implicitHeight + 28

    SoftShadow {
        target: face
        cornerRadius: face.radius
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 18
        color: "white"

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 14
            spacing: 14

            Rectangle {
                implicitWidth: 46
                implicitHeight: 46
                radius: 12
                color: Qt.rgba(0x1B / 255, 0x5E / 255, 0x20 / 255, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 24
                    color: FootballTheme.clubGreen
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tile.titulo
                    color: FootballTheme.darkText
                    font.pixelSize: 15
                    font.bold: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tile.subtitle
                    color: FootballTheme.greyText
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
        }

        TapHandler {
            onTapped: tile.tapped()
        }
    }
}
