import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Estado de Cuenta por Alumno": each player's paid and owed amounts.
BottomSheet {
    id: sheet

    required property FinanzasEquipoScreenState finanzas

    maxHeightRatio: 0.85

    ColumnLayout {
        width: sheet.width
        height: Overlay.overlay ? Overlay.overlay.height * 0.85 - 40 : 400
        spacing: 12

        Label {
            textFormat: Text.PlainText
            Layout.leftMargin: 24
            text: "Estado de Cuenta por Alumno"
            font.pixelSize: 20
            font.bold: true
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: sheet.finanzas.cuentasEstado === "cargando"
            running: visible
            Material.accent: FootballTheme.emerald
        }
        Label {
            textFormat: Text.PlainText
            objectName: "cuentasMensaje"
            Layout.fillWidth: true
            Layout.margins: 24
            visible: sheet.finanzas.cuentasEstado === "mensaje"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: sheet.finanzas.cuentasMensaje
            color: sheet.finanzas.cuentasMensajeError ? FootballTheme.redAccent : FootballTheme.greyText
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: sheet.finanzas.cuentasEstado === "lista"
            clip: true
            model: sheet.finanzas.cuentas
            delegate: RowLayout {
                required property var modelData
                width: ListView.view.width - 48
                x: 24
                height: 64
                spacing: 12
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: modelData.alDia ? FootballTheme.emerald : FootballTheme.redAccent
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: modelData.inicial
                        color: "white"
                        font.bold: true
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.nombre
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.documento
                        color: FootballTheme.greyText
                        font.pixelSize: 12
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignRight
                        visible: modelData.alDia
                        text: "AL DÍA"
                        color: FootballTheme.emerald
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignRight
                        visible: !modelData.alDia
                        text: modelData.debeTexto
                        color: FootballTheme.redAccent
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignRight
                        text: modelData.abonadoTexto
                        color: FootballTheme.greyText
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
