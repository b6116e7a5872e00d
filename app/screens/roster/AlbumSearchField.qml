import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fulvane

// The albums' search field: white text on a translucent band, a search icon
// in front and, when `clearable`, a clear button while it holds text.
TextField {
    id: field

    property bool clearable: true

    signal cleared

    color: "white"
    placeholderTextColor: Qt.rgba(1, 1, 1, 0.6)
    font.pixelSize: 15
    leftPadding: 44
    rightPadding: clearButton.visible ? 44 : 16
    topPadding: 14
    bottomPadding: 14
    Material.accent: FootballTheme.gold

    background: Rectangle {
        radius: 14
        color: Qt.rgba(1, 1, 1, 0.12)
        border.color: field.activeFocus ? Qt.rgba(1, 1, 1, 0.45) : "transparent"
    }

    AppIcon {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 22
        color: Qt.rgba(1, 1, 1, 0.75)
    }

    ToolButton {
        id: clearButton
        objectName: "clearSearch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: field.clearable && field.text.length > 0
        onClicked: {
            field.clear();
            field.focus = false;
            field.cleared();
        }
        contentItem: AppIcon {
            name: "clear"
            size: 20
            color: "white"
        }
    }
}
