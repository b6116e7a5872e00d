import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A text field of the new-player form with its label and, under it, the
// field's message ("Requerido").
ColumnLayout {
    id: field

    required property string label
    property alias text: input.text
    property string error
    property alias inputMethodHints: input.inputMethodHints
    property string icon

    signal edited(string text)

    spacing: 4

    NamedTextField {
        id: input
        Layout.fillWidth: true
        placeholderText: field.label
        leftPadding: field.icon ? 44 : 12
        onTextEdited: field.edited(text)

        AppIcon {
            visible: !!field.icon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: field.icon
            color: FootballTheme.greyText
            size: 20
        }
    }
    Label {
        textFormat: Text.PlainText
        visible: field.error.length > 0
        text: field.error
        color: FootballTheme.red700
        font.pixelSize: 12
    }
}
