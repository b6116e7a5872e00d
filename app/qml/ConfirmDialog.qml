import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A yes/no question over a dimmed window. `confirmed()` on the confirm
// button; `cancelled()` on the cancel button, a tap outside or the back key.
Popup {
    id: dialog

    property string title
    property string text
    property string cancelText: "Cancelar"
    property string confirmText: "Aceptar"
    property color confirmColor: FootballTheme.royalBlue

    signal confirmed()
    signal cancelled()

    property bool answered: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 380)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 24

    onAboutToShow: answered = false
    onClosed: {
        if (!answered)
            cancelled();
    }

    function answer(yes) {
        answered = true;
        close();
        if (yes)
            confirmed();
        else
            cancelled();
    }

    Overlay.modal: Rectangle {
        color: FootballTheme.scrim
    }

    background: Rectangle {
        radius: 20
        color: "white"
    }

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: dialog.title
            // The texts carry names typed by users: never read as markup.
            textFormat: Text.PlainText
            color: FootballTheme.darkText
            font.pixelSize: 20
            font.bold: true
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: dialog.text
            textFormat: Text.PlainText
            color: FootballTheme.greyText
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "confirmDialogCancel"
                text: dialog.cancelText
                flat: true
                onClicked: dialog.answer(false)
            }
            Button {
                id: confirmButton
                objectName: "confirmDialogConfirm"
                text: dialog.confirmText
                onClicked: dialog.answer(true)
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: confirmButton.text
                    color: "white"
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 42
                    implicitWidth: 110
                    radius: 12
                    color: confirmButton.down ? Qt.darker(dialog.confirmColor, 1.15)
                                              : dialog.confirmColor
                }
            }
        }
    }
}
