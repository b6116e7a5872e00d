import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "¡Pago Aprobado!": the receipt of a paid charge, shaped like a ticket.
Popup {
    id: dialog

    // FinanzasAcudienteScreenState::recibo()
    property var recibo: ({})

    function show(data) {
        recibo = data;
        open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 360)
    modal: true
    padding: 24
    background: Rectangle {
        radius: 20
        color: "white"
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "check_circle"
            color: FootballTheme.emerald
            size: 56
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "¡Pago Aprobado!"
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: dialog.recibo.nombre ?? ""
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: dialog.recibo.equipo ?? ""
            color: FootballTheme.greyText
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: dialog.recibo.montoTexto ?? ""
            font.pixelSize: 30
            font.bold: true
        }
        // The tear line: one dash per 10 points of width.
        Row {
            Layout.fillWidth: true
            spacing: 5
            Repeater {
                model: Math.floor(dialog.availableWidth / 10)
                Rectangle {
                    width: 5
                    height: 1
                    color: FootballTheme.slate300
                }
            }
        }
        Repeater {
            model: [["Concepto", dialog.recibo.concepto ?? ""], ["Fecha", dialog.recibo.fecha ?? ""], ["Medio", dialog.recibo.medio ?? ""]]
            RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: modelData[0]
                    color: FootballTheme.greyText
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.maximumWidth: dialog.availableWidth * 0.65
                    text: modelData[1]
                    font.bold: true
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                }
            }
        }
        Button {
            Layout.fillWidth: true
            text: "Cerrar"
            onClicked: dialog.close()
        }
    }
}
