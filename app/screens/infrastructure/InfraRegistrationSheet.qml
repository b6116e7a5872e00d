import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Registrar Cancha" / "Registrar Material": starts from the defaults every
// time it opens; stays open with its input when the server refuses.
BottomSheet {
    id: sheet

    required property InfrastructureScreenState infra
    property string tipo: "Cancha"
    property string colorHex: "10B981"
    property string estado: "Disponible"
    property string icono: "inventory_2_rounded"
    property var horarios: []
    readonly property alias nombre: nombre
    readonly property alias segundo: segundo

    readonly property var colores: ["10B981", "3B82F6", "F59E0B", "EF4444", "8B5CF6"]
    readonly property var iconos: [["sports_soccer_rounded", "sports_soccer"], ["change_history_rounded", "change_history"], ["checkroom_rounded", "checkroom"], ["fitness_center_rounded", "fitness_center"], ["inventory_2_rounded", "inventory_2"]]
    readonly property var franjas: ["06:00 AM", "08:00 AM", "10:00 AM", "12:00 PM", "02:00 PM", "04:00 PM", "06:00 PM", "08:00 PM", "10:00 PM"]

    function abrir(kind) {
        tipo = kind;
        colorHex = "10B981";
        estado = "Disponible";
        icono = "inventory_2_rounded";
        horarios = [];
        nombre.text = "";
        segundo.text = "";
        open();
    }

    function alternar(franja) {
        const chosen = horarios.slice();
        const at = chosen.indexOf(franja);
        if (at >= 0)
            chosen.splice(at, 1);
        else
            chosen.push(franja);
        horarios = chosen;
    }

    ColumnLayout {
        x: 24
        width: sheet.width - 48
        spacing: 12

        RowLayout {
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "Registrar " + sheet.tipo
                font.pixelSize: 20
                font.bold: true
            }
            ToolButton {
                onClicked: sheet.close()
                contentItem: AppIcon {
                    name: "close"
                }
            }
        }
        TextField {
            id: nombre
            objectName: "nombreRegistro"
            Layout.fillWidth: true
            placeholderText: "Nombre o Descripción"
        }
        TextField {
            id: segundo
            objectName: "segundoRegistro"
            Layout.fillWidth: true
            placeholderText: sheet.tipo === "Cancha" ? "Ubicación o Sede" : "Cantidad Total a Registrar"
            inputMethodHints: sheet.tipo === "Cancha" ? Qt.ImhNone : Qt.ImhDigitsOnly
        }
        PlainComboBox {
            Layout.fillWidth: true
            visible: sheet.tipo === "Cancha"
            model: ["Disponible", "Ocupada", "Mantenimiento"]
            currentIndex: Math.max(0, model.indexOf(sheet.estado))
            onActivated: index => sheet.estado = model[index]
        }
        Label {
            textFormat: Text.PlainText
            visible: sheet.tipo === "Cancha"
            text: "Horarios Disponibles"
            font.bold: true
        }
        Flow {
            Layout.fillWidth: true
            visible: sheet.tipo === "Cancha"
            spacing: 6
            Repeater {
                model: sheet.franjas
                Button {
                    required property var modelData
                    readonly property bool elegida: sheet.horarios.indexOf(modelData) >= 0
                    text: modelData
                    font.pixelSize: 11
                    highlighted: elegida
                    onClicked: sheet.alternar(modelData)
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            visible: sheet.tipo === "Material"
            text: "Ícono Representativo"
            font.bold: true
        }
        Row {
            visible: sheet.tipo === "Material"
            spacing: 8
            Repeater {
                model: sheet.iconos
                Rectangle {
                    required property var modelData
                    width: 44
                    height: 44
                    radius: 12
                    border.width: 2
                    border.color: sheet.icono === modelData[0] ? FootballTheme.emerald : FootballTheme.hairline
                    AppIcon {
                        anchors.centerIn: parent
                        name: modelData[1]
                    }
                    TapHandler {
                        onTapped: sheet.icono = modelData[0]
                    }
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            text: "Color de Etiqueta"
            font.bold: true
        }
        Row {
            spacing: 10
            Repeater {
                model: sheet.colores
                Rectangle {
                    required property var modelData
                    width: 36
                    height: 36
                    radius: 18
                    color: "#" + modelData
                    AppIcon {
                        anchors.centerIn: parent
                        visible: sheet.colorHex === modelData
                        name: "check"
                        color: "white"
                    }
                    TapHandler {
                        onTapped: sheet.colorHex = modelData
                    }
                }
            }
        }
        Button {
            objectName: "guardarRegistro"
            Layout.fillWidth: true
            Layout.bottomMargin: 24
            text: sheet.infra.guardando ? "" : "Guardar Registro"
            enabled: !sheet.infra.guardando
            highlighted: true
            onClicked: sheet.infra.guardarRegistro(sheet.tipo, nombre.text, segundo.text, sheet.colorHex, sheet.estado, sheet.horarios, sheet.icono)
            BusyIndicator {
                anchors.centerIn: parent
                running: sheet.infra.guardando
                visible: running
                implicitWidth: 24
                implicitHeight: 24
            }
        }
    }
}
