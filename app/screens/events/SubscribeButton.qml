import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Suscribirse al calendario": a title-bar button that opens a sheet with
// the user's private feed address, "Copiar" and "Abrir".
ToolButton {
    id: button
    objectName: "subscribeButton"

    property color ink: FootballTheme.slate900
    readonly property alias subscription: subscription
    readonly property alias sheet: sheet

    onClicked: sheet.open()
    contentItem: AppIcon {
        name: "event_available"
        color: button.ink
    }

    CalendarSubscriptionState {
        id: subscription
        // While the sheet is open its own line tells what happened: a snack
        // bar at the window's bottom would lie over "Copiar" and "Abrir".
        onSnackBar: (text, isError) => {
            if (sheet.opened) {
                notice.text = text;
                notice.isError = isError;
                noticeTimer.restart();
            } else {
                SnackBars.show(button, text, SnackBars.colorOf(isError ? "error" : ""), false);
            }
        }
    }

    BottomSheet {
        id: sheet
        objectName: "subscribeSheet"
        onClosed: notice.text = ""

        ColumnLayout {
            width: sheet.width
            spacing: 12
            Label {
                textFormat: Text.PlainText
                Layout.margins: 16
                Layout.bottomMargin: 0
                text: "Suscribirse al calendario"
                font.bold: true
                font.pixelSize: 18
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                wrapMode: Text.Wrap
                color: FootballTheme.slate600
                text: "Tu aplicación de calendario mostrará los eventos del club y sus cambios. La dirección es privada: al generar una nueva, la anterior deja de funcionar."
            }
            BusyIndicator {
                visible: subscription.cargando
                running: visible
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                textFormat: Text.PlainText
                visible: subscription.error.length > 0
                Layout.leftMargin: 16
                text: subscription.error
                color: FootballTheme.red800
            }
            TextField {
                objectName: "feedAddress"
                visible: subscription.direccion.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                readOnly: true
                text: subscription.direccion
                selectByMouse: true
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                Button {
                    objectName: "generateAddress"
                    Layout.fillWidth: true
                    visible: subscription.direccion.length === 0
                    enabled: !subscription.cargando
                    text: "Generar dirección"
                    onClicked: subscription.generar()
                }
                Button {
                    objectName: "copyAddress"
                    Layout.fillWidth: true
                    visible: subscription.direccion.length > 0
                    text: "Copiar"
                    onClicked: subscription.copiar()
                }
                Button {
                    objectName: "openAddress"
                    Layout.fillWidth: true
                    visible: subscription.direccion.length > 0
                    text: "Abrir"
                    highlighted: true
                    onClicked: subscription.abrir()
                }
            }
            Label {
                id: notice
                objectName: "subscribeNotice"
                property bool isError: false
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                Layout.topMargin: -8
                visible: text.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: isError ? FootballTheme.red800 : FootballTheme.grassGreen
                font.bold: true
                Timer {
                    id: noticeTimer
                    interval: 4000
                    onTriggered: notice.text = ""
                }
            }
        }
    }
}
