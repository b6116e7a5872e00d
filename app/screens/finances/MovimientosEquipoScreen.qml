import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Todos los Movimientos": every movement of the club, newest first, a page
// at a time, with the filters by kind and month and the monthly chart.
Page {
    id: page

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias movimientos: movimientos

    title: "Todos los Movimientos"

    MovimientosEquipoScreenState {
        id: movimientos
        objectName: "movimientosState"
        user: page.user
    }
    Component.onCompleted: {
        if (loadOnOpen)
            movimientos.recargar();
    }

    background: Rectangle {
        color: FootballTheme.pageBackground
    }
    header: TitleBar {
        title: page.title
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: movimientos.cargando
        visible: running
    }

    ColumnLayout {
        objectName: "movementsError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !movimientos.cargando && movimientos.mensaje.length > 0
        spacing: 12
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: movimientos.mensaje
            color: FootballTheme.darkText
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            text: "Reintentar"
            onClicked: movimientos.recargar()
        }
    }

    // A plain column, not a list with a header: the chart appears with the
    // first answer, and a list would keep its first row in place and push
    // the filters out of view above it.
    Flickable {
        id: list
        objectName: "movementsList"
        anchors.fill: parent
        visible: !movimientos.cargando && movimientos.mensaje.length === 0
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight + 16

        ColumnLayout {
            id: content
            width: list.width
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                spacing: 6
                Repeater {
                    model: [["", "Todos"], ["ingreso", "Ingresos"], ["egreso", "Gastos"]]
                    // Drawn here, not by the style: the style's button
                    // background is left out by the software scene graph.
                    delegate: AbstractButton {
                        id: chip
                        required property var modelData
                        readonly property bool chosen: movimientos.tipo === modelData[0]
                        objectName: "kind_" + (modelData[0] || "todos")
                        Layout.fillWidth: true
                        implicitHeight: 40
                        onClicked: movimientos.filtrarTipo(modelData[0])
                        background: Rectangle {
                            radius: 20
                            color: chip.chosen ? FootballTheme.clubGreen : "white"
                            border.color: chip.chosen ? FootballTheme.clubGreen : "#CFD8DC"
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: chip.modelData[1]
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.bold: chip.chosen
                            color: chip.chosen ? "white" : FootballTheme.darkText
                        }
                    }
                }
            }
            ComboBox {
                id: monthBox
                objectName: "monthBox"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                model: movimientos.opcionesMes
                textRole: "etiqueta"
                delegate: PlainComboItem {
                    combo: monthBox
                    row: index
                }
                currentIndex: {
                    const options = movimientos.opcionesMes;
                    for (let i = 0; i < options.length; ++i)
                        if (options[i].mes === movimientos.mes)
                            return i;
                    return 0;
                }
                onActivated: index => movimientos.filtrarMes(movimientos.opcionesMes[index].mes)
            }
            MovimientosChart {
                objectName: "monthlyChart"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: movimientos.grafica.length > 0
                model: movimientos.grafica
                maxValue: movimientos.maximo
            }
            Label {
                textFormat: Text.PlainText
                objectName: "movementsSummary"
                Layout.leftMargin: 16
                text: movimientos.resumen
                color: FootballTheme.greyText
                font.pixelSize: 12
            }
            Rectangle {
                objectName: "noMovements"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: movimientos.total === 0
                implicitHeight: 80
                radius: 16
                color: "white"
                Label {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: movimientos.tipo === "" && movimientos.mes === "" ? "No hay movimientos aún" : "No hay movimientos con este filtro"
                    color: FootballTheme.greyText
                }
            }
            Repeater {
                model: movimientos.movimientos
                delegate: FinanzasMovementRow {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    movement: modelData
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: more.visible || busy.visible ? 64 : 8
                Button {
                    id: more
                    objectName: "loadMore"
                    anchors.centerIn: parent
                    visible: movimientos.hayMas && !movimientos.cargandoMas
                    text: "Cargar más"
                    onClicked: movimientos.cargarMas()
                }
                BusyIndicator {
                    id: busy
                    anchors.centerIn: parent
                    visible: movimientos.cargandoMas
                    running: visible
                }
            }
        }
    }
}
