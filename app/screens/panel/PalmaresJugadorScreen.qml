import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Palmarés": the finished matches he was called up to, by competition,
// each opening its summary, and his goals.
AppPage {
    id: page

    required property userModel user
    property bool loadOnOpen: true
    readonly property alias panel: panel

    title: "Palmarés"

    PalmaresJugadorState {
        id: panel
        objectName: "palmaresJugadorState"
        user: page.user
        // Another child starts at the top of the page.
        onJugadorChanged: scroll.contentY = 0
    }
    Component.onCompleted: {
        if (loadOnOpen)
            panel.reload();
    }

    function abrirResumen(partido) {
        const target = ScreenOpener.page("ResumenPartidoScreen", {
                "codPar": partido.codPar,
                "nomCategoria": partido.nomCat
            });
        return page.StackView.view.push(target.source, target.properties);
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
                implicitHeight: 90
                radius: 20
                color: FootballTheme.amber
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    AppIcon {
                        name: "emoji_events"
                        size: 40
                        color: "white"
                    }
                    ColumnLayout {
                        spacing: 0
                        Label {
                            textFormat: Text.PlainText
                            objectName: "golesTotales"
                            text: panel.goles + (panel.goles === 1 ? " gol" : " goles")
                            color: "white"
                            font.pixelSize: 26
                            font.bold: true
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: panel.partidosJugados + (panel.partidosJugados === 1 ? " partido disputado" : " partidos disputados")
                            color: "white"
                        }
                    }
                }
            }

            Label {
                textFormat: Text.PlainText
                objectName: "palmaresVacio"
                Layout.fillWidth: true
                visible: panel.vacio
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Aún no hay partidos finalizados."
                color: FootballTheme.greyText
            }

            Repeater {
                model: panel.competiciones
                ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        Layout.topMargin: 6
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: modelData.nomCom
                            font.pixelSize: 17
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.resumenTexto + " · " + modelData.goles + " ⚽"
                            color: FootballTheme.greyText
                        }
                    }
                    Repeater {
                        model: modelData.partidos
                        ItemDelegate {
                            required property var modelData
                            objectName: "partidoPalmares"
                            Layout.fillWidth: true
                            onClicked: page.abrirResumen(modelData)
                            background: Rectangle {
                                radius: 12
                                color: "white"
                            }
                            contentItem: RowLayout {
                                spacing: 10
                                Rectangle {
                                    width: 30
                                    height: 30
                                    radius: 15
                                    color: modelData.resultado === "G" ? FootballTheme.emerald : modelData.resultado === "P" ? FootballTheme.errorRed : FootballTheme.greyText
                                    Label {
                                        textFormat: Text.PlainText
                                        anchors.centerIn: parent
                                        text: modelData.resultado
                                        color: "white"
                                        font.bold: true
                                    }
                                }
                                ColumnLayout {
                                    spacing: 0
                                    Layout.fillWidth: true
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: modelData.partido
                                        font.bold: true
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: modelData.fecha + " · " + modelData.resultadoTexto + (modelData.goles > 0 ? " · " + modelData.goles + (modelData.goles === 1 ? " gol suyo" : " goles suyos") : "")
                                        font.pixelSize: 12
                                        color: FootballTheme.greyText
                                        elide: Text.ElideRight
                                    }
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    text: modelData.marcador
                                    font.pixelSize: 18
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
