import QtQuick
import QtQuick.Controls
import Fulvane

// A boxed text field of the category form: the border takes the category's
// colour while the field has the focus; the field's message under it.
Column {
    id: field

    required property string label
    required property color accent
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints
    property string error

    signal edited(string text)

    spacing: 4

    Rectangle {
        width: parent.width
        implicitHeight: 56
        radius: 14
        color: "white"
        border.color: field.error.length > 0 ? FootballTheme.red600 : input.activeFocus ? field.accent : FootballTheme.slate200
        border.width: input.activeFocus ? 2 : 1

        TextField {
            id: input
            anchors {
                fill: parent
                leftMargin: 14
                rightMargin: 14
            }
            placeholderText: field.label
            background: null
            font.pixelSize: 15
            verticalAlignment: TextInput.AlignVCenter
            onTextEdited: field.edited(text)
        }
    }
    Text {
        textFormat: Text.PlainText
        visible: field.error.length > 0
        text: field.error
        color: FootballTheme.red600
        font.pixelSize: 12
        leftPadding: 6
    }
}
