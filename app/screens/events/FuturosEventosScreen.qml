import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Calendario Deportivo" of coaches and families: the month of their teams
// and categories, the selected day's events, and each event's action sheet.
Page {
    id: page

    required property int rolCodigo
    required property var equipos
    required property var categorias
    property bool loadOnOpen: true

    title: "Calendario Deportivo"

    function snack(text, isError) {
        SnackBars.show(page, text, isError ? "#C62828" : "#1E293B", false);
    }

    FuturosEventosScreenState {
        id: hub
        objectName: "futurosState"
        rolCodigo: page.rolCodigo
        equipos: page.equipos
        categorias: page.categorias
        loadOnOpen: page.loadOnOpen
        onSnackBar: (text, isError) => page.snack(text, isError)
        onOpenScreen: (screen, args) => {
            const stack = page.StackView.view;
            // A page closed with true changed an event (the edit form).
            if (stack && typeof stack.openScreen === "function")
                stack.openScreen(screen, args, {
                        "onReturned": result => {
                            if (result === true)
                                hub.refrescar();
                        }
                    });
        }
        onRecordatorioRequested: (index, titulo, asunto) => {
            reminder.index = index;
            reminder.titulo = titulo;
            reminder.asunto = asunto;
            reminder.mensaje = "";
            reminder.enviando = false;
            reminder.open();
        }
        onAccionEvento: (accion, evento, familia) => {
            if (accion === "eliminar")
                eventSheets.openCancel(evento);
            else if (accion === "recordar")
                eventSheets.openReminders(evento);
            else
                eventSheets.openAvailability(evento, familia);
        }
        onConsultaLista: (titulo, mensaje, nombres) => {
            consulta.titulo = titulo;
            consulta.mensaje = mensaje;
            consulta.nombres = nombres;
            consulta.open();
        }
        onEnvioEnCurso: enviando => reminder.enviando = enviando
        onRecordatorioTerminado: enviado => {
            if (enviado)
                reminder.close();
        }
    }

    background: Rectangle {
        color: "#F8FAFC"
    }

    header: ToolBar {
        Material.elevation: 0
        background: Rectangle {
            color: "white"
        }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                id: back
                onClicked: page.StackView.view.pop()
                contentItem: AppIcon {
                    name: "arrow_back"
                    color: "#0F172A"
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: page.title
                font.pixelSize: 19
                font.bold: true
                color: "#0F172A"
            }
            SubscribeButton {}
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        clip: true
        // Pull to refresh: a drag past the top reloads the month.
        onDragEnded: if (contentY < -80) hub.refrescar()

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 10

            MonthCalendar {
                Layout.fillWidth: true
                Layout.margins: 12
                focusedIso: hub.focusedIso
                selectedIso: hub.selectedIso
                marcas: hub.marcas
                firstIso: "2020-01-01"
                lastIso: "2030-12-31"
                mondayFirst: false
                dotColor: "#2563EB"
                selectedColor: "#2563EB"
                onDaySelected: iso => hub.seleccionarIso(iso)
                onMonthMoved: iso => hub.cambiarMesIso(iso)
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: 16
                text: "Eventos del día"
                font.bold: true
                font.pixelSize: 17
                color: "#0F172A"
            }
            BusyIndicator {
                visible: hub.cargando
                running: visible
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                textFormat: Text.PlainText
                visible: !hub.cargando && hub.eventosDelDia.length === 0
                Layout.alignment: Qt.AlignHCenter
                text: "No hay eventos programados"
                color: "#64748B"
            }
            Repeater {
                model: hub.cargando ? [] : hub.eventosDelDia
                delegate: ItemDelegate {
                    id: card
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    onClicked: {
                        actions.detalle = modelData;
                        actions.tiles = hub.acciones(modelData.index);
                        actions.open();
                    }
                    background: Rectangle {
                        radius: 14
                        color: "white"
                        border.color: "#E2E8F0"
                        Rectangle {
                            width: 5
                            height: parent.height
                            radius: 2
                            color: card.modelData.color
                        }
                    }
                    contentItem: ColumnLayout {
                        spacing: 4
                        RowLayout {
                            AppIcon {
                                name: "emoji_events"
                                color: card.modelData.color
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: card.modelData.titulo
                                font.bold: true
                                elide: Text.ElideRight
                                color: "#0F172A"
                            }
                            AppIcon {
                                name: "chevron_right"
                                color: "#94A3B8"
                            }
                        }
                        RowLayout {
                            AppIcon {
                                name: "schedule"
                                size: 14
                                color: "#64748B"
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: card.modelData.hora
                                color: "#64748B"
                            }
                            AppIcon {
                                name: "place"
                                size: 14
                                color: "#64748B"
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: card.modelData.lugar
                                elide: Text.ElideRight
                                color: "#64748B"
                            }
                        }
                        RowLayout {
                            AppIcon {
                                name: "sell"
                                size: 14
                                color: "#475569"
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: card.modelData.categoria
                                color: "#475569"
                                font.pixelSize: 12
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "conteo"
                                visible: text.length > 0
                                textFormat: Text.PlainText
                                text: card.modelData.conteo || ""
                                color: "#0F172A"
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }
    }

    EventoAccionesSheets {
        id: eventSheets
        onEventsChanged: hub.refrescar()
    }

    BottomSheet {
        id: actions
        objectName: "actionSheet"
        property var detalle: ({})
        property var tiles: []
        readonly property bool finished: detalle.estado === "FINALIZADO"

        ColumnLayout {
            width: actions.width
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                Layout.margins: 16
                implicitHeight: head.implicitHeight + 24
                radius: 16
                color: actions.finished ? "#F1F5F9" : "white"
                border.color: actions.detalle.estado === "EN_VIVO" ? "#E11D48" : "#E2E8F0"
                border.width: actions.detalle.estado === "EN_VIVO" ? 2 : 1
                ColumnLayout {
                    id: head
                    anchors {
                        fill: parent
                        margins: 12
                    }
                    RowLayout {
                        AppIcon {
                            name: actions.detalle.esPartido ? "sports_soccer" : "directions_run"
                            color: actions.detalle.color || "#2563EB"
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: actions.detalle.categoria || ""
                            color: "#475569"
                        }
                        AppIcon {
                            name: "schedule"
                            size: 14
                            color: "#64748B"
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: actions.detalle.hora || ""
                            color: "#64748B"
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: actions.detalle.titulo || ""
                        font.bold: true
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "sheetPlace"
                        text: actions.detalle.lugar || ""
                        font.underline: true
                        color: "#1E88E5"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: hub._abrirEnMapa(actions.detalle.lugar)
                        }
                    }
                }
            }
            ColumnLayout {
                visible: actions.finished
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Label {
                    textFormat: Text.PlainText
                    text: "RESULTADO FINAL"
                    font.bold: true
                    color: "#64748B"
                }
                // The two names share the row evenly and keep clear of the
                // score; a long name wraps.
                RowLayout {
                    objectName: "finalResultRow"
                    Layout.fillWidth: true
                    spacing: 12
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        wrapMode: Text.Wrap
                        text: actions.detalle.nomEquipo || ""
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: actions.detalle.marcador || ""
                        font.bold: true
                        font.pixelSize: 18
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignRight
                        text: actions.detalle.nomRivalExt || ""
                    }
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: 16
                text: "ACCIONES"
                font.bold: true
                color: "#64748B"
            }
            Repeater {
                model: actions.tiles
                delegate: ItemDelegate {
                    id: tile
                    required property var modelData
                    objectName: "accion_" + modelData.id
                    Layout.fillWidth: true
                    opacity: modelData.enabled ? 1 : 0.5
                    onClicked: {
                        if (!modelData.enabled)
                            return;
                        const index = actions.detalle.index;
                        actions.close();
                        hub.ejecutarAccion(index, modelData.id);
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        AppIcon {
                            name: "bolt"
                            color: tile.modelData.color
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                textFormat: Text.PlainText
                                text: tile.modelData.titulo
                                font.bold: true
                                color: "#0F172A"
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: tile.modelData.subtitulo
                                color: "#64748B"
                                font.pixelSize: 12
                                elide: Text.ElideRight
                            }
                        }
                        AppIcon {
                            visible: tile.modelData.enabled
                            name: "chevron_right"
                            color: "#94A3B8"
                        }
                    }
                }
            }
            Item {
                implicitHeight: 16
            }
        }
    }

    // What a player asked for: the call-up of a match or their mark at a
    // training.
    BottomSheet {
        id: consulta
        objectName: "consultaSheet"
        property string titulo
        property string mensaje
        property var nombres: []

        ColumnLayout {
            width: consulta.width
            spacing: 8
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                text: consulta.titulo
                font.bold: true
                font.pixelSize: 16
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "consultaMensaje"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: consulta.mensaje
                color: "#0F172A"
                wrapMode: Text.Wrap
            }
            Label {
                visible: consulta.nombres.length > 0
                textFormat: Text.PlainText
                Layout.leftMargin: 16
                text: "Convocados (" + consulta.nombres.length + ")"
                font.bold: true
                color: "#64748B"
            }
            Repeater {
                model: consulta.nombres
                delegate: RowLayout {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    AppIcon {
                        name: "person"
                        size: 16
                        color: "#2563EB"
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData
                        elide: Text.ElideRight
                    }
                }
            }
            Item {
                implicitHeight: 16
            }
        }
    }

    BottomSheet {
        id: reminder
        objectName: "reminderSheet"
        property int index: -1
        property string titulo
        property alias asunto: subject.text
        property alias mensaje: message.text
        property bool enviando: false

        ColumnLayout {
            width: reminder.width
            spacing: 10
            RowLayout {
                Layout.margins: 16
                AppIcon {
                    name: "campaign"
                    color: "#0D9488"
                }
                Label {
                    textFormat: Text.PlainText
                    text: reminder.titulo
                    font.bold: true
                    font.pixelSize: 16
                }
            }
            TextField {
                id: subject
                objectName: "reminderSubject"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                placeholderText: "Asunto"
            }
            TextArea {
                id: message
                textFormat: TextEdit.PlainText
                objectName: "reminderMessage"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: 100
                placeholderText: "Mensaje"
                wrapMode: TextEdit.Wrap
            }
            Button {
                objectName: "reminderSend"
                Layout.fillWidth: true
                Layout.margins: 16
                enabled: !reminder.enviando
                text: reminder.enviando ? "" : "Enviar Notificación"
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: reminder.enviando
                    running: visible
                    width: 24
                    height: 24
                }
                onClicked: {
                    if (reminder.mensaje.trim().length === 0)
                        return;
                    hub.enviarRecordatorio(reminder.index, reminder.asunto, reminder.mensaje);
                }
            }
        }
    }
}
