import QtQuick
import QtQuick.Layouts
import Fulvane

// A coach of the club on the category form: photo, name, e-mail and a round
// check filled with the category's colour while the coach is chosen.
Rectangle {
    id: card

    required property string nombre
    required property string email
    required property string photoUrl
    required property bool selected
    required property color accent

    signal tapped

    implicitHeight: 74
    radius: 14
    color: selected ? Qt.rgba(accent.r, accent.g, accent.b, 0.08) : "white"
    border.color: selected ? accent : FootballTheme.slate200
    border.width: selected ? 1.5 : 1

    RowLayout {
        anchors {
            fill: parent
            leftMargin: 12
            rightMargin: 14
        }
        spacing: 12

        CircleAvatar {
            id: avatar
            implicitWidth: 50
            implicitHeight: 50
            source: card.photoUrl
            fallbackColor: FootballTheme.slate200

            AppIcon {
                anchors.centerIn: parent
                visible: !avatar.showsImage && !avatar.loading
                name: "person"
                size: 28
                color: FootballTheme.slate400
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.nombre
                color: FootballTheme.slate900
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: card.email.length > 0
                text: card.email
                color: FootballTheme.slate500
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        Rectangle {
            implicitWidth: 26
            implicitHeight: 26
            radius: 13
            color: card.selected ? card.accent : "transparent"
            border.color: card.selected ? card.accent : FootballTheme.slate300
            border.width: 2

            AppIcon {
                anchors.centerIn: parent
                visible: card.selected
                name: "check"
                size: 18
                color: "white"
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
