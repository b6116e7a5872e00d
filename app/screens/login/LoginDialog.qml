import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The login's modal dialogs: an icon, a title, a message and an optional
// closing line, in a white card over a black veil at 65 %.
Popup {
    id: dialog

    property string iconName
    property color iconColor
    property string title
    property string message
    property string footnote
    // Share of its height the card sits below its place (entrance slide).
    property real slide: 0

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 64 : 320, 340)
    modal: true
    // Keys (the back key) go to the dialog while it is open.
    focus: true
    padding: 0
    background: Item {}

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.65)
    }

    contentItem: Rectangle {
        implicitHeight: content.implicitHeight + 56
        radius: 24
        color: "white"
        transform: Translate {
            y: dialog.slide * dialog.height
        }

        ColumnLayout {
            id: content
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 10

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: dialog.iconName
                size: 72
                color: dialog.iconColor
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: dialog.title
                color: FootballTheme.darkText
                font.pixelSize: 22
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: dialog.message
                color: FootballTheme.greyText
                font.pixelSize: 16
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: 6
                visible: dialog.footnote.length > 0
                horizontalAlignment: Text.AlignHCenter
                text: dialog.footnote
                color: FootballTheme.errorRed
                font.pixelSize: 15
                font.bold: true
            }
        }
    }
}
