import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Mis Convocatorias": the player's call-up history, read-only.
AppPage {
    id: page

    required property int codUsu
    property bool loadOnOpen: true
    readonly property alias history: history

    title: "Mis Convocatorias"

    ConvocatoriasViewState {
        id: history
        objectName: "historyState"
        codUsu: page.codUsu
        loadOnOpen: page.loadOnOpen
    }



    Column {
        objectName: "historyLoading"
        anchors.centerIn: parent
        spacing: 12
        visible: history.loading
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: history.loading
        }
        Label {
            textFormat: Text.PlainText
            text: "Cargando tu historial..."
            color: FootballTheme.slate500
        }
    }

    Column {
        objectName: "historyEmpty"
        anchors.centerIn: parent
        spacing: 8
        visible: !history.loading && history.tarjetas.length === 0
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "sports_soccer"
            size: 64
            color: FootballTheme.slate300
        }
        Label {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sin convocatorias"
            font.bold: true
            font.pixelSize: 18
        }
        Label {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Aún no tienes llamados registrados\nen tu historial."
            color: FootballTheme.slate500
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        visible: !history.loading && history.tarjetas.length > 0
        clip: true
        spacing: 10
        model: history.tarjetas
        header: RowLayout {
            width: list.width - 32
            x: 16
            height: 56
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "Total de llamados"
                font.bold: true
                font.pixelSize: 16
            }
            Label {
                textFormat: Text.PlainText
                objectName: "historyTotal"
                text: history.total
                color: FootballTheme.clubGreen
                font.bold: true
            }
        }
        delegate: ItemDelegate {
            id: card
            required property var modelData
            required property int index
            width: list.width - 32
            x: 16
            height: 84
            opacity: 0
            transform: Translate {
                id: slide
                y: 50
            }
            Component.onCompleted: entrance.start()
            ParallelAnimation {
                id: entrance
                readonly property int ms: Math.min(400 + card.index * 100, 900)
                NumberAnimation {
                    target: card
                    property: "opacity"
                    to: 1
                    duration: entrance.ms
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: slide
                    property: "y"
                    to: 0
                    duration: entrance.ms
                    easing.type: Easing.OutCubic
                }
            }
            background: Rectangle {
                radius: 14
                color: "white"
                border.color: FootballTheme.slate200
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 64
                    radius: 10
                    color: FootballTheme.slate100
                    Column {
                        anchors.centerIn: parent
                        Label {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: card.modelData.mes
                            color: FootballTheme.errorRed
                            font.bold: true
                            font.pixelSize: 11
                        }
                        Label {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: card.modelData.dia
                            font.bold: true
                            font.pixelSize: 20
                        }
                        Label {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: card.modelData.anio
                            color: FootballTheme.slate400
                            font.pixelSize: 10
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.modelData.descripcion
                        font.bold: true
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    RowLayout {
                        spacing: 4
                        AppIcon {
                            name: "location_on"
                            size: 14
                            color: FootballTheme.slate400
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: "Cancha por confirmar"
                            color: FootballTheme.slate400
                            font.pixelSize: 12
                        }
                    }
                    Rectangle {
                        objectName: "statusChip"
                        radius: 10
                        color: card.modelData.fondo
                        implicitWidth: chipRow.implicitWidth + 16
                        implicitHeight: chipRow.implicitHeight + 6
                        RowLayout {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 4
                            AppIcon {
                                name: card.modelData.icono
                                size: 14
                                color: card.modelData.color
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: card.modelData.estado
                                color: card.modelData.color
                                font.bold: true
                                font.pixelSize: 11
                            }
                        }
                    }
                }
            }
        }
    }
}
