import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Resumen del Partido": the final score, the timeline, the minutes each
// player was on the pitch and the chronicle to share.
AppPage {
    id: page
    loading: summary.cargando
    loadingColor: FootballTheme.emerald
    emptyText: summary.tienePartido ? "" : "No se pudo cargar la información del partido."

    required property int codPar
    required property string nomCategoria

    title: "Resumen del Partido"

    ResumenPartidoScreenState {
        id: summary
        objectName: "summaryState"
        codPar: page.codPar
        nomCategoria: page.nomCategoria
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
    }

    // Fixtures (screenshots) fill the state themselves.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            summary.cargar();
    }


    Flickable {
        anchors.fill: parent
        visible: !summary.cargando && summary.tienePartido
        contentHeight: column.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            // Score card
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: scoreColumn.implicitHeight + 32
                radius: 20
                color: FootballTheme.slate900

                ColumnLayout {
                    id: scoreColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        radius: 10
                        color: FootballTheme.slate800
                        implicitWidth: chip.implicitWidth + 20
                        implicitHeight: chip.implicitHeight + 8
                        Label {
                            id: chip
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: summary.marcador.chip
                            color: "white"
                            font.pixelSize: 12
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: "shield"
                                size: 36
                                color: "white"
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.alignment: Qt.AlignHCenter
                                text: "Mi Equipo"
                                color: "white"
                                font.bold: true
                            }
                        }
                        Rectangle {
                            radius: 12
                            color: FootballTheme.emerald
                            implicitWidth: finalScore.implicitWidth + 24
                            implicitHeight: finalScore.implicitHeight + 12
                            Label {
                                id: finalScore
                                textFormat: Text.PlainText
                                objectName: "finalScore"
                                anchors.centerIn: parent
                                text: summary.marcador.marcadorLocal + " - " + summary.marcador.marcadorVis
                                color: "white"
                                font.pixelSize: 26
                                font.bold: true
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: "shield"
                                size: 36
                                color: FootballTheme.slate400
                            }
                            Label {
                                textFormat: Text.PlainText
                                objectName: "rivalName"
                                Layout.alignment: Qt.AlignHCenter
                                Layout.maximumWidth: 120
                                text: summary.marcador.rival
                                color: "white"
                                font.bold: true
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            Label {
                textFormat: Text.PlainText
                text: "Línea de Tiempo"
                color: FootballTheme.darkText
                font.pixelSize: 18
                font.bold: true
            }
            ColumnLayout {
                objectName: "noEvents"
                Layout.fillWidth: true
                visible: summary.lineaDeTiempo.length === 0
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "sports"
                    size: 40
                    color: FootballTheme.slate300
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: "No se registraron eventos en este partido."
                    color: FootballTheme.greyText
                }
            }
            Repeater {
                model: summary.lineaDeTiempo

                RowLayout {
                    id: row
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 10

                    Label {
                        textFormat: Text.PlainText
                        Layout.preferredWidth: 40
                        Layout.alignment: Qt.AlignTop
                        horizontalAlignment: Text.AlignRight
                        text: row.modelData.minuto
                        color: FootballTheme.darkText
                        font.bold: true
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignTop
                        spacing: 0
                        Item {
                            width: 34
                            height: 34
                            Rectangle {
                                anchors.fill: parent
                                radius: 17
                                color: row.modelData.color
                                opacity: 0.15
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                name: row.modelData.icon
                                size: 18
                                color: row.modelData.color
                            }
                        }
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            visible: row.index < summary.lineaDeTiempo.length - 1
                            width: 2
                            height: 26
                            color: FootballTheme.slate200
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        radius: 12
                        color: "white"
                        implicitHeight: eventText.implicitHeight + 16
                        ColumnLayout {
                            id: eventText
                            anchors.fill: parent
                            anchors.margins: 8
                            spacing: 2
                            Label {
                                textFormat: Text.PlainText
                                text: row.modelData.titulo
                                color: FootballTheme.darkText
                                font.bold: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: row.modelData.descripcion
                                color: FootballTheme.greyText
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            Label {
                textFormat: Text.PlainText
                visible: summary.minutosJugados.length > 0
                text: "Minutos jugados"
                color: FootballTheme.darkText
                font.pixelSize: 18
                font.bold: true
            }
            Repeater {
                model: summary.minutosJugados

                RowLayout {
                    id: minutesRow
                    required property var modelData
                    Layout.fillWidth: true
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: minutesRow.modelData.nomUsu
                        color: FootballTheme.darkText
                        elide: Text.ElideRight
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: minutesRow.modelData.minutos + "'"
                        color: minutesRow.modelData.minutos > 0 ? FootballTheme.emerald : FootballTheme.rose
                        font.bold: true
                    }
                }
            }

            Label {
                textFormat: Text.PlainText
                visible: summary.cronica.length > 0
                text: "Crónica"
                color: FootballTheme.darkText
                font.pixelSize: 18
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                objectName: "chronicle"
                Layout.fillWidth: true
                visible: summary.cronica.length > 0
                text: summary.cronica
                wrapMode: Text.Wrap
                color: FootballTheme.darkText
            }
            RowLayout {
                Layout.fillWidth: true
                visible: summary.cronica.length > 0
                Button {
                    objectName: "shareChronicle"
                    Layout.fillWidth: true
                    text: "Compartir crónica"
                    onClicked: summary.compartirCronica()
                }
                Button {
                    objectName: "copyChronicle"
                    text: "Copiar"
                    onClicked: summary.copiarCronica()
                }
            }
        }
    }
}
