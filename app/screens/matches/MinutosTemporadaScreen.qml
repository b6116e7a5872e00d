import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Minutos de la Temporada" of one category: each player's minutes, matches
// and share of the season's playable minutes, least played first.
AppPage {
    id: page

    required property int codCat
    required property string nomCategoria
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true

    title: "Minutos de la Temporada"

    MinutosTemporadaScreenState {
        id: season
        objectName: "minutesState"
        codCat: page.codCat
    }
    Component.onCompleted: {
        if (loadOnOpen)
            season.cargar();
    }


    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 76
            radius: 18
            color: FootballTheme.slate900

            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8

                RoundButton {
                    objectName: "previousSeason"
                    flat: true
                    enabled: !season.cargando
                    onClicked: season.cambiarTemporada(-1)
                    contentItem: AppIcon {
                        name: "chevron_left"
                        color: "white"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: page.nomCategoria.toUpperCase() + " · " + season.anio
                        color: "white"
                        font.pixelSize: 17
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "seasonSummary"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: season.resumen
                        color: FootballTheme.slate400
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
                RoundButton {
                    objectName: "nextSeason"
                    flat: true
                    enabled: !season.cargando
                    onClicked: season.cambiarTemporada(1)
                    contentItem: AppIcon {
                        name: "chevron_right"
                        color: "white"
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: season.cargando
                visible: running
                Material.accent: FootballTheme.emerald
            }
            Label {
                textFormat: Text.PlainText
                objectName: "minutesFailed"
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: !season.cargando && season.fallo
                text: "No se pudieron cargar los minutos de la temporada."
                color: FootballTheme.greyText
            }
            Label {
                textFormat: Text.PlainText
                objectName: "noPlayers"
                anchors.centerIn: parent
                visible: !season.cargando && !season.fallo && season.jugadores.length === 0
                text: "Esta categoría aún no tiene jugadores."
                color: FootballTheme.greyText
            }
            ListView {
                objectName: "minutesList"
                anchors.fill: parent
                visible: !season.cargando && season.jugadores.length > 0
                clip: true
                spacing: 8
                model: season.jugadores

                delegate: Rectangle {
                    id: row

                    required property var modelData

                    width: ListView.view.width
                    implicitHeight: 64
                    radius: 14
                    color: "white"
                    border.color: row.modelData.pocos ? "#FECDD3" : FootballTheme.slate200

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 6

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            AppIcon {
                                visible: row.modelData.pocos
                                name: "warning"
                                size: 18
                                color: FootballTheme.rose
                            }
                            Text {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: row.modelData.nomUsu
                                color: FootballTheme.darkText
                                font.pixelSize: 15
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: row.modelData.partidos
                                color: FootballTheme.greyText
                                font.pixelSize: 12
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: row.modelData.minutos
                                color: row.modelData.pocos ? FootballTheme.rose : FootballTheme.emerald
                                font.pixelSize: 15
                                font.bold: true
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 6
                                radius: 3
                                color: FootballTheme.slate100

                                Rectangle {
                                    width: parent.width * row.modelData.porcentaje / 100
                                    height: parent.height
                                    radius: 3
                                    color: row.modelData.pocos ? FootballTheme.rose : FootballTheme.emerald
                                }
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: row.modelData.porcentajeTexto
                                color: FootballTheme.greyText
                                font.pixelSize: 11
                            }
                        }
                    }
                }
            }
        }
    }
}
