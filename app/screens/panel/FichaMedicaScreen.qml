import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Ficha Médica": the guardian keeps the child's file and sees who of the
// staff read it; the player reads his own. The emergency contact is one tap
// away.
AppPage {
    id: page

    required property userModel user
    property bool loadOnOpen: true
    readonly property alias panel: panel

    title: "Ficha Médica"

    FichaMedicaState {
        id: panel
        objectName: "fichaMedicaState"
        user: page.user
        // Another child starts at the top of the page.
        onJugadorChanged: scroll.contentY = 0
        onAviso: (text, kind) => SnackBars.show(page, text, kind === "error" ? FootballTheme.red800 : FootballTheme.emerald, true)
        // The stored file replaces what the form shows only when it changes
        // (loaded, another child, saved); a refused save keeps what was typed.
        onDatosChanged: form.llenar()
    }
    Component.onCompleted: {
        if (loadOnOpen)
            panel.reload();
    }

    header: PanelJugadorHeader {
        panel: panel
    }

    PanelEstado {
        id: estado
        anchors.fill: parent
        panel: panel
    }

    component Campo: ColumnLayout {
        id: campo
        property string clave
        property string etiqueta
        property bool largo: false
        property alias texto: area.text
        property int inputHints: Qt.ImhNone
        Layout.fillWidth: true
        spacing: 2
        Label {
            textFormat: Text.PlainText
            text: campo.etiqueta
            font.pixelSize: 12
            color: FootballTheme.greyText
        }
        TextArea {
            id: area
            objectName: "campo_" + campo.clave
            Layout.fillWidth: true
            readOnly: !panel.editable
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            inputMethodHints: campo.inputHints
            placeholderText: panel.editable ? "Escribe aquí" : "Sin información"
            Keys.onReturnPressed: event => {
                event.accepted = !campo.largo;
            }
        }
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        visible: estado.listo
        contentHeight: form.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: form
            x: 20
            y: 20
            width: scroll.width - 40
            spacing: 10

            readonly property var campos: [alergias, condiciones, medicamentos, eps, contactoNombre, contactoTelefono, contactoParentesco, notas]

            function llenar() {
                for (const campo of campos)
                    campo.texto = panel.ficha[campo.clave] || "";
                sangre.currentIndex = Math.max(0, panel.tiposSangre.indexOf(panel.ficha.tipo_sangre || ""));
            }
            function valores() {
                const ficha = {};
                for (const campo of campos)
                    ficha[campo.clave] = campo.texto;
                ficha.tipo_sangre = panel.tiposSangre[sangre.currentIndex] || "";
                return ficha;
            }

            Label {
                textFormat: Text.PlainText
                objectName: "fichaActualizada"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: panel.actualizada.length > 0 ? "Actualizada: " + panel.actualizada : (panel.editable ? "Aún no hay ficha médica: complétala para que el cuerpo técnico sepa cómo cuidarlo." : "Aún no hay ficha médica registrada.")
                color: FootballTheme.greyText
            }

            Label {
                textFormat: Text.PlainText
                text: "Salud"
                font.pixelSize: 17
                font.bold: true
            }
            Campo {
                id: alergias
                clave: "alergias"
                etiqueta: "Alergias"
                largo: true
            }
            Campo {
                id: condiciones
                clave: "condiciones"
                etiqueta: "Condiciones médicas"
                largo: true
            }
            Campo {
                id: medicamentos
                clave: "medicamentos"
                etiqueta: "Medicamentos"
                largo: true
            }
            Label {
                textFormat: Text.PlainText
                text: "Tipo de sangre"
                font.pixelSize: 12
                color: FootballTheme.greyText
            }
            PlainComboBox {
                id: sangre
                objectName: "tipoSangre"
                Layout.fillWidth: true
                enabled: panel.editable
                model: panel.tiposSangre.map(tipo => tipo.length > 0 ? tipo : "Sin especificar")
            }
            Campo {
                id: eps
                clave: "eps"
                etiqueta: "EPS"
            }

            Label {
                textFormat: Text.PlainText
                Layout.topMargin: 6
                text: "Contacto de emergencia"
                font.pixelSize: 17
                font.bold: true
            }
            Campo {
                id: contactoNombre
                clave: "contacto_nombre"
                etiqueta: "Nombre"
            }
            Campo {
                id: contactoTelefono
                clave: "contacto_telefono"
                etiqueta: "Teléfono"
                inputHints: Qt.ImhDialableCharactersOnly
            }
            Campo {
                id: contactoParentesco
                clave: "contacto_parentesco"
                etiqueta: "Parentesco"
            }
            SolidButton {
                objectName: "llamarContacto"
                Layout.fillWidth: true
                visible: (panel.ficha.contacto_telefono || "").length > 0
                text: "Llamar a " + (panel.ficha.contacto_nombre || "contacto de emergencia")
                iconName: "call"
                fill: FootballTheme.errorRed
                onClicked: panel.llamarContacto()
            }
            Campo {
                id: notas
                clave: "notas"
                etiqueta: "Notas"
                largo: true
            }
            SolidButton {
                objectName: "guardarFicha"
                Layout.fillWidth: true
                visible: panel.editable
                enabled: !panel.guardando
                text: panel.guardando ? "Guardando..." : "Guardar ficha"
                fill: FootballTheme.clubGreen
                onClicked: panel.guardar(form.valores())
            }

            Label {
                textFormat: Text.PlainText
                Layout.topMargin: 8
                visible: panel.editable
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Lecturas del cuerpo técnico"
                font.pixelSize: 17
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                objectName: "sinLecturas"
                visible: panel.editable && panel.lecturas.length === 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Nadie del cuerpo técnico ha leído la ficha todavía."
                color: FootballTheme.greyText
                font.italic: true
            }
            Repeater {
                model: panel.editable ? panel.lecturas : []
                RowLayout {
                    required property var modelData
                    objectName: "lectura"
                    Layout.fillWidth: true
                    AppIcon {
                        name: "visibility"
                        color: FootballTheme.greyText
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.nomUsu
                        elide: Text.ElideRight
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.fecha
                        color: FootballTheme.greyText
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
