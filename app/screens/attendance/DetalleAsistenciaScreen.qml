import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Detalle del Entrenamiento": one training's players with their state and
// excuse.
AppPage {
    id: page
    loading: form.cargando

    required property var codEqu
    required property var codCategoria
    required property string fecha
    readonly property alias form: form

    Component.onCompleted: form.cargar()

    title: "Detalle del Entrenamiento"

    DetalleAsistenciaScreenState {
        id: form
        objectName: "formState"
        codEqu: Number(page.codEqu)
        codCategoria: Number(page.codCategoria)
        fecha: page.fecha
    }

    header: TitleBar {
        color: FootballTheme.vividBlue
        rowHeight: 64
        titleSize: 18
        titleBold: true
        subtitle: page.fecha
        subtitleColor: FootballTheme.mistBlue
    }

    ListView {
        id: list
        objectName: "detailList"
        anchors.fill: parent
        anchors.margins: 12
        visible: !form.cargando
        spacing: 8
        clip: true
        model: form.lineas
        delegate: Rectangle {
            required property var modelData
            width: list.width
            implicitHeight: lineColumn.implicitHeight + 20
            radius: 12
            color: "white"
            ColumnLayout {
                id: lineColumn
                anchors.fill: parent
                anchors.margins: 10
                RowLayout {
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.nomUsu
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        radius: 12
                        color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.12)
                        implicitWidth: statusRow.implicitWidth + 16
                        implicitHeight: 26
                        RowLayout {
                            id: statusRow
                            anchors.centerIn: parent
                            spacing: 4
                            AppIcon {
                                name: modelData.estado === 1 ? "check_circle" : modelData.estado === 2 ? "cancel" : "info"
                                size: 16
                                color: modelData.color
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: modelData.etiqueta
                                color: modelData.color
                                font.bold: true
                            }
                        }
                    }
                }
                RowLayout {
                    visible: modelData.excusa !== ""
                    AppIcon {
                        name: "format_quote"
                        size: 16
                        color: FootballTheme.darkAmber
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.excusa
                        font.italic: true
                        color: FootballTheme.darkAmber
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
