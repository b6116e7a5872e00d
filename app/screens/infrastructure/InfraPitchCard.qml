import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A pitch: colour bar, name, place, status badge and its time slots.
ItemDelegate {
    id: card

    // InfrastructureScreenState::canchas() entry
    property var cancha: ({})

    implicitHeight: content.implicitHeight + 32
    background: Rectangle {
        radius: 16
        color: "white"
        clip: true
        Rectangle {
            width: 6
            height: parent.height
            color: card.cancha.color ?? FootballTheme.emerald
        }
        AppIcon {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            name: "grass"
            size: 72
            color: Qt.rgba(0, 0, 0, 0.04)
        }
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 8
        RowLayout {
            Layout.leftMargin: 8
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.04)
                AppIcon {
                    anchors.centerIn: parent
                    name: "grass"
                    color: card.cancha.color ?? FootballTheme.emerald
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.cancha.nombre ?? ""
                    elide: Text.ElideRight
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.cancha.ubicacion ?? ""
                    elide: Text.ElideRight
                    color: "grey"
                }
            }
            Rectangle {
                implicitWidth: badge.implicitWidth + 16
                implicitHeight: badge.implicitHeight + 8
                radius: height / 2
                color: card.cancha.estadoFondo ?? "white"
                border.color: card.cancha.estadoBorde ?? "white"
                Label {
                    id: badge
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: card.cancha.estado ?? ""
                    color: card.cancha.estadoTexto ?? "black"
                    font.pixelSize: 12
                    font.bold: true
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            implicitHeight: 1
            color: FootballTheme.hairline
        }
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            spacing: 6
            visible: (card.cancha.horarios ?? []).length > 0
            Repeater {
                model: card.cancha.horarios ?? []
                Rectangle {
                    required property var modelData
                    implicitWidth: slot.implicitWidth + 12
                    implicitHeight: slot.implicitHeight + 6
                    radius: 8
                    border.color: "#D1D5DB"
                    Label {
                        id: slot
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: modelData
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
