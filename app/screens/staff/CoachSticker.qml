import QtQuick
import QtQuick.Layouts
import Fulvane

// A coach's sticker: the photo above (or large faint initials on dark
// green), the name and "DT / Formador" below.
Rectangle {
    id: sticker

    property string nombre
    property string iniciales
    property string foto

    readonly property bool showsInitials: !photo.showsImage

    signal tapped

    objectName: "sticker"
    radius: 16
    color: "white"
    border.color: FootballTheme.hairline

    Rectangle {
        id: face
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 1
        height: parent.height - caption.height - 14
        radius: sticker.radius - 1
        color: FootballTheme.darkGreen

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: sticker.showsInitials
            text: sticker.iniciales
            color: Qt.rgba(1, 1, 1, 0.3)
            font.pixelSize: Math.min(face.width * 0.4, 64)
            font.bold: true
        }
        RoundedPicture {
            id: photo
            anchors.fill: parent
            source: sticker.foto
            topRadius: face.radius
        }
    }

    ColumnLayout {
        id: caption
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 2

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: sticker.nombre
            color: FootballTheme.darkGreen
            font.pixelSize: 13
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "DT / Formador"
            color: FootballTheme.green700
            font.pixelSize: 11
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
    }

    TapHandler {
        onTapped: sticker.tapped()
    }
}
