import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Asistencia": the season's trainings per month, with each excuse, the
// season's rate and a chart of the monthly rate.
AppPage {
    id: page

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias panel: panel

    title: "Asistencia"

    AsistenciaJugadorState {
        id: panel
        objectName: "asistenciaJugadorState"
        user: page.user
        // Another child starts at the top of the page.
        onJugadorChanged: scroll.contentY = 0
    }
    Component.onCompleted: {
        if (loadOnOpen)
            panel.reload();
    }

    header: PanelJugadorHeader {
        panel: panel
    }

    PanelEstado {
        id: estado
        anchors.fill: parent
        panel: panel
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        visible: estado.listo
        contentHeight: column.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroll.width - 40
            spacing: 14

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 120
                radius: 20
                color: FootballTheme.clubGreen
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        text: panel.anio > 0 ? "Temporada " + panel.anio : "Temporada"
                        color: FootballTheme.lightMint
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "porcentajeTemporada"
                        text: panel.vacio ? "Sin registros" : panel.resumen.porcentajeTexto
                        color: "white"
                        font.pixelSize: 32
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "resumenTemporada"
                        text: (panel.resumen.presente || 0) + " presente · " + (panel.resumen.ausente || 0) + " ausente · " + (panel.resumen.excusado || 0) + " excusado"
                        color: "white"
                    }
                }
            }

            ColumnLayout {
                objectName: "asistenciaVacia"
                Layout.fillWidth: true
                visible: panel.vacio
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "event_busy"
                    size: 48
                    color: FootballTheme.greyText
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Aún no hay entrenamientos registrados esta temporada."
                    color: FootballTheme.greyText
                }
            }

            Label {
                textFormat: Text.PlainText
                visible: !panel.vacio
                text: "Asistencia por mes"
                font.pixelSize: 18
                font.bold: true
            }
            PanelBarChart {
                objectName: "graficaAsistencia"
                Layout.fillWidth: true
                visible: !panel.vacio
                model: panel.meses
                valueRole: "porcentaje"
                valueTextRole: "porcentajeTexto"
                labelRole: "corto"
                maxValue: 100
            }

            Repeater {
                model: panel.meses
                Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: monthColumn.implicitHeight + 24
                    radius: 16
                    color: "white"
                    ColumnLayout {
                        id: monthColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 12
                        spacing: 4
                        RowLayout {
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: modelData.mes
                                font.bold: true
                                font.pixelSize: 16
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: modelData.porcentajeTexto
                                font.bold: true
                                color: FootballTheme.emerald
                            }
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.presente + " presente · " + modelData.ausente + " ausente · " + modelData.excusado + " excusado"
                            color: FootballTheme.greyText
                            font.pixelSize: 12
                        }
                        Repeater {
                            model: modelData.dias
                            RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 8
                                Rectangle {
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: modelData.estado === 1 ? FootballTheme.emerald : modelData.estado === 2 ? FootballTheme.errorRed : FootballTheme.amber
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    text: modelData.fecha
                                    font.pixelSize: 13
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: modelData.estadoTexto + (modelData.excusa.length > 0 ? ": " + modelData.excusa : "")
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 13
                                    color: modelData.estado === 3 ? FootballTheme.burntAmber : FootballTheme.darkText
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
