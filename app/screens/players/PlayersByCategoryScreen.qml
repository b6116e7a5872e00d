import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The players of one category as a grid; a tap opens the player's sheet of
// actions, or in selection mode marks the player for a call-up.
AppPage {
    id: page
    loading: players.loading
    loadingColor: FootballTheme.emerald

    required property int viewerCode
    required property int codCat
    required title
    required property bool flag
    required property userModel user
    readonly property alias playersState: players

    PlayersByCategoryScreenState {
        id: players
        objectName: "playersState"
        viewerCode: page.viewerCode
        codCat: page.codCat
        title: page.title
        flag: page.flag
        user: page.user

        onSnackBar: (text, color) => SnackBars.show(page, text, color, true)
        onFadeRestart: fade.restart()
        onPlayerSheetRequested: player => {
            sheet.player = player;
            sheet.open();
        }
        onCallUpConfirmationRequested: text => {
            callUpDialog.text = text;
            callUpDialog.open();
        }
        onCategoryDialogRequested: (codUsu, categorias) => categoryDialog.ask(codUsu, categorias)
        onRemovalConfirmationRequested: (codUsu, text) => {
            removalDialog.codUsu = codUsu;
            removalDialog.text = text;
            removalDialog.open();
        }
    }
    // The screenshot tool shows fixture rows instead.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            players.load();
    }

    header: TitleBar {
        color: FootballTheme.darkGreen
        rowHeight: 56
        titleBold: true
        centred: true

        ToolButton {
            id: selectButton
            objectName: "selectionAction"
            ToolTip.visible: hovered
            ToolTip.text: players.selectionMode ? "Cancelar selección" : "Seleccionar para convocar"
            onClicked: players.selectionMode ? players._cancelarSeleccion() : players._activarSeleccion()
            contentItem: AppIcon {
                name: players.selectionMode ? "close" : "checklist"
                color: "white"
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        visible: !players.loading && players.jugadores.count === 0
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "group_off"
            size: 64
            color: FootballTheme.coolGrey
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "No hay jugadores en esta categoría"
            color: FootballTheme.greyText
            font.pixelSize: 16
        }
    }

    GridView {
        id: grid
        objectName: "playersGrid"

        readonly property int spacing: 14
        readonly property real cardWidth: cellWidth - spacing

        anchors.fill: parent
        anchors.margins: 16
        // Each cell carries the gap on its right; the last column's gap
        // reaches into the margin.
        anchors.rightMargin: 16 - spacing
        visible: !players.loading && players.jugadores.count > 0
        clip: true
        cellWidth: width / 2
        cellHeight: cardWidth / 0.88 + spacing
        // Room for the last row's shadow and the call-up button.
        bottomMargin: players.selectionMode ? 80 : 16
        model: players.jugadores
        opacity: 0

        NumberAnimation {
            id: fade
            target: grid
            property: "opacity"
            from: 0
            to: 1
            duration: 220
            easing.type: Easing.OutCubic
        }

        delegate: Item {
            id: cell
            required property int index
            required property string nombre
            required property string fotoUrl
            required property string iniciales
            required property bool seleccionado

            width: grid.cellWidth
            height: grid.cellHeight

            CategoryPlayerCard {
                width: grid.cardWidth
                height: grid.cardWidth / 0.88
                nombre: cell.nombre
                fotoUrl: cell.fotoUrl
                iniciales: cell.iniciales
                seleccionado: cell.seleccionado
                selectionMode: players.selectionMode
                onTapped: players._onPlayerTap(cell.index)
            }
        }
    }

    // The selected players are called up from here as well as from a sheet.
    Button {
        id: callUpButton
        objectName: "callUpSelected"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        visible: players.selectionMode && players.selectedCount > 0
        enabled: !players.convocando
        text: "Convocar seleccionados (" + players.selectedCount + ")"
        onClicked: players._convocarSeleccionados()
        contentItem: RowLayout {
            spacing: 8
            AppIcon {
                name: "sports_soccer"
                color: "white"
            }
            Label {
                textFormat: Text.PlainText
                text: callUpButton.text
                color: "white"
                font.bold: true
                font.pixelSize: 15
            }
        }
        background: Rectangle {
            implicitHeight: 50
            radius: 25
            color: callUpButton.down ? Qt.darker(FootballTheme.royalBlue, 1.15) : FootballTheme.royalBlue
        }
    }

    BottomSheet {
        id: sheet
        objectName: "playerSheet"

        property var player: ({})
        readonly property int codUsu: player.codUsu || 0

        ColumnLayout {
            width: parent.width
            spacing: 12

            CircleAvatar {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                width: 90
                height: 90
                source: sheet.player.fotoUrl || ""
                fallbackText: sheet.player.iniciales || ""
                fallbackColor: FootballTheme.mint
                fallbackTextColor: FootballTheme.emerald
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                text: sheet.player.nombre || ""
                color: FootballTheme.darkText
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 10

                Repeater {
                    model: [
                        {
                            "icon": "badge",
                            "text": sheet.player.documento || "N/A"
                        },
                        {
                            "icon": "directions_run",
                            "text": sheet.player.posicion || "S/P"
                        }
                    ]
                    delegate: Rectangle {
                        required property var modelData
                        width: chip.implicitWidth + 24
                        height: 32
                        radius: 16
                        color: FootballTheme.slate100
                        Row {
                            id: chip
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon {
                                name: modelData.icon
                                size: 18
                                color: FootballTheme.greyText
                            }
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.text
                                color: FootballTheme.darkText
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                implicitHeight: 1
                color: FootballTheme.hairline
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 24
                spacing: 10

                CategoryPlayerAction {
                    Layout.fillWidth: true
                    icon: "summarize"
                    title: "Generar reporte"
                    subtitle: "Enviar por WhatsApp"
                    tint: FootballTheme.chatGreen
                    onTapped: {
                        sheet.close();
                        players._sendWhatsAppReport(sheet.player.documento, sheet.player.nombre, sheet.player.posicion);
                    }
                }
                CategoryPlayerAction {
                    Layout.fillWidth: true
                    icon: "sports_soccer"
                    title: "Convocar"
                    subtitle: "Convoca a este jugador"
                    tint: FootballTheme.royalBlue
                    filled: true
                    onTapped: {
                        sheet.close();
                        players.convocarJugador(sheet.codUsu);
                    }
                }
                CategoryPlayerAction {
                    Layout.fillWidth: true
                    icon: "swap_horiz"
                    title: "Asignar categoría"
                    subtitle: "Mover o asociar categoría"
                    tint: FootballTheme.amber
                    onTapped: {
                        sheet.close();
                        players.asignarCategoria(sheet.codUsu);
                    }
                }
                CategoryPlayerAction {
                    Layout.fillWidth: true
                    icon: "person_remove"
                    title: "Eliminar de esta categoría"
                    subtitle: "Quitar de " + page.title
                    tint: FootballTheme.errorRed
                    onTapped: {
                        sheet.close();
                        players._eliminarJugadorDeCategoriaActual(sheet.codUsu);
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: callUpDialog
        objectName: "callUpDialog"
        title: "Convocar Jugadores"
        confirmText: "Sí, convocar"
        confirmColor: FootballTheme.royalBlue
        onConfirmed: players.confirmarConvocatoria()
    }

    ConfirmDialog {
        id: removalDialog
        objectName: "removalDialog"
        property int codUsu: 0
        title: "Quitar de categoría"
        confirmText: "Sí, quitar"
        confirmColor: FootballTheme.errorRed
        onConfirmed: players.quitarJugador(codUsu)
    }

    PlayerCategoryDialog {
        id: categoryDialog
        objectName: "categoryDialog"
        onChosen: (codUsu, codCat) => players.elegirCategoria(codUsu, codCat)
    }
}
