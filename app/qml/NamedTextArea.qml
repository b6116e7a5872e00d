import QtQuick
import QtQuick.Controls
import Fulvane

// A text area whose name stays readable above it once it holds text, like
// NamedTextField: the style's hint disappears as soon as the area is filled.
// The name is the placeholder text.
TextArea {
    id: area

    // The name's colour over the area.
    property color nameColor: FootballTheme.slate500

    topPadding: 22
    Label {
        objectName: "fieldName"
        textFormat: Text.PlainText
        x: area.leftPadding
        y: 2
        width: area.width - area.leftPadding - area.rightPadding
        visible: area.text.length > 0
        text: area.placeholderText
        elide: Text.ElideRight
        color: area.nameColor
        font.pixelSize: 11
    }
}
