import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A form field's validation message; takes no room while there is none.
Label {
    Layout.fillWidth: true
    Layout.topMargin: -10
    visible: text.length > 0
    color: "#FF8A80"
    font.pixelSize: 13
    wrapMode: Text.Wrap
}
