import QtQuick
import QtQuick.Controls
import Fulvane

// A text field whose name stays readable above it once it holds text: the
// style's hint disappears as soon as the field is filled, and two hidden
// secrets would then look the same. The name is the placeholder text.
TextField {
    id: field

    // The name's colour over the field.
    property color nameColor: FootballTheme.slate500

    topPadding: 18
    Label {
        objectName: "fieldName"
        textFormat: Text.PlainText
        x: field.leftPadding
        y: 2
        width: field.width - field.leftPadding - field.rightPadding
        visible: field.text.length > 0
        text: field.placeholderText
        elide: Text.ElideRight
        color: field.nameColor
        font.pixelSize: 11
    }
}
