import QtQuick
import QtQuick.Layouts
import Fulvane

// The club's card at the head of the staff album: four gold stars, the logo
// in a gold-edged rounded square (a grey football without one) and the name.
Rectangle {
    id: card

    property string nombre
    property string logo

    implicitHeight: 140
    radius: 18
    color: "white"
    border.color: FootballTheme.hairline

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 8

        AlbumStarRow {
            Layout.alignment: Qt.AlignHCenter
            count: 4
            size: 16
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 50
            implicitHeight: 50
            radius: 12
            color: FootballTheme.slate50
            border.color: FootballTheme.gold
            border.width: 2

            RoundedPicture {
                id: logo
                objectName: "clubLogo"
                anchors.fill: parent
                anchors.margins: 2
                source: card.logo
                topRadius: 10
                bottomRadius: 10
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !logo.showsImage
                name: "sports_soccer"
                size: 28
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
            color: FootballTheme.darkGreen
            font.pixelSize: 15
            font.bold: true
        }
    }
}
