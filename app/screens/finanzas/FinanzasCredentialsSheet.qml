import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Configurar Wompi": the club's three gateway keys. They can be replaced,
// never read back: the fields always open empty.
BottomSheet {
    id: sheet

    required property FinanzasEquipoScreenState finanzas
    readonly property alias publicKey: publicKey
    readonly property alias eventSecret: eventSecret
    readonly property alias integritySecret: integritySecret

    signal alerta(string text)

    onAboutToShow: {
        publicKey.text = "";
        eventSecret.text = "";
        integritySecret.text = "";
    }

    function vincular() {
        const problema = finanzas.validarCredenciales(publicKey.text, eventSecret.text,
                                                      integritySecret.text);
        if (problema !== "") {
            sheet.alerta(problema);
            return;
        }
        const keys = [publicKey.text, eventSecret.text, integritySecret.text];
        publicKey.text = "";
        eventSecret.text = "";
        integritySecret.text = "";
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
                color: "#0B63F6"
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
        TextField {
            id: publicKey
            objectName: "llavePublica"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Llave Pública (pub_prod_...)"
        }
        TextField {
            id: eventSecret
            objectName: "secretoEventos"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Secreto de Eventos (prod_events_...)"
            echoMode: TextInput.Password
        }
        TextField {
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
            onClicked: sheet.vincular()
        }
    }
}
