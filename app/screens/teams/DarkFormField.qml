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
    // The server's limit in characters; 0 for none. Typing stops there and
    // the field shows how much is used.
    property int maxLength: 0
    readonly property alias input: input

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
                maximumLength: field.maxLength > 0 ? field.maxLength : 32767
                onTextEdited: field.edited(text)
                background: null
                Material.accent: FootballTheme.successGreen
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        visible: field.error.length > 0 || field.maxLength > 0
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: field.error
            color: FootballTheme.redAccent
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        Text {
            objectName: field.objectName + "Counter"
            textFormat: Text.PlainText
            visible: field.maxLength > 0
            text: input.length + "/" + field.maxLength
            color: Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: 12
        }
    }
}
