import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Listado de Equipos": the grid of every team, with its details dialog and
// the deletion flow. Loads when it opens; the reload button, "Reintentar"
// and a pull on the content load again.
AppPage {
    id: page

    readonly property color accent: FootballTheme.vividBlue

    title: "Listado de Equipos"

    TeamsListScreenState {
        id: teams
        objectName: "teamsState"

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onDetallesAbiertosChanged: {
            if (detallesAbiertos)
                details.open();
            else
                details.close();
        }
        onConfirmacionPendienteChanged: {
            if (confirmacionPendiente)
                confirmDelete.open();
        }
        // A saved edit reloads the list.
        onEditarEquipo: team => page.StackView.view.openScreen("EditTeamScreen", {
                "team": team
            }, {
                "onReturned": saved => {
                    if (saved)
                        teams.edicionGuardada();
                }
            })
    }

    Component.onCompleted: teams.cargar()


    header: TitleBar {
        color: "white"
        foreground: FootballTheme.darkText
        titleBold: true

        ToolButton {
            objectName: "reloadButton"
            onClicked: teams.cargar()
            ToolTip.visible: hovered
            ToolTip.text: "Recargar"
            contentItem: AppIcon {
                name: "refresh"
                color: FootballTheme.darkText
            }
        }
    }

    Item {
        id: content
        anchors.fill: parent

        // A fresh spinner for every load: a spinner started again after
        // stopping stays blank in this Qt version's style.
        Loader {
            objectName: "loadingSpinner"
            anchors.centerIn: parent
            z: 1
            active: teams.isLoading
            sourceComponent: BusyIndicator {
                running: true
                Material.accent: page.accent
            }
        }

        // The messages that stand in for the grid scroll too, so a pull
        // reloads from every teams.
        Flickable {
            id: messages
            anchors.fill: parent
            visible: !teams.isLoading && (teams.errorText.length > 0 || teams.equipos.length === 0)
            contentWidth: width
            contentHeight: height
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: pull.release(messages)

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 16

                Text {
                    textFormat: Text.PlainText
                    objectName: "errorText"
                    Layout.fillWidth: true
                    visible: teams.errorText.length > 0
                    text: teams.errorText
                    color: FootballTheme.darkText
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Button {
                    objectName: "retryButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: teams.errorText.length > 0
                    text: "Reintentar"
                    highlighted: true
                    Material.background: page.accent
                    onClicked: teams.cargar()
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "emptyText"
                    Layout.fillWidth: true
                    visible: teams.errorText.length === 0
                    text: "No hay equipos"
                    color: FootballTheme.greyText
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        GridView {
            id: grid
            objectName: "teamsGrid"

            readonly property int columns: teams.columnasPara(width)
            readonly property real gap: 12
            readonly property real tileWidth: (width - leftMargin - rightMargin) / columns - gap

            anchors.fill: parent
            leftMargin: gap
            rightMargin: 0
            topMargin: gap
            bottomMargin: gap
            visible: !teams.isLoading && teams.errorText.length === 0 && teams.equipos.length > 0
            model: teams.equipos
            cellWidth: tileWidth + gap
            cellHeight: tileWidth / 0.86 + gap
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: pull.release(grid)

            delegate: TeamTile {
                required property var modelData
                required property int index

                width: grid.tileWidth
                height: grid.tileWidth / 0.86
                team: modelData
                logoSource: teams.logoUrl(modelData.fotEqu)
                onTapped: teams.abrirDetalles(index)
            }
        }

        // The pull's handle, drawn as the content is pulled down.
        QtObject {
            id: pull

            readonly property real threshold: 80

            function distance(view) {
                return view.originY - view.contentY + (view.topMargin || 0);
            }
            function release(view) {
                if (distance(view) >= threshold)
                    teams.cargar();
            }
        }
        Rectangle {
            readonly property Flickable view: grid.visible ? grid : messages
            readonly property real pulled: Math.min(pull.distance(view), pull.threshold)

            anchors.horizontalCenter: parent.horizontalCenter
            y: pulled - height
            visible: pulled > 0 && view.dragging
            width: 40
            height: 40
            radius: 20
            color: "white"
            border.color: FootballTheme.cloudGrey
            opacity: pulled / pull.threshold

            AppIcon {
                anchors.centerIn: parent
                name: "refresh"
                size: 24
                color: page.accent
                rotation: 360 * parent.pulled / pull.threshold
            }
        }
    }

    TeamDetailsDialog {
        id: details
        objectName: "detailsDialog"

        backdrop: page
        team: teams.seleccionado
        rows: teams.detallesAbiertos ? teams.detalles(teams.seleccionado) : []
        logoSource: teams.detallesAbiertos ? teams.logoUrl(teams.seleccionado.fotEqu) : ""
        onClosed: teams.cerrarDetalles()
        onEditRequested: teams.editar()
        onDeleteRequested: teams.pedirEliminacion()
    }

    ConfirmDialog {
        id: confirmDelete
        objectName: "confirmDelete"

        title: "Eliminar Equipo"
        text: teams.confirmacionTexto
        cancelText: "Cancelar"
        confirmText: "Eliminar"
        confirmColor: FootballTheme.red600
        onConfirmed: teams.responderConfirmacion(true)
        onCancelled: teams.responderConfirmacion(false)
    }
}
