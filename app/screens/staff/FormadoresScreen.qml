import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Cuerpo Técnico": the club's coaches as an album, searchable by name or
// document; a sticker opens the coach's sheet.
AppPage {
    id: page

    required property int codEqu
    // The screenshots show fixtures instead of loading.
    property bool loadOnOpen: true
    readonly property alias staff: staff

    title: "Cuerpo Técnico"

    FormadoresScreenState {
        id: staff
        objectName: "staffState"
        codEqu: page.codEqu

        onFichaRequested: coachSheet.open()
    }

    Component.onCompleted: {
        if (loadOnOpen)
            staff.reload();
    }

    background: Rectangle {
        color: FootballTheme.paleGrey
    }

    header: TitleBar {
        color: FootballTheme.darkGreen
        rowSpacing: 0
        titleBold: true
        centred: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: search.implicitHeight + 28
            clip: true

            Rectangle {
                width: parent.width
                y: -radius
                height: parent.height + radius
                radius: 28
                color: FootballTheme.darkGreen
            }
            AlbumSearchField {
                id: search
                objectName: "searchField"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                anchors.topMargin: 4
                clearable: false
                placeholderText: "Buscar formador o documento..."
                text: staff.busqueda
                onTextEdited: staff.busqueda = text
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: staff.cargando
                running: visible
                Material.accent: FootballTheme.green700
            }

            AlbumMessage {
                anchors.centerIn: parent
                width: parent.width - 64
                visible: !staff.cargando && staff.mensaje.length > 0
                icon: "groups"
                text: staff.mensaje
                onRetry: staff.reload()
            }

            GridView {
                id: album
                objectName: "album"
                readonly property real padding: 16
                readonly property real stickerWidth: (width - 8) / 2

                anchors.fill: parent
                anchors.leftMargin: padding - 4
                anchors.rightMargin: padding - 4
                visible: !staff.cargando && staff.mensaje.length === 0
                clip: true
                cellWidth: width / 2
                cellHeight: stickerWidth / 0.72 + 8
                model: staff.formadores

                header: Item {
                    width: album.width
                    height: clubCard.height + 24

                    StaffClubCard {
                        id: clubCard
                        objectName: "clubCard"
                        x: 4
                        y: 16
                        width: parent.width - 8
                        nombre: staff.nombreClub
                        logo: staff.logoClub
                    }
                }

                delegate: Item {
                    id: cell
                    required property var modelData

                    width: album.cellWidth
                    height: album.cellHeight

                    CoachSticker {
                        anchors.fill: parent
                        anchors.margins: 4
                        nombre: cell.modelData.nombre
                        iniciales: cell.modelData.iniciales
                        foto: cell.modelData.foto
                        onTapped: staff._showFormadorDetailsModal(cell.modelData.fila)
                    }
                }

                footer: Item {
                    width: album.width
                    height: 24
                }
            }
        }
    }

    CoachSheet {
        id: coachSheet
        objectName: "coachSheet"
        ficha: staff.ficha
        loadsCategories: page.loadOnOpen
    }
}
