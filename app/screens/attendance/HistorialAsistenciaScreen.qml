import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Historial de Asistencia": the coach's past trainings, one category at a
// time, with their counts; a card opens the training's detail.
AppPage {
    id: page

    required property var codEqu
    required property var categorias
    required property string nomEquipo
    readonly property alias form: form

    Component.onCompleted: form.cargar()

    title: "Historial de Asistencia"

    HistorialAsistenciaScreenState {
        id: form
        objectName: "formState"
        codEqu: Number(page.codEqu)
        categoriasCoach: page.categorias
        nomEquipo: page.nomEquipo
    }


    header: TitleBar {
        color: FootballTheme.vividBlue
        rowHeight: 64
        titleSize: 18
        titleBold: true
        centred: true
        subtitle: form.nomEquipo
        subtitleColor: FootballTheme.mistBlue
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        ProgressBar {
            visible: form.cargando && form.categorias.length === 0
            indeterminate: true
            Layout.fillWidth: true
        }

        Flickable {
            objectName: "categoryStrip"
            visible: form.categorias.length > 0
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight
            contentWidth: chips.implicitWidth
            clip: true
            Row {
                id: chips
                spacing: 8
                Repeater {
                    model: form.categorias
                    delegate: Rectangle {
                        required property var modelData
                        readonly property bool elegida: modelData.codCat === form.categoriaElegida
                        objectName: "chip_" + modelData.codCat
                        radius: 16
                        implicitWidth: chipText.implicitWidth + 24
                        implicitHeight: 32
                        color: elegida ? FootballTheme.vividBlue : "white"
                        border.color: FootballTheme.vividBlue
                        Label {
                            id: chipText
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: modelData.etiqueta
                            color: parent.elegida ? "white" : FootballTheme.vividBlue
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: form.elegirCategoria(modelData.codCat)
                        }
                    }
                }
            }
        }

        BusyIndicator {
            visible: form.cargando
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }

        Label {
            textFormat: Text.PlainText
            objectName: "errorText"
            visible: !form.cargando && form.errorTexto !== ""
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: form.errorTexto
            color: FootballTheme.errorRed
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            objectName: "emptyHistory"
            visible: !form.cargando && form.errorTexto === "" && form.historial.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 40
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "history"
                size: 56
                color: FootballTheme.greyText
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "No hay historial"
                font.bold: true
                font.pixelSize: 16
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Aún no se ha registrado asistencia en esta categoría."
                color: FootballTheme.greyText
            }
        }

        ListView {
            id: list
            objectName: "historyList"
            visible: !form.cargando && form.errorTexto === "" && form.historial.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            model: form.historial
            // Pull to refresh: the list let go while pulled past its top. A
            // pull moves the list only while a finger drags it, so this
            // listens for the end of the drag, not of a flick.
            onDragEnded: if (contentY - originY < -60)
                form.reload()
            delegate: Rectangle {
                required property var modelData
                width: list.width
                implicitHeight: cardColumn.implicitHeight + 24
                radius: 16
                color: "white"
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.StackView.view.push(Qt.resolvedUrl("DetalleAsistenciaScreen.qml"), {
                            "codEqu": form.codEqu,
                            "codCategoria": form.categoriaElegida,
                            "fecha": modelData.fecha
                        })
                }
                ColumnLayout {
                    id: cardColumn
                    anchors.fill: parent
                    anchors.margins: 12
                    RowLayout {
                        AppIcon {
                            name: "calendar_today"
                            color: FootballTheme.vividBlue
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: modelData.fechaLegible
                            font.bold: true
                            font.pixelSize: 15
                        }
                        Rectangle {
                            radius: 10
                            color: FootballTheme.iceBlue
                            implicitWidth: totalLabel.implicitWidth + 16
                            implicitHeight: 24
                            Label {
                                id: totalLabel
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: modelData.total + " Jugadores"
                                color: FootballTheme.vividBlue
                            }
                        }
                    }
                    // Three even tiles with room between them.
                    RowLayout {
                        objectName: "historyCounters"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        spacing: 8
                        Repeater {
                            model: [{
                                    "label": "Asistencias",
                                    "value": modelData.asistieron,
                                    "color": FootballTheme.grassGreen,
                                    "tint": FootballTheme.paleGreen
                                }, {
                                    "label": "Faltas",
                                    "value": modelData.faltaron,
                                    "color": FootballTheme.errorRed,
                                    "tint": FootballTheme.paleRed
                                }, {
                                    "label": "Excusas",
                                    "value": modelData.excusados,
                                    "color": FootballTheme.amber,
                                    "tint": FootballTheme.paleAmber
                                }]
                            delegate: Rectangle {
                                id: counter
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: counterColumn.implicitHeight + 16
                                radius: 12
                                color: counter.modelData.tint
                                ColumnLayout {
                                    id: counterColumn
                                    anchors.centerIn: parent
                                    width: parent.width - 8
                                    spacing: 2
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.alignment: Qt.AlignHCenter
                                        text: counter.modelData.value
                                        color: counter.modelData.color
                                        font.bold: true
                                        font.pixelSize: 20
                                    }
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignHCenter
                                        text: counter.modelData.label
                                        color: FootballTheme.greyText
                                        font.pixelSize: 12
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Item {
            visible: !list.visible
            Layout.fillHeight: true
        }
    }
}
