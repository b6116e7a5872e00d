import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Calendario Deportivo" of coaches and families: the month of their teams
// and categories, the selected day's events, and each event's action sheet.
AppPage {
    id: page

    required property int rolCodigo
    required property var equipos
    required property var categorias
    property bool loadOnOpen: true

    title: "Calendario Deportivo"

    function snack(text, isError) {
        SnackBars.show(page, text, SnackBars.colorOf(isError ? "error" : ""), false);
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
                                hub.reload();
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
        color: FootballTheme.slate50
    }

    header: TitleBar {
        color: "white"
        foreground: FootballTheme.slate900
        titleSize: 19
        titleBold: true
        centred: true

        SubscribeButton {}
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        clip: true
        // Pull to refresh: a drag past the top reloads the month.
        onDragEnded: if (contentY < -80) hub.reload()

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
                dotColor: FootballTheme.royalBlue
                selectedColor: FootballTheme.royalBlue
                onDaySelected: iso => hub.seleccionarIso(iso)
                onMonthMoved: iso => hub.cambiarMesIso(iso)
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: 16
                text: "Eventos del día"
                font.bold: true
                font.pixelSize: 17
                color: FootballTheme.slate900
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
                color: FootballTheme.slate500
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
                        border.color: FootballTheme.slate200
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
                                color: FootballTheme.slate900
                            }
                            AppIcon {
                                name: "chevron_right"
                                color: FootballTheme.slate400
                            }
                        }
                        RowLayout {
                            AppIcon {
                                name: "schedule"
                                size: 14
                                color: FootballTheme.slate500
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: card.modelData.hora
                                color: FootballTheme.slate500
                            }
                            AppIcon {
                                name: "place"
                                size: 14
                                color: FootballTheme.slate500
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: card.modelData.lugar
                                elide: Text.ElideRight
                                color: FootballTheme.slate500
                            }
                        }
                        RowLayout {
                            AppIcon {
                                name: "sell"
                                size: 14
                                color: FootballTheme.slate600
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: card.modelData.categoria
                                color: FootballTheme.slate600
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
                                color: FootballTheme.slate900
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
        onEventsChanged: hub.reload()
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
                color: actions.finished ? FootballTheme.slate100 : "white"
                border.color: actions.detalle.estado === "EN_VIVO" ? FootballTheme.rose : FootballTheme.slate200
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
                            color: actions.detalle.color || FootballTheme.royalBlue
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: actions.detalle.categoria || ""
                            color: FootballTheme.slate600
                        }
                        AppIcon {
                            name: "schedule"
                            size: 14
                            color: FootballTheme.slate500
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: actions.detalle.hora || ""
                            color: FootballTheme.slate500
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
                    color: FootballTheme.slate500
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
                color: FootballTheme.slate500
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
                                color: FootballTheme.slate900
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: tile.modelData.subtitulo
                                color: FootballTheme.slate500
                                font.pixelSize: 12
                                elide: Text.ElideRight
                            }
                        }
                        AppIcon {
                            visible: tile.modelData.enabled
                            name: "chevron_right"
                            color: FootballTheme.slate400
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
                color: FootballTheme.slate900
                wrapMode: Text.Wrap
            }
            Label {
                visible: consulta.nombres.length > 0
                textFormat: Text.PlainText
                Layout.leftMargin: 16
                text: "Convocados (" + consulta.nombres.length + ")"
                font.bold: true
                color: FootballTheme.slate500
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
                        color: FootballTheme.royalBlue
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
                    color: FootballTheme.darkTeal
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
