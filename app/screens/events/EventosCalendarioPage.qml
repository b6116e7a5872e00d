import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Calendario Deportivo" of one team: the month with a dot per event and
// the selected day's events; an event's sheet leads matches to the
// pre-match screen.
AppPage {
    id: page

    required property int codUsu
    required property int codEqu
    property bool loadOnOpen: true
    // 2 player, 4 guardian: they answer whether they come; 0 (unknown) and
    // the staff roles plan the event.
    property int rolCodigo: 0

    title: "Calendario Deportivo"

    EventosCalendarioPageState {
        id: calendarState
        objectName: "calendarioState"
        codUsu: page.codUsu
        codEqu: page.codEqu
        loadOnOpen: page.loadOnOpen
        rolCodigo: page.rolCodigo
        onOpenScreen: (screen, args) => {
            const stack = page.StackView.view;
            // A page closed with true changed an event (the edit form).
            if (stack && typeof stack.openScreen === "function")
                stack.openScreen(screen, args, {
                        "onReturned": result => {
                            if (result === true)
                                calendarState.reload();
                        }
                    });
        }
    }

    background: Rectangle {
        color: FootballTheme.slate100
    }

    header: TitleBar {
        color: "white"
        foreground: FootballTheme.slate900
        titleSize: 19
        titleBold: true

        SubscribeButton {}
        ToolButton {
            objectName: "reloadButton"
            onClicked: calendarState.reload()
            contentItem: AppIcon {
                name: "refresh"
                color: FootballTheme.slate900
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        clip: true

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                Layout.margins: 12
                implicitHeight: calendarBox.implicitHeight + 24
                radius: 18
                color: "white"
                ColumnLayout {
                    id: calendarBox
                    anchors {
                        fill: parent
                        margins: 12
                    }
                    BusyIndicator {
                        visible: calendarState.cargando
                        running: visible
                        Layout.alignment: Qt.AlignHCenter
                    }
                    ColumnLayout {
                        visible: !calendarState.cargando && calendarState.error.length > 0
                        Layout.alignment: Qt.AlignHCenter
                        Label {
                            textFormat: Text.PlainText
                            text: calendarState.error
                            color: FootballTheme.rose
                            wrapMode: Text.Wrap
                            Layout.maximumWidth: calendarBox.width
                        }
                        Button {
                            objectName: "retryButton"
                            text: "Reintentar"
                            flat: true
                            icon.name: "refresh"
                            onClicked: calendarState.reload()
                        }
                    }
                    MonthCalendar {
                        visible: !calendarState.cargando && calendarState.error.length === 0
                        Layout.fillWidth: true
                        focusedIso: calendarState.focusedIso
                        selectedIso: calendarState.selectedIso
                        marcas: calendarState.marcas
                        onDaySelected: iso => calendarState.seleccionarIso(iso)
                        onMonthMoved: iso => calendarState.cambiarMesIso(iso)
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                implicitHeight: dayBox.implicitHeight + 24
                radius: 18
                color: "white"
                ColumnLayout {
                    id: dayBox
                    anchors {
                        fill: parent
                        margins: 12
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: "Eventos del día"
                        font.bold: true
                        font.pixelSize: 16
                        color: FootballTheme.slate900
                    }
                    BusyIndicator {
                        visible: calendarState.cargando
                        running: visible
                    }
                    Label {
                        textFormat: Text.PlainText
                        visible: !calendarState.cargando && calendarState.eventosDelDia.length === 0
                        text: "No hay eventos para este día."
                        color: FootballTheme.slate500
                    }
                    Repeater {
                        model: calendarState.cargando ? [] : calendarState.eventosDelDia
                        delegate: ItemDelegate {
                            id: tile
                            required property var modelData
                            Layout.fillWidth: true
                            onClicked: {
                                sheet.event = modelData;
                                sheet.open();
                            }
                            contentItem: RowLayout {
                                spacing: 10
                                Rectangle {
                                    Layout.preferredWidth: 4
                                    Layout.fillHeight: true
                                    radius: 2
                                    color: tile.modelData.color
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 3
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: tile.modelData.titulo
                                        elide: Text.ElideRight
                                        font.bold: true
                                        color: FootballTheme.slate900
                                    }
                                    RowLayout {
                                        AppIcon {
                                            name: "schedule"
                                            size: 14
                                            color: FootballTheme.slate500
                                        }
                                        Label {
                                            textFormat: Text.PlainText
                                            text: tile.modelData.hora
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
                                            text: tile.modelData.lugar
                                            elide: Text.ElideRight
                                            color: FootballTheme.slate500
                                        }
                                    }
                                    Label {
                                        objectName: "conteo"
                                        visible: text.length > 0
                                        textFormat: Text.PlainText
                                        text: tile.modelData.conteo || ""
                                        color: FootballTheme.slate900
                                        font.pixelSize: 12
                                    }
                                    Rectangle {
                                        implicitWidth: chip.implicitWidth + 16
                                        implicitHeight: chip.implicitHeight + 6
                                        radius: 8
                                        color: tile.modelData.esPartido ? FootballTheme.paleRose : FootballTheme.paleBlue
                                        Label {
                                            id: chip
                                            textFormat: Text.PlainText
                                            anchors.centerIn: parent
                                            text: tile.modelData.etiqueta
                                            font.pixelSize: 12
                                            color: tile.modelData.esPartido ? "#9F1239" : "#1E3A8A"
                                        }
                                    }
                                }
                                AppIcon {
                                    name: "chevron_right"
                                    color: FootballTheme.slate400
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    EventoAccionesSheets {
        id: eventSheets
        onEventsChanged: calendarState.reload()
    }

    BottomSheet {
        id: sheet
        objectName: "eventSheet"
        property var event: ({})

        ColumnLayout {
            width: sheet.width
            spacing: 10
            RowLayout {
                Layout.margins: 16
                spacing: 12
                Rectangle {
                    width: 48
                    height: 48
                    radius: 24
                    color: sheet.event.color || "black"
                    AppIcon {
                        anchors.centerIn: parent
                        name: sheet.event.esPartido ? "sports_soccer" : "sports"
                        color: "white"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    RowLayout {
                        Rectangle {
                            implicitWidth: shortChip.implicitWidth + 14
                            implicitHeight: shortChip.implicitHeight + 6
                            radius: 8
                            color: sheet.event.color || "black"
                            Label {
                                id: shortChip
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: sheet.event.etiquetaCorta || ""
                                color: "white"
                                font.pixelSize: 12
                            }
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: sheet.event.hora || ""
                            color: FootballTheme.slate500
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: sheet.event.titulo || ""
                        elide: Text.ElideRight
                        font.bold: true
                        font.pixelSize: 16
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: sheet.event.lugar || ""
                        color: FootballTheme.slate500
                    }
                }
            }
            Repeater {
                model: {
                    const rows = [];
                    if (sheet.event.esPartido && calendarState.gestionaPartidos)
                        rows.push({
                                "id": "previa",
                                "titulo": "Ir a Previa de Juego",
                                "subtitulo": "Análisis estadístico, táctica y plan de juego",
                                "color": FootballTheme.vividBlue,
                                "icon": "analytics"
                            });
                    if (calendarState.esFamilia) {
                        rows.push({
                                "id": "disponibilidad",
                                "titulo": "¿Asistirás?",
                                "subtitulo": "Asistiré, No asistiré o Tal vez",
                                "color": FootballTheme.emerald,
                                "icon": "how_to_reg"
                            });
                        return rows;
                    }
                    rows.push({
                            "id": "editar",
                            "titulo": "Editar",
                            "subtitulo": "Modificar datos y logística del evento",
                            "color": FootballTheme.oceanBlue,
                            "icon": "edit"
                        });
                    rows.push({
                            "id": "eliminar",
                            "titulo": "Eliminar",
                            "subtitulo": "Borrar permanentemente este evento del calendario",
                            "color": FootballTheme.rose,
                            "icon": "delete"
                        });
                    rows.push({
                            "id": "recordar",
                            "titulo": "Recordar",
                            "subtitulo": "Configurar un recordatorio de alerta",
                            "color": FootballTheme.teal,
                            "icon": "notifications"
                        });
                    rows.push({
                            "id": "disponibilidad",
                            "titulo": "Disponibilidad",
                            "subtitulo": "Quién asistirá y por qué no",
                            "color": FootballTheme.emerald,
                            "icon": "how_to_reg"
                        });
                    return rows;
                }
                delegate: ItemDelegate {
                    id: action
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "action_" + modelData.id
                    onClicked: {
                        const event = sheet.event;
                        const id = event.id;
                        sheet.close();
                        const target = {
                            "codPar": Number(id),
                            "titulo": event.titulo,
                            "inicio": event.inicio
                        };
                        if (modelData.id === "previa")
                            calendarState.irAPrevia(id);
                        else if (modelData.id === "editar")
                            calendarState.editar(id);
                        else if (modelData.id === "eliminar")
                            eventSheets.openCancel(target);
                        else if (modelData.id === "recordar")
                            eventSheets.openReminders(target);
                        else if (modelData.id === "disponibilidad")
                            eventSheets.openAvailability(target, calendarState.esFamilia);
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        AppIcon {
                            name: action.modelData.icon
                            color: action.modelData.color
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                textFormat: Text.PlainText
                                text: action.modelData.titulo
                                font.bold: true
                                color: action.modelData.color
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: action.modelData.subtitulo
                                color: FootballTheme.slate500
                                font.pixelSize: 12
                                elide: Text.ElideRight
                            }
                        }
                        AppIcon {
                            name: "chevron_right"
                            color: FootballTheme.slate400
                        }
                    }
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 16
                text: "Ver detalle (ID: " + (sheet.event.id || "") + ")"
                color: FootballTheme.slate400
                font.pixelSize: 12
            }
        }
    }
}
