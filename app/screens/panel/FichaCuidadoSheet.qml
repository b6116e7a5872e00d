import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A player's medical file on match day: what the staff must know and a call
// to the emergency contact. Opening it asks for the file (the server records
// who read it).
BottomSheet {
    id: sheet

    required property FichasCuidadoState fichas

    function mostrar(codUsu, nombre) {
        fichas.abrir(codUsu, nombre);
        open();
    }

    ColumnLayout {
        x: 20
        width: sheet.width - 40
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                name: "medical_services"
                color: FootballTheme.errorRed
            }
            Label {
                textFormat: Text.PlainText
                objectName: "fichaCuidadoNombre"
                Layout.fillWidth: true
                text: sheet.fichas.nombre.length > 0 ? sheet.fichas.nombre : "Ficha médica"
                font.bold: true
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: sheet.fichas.cargandoFicha
            running: visible
        }
        // The call first: the snack bars that follow a call or a recorded
        // event stand at the window's bottom.
        Label {
            textFormat: Text.PlainText
            visible: sheet.fichas.contacto.length > 0
            text: "Contacto de emergencia"
            font.pixelSize: 12
            color: FootballTheme.greyText
        }
        Label {
            textFormat: Text.PlainText
            objectName: "fichaCuidadoContacto"
            Layout.fillWidth: true
            visible: sheet.fichas.contacto.length > 0
            text: sheet.fichas.contacto
            wrapMode: Text.Wrap
            font.bold: true
        }
        SolidButton {
            objectName: "llamarEmergencia"
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            visible: sheet.fichas.puedeLlamar
            text: "Llamar al contacto de emergencia"
            iconName: "call"
            fill: FootballTheme.errorRed
            onClicked: sheet.fichas.llamarContacto()
        }
        Label {
            textFormat: Text.PlainText
            objectName: "fichaCuidadoError"
            Layout.fillWidth: true
            visible: !sheet.fichas.cargandoFicha && sheet.fichas.error.length > 0
            text: sheet.fichas.error
            color: FootballTheme.errorRed
            wrapMode: Text.Wrap
        }
        Repeater {
            model: sheet.fichas.cargandoFicha ? [] : sheet.fichas.filas
            delegate: ColumnLayout {
                required property var modelData
                objectName: "fichaCuidadoFila"
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    text: modelData.etiqueta
                    font.pixelSize: 12
                    color: modelData.alerta ? FootballTheme.errorRed : FootballTheme.greyText
                    font.bold: modelData.alerta
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: modelData.valor
                    wrapMode: Text.Wrap
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            visible: !sheet.fichas.cargandoFicha && sheet.fichas.error.length === 0 && sheet.fichas.filas.length === 0
            text: "La ficha no tiene información de salud."
            color: FootballTheme.greyText
            font.italic: true
        }
        Item {
            Layout.preferredHeight: 20
        }
    }
}
