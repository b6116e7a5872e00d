import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A form field's validation message; takes no room while there is none.
// The light red on the pitch's greens reads at about 1.4:1, so the message
// sits on a dark backing of its own (8:1, WCAG AA asks 4.5:1).
Label {
    textFormat: Text.PlainText
    readonly property color backing: "#1A1A1A"

    Layout.fillWidth: true
    Layout.topMargin: -10
    visible: text.length > 0
    color: "#FF8A80"
    font.pixelSize: 13
    wrapMode: Text.Wrap
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    background: Rectangle {
        radius: 8
        color: parent.backing
    }
}
