import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A material's units in and out: "Ingreso" for units that arrive, "Egreso"
// for units that leave, and the list of earlier movements. A movement is
// stored on the server; the dialog closes and the screen reloads only once
// it confirmed.
Dialog {
    id: dialog

    required property InfrastructureScreenState infra
    property int indice: -1
    property var material: ({})
    readonly property alias cantidad: cantidad

    function abrir(index, data) {
        indice = index;
        material = data;
        cantidad.text = "";
        infra.verMovimientos(index);
        open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 380)
    modal: true
    title: "Movimiento de Material"

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 10
        Label {
            textFormat: Text.PlainText
            text: dialog.material.nombre ?? ""
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            text: "Stock actual: " + (dialog.material.stockActual ?? 0) + " / " + (dialog.material.stockTotal ?? 0)
            color: "grey"
        }
        TextField {
            id: cantidad
            objectName: "cantidadIngreso"
            Layout.fillWidth: true
            placeholderText: "Cantidad"
            inputMethodHints: Qt.ImhDigitsOnly
        }
        Label {
            textFormat: Text.PlainText
            text: "Movimientos"
            font.bold: true
            Layout.topMargin: 6
        }
        Label {
            objectName: "movimientosVacios"
            textFormat: Text.PlainText
            visible: !dialog.infra.cargandoMovimientos && dialog.infra.movimientos.length === 0
            text: "Sin movimientos registrados"
            color: "grey"
        }
        ListView {
            id: movimientos
            objectName: "movimientosLista"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 180)
            clip: true
            model: dialog.infra.movimientos
            delegate: RowLayout {
                required property var modelData
                width: movimientos.width
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    text: (modelData.tipo === "egreso" ? "− " : "+ ") + modelData.cantidad
                    color: modelData.tipo === "egreso" ? FootballTheme.errorRed : FootballTheme.emerald
                    font.bold: true
                    Layout.preferredWidth: 48
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: modelData.fecha + (modelData.responsable.length > 0 ? " · " + modelData.responsable : "")
                    elide: Text.ElideRight
                    font.pixelSize: 12
                }
                Label {
                    textFormat: Text.PlainText
                    text: "Quedan " + modelData.stockActual
                    color: "grey"
                    font.pixelSize: 12
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "Cancelar"
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "confirmarEgreso"
            text: "Egreso"
            enabled: !dialog.infra.ingresando
            highlighted: true
            Material.background: FootballTheme.errorRed
            onClicked: dialog.infra.confirmarEgreso(dialog.indice, cantidad.text)
        }
        Button {
            objectName: "confirmarIngreso"
            text: dialog.infra.ingresando ? "" : "Ingreso"
            enabled: !dialog.infra.ingresando
            highlighted: true
            Material.background: FootballTheme.emerald
            onClicked: dialog.infra.confirmarIngreso(dialog.indice, cantidad.text)
            BusyIndicator {
                anchors.centerIn: parent
                running: dialog.infra.ingresando
                visible: running
                implicitWidth: 24
                implicitHeight: 24
            }
        }
    }
}
