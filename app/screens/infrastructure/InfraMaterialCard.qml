import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A material: its icon, "Ingreso" badge, stock figures and level bar.
ItemDelegate {
    id: card

    // InfrastructureScreenState::materiales() entry
    property var material: ({})

    signal tapped

    onClicked: card.tapped()
    background: Rectangle {
        radius: 16
        color: "white"
        clip: true
        AppIcon {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            name: card.material.icono ?? "inventory_2"
            size: 64
            color: Qt.rgba(0, 0, 0, 0.04)
        }
    }

    contentItem: ColumnLayout {
        spacing: 6
        RowLayout {
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.04)
                AppIcon {
                    anchors.centerIn: parent
                    name: card.material.icono ?? "inventory_2"
                    color: card.material.color ?? FootballTheme.blue
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: "+ Ingreso"
                color: card.material.nivelColor ?? "green"
                font.pixelSize: 11
                font.bold: true
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.material.nombre ?? ""
            elide: Text.ElideRight
            font.bold: true
        }
        Row {
            Label {
                textFormat: Text.PlainText
                text: String(card.material.stockActual ?? 0)
                font.pixelSize: 26
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                anchors.baseline: parent.children[0].baseline
                text: " / " + (card.material.stockTotal ?? 0)
                color: "grey"
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: FootballTheme.hairline
            Rectangle {
                width: parent.width * (card.material.nivel ?? 0)
                height: parent.height
                radius: 3
                color: card.material.nivelColor ?? "green"
            }
        }
    }
}
