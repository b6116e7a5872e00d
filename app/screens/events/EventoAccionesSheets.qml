import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The events' sheets beyond opening screens: cancelling an event with a
// reason, the reminders staff schedule, and the players' availability (a
// family answers, staff read the counts). The page passes the event as
// {"codPar", "titulo", "inicio" (a date and time)}.
Item {
    id: sheets

    // The event was cancelled or changed: the page reloads its month.
    signal eventsChanged()

    readonly property alias acciones: acciones

    function snack(text, isError) {
        SnackBars.show(sheets, text, SnackBars.colorOf(isError ? "error" : ""), false);
    }

    function prepare(event) {
        acciones.codPar = Number(event.codPar) || 0;
        acciones.titulo = event.titulo || "";
        // A notice carries no start: reminders at a chosen time then say so.
        acciones.inicio = event.inicio instanceof Date ? event.inicio : new Date(NaN);
    }

    function openCancel(event) {
        prepare(event);
        motivoField.text = "";
        cancelDialog.open();
    }

    function openReminders(event) {
        prepare(event);
        mensajeField.text = "";
        const start = event.inicio instanceof Date ? event.inicio : new Date();
        diaField.text = Qt.formatDate(start, "yyyy-MM-dd");
        horaField.text = "08:00";
        reminderSheet.open();
        acciones.cargarRecordatorios();
    }

    function openAvailability(event, family) {
        prepare(event);
        availabilitySheet.family = family;
        availabilitySheet.open();
        acciones.cargarDisponibilidad();
    }

    EventoAccionesState {
        id: acciones
        objectName: "eventoAcciones"
        onCancelado: mensaje => {
            cancelDialog.close();
            sheets.snack("🌧️ " + mensaje, false);
            sheets.eventsChanged();
        }
        onHecho: mensaje => sheets.snack(mensaje, false)
    }

    Popup {
        id: cancelDialog
        objectName: "cancelDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 320, 420)
        modal: true
        focus: true
        padding: 20
        Overlay.modal: Rectangle {
            color: FootballTheme.scrim
        }
        background: Rectangle {
            radius: 20
            color: "white"
        }
        contentItem: ColumnLayout {
            spacing: 10
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: "¿Eliminar este evento?"
                font.pixelSize: 19
                font.bold: true
                color: FootballTheme.darkText
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: acciones.titulo + "\nLas familias de la categoría recibirán el aviso con el motivo."
                wrapMode: Text.Wrap
                color: FootballTheme.greyText
            }
            RowLayout {
                spacing: 8
                Button {
                    objectName: "lluviaButton"
                    text: "🌧️ Lluvia"
                    flat: true
                    onClicked: motivoField.text = "Lluvia"
                }
                Button {
                    text: "Cancha no disponible"
                    flat: true
                    onClicked: motivoField.text = "Cancha no disponible"
                }
            }
            TextField {
                id: motivoField
                objectName: "motivoField"
                Layout.fillWidth: true
                placeholderText: "Motivo de la cancelación"
                maximumLength: 200
            }
            Label {
                objectName: "cancelError"
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: acciones.error
                color: FootballTheme.red800
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    text: "Volver"
                    flat: true
                    onClicked: cancelDialog.close()
                }
                Button {
                    objectName: "confirmCancel"
                    text: "Eliminar evento"
                    enabled: !acciones.ocupado && motivoField.text.trim().length > 0
                    Material.background: FootballTheme.rose
                    Material.foreground: "white"
                    onClicked: acciones.cancelar(motivoField.text)
                }
            }
        }
    }

    BottomSheet {
        id: reminderSheet
        objectName: "reminderSheet"

        ColumnLayout {
            width: reminderSheet.width
            spacing: 8
            Label {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: "⏰ Recordar: " + acciones.titulo
                font.bold: true
                font.pixelSize: 17
                elide: Text.ElideRight
            }
            TextField {
                id: mensajeField
                objectName: "mensajeRecordatorio"
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.fillWidth: true
                placeholderText: "Mensaje (opcional)"
                maximumLength: 200
            }
            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8
                Button {
                    objectName: "remind2h"
                    text: "2 h antes"
                    enabled: !acciones.ocupado
                    onClicked: acciones.programar(120, mensajeField.text)
                }
                Button {
                    objectName: "remind24h"
                    text: "24 h antes"
                    enabled: !acciones.ocupado
                    onClicked: acciones.programar(1440, mensajeField.text)
                }
            }
            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8
                TextField {
                    id: diaField
                    objectName: "diaRecordatorio"
                    Layout.preferredWidth: 120
                    placeholderText: "aaaa-mm-dd"
                    inputMask: "9999-99-99"
                }
                TextField {
                    id: horaField
                    objectName: "horaRecordatorio"
                    Layout.preferredWidth: 70
                    placeholderText: "hh:mm"
                    inputMask: "99:99"
                }
                Button {
                    objectName: "remindAt"
                    text: "A esa hora"
                    enabled: !acciones.ocupado
                    onClicked: {
                        const parts = horaField.text.split(":");
                        acciones.programarEn(diaField.text, Number(parts[0]), Number(parts[1]), mensajeField.text);
                    }
                }
            }
            Label {
                objectName: "reminderError"
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: acciones.error
                color: FootballTheme.red800
                wrapMode: Text.Wrap
            }
            Label {
                Layout.leftMargin: 16
                textFormat: Text.PlainText
                text: acciones.recordatorios.length === 0 ? "Sin recordatorios programados" : "Recordatorios"
                color: FootballTheme.slate500
                font.bold: true
            }
            Repeater {
                model: acciones.recordatorios
                delegate: RowLayout {
                    id: reminderRow
                    required property var modelData
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: reminderRow.modelData.texto
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            textFormat: Text.PlainText
                            text: reminderRow.modelData.mensaje
                            color: FootballTheme.slate500
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                    Button {
                        objectName: "quitarRecordatorio"
                        visible: reminderRow.modelData.pendiente
                        text: "Quitar"
                        flat: true
                        enabled: !acciones.ocupado
                        onClicked: acciones.eliminarRecordatorio(reminderRow.modelData.idRecordatorio)
                    }
                }
            }
            Item {
                implicitHeight: 16
            }
        }
    }

    BottomSheet {
        id: availabilitySheet
        objectName: "availabilitySheet"
        property bool family: false

        ColumnLayout {
            width: availabilitySheet.width
            spacing: 8
            Label {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: (availabilitySheet.family ? "¿Asistirá? " : "Disponibilidad: ") + acciones.titulo
                font.bold: true
                font.pixelSize: 17
                elide: Text.ElideRight
            }
            Label {
                objectName: "eventoCancelado"
                Layout.leftMargin: 16
                visible: acciones.eventoCancelado
                textFormat: Text.PlainText
                text: "Este evento fue cancelado."
                color: FootballTheme.rose
                font.bold: true
            }
            Label {
                objectName: "conteoDisponibilidad"
                Layout.leftMargin: 16
                visible: text.length > 0
                textFormat: Text.PlainText
                text: acciones.conteo
                font.pixelSize: 16
                color: FootballTheme.slate900
            }
            Label {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: acciones.sinResponder
                color: FootballTheme.slate500
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "availabilityError"
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: acciones.error
                color: FootballTheme.red800
                wrapMode: Text.Wrap
            }
            Repeater {
                model: acciones.jugadores
                delegate: DisponibilidadFila {
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.fillWidth: true
                    editable: availabilitySheet.family && !acciones.eventoCancelado
                    busy: acciones.ocupado
                    onAnswered: (codUsu, estado, motivo) => acciones.responder(codUsu, estado, motivo)
                }
            }
            Item {
                implicitHeight: 16
            }
        }
    }
}
