import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Asistencia Grupal": one training's attendance for a whole category.
// Emits closed(result) however the page leaves the stack.
AppPage {
    id: page

    required property var codEqu
    required property var codCategoria
    required property string nomEquipo
    required property userModel user
    // The day of the training opened ("yyyy-MM-dd"); attendance is recorded
    // for today all the same, and the screen says so.
    property string fechaEvento: ""
    readonly property alias form: form
    property bool result: false

    signal closed(bool result)

    StackView.onRemoved: closed(result)
    Component.onCompleted: form.cargar()

    title: "Asistencia Grupal"

    CrearAsistenciaScreenState {
        id: form
        objectName: "formState"
        codEqu: Number(page.codEqu)
        codCategoria: Number(page.codCategoria)
        nomEquipo: page.nomEquipo
        registrador: page.user
        fechaEvento: page.fechaEvento

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onCloseRequested: result => {
            page.result = result;
            page.StackView.view.pop();
        }
    }


    header: TitleBar {
        color: FootballTheme.vividBlue
        padding: 12
        belowSpacing: 6
        titleBold: true
        subtitle: form.nomEquipo + " · " + form.fechaLegible
        subtitleColor: FootballTheme.mistBlue
        subtitleSize: 13

        // The counters and the players' pill wrap onto a second line on a
        // narrow phone rather than run off the edge.
        below: Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [{
                        "label": "Asistió",
                        "count": form.asistio,
                        "color": FootballTheme.grassGreen
                    }, {
                        "label": "Faltó",
                        "count": form.falto,
                        "color": FootballTheme.errorRed
                    }, {
                        "label": "Excusa",
                        "count": form.excusa,
                        "color": FootballTheme.amber
                    }]
                delegate: Rectangle {
                    required property var modelData
                    radius: 12
                    color: modelData.color
                    width: chipLabel.implicitWidth + 20
                    height: 26
                    Label {
                        id: chipLabel
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: modelData.label + " " + modelData.count
                        color: "white"
                        font.bold: true
                    }
                }
            }
            Rectangle {
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.2)
                width: pill.implicitWidth + 20
                height: 26
                Label {
                    id: pill
                    textFormat: Text.PlainText
                    objectName: "playersPill"
                    anchors.centerIn: parent
                    text: form.jugadores.length + " jugadores"
                    color: "white"
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Rectangle {
            objectName: "errorBanner"
            visible: form.errorTexto !== ""
            Layout.fillWidth: true
            implicitHeight: errorRow.implicitHeight + 16
            radius: 10
            color: FootballTheme.paleRed
            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.margins: 8
                AppIcon {
                    name: "error_outline"
                    color: FootballTheme.errorRed
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: form.errorTexto
                    color: FootballTheme.errorRed
                    wrapMode: Text.Wrap
                }
                Button {
                    objectName: "retryButton"
                    visible: form.marcasDesconocidas
                    text: "Reintentar"
                    flat: true
                    Material.foreground: FootballTheme.errorRed
                    onClicked: form.cargar()
                }
                ToolButton {
                    onClicked: form.cerrarError()
                    contentItem: AppIcon {
                        name: "close"
                        color: FootballTheme.errorRed
                    }
                }
            }
        }

        // Which day the save records, and whether that day was taken before.
        Rectangle {
            objectName: "dateNotice"
            visible: !form.cargando
            Layout.fillWidth: true
            implicitHeight: noticeRow.implicitHeight + 16
            radius: 10
            color: form.yaTomada ? FootballTheme.paleAmber : FootballTheme.mistBlue
            RowLayout {
                id: noticeRow
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: form.yaTomada ? "history" : "event"
                    color: form.yaTomada ? FootballTheme.burntAmber : FootballTheme.vividBlue
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "dateNoticeText"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: form.avisoFecha
                        color: FootballTheme.slate900
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "alreadyTakenText"
                        visible: form.yaTomada
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "La asistencia de hoy ya fue tomada: ves las marcas guardadas y al guardar se actualizan."
                        color: FootballTheme.brown
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        TextField {
            id: search
            objectName: "searchField"
            visible: !form.cargando && form.jugadores.length > 0
            Layout.fillWidth: true
            placeholderText: "Buscar jugador por nombre o documento"
            text: form.busqueda
            onTextEdited: form.busqueda = text
            rightPadding: clearButton.visible ? clearButton.width + 8 : 8
            ToolButton {
                id: clearButton
                visible: form.busqueda !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: form.busqueda = ""
                contentItem: AppIcon {
                    name: "close"
                    color: FootballTheme.greyText
                }
            }
        }

        BusyIndicator {
            visible: form.cargando
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }

        ColumnLayout {
            objectName: "emptyState"
            visible: !form.cargando && form.jugadores.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 40
            spacing: 6
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "group_off"
                size: 56
                color: FootballTheme.greyText
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "No hay jugadores registrados"
                font.bold: true
                font.pixelSize: 16
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Asegúrate de que esta categoría tenga jugadores."
                color: FootballTheme.greyText
            }
        }

        ColumnLayout {
            objectName: "noResults"
            visible: !form.cargando && form.jugadores.length > 0 && form.jugadoresFiltrados.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 40
            spacing: 6
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "search_off"
                size: 56
                color: FootballTheme.greyText
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: "Sin resultados"
                font.bold: true
                font.pixelSize: 16
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: "No encontramos jugadores para \"" + form.busqueda + "\"."
                color: FootballTheme.greyText
            }
        }

        ListView {
            id: list
            objectName: "playerList"
            visible: !form.cargando && form.jugadoresFiltrados.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            model: form.jugadoresFiltrados
            delegate: TarjetaJugadorAsistencia {
                required property var modelData
                width: list.width
                jugador: modelData
                estadoInicial: form.estadoDe(modelData.codUsu)
                excusaInicial: form.excusaDe(modelData.codUsu)
                bloqueada: form.guardando
                onCambiado: (estado, excusa) => form.cambiarEstado(modelData.codUsu, estado, excusa)
            }
        }
        Item {
            visible: !list.visible
            Layout.fillHeight: true
        }
    }

    footer: Rectangle {
        implicitHeight: footerColumn.implicitHeight + 24
        color: "white"
        ColumnLayout {
            id: footerColumn
            anchors.fill: parent
            anchors.margins: 12
            ProgressBar {
                Layout.fillWidth: true
                value: form.progreso
            }
            Button {
                objectName: "saveButton"
                Layout.fillWidth: true
                enabled: form.puedeGuardar
                highlighted: true
                Material.accent: FootballTheme.vividBlue
                onClicked: form.guardar()
                contentItem: RowLayout {
                    spacing: 8
                    Item {
                        Layout.fillWidth: true
                    }
                    BusyIndicator {
                        visible: form.guardando
                        running: visible
                        Layout.preferredWidth: 22
                        Layout.preferredHeight: 22
                        Material.accent: "white"
                    }
                    AppIcon {
                        visible: !form.guardando
                        name: "save"
                        color: "white"
                    }
                    Label {
                        textFormat: Text.PlainText
                        visible: !form.guardando
                        text: form.textoBoton
                        color: "white"
                        font.bold: true
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
