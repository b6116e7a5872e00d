import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "WhatsApp" and "Llamar" for one telephone.
RowLayout {
    id: buttons

    signal whatsApp
    signal call

    spacing: 12

    component ContactButton: Button {
        id: button
        property string glyph
        property color fill

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        background: Rectangle {
            implicitHeight: 46
            radius: 12
            color: button.down ? Qt.darker(button.fill, 1.15) : button.fill
        }
        contentItem: Item {
            implicitWidth: content.implicitWidth
            implicitHeight: content.implicitHeight
            Row {
                id: content
                anchors.centerIn: parent
                spacing: 8
                AppIcon {
                    name: button.glyph
                    size: 18
                    color: "white"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    textFormat: Text.PlainText
                    text: button.text
                    color: "white"
                    font.pixelSize: 14
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    ContactButton {
        objectName: "whatsAppButton"
        text: "WhatsApp"
        glyph: "chat"
        fill: FootballTheme.chatGreen
        onClicked: buttons.whatsApp()
    }
    ContactButton {
        objectName: "callButton"
        text: "Llamar"
        glyph: "call"
        fill: FootballTheme.vividBlue
        onClicked: buttons.call()
    }
}
