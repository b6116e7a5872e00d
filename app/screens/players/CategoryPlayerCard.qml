import QtQuick
import QtQuick.Controls
import Fulvane

// One player of the grid: round photo or initials, the name, and in
// selection mode the mark in the top right corner.
Item {
    id: card

    required property string nombre
    required property string fotoUrl
    required property string iniciales
    required property bool seleccionado
    property bool selectionMode: false

    signal tapped()

    // Grows in once, when first shown.
    scale: 0.96
    Component.onCompleted: grow.start()
    NumberAnimation {
        id: grow
        target: card
        property: "scale"
        to: 1
        duration: 220
        easing.type: Easing.OutCubic
    }

    readonly property bool marked: card.selectionMode && card.seleccionado

    SoftShadow {
        target: face
        cornerRadius: face.radius
        color: card.marked ? Qt.rgba(0.063, 0.725, 0.506, 0.35) : FootballTheme.softShadow[0].color
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 18
        color: "white"
        border.width: card.marked ? 2 : 0
        border.color: FootballTheme.emerald

        Column {
            anchors.centerIn: parent
            width: parent.width - 20
            spacing: 10

            CircleAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 65
                height: 65
                source: card.fotoUrl
                fallbackText: card.iniciales
                fallbackColor: FootballTheme.mint
                fallbackTextColor: FootballTheme.emerald
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: card.nombre
                color: FootballTheme.darkText
                font.pixelSize: 14
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        AppIcon {
            anchors {
                top: parent.top
                right: parent.right
                margins: 10
            }
            visible: card.selectionMode
            name: card.seleccionado ? "check_circle" : "radio_button_unchecked"
            color: card.seleccionado ? FootballTheme.emerald : FootballTheme.coolGrey
            size: 24
        }

        MouseArea {
            anchors.fill: parent
            onClicked: card.tapped()
        }
    }
}
