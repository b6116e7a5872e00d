import QtQuick
import QtQuick.Layouts
import Fulvane

// A player's sticker: the photo, or the position colour with large faint
// initials; a dark gradient below; the position badge, the gold shirt number,
// the name and the position's stars.
Rectangle {
    id: sticker

    property string nombre
    property string iniciales
    property string posicion
    property color colorPosicion: FootballTheme.nightGreen
    property int estrellas: 3
    property string dorsal
    property string foto

    // Initials on the position colour: no photo, a broken one, or one
    // still on its way.
    readonly property bool showsInitials: !photo.showsImage

    signal tapped

    objectName: "sticker"
    radius: 14
    color: photo.showsImage ? FootballTheme.nightGreen : colorPosicion

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -sticker.height * 0.08
        visible: sticker.showsInitials
        text: sticker.iniciales
        color: Qt.rgba(1, 1, 1, 0.25)
        font.pixelSize: Math.min(sticker.width * 0.42, 72)
        font.bold: true
    }

    RoundedPicture {
        id: photo
        anchors.fill: parent
        source: sticker.foto
        topRadius: sticker.radius
        bottomRadius: sticker.radius
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.5
        radius: sticker.radius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0.85)
            }
        }
    }

    Rectangle {
        x: 8
        y: 8
        width: badge.implicitWidth + 10
        height: badge.implicitHeight + 4
        radius: 6
        color: sticker.colorPosicion
        border.color: Qt.rgba(1, 1, 1, 0.35)

        Text {
            id: badge
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: sticker.posicion
            color: "white"
            font.pixelSize: 9
            font.bold: true
            font.letterSpacing: 0.5
        }
    }

    Rectangle {
        visible: sticker.dorsal.length > 0
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        width: Math.max(28, number.implicitWidth + 10)
        height: 28
        radius: 14
        color: FootballTheme.nightGreen
        border.color: FootballTheme.gold
        border.width: 1.5

        Text {
            id: number
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: sticker.dorsal
            color: FootballTheme.gold
            font.pixelSize: 13
            font.bold: true
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 4

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: sticker.nombre
            color: "white"
            font.pixelSize: 13
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AlbumStarRow {
            lit: sticker.estrellas
            size: 13
        }
    }

    TapHandler {
        onTapped: sticker.tapped()
    }
}
