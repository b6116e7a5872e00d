import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Ingreso de Material": units that arrive. The entry is stored on the
// server; the dialog closes and the screen reloads only once it confirmed.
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
        open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 380)
    modal: true
    title: "Ingreso de Material"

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
            placeholderText: "Cantidad a ingresar (+)"
            inputMethodHints: Qt.ImhDigitsOnly
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "Cancelar"
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "confirmarIngreso"
            text: dialog.infra.ingresando ? "" : "Confirmar"
            enabled: !dialog.infra.ingresando
            highlighted: true
            Material.background: "#10B981"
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
