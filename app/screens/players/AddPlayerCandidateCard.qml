import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A roster player who can join the category, with the "Asignar" button.
Item {
    id: card

    required property string nombre
    required property string detalle
    property bool busy: false

    signal assign()

    implicitHeight: 76

    SoftShadow {
        target: face
        cornerRadius: face.radius
    }
    Rectangle {
        id: face
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        radius: 16
        color: "white"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 12

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 22
                color: FootballTheme.mint
                AppIcon {
                    anchors.centerIn: parent
                    name: "person"
                    color: FootballTheme.emerald
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.nombre
                    color: FootballTheme.darkText
                    font.pixelSize: 15
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.detalle
                    color: FootballTheme.greyText
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            Button {
                id: assignButton
                text: "Asignar"
                enabled: !card.busy
                onClicked: card.assign()
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: assignButton.text
                    color: "white"
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 84
                    implicitHeight: 36
                    radius: 10
                    color: assignButton.enabled ? FootballTheme.emerald : FootballTheme.slate300
                }
            }
        }
    }
}
