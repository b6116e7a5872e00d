import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// One row of the log: minute, the player's photo with the kind's icon, the
// kind, who it was and what happened. A pending row (kept in the device's
// outbox) carries the clock mark until the server has stored it; the newest
// stored one is marked "NUEVO".
Rectangle {
    id: tile

    // A row of the screen's log: the event plus "nombre", "detalle", "foto"
    // and "pendiente".
    property var event: ({})
    readonly property bool pending: event.pendiente === true
    property bool newest: false
    readonly property color kindColor: LiveEventStyle.colorOf(event.tipo)

    // Three lines (kind, player, detail) need a little more than one row.
    height: Math.max(62, row.implicitHeight + 20)
    radius: 12
    color: "white"
    border.color: newest && !pending ? Qt.rgba(kindColor.r, kindColor.g, kindColor.b, 0.4) : FootballTheme.slate200
    border.width: newest && !pending ? 1.4 : 1
    opacity: pending ? 0.75 : 1

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 26
            radius: 8
            color: FootballTheme.slate100
            Label {
                anchors.centerIn: parent
                text: (tile.event.minuto !== undefined ? tile.event.minuto : 0) + "'"
                textFormat: Text.PlainText
                font.bold: true
            }
        }
        Item {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            CircleAvatar {
                id: avatar
                objectName: "tileAvatar"
                anchors.fill: parent
                source: tile.event.foto || ""
                fallbackText: ""
                fallbackColor: FootballTheme.slate300
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !avatar.showsImage && !avatar.loading
                name: "person"
                color: FootballTheme.slate500
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: -3
                width: 20
                height: 20
                radius: 10
                color: "white"
                AppIcon {
                    anchors.centerIn: parent
                    name: LiveEventStyle.iconOf(tile.event.tipo)
                    color: tile.kindColor
                    size: 14
                }
            }
        }
        Column {
            Layout.fillWidth: true
            Row {
                spacing: 6
                Label {
                    text: (tile.event.tipo || "OTRO").replace(/_/g, " ")
                    textFormat: Text.PlainText
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    visible: tile.newest && !tile.pending
                    anchors.verticalCenter: parent.verticalCenter
                    text: "NUEVO"
                    color: tile.kindColor
                    font.pixelSize: 10
                    font.bold: true
                }
            }
            Label {
                objectName: "tileName"
                width: parent.width
                visible: text !== ""
                text: tile.event.nombre || ""
                textFormat: Text.PlainText
                color: FootballTheme.slate900
                elide: Text.ElideRight
            }
            Label {
                objectName: "tileDetail"
                width: parent.width
                visible: text !== ""
                text: tile.event.detalle || ""
                textFormat: Text.PlainText
                color: FootballTheme.slate500
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        AppIcon {
            objectName: "pendingMark"
            visible: tile.pending
            name: "schedule"
            color: FootballTheme.slate400
        }
    }
}
