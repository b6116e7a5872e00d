import QtQuick
import QtQuick.Layouts
import Fulvane

// The club's badge card at the head of the album: four gold stars, the logo
// in a white circle (a grey shield without one) and the club's name.
Rectangle {
    id: card

    property string nombre
    property string logo

    implicitHeight: 160
    radius: 14
    border.color: FootballTheme.gold
    border.width: 2
    gradient: Gradient {
        GradientStop {
            position: 0
            color: "white"
        }
        GradientStop {
            position: 1
            color: "#E8ECEF"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        AlbumStarRow {
            Layout.alignment: Qt.AlignHCenter
            count: 4
            size: 14
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 64
            radius: 32
            color: "white"
            border.color: FootballTheme.mistGrey

            Image {
                id: logo
                objectName: "clubLogo"
                anchors.fill: parent
                anchors.margins: 8
                source: card.logo
                sourceSize.width: 128
                sourceSize.height: 128
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                visible: status === Image.Ready
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !logo.visible
                name: "shield"
                size: 34
                color: FootballTheme.grey500
            }
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.nombre.toUpperCase()
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: FootballTheme.nightGreen
            font.pixelSize: 11
            font.bold: true
        }
    }
}
