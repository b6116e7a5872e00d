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
    // The amounts column, the same on every row: wide enough for
    // "Debe: $ 99.999.999" in bold.
    readonly property real amountsWidth: Math.min(160, width * 0.42)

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
                height: Math.max(64, implicitHeight + 16)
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
                    Layout.preferredWidth: 1
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.nombre
                        elide: Text.ElideRight
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.documento
                        elide: Text.ElideRight
                        color: FootballTheme.greyText
                        font.pixelSize: 12
                    }
                }
                // One width on every row: the amounts line up under each
                // other, right-aligned against the same edge.
                ColumnLayout {
                    objectName: "columnaCuenta"
                    Layout.preferredWidth: sheet.amountsWidth
                    Layout.maximumWidth: sheet.amountsWidth
                    spacing: 2
                    Rectangle {
                        objectName: "alDiaChip"
                        Layout.alignment: Qt.AlignRight
                        visible: modelData.alDia
                        implicitWidth: alDia.implicitWidth + 20
                        implicitHeight: alDia.implicitHeight + 8
                        radius: height / 2
                        color: FootballTheme.mint
                        border.color: FootballTheme.emerald
                        Label {
                            id: alDia
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: "AL DÍA"
                            color: FootballTheme.grassGreen
                            font.pixelSize: 12
                            font.bold: true
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        visible: !modelData.alDia
                        text: modelData.debeTexto
                        elide: Text.ElideLeft
                        color: FootballTheme.redAccent
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        text: modelData.abonadoTexto
                        elide: Text.ElideLeft
                        color: FootballTheme.greyText
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
