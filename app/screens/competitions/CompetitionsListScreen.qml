import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Certámenes Activos": the club's competitions, searchable, each with its
// details, edit sheet and delete confirmation.
AppPage {
    id: page

    required property userModel user

    title: "Certámenes Activos"

    CompetitionsListScreenState {
        id: list
        objectName: "competitionsState"
        user: page.user
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onEdicionGuardada: editSheet.close()
        onRecargada: fade.restart()
    }
    // Fixtures (screenshots) fill the state themselves.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            list.cargar();
    }


    property var selected: ({})

    // Opens the details sheet, the edit sheet or the delete question for
    // the shown competition at `index`.
    function pedir(kind, index) {
        page.selected = list.filtradas[index];
        if (kind === "details") {
            detailsSheet.open();
        } else if (kind === "edit") {
            nameField.text = page.selected.nomCom || "";
            organiserField.text = page.selected.orgCom || "";
            infoField.text = page.selected.infCom || "";
            nameError.visible = false;
            editSheet.open();
        } else {
            confirmDelete.open();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        TextField {
            id: search
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: "Buscar por torneo, organizador o categoría..."
            leftPadding: 40
            rightPadding: 40
            onTextChanged: list.busqueda = text
            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                color: FootballTheme.greyText
            }
            ToolButton {
                objectName: "clearSearch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: search.text.trim().length > 0
                contentItem: AppIcon {
                    name: "close"
                    color: FootballTheme.greyText
                }
                onClicked: {
                    search.text = "";
                    search.focus = false;
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: list.cargando
                visible: running
            }
            ColumnLayout {
                objectName: "noCompetitions"
                anchors.centerIn: parent
                visible: !list.cargando && list.filtradas.length === 0
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "emoji_events"
                    size: 64
                    color: FootballTheme.slate300
                }
                Label {
                    textFormat: Text.PlainText
                    text: "No se encontraron certámenes activos."
                    color: FootballTheme.greyText
                }
            }
            GridView {
                id: grid
                objectName: "competitionGrid"
                anchors.fill: parent
                visible: !list.cargando && list.filtradas.length > 0
                clip: true
                readonly property int columns: Math.max(1, Math.ceil(width / 376))
                cellWidth: width / columns
                cellHeight: 226
                model: list.filtradas
                NumberAnimation on opacity {
                    id: fade
                    from: 0
                    to: 1
                    duration: 220
                    easing.type: Easing.OutCubic
                }
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    CompetitionCard {
                        anchors.fill: parent
                        anchors.margins: 8
                        shown: list.tarjeta(cell.modelData)
                        onDetallesPedidos: page.pedir("details", cell.index)
                        onEdicionPedida: page.pedir("edit", cell.index)
                        onEliminacionPedida: page.pedir("delete", cell.index)
                    }
                }
            }
        }
    }

    BottomSheet {
        id: detailsSheet
        objectName: "detailsSheet"
        readonly property var shown: list.detalles(page.selected)

        ColumnLayout {
            objectName: "detailsContent"
            x: 20
            width: parent.width - 40
            spacing: 10
            CompetitionLogo {
                Layout.alignment: Qt.AlignHCenter
                width: 84
                height: 84
                source: detailsSheet.shown.logo
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: detailsSheet.shown.nombre
                font.pixelSize: 20
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: detailsSheet.shown.organiza
                color: FootballTheme.greyText
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                text: "Categoría Asignada"
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                objectName: "detailsCategory"
                Layout.fillWidth: true
                text: detailsSheet.shown.categoria
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                text: "Información Adicional"
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: detailsSheet.shown.informacion
                wrapMode: Text.Wrap
            }
            Button {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: "Cerrar"
                onClicked: detailsSheet.close()
            }
        }
    }

    BottomSheet {
        id: editSheet
        objectName: "editSheet"

        ColumnLayout {
            objectName: "editContent"
            x: 20
            width: parent.width - 40
            spacing: 10
            Label {
                textFormat: Text.PlainText
                text: "Editar Certamen"
                font.pixelSize: 20
                font.bold: true
            }
            NamedTextField {
                id: nameField
                placeholderText: "Nombre del Torneo"
                objectName: "editName"
                Layout.fillWidth: true
            }
            Label {
                id: nameError
                textFormat: Text.PlainText
                visible: false
                text: "Requerido"
                color: FootballTheme.red600
            }
            NamedTextField {
                id: organiserField
                placeholderText: "Organizador"
                objectName: "editOrganiser"
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: "Información Adicional"
                color: FootballTheme.greyText
                font.pixelSize: 12
            }
            NamedTextArea {
                id: infoField
                textFormat: TextEdit.PlainText
                objectName: "editInfo"
                Layout.fillWidth: true
                Layout.preferredHeight: 90
                wrapMode: TextEdit.Wrap
            }
            Button {
                objectName: "saveEdit"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: list.guardando ? "" : "Guardar Cambios"
                enabled: !list.guardando
                BusyIndicator {
                    anchors.centerIn: parent
                    height: parent.height * 0.7
                    width: height
                    visible: list.guardando
                    running: visible
                }
                onClicked: {
                    nameError.visible = nameField.text.trim().length === 0;
                    if (!nameError.visible)
                        list.editar(page.selected.codCom, nameField.text, organiserField.text, infoField.text);
                }
            }
        }
    }

    ConfirmDialog {
        id: confirmDelete
        objectName: "confirmDelete"
        title: "¿Eliminar torneo?"
        text: list.textoEliminacion(page.selected)
        cancelText: "Cancelar"
        confirmText: "Sí, eliminar"
        confirmColor: FootballTheme.red600
        onConfirmed: list.eliminar(page.selected.codCom)
    }
}
