import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Progreso": the season in figures from the live log and the call-ups, and
// the minutes of each match beside the category's average.
AppPage {
    id: page

    required property userModel user
    property bool loadOnOpen: true
    readonly property alias panel: panel

    title: "Progreso"

    ProgresoJugadorState {
        id: panel
        objectName: "progresoJugadorState"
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

            GridLayout {
                objectName: "cifras"
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 10
                rowSpacing: 10
                Repeater {
                    model: panel.cifras
                    Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        implicitHeight: 64
                        radius: 14
                        color: "white"
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 8
                            AppIcon {
                                name: modelData.icono
                                color: FootballTheme.deepPurple
                            }
                            ColumnLayout {
                                spacing: 0
                                Layout.fillWidth: true
                                Label {
                                    textFormat: Text.PlainText
                                    text: String(modelData.valor)
                                    font.pixelSize: 20
                                    font.bold: true
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: modelData.etiqueta
                                    font.pixelSize: 12
                                    color: FootballTheme.greyText
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "progresoVacio"
                Layout.fillWidth: true
                visible: panel.vacio
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "sports_soccer"
                    size: 48
                    color: FootballTheme.greyText
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Aún no hay partidos jugados esta temporada."
                    color: FootballTheme.greyText
                }
            }

            Label {
                textFormat: Text.PlainText
                visible: !panel.vacio
                text: "Minutos por partido"
                font.pixelSize: 18
                font.bold: true
            }
            PanelBarChart {
                objectName: "graficaMinutos"
                Layout.fillWidth: true
                visible: !panel.vacio
                model: panel.partidos
                valueRole: "minutos"
                labelRole: "corto"
                lineRole: "promedio"
                maxValue: panel.maximo
                barColor: FootballTheme.deepPurple
                lineColor: FootballTheme.amber
                leyendaBarras: "Sus minutos"
                leyendaLinea: "Promedio de la categoría"
            }

            Repeater {
                model: panel.partidos
                Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: 56
                    radius: 12
                    color: "white"
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8
                        ColumnLayout {
                            spacing: 0
                            Layout.fillWidth: true
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: "vs " + modelData.rival
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: modelData.fecha + (modelData.titular ? " · Titular" : "") + (modelData.goles > 0 ? " · " + modelData.goles + (modelData.goles === 1 ? " gol" : " goles") : "")
                                font.pixelSize: 12
                                color: FootballTheme.greyText
                                elide: Text.ElideRight
                            }
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.minutos + "' (prom. " + modelData.promedioTexto + "')"
                            font.bold: true
                            color: FootballTheme.deepPurple
                        }
                    }
                }
            }
        }
    }
}
