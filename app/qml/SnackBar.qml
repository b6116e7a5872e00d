import QtQuick

// A floating message at the bottom of the window that goes by itself.
// Shown through SnackBars.show, never declared in a page.
Rectangle {
    id: snack

    required property string text
    property int duration: 4000
    property bool bold: false

    objectName: "snackBar"
    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
        bottom: parent ? parent.bottom : undefined
        margins: 16
    }
    // Above the popups of the same layer (sheets, dialogs and their veils).
    z: 1000000
    height: label.implicitHeight + 28
    radius: 8
    color: FootballTheme.snackGrey

    Text {
        id: label
        textFormat: Text.PlainText
        objectName: "snackText"
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 16
        }
        text: snack.text
        color: "white"
        font.pixelSize: 14
        font.bold: snack.bold
        wrapMode: Text.Wrap
    }

    Timer {
        running: true
        interval: snack.duration
        onTriggered: snack.destroy()
    }
}
