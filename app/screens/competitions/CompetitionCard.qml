import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

        // With two cards in a row a card is narrow: the logo and the menu
        // button share the first line, the badge and the name get the whole
        // width below them and end in "…".
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            CompetitionLogo {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                source: card.shown.logo
            }
            Item {
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "competitionMenuButton"
                Layout.alignment: Qt.AlignTop
                contentItem: AppIcon {
                    name: "more_vert"
                    color: FootballTheme.greyText
                }
                onClicked: menu.open()
                Menu {
                    id: menu
                    // Opens leftwards from the button, and stays inside the
                    // window on the right-hand card.
                    x: parent.width - width
                    margins: 8
                    MenuItem {
                        objectName: "detailsItem"
                        text: "Más detalles"
                        onTriggered: card.detallesPedidos()
                    }
                    MenuItem {
                        objectName: "editItem"
                        text: "Editar torneo"
                        onTriggered: card.edicionPedida()
                    }
                    MenuSeparator {}
                    MenuItem {
                        objectName: "deleteItem"
                        text: "Eliminar"
                        Material.foreground: FootballTheme.red600
                        onTriggered: card.eliminacionPedida()
                    }
                }
            }
        }
        Rectangle {
            radius: 6
            color: "#EEF2FF"
            // As wide as its text, narrower when the card is.
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            implicitWidth: organiser.implicitWidth + 12
            implicitHeight: organiser.implicitHeight + 4
            Label {
                id: organiser
                textFormat: Text.PlainText
                objectName: "organiserBadge"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 6
                anchors.verticalCenter: parent.verticalCenter
                text: card.shown.organizador
                color: "#4338CA"
                font.pixelSize: 10
                font.bold: true
                elide: Text.ElideRight
            }
        }
        Label {
            textFormat: Text.PlainText
            objectName: "competitionName"
            Layout.fillWidth: true
            text: card.shown.nombre
            color: FootballTheme.darkText
            font.pixelSize: 15
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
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
