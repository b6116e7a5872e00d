import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Configurar Wompi": the club's three gateway keys. They can be replaced,
// never read back: the fields open empty and are emptied on closing, except
// when the server refused them and the sheet opens again to correct them.
BottomSheet {
    id: sheet

    required property FinanzasEquipoScreenState finanzas
    // The main button in the app's green, not the toolkit's purple.
    Material.accent: FootballTheme.emerald
    readonly property alias publicKey: publicKey
    readonly property alias eventSecret: eventSecret
    readonly property alias integritySecret: integritySecret

    signal alerta(string text)

    // Set while the sheet opens again after a refusal, with what was typed.
    property bool conservar: false

    onAboutToShow: {
        if (!conservar) {
            publicKey.text = "";
            eventSecret.text = "";
            integritySecret.text = "";
        }
        conservar = false;
    }
    onClosed: {
        if (!conservar) {
            publicKey.text = "";
            eventSecret.text = "";
            integritySecret.text = "";
        }
    }

    // The server refused the keys: the sheet opens again with them, to be
    // corrected rather than typed anew.
    function reabrir(llavePublica, secretoEventos, secretoIntegridad) {
        conservar = true;
        publicKey.text = llavePublica;
        eventSecret.text = secretoEventos;
        integritySecret.text = secretoIntegridad;
        open();
    }

    function vincular() {
        const problema = finanzas.validarCredenciales(publicKey.text, eventSecret.text,
                                                      integritySecret.text);
        if (problema !== "") {
            sheet.alerta(problema);
            return;
        }
        const keys = [publicKey.text, eventSecret.text, integritySecret.text];
        close();
        finanzas.guardarCredenciales(keys[0], keys[1], keys[2]);
    }

    ColumnLayout {
        width: sheet.width
        spacing: 14

        RowLayout {
            Layout.leftMargin: 24
            AppIcon {
                name: "payment"
                color: FootballTheme.vividBlue
            }
            Label {
                textFormat: Text.PlainText
                text: "Configurar Wompi"
                font.pixelSize: 20
                font.bold: true
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            wrapMode: Text.WordWrap
            color: FootballTheme.greyText
            text: "Pega aquí las credenciales de producción de Wompi correspondientes a tu club deportivo para automatizar el recaudo."
        }
        NamedTextField {
            id: publicKey
            objectName: "llavePublica"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Llave Pública (pub_prod_...)"
        }
        NamedTextField {
            id: eventSecret
            objectName: "secretoEventos"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Secreto de Eventos (prod_events_...)"
            echoMode: TextInput.Password
        }
        NamedTextField {
            id: integritySecret
            objectName: "secretoIntegridad"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Secreto de Integridad (prod_integrity_...)"
            echoMode: TextInput.Password
        }
        Button {
            objectName: "vincularWompi"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            text: "Vincular Cuenta Wompi"
            highlighted: true
            // A flat fill: the raised one is drawn with a shader effect that
            // software rendering leaves out, and the button then cannot be seen.
            Material.elevation: 0
            onClicked: sheet.vincular()
        }
    }
}
