import QtQuick
import QtQuick.Layouts
import Fulvane

// A figure of the administrator's metrics row: the number large in its
// colour, the label in small grey capitals under it.
Item {
    id: card

    required property string value
    required property string label
    required property color color

    implicitHeight: content.implicitHeight + 36

    SoftShadow {
        target: face
        cornerRadius: face.radius
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 18
        color: "white"

        ColumnLayout {
            id: content
            anchors.centerIn: parent
            spacing: 4

            Text {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: card.value
                color: card.color
                font.pixelSize: 28
                font.weight: Font.Black
            }
            Text {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: card.label.toUpperCase()
                color: FootballTheme.greyText
                font.pixelSize: 11
                font.bold: true
                font.letterSpacing: 1
            }
        }
    }
}
