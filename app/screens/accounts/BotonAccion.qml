import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A request card's button: filled in its colour with white content, or
// outlined in the colour at 40 % with content in the colour.
AbstractButton {
    id: boton

    property string label
    property color color
    property string iconName
    property bool filled: false

    implicitHeight: 44
    background: Rectangle {
        radius: 10
        color: boton.filled ? boton.color : "transparent"
        border.width: boton.filled ? 0 : 1.5
        border.color: Qt.rgba(boton.color.r, boton.color.g, boton.color.b, 0.4)
        opacity: boton.down ? 0.8 : 1
    }
    contentItem: RowLayout {
        spacing: 6
        Item {
            Layout.fillWidth: true
        }
        AppIcon {
            name: boton.iconName
            size: 18
            color: boton.filled ? "white" : boton.color
        }
        Label {
            textFormat: Text.PlainText
            text: boton.label
            font.bold: true
            color: boton.filled ? "white" : boton.color
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
