import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "PANEL TÁCTICO": the live match. The clock and the blink change two small
// texts only; the pitch is painted once per size, so an idle screen costs
// next to nothing.
AppPage {
    id: page
    loading: live.loading

    required property userModel user
    required property int codCategoria
    property var codUsuCronista: null
    property var jugadores: []
    property bool loadOnOpen: true
    // Empty: the app's data folder.
    property string outboxPath: ""
    readonly property alias live: live

    signal closed(string message)

    title: "PANEL TÁCTICO"

    // The summary of the followed match, over this page.
    function openSummary() {
        const stack = page.StackView.view;
        if (!stack || !live.partido.codPar)
            return null;
        return stack.openScreen("ResumenPartidoScreen", {
                "codPar": live.partido.codPar,
                "nomCategoria": ""
            });
    }

    JuegoEnVivoScreenState {
        id: live
        objectName: "liveState"
        user: page.user
        codCategoria: page.codCategoria
        codUsuCronista: page.codUsuCronista
        jugadores: page.jugadores
        loadOnOpen: page.loadOnOpen
        outboxPath: page.outboxPath

        onSnack: (text, kind) => SnackBars.show(page, text, SnackBars.colorOf(kind))
        onCloseWith: message => {
            page.closed(message);
            const stack = page.StackView.view;
            if (!stack)
                return;
            stack.pop();
            // The word goes to the screen the recorder comes back to.
            SnackBars.show(stack.currentItem || stack, message, FootballTheme.emerald);
        }
    }

    // Who has something in the medical file that the staff must know.
    FichasCuidadoState {
        id: fichas
        objectName: "fichasCuidado"
        user: page.user
        codCategoria: page.codCategoria
        loadOnOpen: page.loadOnOpen
        onSnack: (text, kind) => SnackBars.show(page, text, SnackBars.colorOf(kind))
    }

    header: TitleBar {
        color: FootballTheme.slate900
        rowSpacing: 8
        titleSize: 18
        titleBold: true

        Row {
            // Clear of the window's edge when the finish button is not
            // there (a spectator's screen, or after the whistle).
            Layout.rightMargin: finishButton.visible ? 0 : 12
            spacing: 6
            Rectangle {
                width: 10
                height: 10
                radius: 5
                anchors.verticalCenter: parent.verticalCenter
                color: FootballTheme.rose
                visible: !live.finalizado
                // Switched, not faded: a fade would redraw the window for
                // 400 ms of every second while nothing else changes.
                opacity: live.blink ? 1 : 0.2
            }
            Label {
                textFormat: Text.PlainText
                objectName: "liveMark"
                text: live.finalizado ? "FINALIZADO" : "EN VIVO"
                color: "white"
                font.bold: true
            }
        }
        ToolButton {
            id: finishButton
            objectName: "finishButton"
            visible: live.puedeRegistrar
            enabled: !live.finalizando
            ToolTip.text: "Finalizar Encuentro"
            ToolTip.visible: hovered
            onClicked: finishDialog.open()
            contentItem: AppIcon {
                name: "stop_circle"
                color: "white"
            }
        }
    }

    // The connection banner and the scoreboard stay in place; what is below
    // them scrolls. A plain column (not a list's header) keeps its place when
    // the recorder's controls or the pending rows appear.
    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: !live.loading
        topPadding: 10
        bottomPadding: 4
        spacing: 8

        Rectangle {
            objectName: "pendingBanner"
            visible: live.bannerPendientes !== ""
            width: parent.width - 24
            x: 12
            height: 40
            radius: 10
            color: FootballTheme.paleAmber
            Label {
                anchors.centerIn: parent
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: live.finalizando ? live.bannerPendientes + " · el final del partido espera conexión" : live.bannerPendientes
                textFormat: Text.PlainText
                color: FootballTheme.brown
                font.bold: true
            }
        }

        LiveScoreboard {
            objectName: "scoreboard"
            width: parent.width - 24
            x: 12
            local: page.user.nomEqu
            rival: live.rival
            clock: live.clockText
            score: live.marcador
            pulse: live.destacadoEsGol
        }
    }

    Flickable {
        id: body
        objectName: "liveBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        visible: !live.loading
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        // Drawn once into a texture and reused while nothing in it changes:
        // a frame of the running clock then costs the scoreboard and one
        // picture, not every text of the log again (a software rasteriser
        // pays for every glyph on every frame).
        layer.enabled: true

        Column {
            id: content
            width: body.width
            spacing: 10
            topPadding: 6

            Rectangle {
                objectName: "finalBanner"
                visible: live.finalizado
                width: parent.width - 24
                x: 12
                height: finalColumn.implicitHeight + 24
                radius: 12
                color: FootballTheme.slate900
                Column {
                    id: finalColumn
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 8
                    Label {
                        textFormat: Text.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "🏁 Partido finalizado"
                        color: "white"
                        font.bold: true
                        font.pixelSize: 16
                    }
                    Button {
                        objectName: "summaryButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Ver Resumen del Partido"
                        Material.background: FootballTheme.emerald
                        Material.foreground: "white"
                        onClicked: page.openSummary()
                    }
                }
            }

            Column {
                visible: live.puedeRegistrar
                width: parent.width - 24
                x: 12
                spacing: 6
                Label {
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Modo Cronista Activo (Puedes agregar eventos)"
                    color: FootballTheme.vividBlue
                    font.bold: true
                }
                Button {
                    objectName: "startersButton"
                    width: parent.width
                    text: "Confirmar XI Inicial (Min 0')"
                    enabled: !live.titularesBloqueados && live.jugadores.length > 0
                    onClicked: live._registrarTitulares()
                }
            }

            RowLayout {
                width: parent.width - 24
                x: 12
                Label {
                    textFormat: Text.PlainText
                    text: "Formación y Posicionamiento"
                    font.bold: true
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
                Label {
                    textFormat: Text.PlainText
                    visible: Object.keys(live.destacado).length > 0
                    text: "● EN DIRECTO"
                    color: FootballTheme.rose
                    font.bold: true
                }
            }

            LivePitch {
                width: parent.width - 24
                x: 12
                places: live.alineacion
                ready: live.jugadoresListos
                highlighted: live.destacado
                goal: live.destacadoEsGol
                marcados: fichas.marcados
                onBannerTapped: live._ocultarEventoDestacado()
                onFichaTapped: (codUsu, nombre) => fichaSheet.mostrar(codUsu, nombre)
            }

            Label {
                textFormat: Text.PlainText
                x: 12
                text: "Bitácora del Partido"
                font.bold: true
            }
            // What the clock mark of a pending row means.
            RowLayout {
                objectName: "pendingHint"
                x: 12
                width: parent.width - 24
                visible: live.pendientes.length > 0
                spacing: 6
                AppIcon {
                    name: "schedule"
                    color: FootballTheme.slate400
                    size: 16
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Guardado en este teléfono, aún sin confirmar: se envía solo en cuanto haya conexión."
                    color: FootballTheme.slate500
                    font.pixelSize: 12
                }
            }
            Label {
                textFormat: Text.PlainText
                x: 12
                visible: live.bitacora.length === 0
                text: "Aún no hay sucesos registrados."
                color: FootballTheme.slate500
            }
            Repeater {
                objectName: "logRows"
                model: live.bitacora
                delegate: LiveEventTile {
                    required property var modelData
                    required property int index
                    width: body.width - 24
                    x: 12
                    event: modelData
                    // The newest stored event: the first row after the
                    // pending ones.
                    newest: index === live.pendientes.length
                }
            }
            Item {
                width: 1
                height: 80
            }
        }
    }

    RoundButton {
        objectName: "eventButton"
        visible: live.puedeRegistrar
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: "Evento"
        Material.background: FootballTheme.rose
        Material.foreground: "white"
        onClicked: {
            eventSheet.options = live.opcionesJugadores();
            eventSheet.openFresh();
        }
    }

    LiveEventSheet {
        id: eventSheet
        objectName: "eventSheet"
        onPublish: (kind, mainCode, offCode, onCode, result) => {
            live.publicarEvento(kind, mainCode, offCode, onCode, result);
            // An injury: the player's file and the call to the emergency
            // contact, at once.
            if (kind === "LESION" && mainCode > 0 && fichas.disponible) {
                const option = eventSheet.options.find(o => o.code === mainCode);
                fichaSheet.mostrar(mainCode, option ? option.name : "");
            }
        }
    }

    ConfirmDialog {
        id: finishDialog
        objectName: "finishDialog"
        title: "Finalizar Partido"
        text: "¿Estás seguro de que deseas pitar el final del encuentro? Esto cerrará el panel de control y finalizará la transmisión en vivo para los padres."
        confirmText: "Sí, Finalizar"
        confirmColor: FootballTheme.rose
        onConfirmed: live.finalizar()
    }

    FichaCuidadoSheet {
        id: fichaSheet
        objectName: "fichaCuidadoSheet"
        fichas: fichas
    }
}
