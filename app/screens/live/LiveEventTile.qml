import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One event of the log: minute, kind and description. A pending one (kept
// in the device's outbox) carries a small clock mark until the server has
// stored it; the newest stored one is marked "NUEVO".
Rectangle {
    id: tile

    property var event: ({})
    property bool pending: false
    property bool newest: false
    readonly property color kindColor: LiveEventStyle.colorOf(event.tipo)

    height: 58
    radius: 12
    color: "white"
    border.color: newest ? Qt.rgba(kindColor.r, kindColor.g, kindColor.b, 0.4) : "#E2E8F0"
    border.width: newest ? 1.4 : 1
    opacity: pending ? 0.75 : 1

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        Rectangle {
            width: 40
            height: 26
            radius: 8
            color: "#F1F5F9"
            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: (tile.event.minuto !== undefined ? tile.event.minuto : 0) + "'"
                font.bold: true
            }
        }
        AppIcon {
            name: LiveEventStyle.iconOf(tile.event.tipo)
            color: tile.kindColor
        }
        Column {
            Layout.fillWidth: true
            Row {
                spacing: 6
                Label {
                    textFormat: Text.PlainText
                    text: (tile.event.tipo || "OTRO").replace(/_/g, " ")
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    visible: tile.newest && !tile.pending
                    text: "NUEVO"
                    color: tile.kindColor
                    font.pixelSize: 10
                    font.bold: true
                }
            }
            Label {
                textFormat: Text.PlainText
                width: parent.width
                text: tile.event.descripcion || "Jugador"
                color: "#64748B"
                elide: Text.ElideRight
            }
        }
        AppIcon {
            objectName: "pendingMark"
            visible: tile.pending
            name: "schedule"
            color: "#94A3B8"
        }
    }
}
