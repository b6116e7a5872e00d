import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Registrar Nuevo Cobro": a player, a concept and an amount. The sheet
// stays open while a check fails, and closes before the charge is sent.
BottomSheet {
    id: sheet

    required property FinanzasEquipoScreenState finanzas
    // The main button in the app's green, not the toolkit's purple.
    Material.accent: FootballTheme.emerald
    readonly property alias jugador: jugador
    readonly property alias concepto: concepto
    readonly property alias monto: monto

    signal alerta(string text)

    // Every opening starts from empty fields.
    function abrir() {
        jugador.currentIndex = -1;
        concepto.text = "";
        monto.text = "";
        open();
    }

    // The server refused the charge: the sheet opens again as it was sent.
    function reabrir(escrito) {
        jugador.currentIndex = escrito.jugador;
        concepto.text = escrito.concepto;
        monto.text = escrito.monto;
        open();
    }

    function confirmar() {
        const problema = finanzas.validarCobro(jugador.currentIndex, concepto.text, monto.text);
        if (problema !== "") {
            sheet.alerta(problema);
            return;
        }
        const fila = jugador.currentIndex;
        const textoConcepto = concepto.text;
        const textoMonto = monto.text;
        close();
        finanzas.registrarCobro(fila, textoConcepto, textoMonto);
    }

    ColumnLayout {
        width: sheet.width
        spacing: 14

        Label {
            textFormat: Text.PlainText
            Layout.leftMargin: 24
            text: "Registrar Nuevo Cobro"
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.leftMargin: 24
            text: "Seleccionar Jugador"
            font.bold: true
        }
        PlainComboBox {
            id: jugador
            objectName: "jugadorCobro"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            model: sheet.finanzas.opcionesJugadores
            enabled: count > 0
            currentIndex: -1
            displayText: currentIndex >= 0 ? currentText
                                           : (count > 0 ? "Elige un jugador del club"
                                                        : "No hay jugadores disponibles")
        }
        NamedTextField {
            id: concepto
            objectName: "conceptoCobro"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Concepto del pago"
        }
        NamedTextField {
            id: monto
            objectName: "montoCobro"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Monto cobrado"
            leftPadding: 36
            inputMethodHints: Qt.ImhPreferNumbers
            Label {
                textFormat: Text.PlainText
                x: 12
                y: monto.topPadding + (monto.height - monto.topPadding - monto.bottomPadding - height) / 2
                text: "$ "
            }
        }
        // What will be charged, or why the amount cannot be sent, as typed.
        Label {
            id: montoVista
            objectName: "montoACobrar"
            readonly property var lectura: sheet.finanzas.montoACobrar(monto.text)
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            visible: text !== ""
            text: lectura.texto
            color: lectura.valido ? FootballTheme.emerald : FootballTheme.redAccent
            font.bold: lectura.valido
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Button {
            objectName: "confirmarCobro"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            text: "Confirmar Registro"
            highlighted: true
            // A flat fill: the raised one is drawn with a shader effect that
            // software rendering leaves out, and the button then cannot be seen.
            Material.elevation: 0
            onClicked: sheet.confirmar()
        }
    }
}
