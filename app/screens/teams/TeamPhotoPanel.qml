import QtQuick
import QtQuick.Controls
import Fulvane

// The light forms' team photo: an invitation until there is a photo, then
// the photo with a "Cambiar" badge. A tap asks for a photo.
Rectangle {
    id: panel

    property bool hasPhoto: false
    property url source
    property color accent: "#0B63F6"

    signal tapped()

    implicitHeight: 190
    radius: 18
    color: "white"
    border.color: panel.hasPhoto ? panel.accent : "#C9D6EA"
    border.width: panel.hasPhoto ? 2 : 1
    clip: true

    Image {
        anchors.fill: parent
        anchors.margins: 2
        visible: panel.hasPhoto
        source: panel.source
        fillMode: Image.PreserveAspectCrop
    }
    Column {
        anchors.centerIn: parent
        visible: !panel.hasPhoto
        spacing: 8

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: Qt.rgba(0x0B / 255, 0x63 / 255, 0xF6 / 255, 0.1)

            AppIcon {
                anchors.centerIn: parent
                name: "image"
                size: 34
                color: panel.accent
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Toca para subir la foto"
            color: FootballTheme.darkText
            font.pixelSize: 16
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "JPG / PNG · recomendado 1:1"
            color: FootballTheme.greyText
            font.pixelSize: 13
        }
    }
    Rectangle {
        anchors {
            right: parent.right
            bottom: parent.bottom
            margins: 12
        }
        visible: panel.hasPhoto
        width: changeRow.implicitWidth + 20
        height: 32
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.65)

        Row {
            id: changeRow
            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "photo_camera"
                size: 18
                color: "white"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Cambiar"
                color: "white"
                font.pixelSize: 13
                font.bold: true
            }
        }
    }
    TapHandler {
        onTapped: panel.tapped()
    }
}
