import QtQuick
import Fulvane

// A Material Design icon by its standard name, e.g. AppIcon { name: "logout" }.
Text {
    id: icon
    textFormat: Text.PlainText

    property string name
    property real size: 24

    text: name.length > 0 ? MaterialIcons.glyph(name) : ""
    font.family: MaterialIcons.fontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    renderType: Text.QtRendering
}
