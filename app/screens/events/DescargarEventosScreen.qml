import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Exportar eventos": a month of the team's events as a PDF, Excel or CSV
// file, optionally limited to some categories.
AppPage {
    id: page

    required property var codEqu
    readonly property alias form: form

    Component.onCompleted: form.cargar()

    title: "Exportar eventos"

    DescargarEventosScreenState {
        id: form
        objectName: "formState"
        codEqui: Number(page.codEqu)
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
    }


    header: TitleBar {
        title: page.title
        color: FootballTheme.vividBlue
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: card.implicitHeight + 32
                radius: 18
                color: "white"

                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12

                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Descarga tu agenda de eventos"
                        font.bold: true
                        font.pixelSize: 18
                        wrapMode: Text.Wrap
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Elige formato, mes y categorías para exportar los eventos."
                        color: FootballTheme.greyText
                        wrapMode: Text.Wrap
                    }
                    PlainComboBox {
                        objectName: "formatBox"
                        Layout.fillWidth: true
                        model: form.formatos
                        textRole: "label"
                        valueRole: "value"
                        Component.onCompleted: currentIndex = indexOfValue(form.formato)
                        onActivated: form.formato = currentValue
                    }
                    Rectangle {
                        objectName: "monthRow"
                        Layout.fillWidth: true
                        implicitHeight: 48
                        radius: 12
                        color: FootballTheme.iceBlue
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            AppIcon {
                                name: "calendar_month"
                                color: FootballTheme.vividBlue
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: "Mes a exportar: " + form.mesTexto
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            AppIcon {
                                name: "calendar_today"
                                color: FootballTheme.vividBlue
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: datePicker.open()
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Filtrar por categorías (opcional)"
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    ProgressBar {
                        visible: form.cargandoCategorias
                        indeterminate: true
                        Layout.fillWidth: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "noCategories"
                        visible: !form.cargandoCategorias && form.categorias.length === 0
                        Layout.fillWidth: true
                        text: "Este equipo no tiene categorías asignadas."
                        color: FootballTheme.greyText
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        visible: !form.cargandoCategorias && form.categorias.length > 0
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: form.categorias
                            delegate: Rectangle {
                                required property var modelData
                                objectName: "chip_" + modelData.codCat
                                radius: 16
                                implicitWidth: chipText.implicitWidth + 24
                                implicitHeight: 32
                                color: modelData.seleccionada ? FootballTheme.vividBlue : "white"
                                border.color: FootballTheme.vividBlue
                                Label {
                                    id: chipText
                                    textFormat: Text.PlainText
                                    anchors.centerIn: parent
                                    text: modelData.etiqueta
                                    color: modelData.seleccionada ? "white" : FootballTheme.vividBlue
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: form.toggleCategoria(modelData.codCat)
                                }
                            }
                        }
                    }
                    Button {
                        objectName: "downloadButton"
                        Layout.fillWidth: true
                        enabled: !form.descargando
                        highlighted: true
                        Material.accent: FootballTheme.vividBlue
                        onClicked: form.descargar()
                        contentItem: RowLayout {
                            spacing: 8
                            Item {
                                Layout.fillWidth: true
                            }
                            BusyIndicator {
                                visible: form.descargando
                                running: visible
                                Layout.preferredWidth: 22
                                Layout.preferredHeight: 22
                            }
                            AppIcon {
                                visible: !form.descargando
                                name: "download"
                                color: "white"
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: form.descargando ? "Preparando..." : "Descargar ahora"
                                color: "white"
                                font.bold: true
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "URL generada de exportación oculta por seguridad"
                        color: FootballTheme.greyText
                        font.pixelSize: 11
                        wrapMode: Text.Wrap
                    }
                }
            }

            Repeater {
                model: [{
                        "icon": "picture_as_pdf",
                        "title": "Ideal para imprimir",
                        "text": "PDF ordenado por fecha y cancha."
                    }, {
                        "icon": "grid_on",
                        "title": "Ideal para editar",
                        "text": "Excel para filtrar y compartir."
                    }]
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: 64
                    radius: 14
                    color: "white"
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        AppIcon {
                            name: modelData.icon
                            color: FootballTheme.vividBlue
                        }
                        ColumnLayout {
                            spacing: 0
                            Label {
                                textFormat: Text.PlainText
                                text: modelData.title
                                font.bold: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: modelData.text
                                color: FootballTheme.greyText
                            }
                        }
                    }
                }
            }
        }
    }

    DatePickerPopup {
        id: datePicker
        objectName: "datePicker"
        firstDate: form.primeraFecha()
        lastDate: form.ultimaFecha()
        initialDate: form.mes
        helpText: "Selecciona una fecha del mes a exportar"
        primaryColor: FootballTheme.vividBlue
        onAccepted: chosen => form.elegirFecha(chosen)
    }
}
