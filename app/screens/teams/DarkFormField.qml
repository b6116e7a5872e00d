import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A field of the dark club form: label, text and the field's message.
ColumnLayout {
    id: field

    property string label
    property string text
    property string error
    property string icon
    property bool numeric: false

    signal edited(string text)

    spacing: 4

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 56
        radius: 12
        color: FootballTheme.charcoal
        border.color: field.error.length > 0 ? FootballTheme.redAccent : input.activeFocus ? FootballTheme.successGreen : "transparent"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 10

            AppIcon {
                visible: field.icon.length > 0
                name: field.icon || "edit"
                size: 22
                color: FootballTheme.successGreen
            }
            TextField {
                id: input
                objectName: field.objectName + "Input"
                Layout.fillWidth: true
                placeholderText: field.label
                text: field.text
                color: "white"
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.5)
                inputMethodHints: field.numeric ? Qt.ImhDigitsOnly : Qt.ImhNone
                onTextEdited: field.edited(text)
                background: null
                Material.accent: FootballTheme.successGreen
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        Layout.leftMargin: 14
        visible: field.error.length > 0
        text: field.error
        color: FootballTheme.redAccent
        font.pixelSize: 12
    }
}
