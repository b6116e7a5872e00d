import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A field of the light team form: outlined text with its label, icon and
// message. A read-only field reports taps instead of taking typing.
ColumnLayout {
    id: field

    property string label
    property string placeholder
    property string text
    property string error
    property string icon
    property bool numeric: false
    property bool readOnly: false

    signal edited(string text)
    signal tapped()

    spacing: 4

    // A read-only field with a hint names itself above.
    Text {
        textFormat: Text.PlainText
        Layout.leftMargin: 4
        visible: field.readOnly && field.placeholder.length > 0
        text: field.label
        color: FootballTheme.greyText
        font.pixelSize: 12
    }
    TextField {
        id: input
        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.readOnly && field.placeholder.length > 0 ? field.placeholder : field.label
        text: field.text
        readOnly: field.readOnly
        inputMethodHints: field.numeric ? Qt.ImhDigitsOnly : Qt.ImhNone
        leftPadding: 48
        onTextEdited: field.edited(text)
        Material.accent: field.error.length > 0 ? FootballTheme.red700 : FootballTheme.vividBlue

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: field.icon || "edit"
            size: 22
            color: field.error.length > 0 ? FootballTheme.red700 : FootballTheme.vividBlue
        }
        TapHandler {
            enabled: field.readOnly
            onTapped: field.tapped()
        }
    }
    Text {
        textFormat: Text.PlainText
        Layout.leftMargin: 14
        visible: field.error.length > 0
        text: field.error
        color: FootballTheme.red700
        font.pixelSize: 12
    }
}
