import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Plantilla Activa": the club's roster as a sticker album, searchable and
// filtered by position; a sticker opens the player's file card.
AppPage {
    id: page

    required property userModel user
    // The screenshots show fixtures instead of loading.
    property bool loadOnOpen: true
    readonly property alias roster: roster
    readonly property real pullDistance: 80

    title: "Plantilla Activa"

    PlantillaActivaScreenState {
        id: roster
        objectName: "rosterState"
        user: page.user

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onFichaRequested: fileCard.open()
        onAsignacionRequested: (codUsu, nombre) => assignDialog.abrir(codUsu, nombre)
    }

    Component.onCompleted: {
        if (loadOnOpen)
            roster.reload();
    }

    background: Rectangle {
        color: FootballTheme.paleGrey
    }

    header: TitleBar {
        color: FootballTheme.nightGreen
        rowSpacing: 0
        titleBold: true
        centred: true

        ToolButton {
            id: refresh
            objectName: "reloadButton"
            onClicked: roster.reload()
            ToolTip.visible: hovered
            ToolTip.text: "Actualizar Plantilla"
            contentItem: AppIcon {
                name: "refresh"
                color: "white"
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The title bar continues in a band with rounded lower corners.
        Item {
            Layout.fillWidth: true
            implicitHeight: band.implicitHeight + 24
            clip: true

            Rectangle {
                width: parent.width
                y: -radius
                height: parent.height + radius
                radius: 28
                color: FootballTheme.nightGreen
            }
            ColumnLayout {
                id: band
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                anchors.topMargin: 4
                spacing: 12

                AlbumSearchField {
                    objectName: "searchField"
                    Layout.fillWidth: true
                    placeholderText: "Buscar por nombre, documento..."
                    text: roster.busqueda
                    onTextEdited: roster.busqueda = text
                    onCleared: roster.busqueda = ""
                }
                ListView {
                    id: chips
                    objectName: "positionChips"
                    Layout.fillWidth: true
                    implicitHeight: 36
                    orientation: ListView.Horizontal
                    spacing: 8
                    model: roster.filtros
                    boundsBehavior: Flickable.StopAtBounds

                    // A mouse wheel turns vertically; the row scrolls sideways.
                    WheelHandler {
                        target: null
                        onWheel: event => {
                            const delta = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                            const end = Math.max(0, chips.contentWidth - chips.width);
                            chips.contentX = Math.max(0, Math.min(end, chips.contentX - delta));
                        }
                    }

                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        readonly property bool chosen: roster.filtro === modelData

                        objectName: "chip" + modelData
                        width: chipText.implicitWidth + 32
                        height: 36
                        radius: 18
                        color: chosen ? FootballTheme.gold : Qt.rgba(1, 1, 1, 0.12)

                        Text {
                            id: chipText
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: chip.modelData
                            color: chip.chosen ? FootballTheme.nightGreen : "white"
                            font.pixelSize: 14
                            font.bold: chip.chosen
                        }
                        TapHandler {
                            onTapped: roster.filtro = chip.modelData
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: roster.cargando
                running: visible
                Material.accent: FootballTheme.green700
            }

            AlbumMessage {
                anchors.centerIn: parent
                width: parent.width - 64
                visible: !roster.cargando && roster.mensaje.length > 0
                icon: "sports_soccer"
                text: roster.mensaje
                onRetry: roster.reload()
            }

            ColumnLayout {
                anchors.centerIn: parent
                visible: !roster.cargando && roster.mensaje.length === 0 && !roster.hayJugadores
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "person_off"
                    size: 64
                    color: "#B0BEC5"
                }
                Text {
                    textFormat: Text.PlainText
                    text: "No se encontraron jugadores."
                    color: FootballTheme.blueGrey400
                    font.pixelSize: 16
                }
            }

            GridView {
                id: album
                objectName: "album"
                readonly property real padding: 16
                readonly property real stickerWidth: (width - 2 * padding - 12) / 2

                anchors.fill: parent
                anchors.leftMargin: padding - 6
                anchors.rightMargin: padding - 6
                visible: !roster.cargando && roster.mensaje.length === 0 && roster.hayJugadores
                clip: true
                boundsBehavior: Flickable.DragAndOvershootBounds
                cellWidth: width / 2
                cellHeight: stickerWidth / 0.7 + 12
                model: roster.otros

                onDragEnded: {
                    if (contentY - originY < -page.pullDistance)
                        roster.reload();
                }

                header: Item {
                    width: album.width
                    // From the state, not topRow.visible: that reads false while
                    // the album is hidden, and the view does not move its content
                    // when the header grows later, hiding the top row.
                    height: roster.mostrarFilaSuperior ? topRow.height + 18 : 12
                    onHeightChanged: album.positionViewAtBeginning()

                    RowLayout {
                        id: topRow
                        readonly property real third: (parent.width - 12 - 24) / 3

                        x: 6
                        y: 12
                        width: parent.width - 12
                        height: 160
                        visible: roster.mostrarFilaSuperior
                        spacing: 12

                        RosterClubCard {
                            objectName: "clubCard"
                            Layout.preferredWidth: topRow.third
                            Layout.fillHeight: true
                            nombre: roster.nombreClub
                            logo: roster.logoClub
                        }
                        Repeater {
                            model: roster.porteros

                            RosterSticker {
                                required property var modelData

                                Layout.preferredWidth: topRow.third
                                Layout.fillHeight: true
                                nombre: modelData.nombre
                                iniciales: modelData.iniciales
                                posicion: modelData.posicion
                                colorPosicion: modelData.colorPosicion
                                estrellas: modelData.estrellas
                                dorsal: modelData.dorsal
                                foto: modelData.foto
                                onTapped: roster._showUserDetailsModal(modelData.fila)
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                }

                delegate: Item {
                    id: cell
                    required property int fila
                    required property string nombre
                    required property string iniciales
                    required property string posicion
                    required property color colorPosicion
                    required property int estrellas
                    required property string dorsal
                    required property string foto

                    width: album.cellWidth
                    height: album.cellHeight

                    RosterSticker {
                        anchors.fill: parent
                        anchors.margins: 6
                        nombre: cell.nombre
                        iniciales: cell.iniciales
                        posicion: cell.posicion
                        colorPosicion: cell.colorPosicion
                        estrellas: cell.estrellas
                        dorsal: cell.dorsal
                        foto: cell.foto
                        onTapped: roster._showUserDetailsModal(cell.fila)
                    }
                }

                footer: Item {
                    width: album.width
                    height: 24
                }
            }

            RefreshSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                z: 2
                readonly property real pulled: album.visible ? Math.max(0, album.originY - album.contentY) : 0
                visible: pulled > 4
                progress: pulled / page.pullDistance
            }
        }
    }

    RosterFileCard {
        id: fileCard
        objectName: "fileCard"
        ficha: roster.ficha
        onCallRequested: number => roster._makePhoneCall(number)
        onWhatsAppRequested: number => roster._openWhatsApp(number)
        onAssignRequested: row => roster._mostrarDialogoAsignarCategoria(row)
    }

    AsignarCategoriaDialog {
        id: assignDialog
        objectName: "assignDialog"
        codEqu: page.user.codEqu
        loadsCategories: page.loadOnOpen
        onSaveRequested: (codUsu, codCat) => roster.asignarCategoria(codUsu, codCat)
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
    }
}
