import QtQuick
import QtQuick.Layouts
import Fulvane

// An action of the player sheet: icon, title, subtitle. A filled action is
// painted in its colour; the others are tinted with it.
Rectangle {
    id: action

    required property string icon
    required property string title
    required property string subtitle
    required property color tint
    property bool filled: false

    signal tapped()

    implicitHeight: Math.max(68, actionRow.implicitHeight + 20)
    radius: 16
    color: filled ? tint : Qt.rgba(tint.r, tint.g, tint.b, 0.08)
    border.width: filled ? 0 : 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.25)

    RowLayout {
        id: actionRow
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 14

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 12
            color: action.filled ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(action.tint.r, action.tint.g, action.tint.b, 0.15)
            AppIcon {
                anchors.centerIn: parent
                name: action.icon
                color: action.filled ? "white" : action.tint
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: action.title
                color: action.filled ? "white" : FootballTheme.darkText
                font.pixelSize: 15
                font.bold: true
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: action.subtitle
                color: action.filled ? Qt.rgba(1, 1, 1, 0.85) : FootballTheme.greyText
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        AppIcon {
            name: "chevron_right"
            color: action.filled ? "white" : action.tint
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: action.tapped()
    }
}
