import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// One competition in the grid (`_CompetitionCard`): logo, organiser badge,
// name, information, category, and the menu of its three actions.
Rectangle {
    id: card

    // What CompetitionsListScreenState.tarjeta makes of the competition.
    required property var shown

    signal detallesPedidos
    signal edicionPedida
    signal eliminacionPedida

    radius: 18
    color: "white"
    border.color: FootballTheme.slate200

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            CompetitionLogo {
                width: 52
                height: 52
                source: card.shown.logo
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Rectangle {
                    radius: 6
                    color: "#EEF2FF"
                    Layout.maximumWidth: parent.width
                    implicitWidth: organiser.implicitWidth + 12
                    implicitHeight: organiser.implicitHeight + 4
                    Label {
                        id: organiser
                        textFormat: Text.PlainText
                        objectName: "organiserBadge"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.Layout.maximumWidth - 12)
                        text: card.shown.organizador
                        color: "#4338CA"
                        font.pixelSize: 10
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.shown.nombre
                    color: FootballTheme.darkText
                    font.pixelSize: 16
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            ToolButton {
                objectName: "competitionMenuButton"
                contentItem: AppIcon {
                    name: "more_vert"
                    color: FootballTheme.greyText
                }
                onClicked: menu.open()
                Menu {
                    id: menu
                    MenuItem {
                        text: "Más detalles"
                        onTriggered: card.detallesPedidos()
                    }
                    MenuItem {
                        text: "Editar torneo"
                        onTriggered: card.edicionPedida()
                    }
                    MenuSeparator {}
                    MenuItem {
                        objectName: "deleteItem"
                        text: "Eliminar"
                        palette.windowText: FootballTheme.red600
                        onTriggered: card.eliminacionPedida()
                    }
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: card.shown.informacion
            color: FootballTheme.greyText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: FootballTheme.slate200
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.shown.categoria
            color: FootballTheme.darkText
            font.pixelSize: 13
            elide: Text.ElideRight
        }
    }
}
