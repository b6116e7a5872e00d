import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// Stands in for a screen that is not built yet, so its route already opens.
AppPage {
    id: page

    required property string screenName

    title: screenName

    // The way back until the real screen lands.

    SoftShadow {
        target: card
        cornerRadius: card.radius
    }

    Rectangle {
        id: card

        anchors.centerIn: parent
        width: parent.width - 48
        height: message.implicitHeight + 48
        radius: 16
        color: "white"

        ColumnLayout {
            id: message
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: page.screenName
                font.pixelSize: 22
                font.bold: true
                color: FootballTheme.darkText
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Esta pantalla aún no está disponible"
                font.pixelSize: 16
                color: FootballTheme.greyText
                wrapMode: Text.Wrap
            }
        }
    }
}
