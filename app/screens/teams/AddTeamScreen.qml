import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Agregar equipo": the light form with a required photo. The outcome shows
// in a result overlay; after a success the screen closes with the result
// true.
AppPage {
    id: page

    readonly property color blue: FootballTheme.vividBlue
    readonly property color teal: FootballTheme.teal

    title: "Agregar equipo"

    AddTeamScreenState {
        id: form
        objectName: "formState"

        onCloseRequested: result => page.StackView.view.closeWithResult(result)
    }


    header: TitleBar {
        color: "white"
        foreground: FootballTheme.darkText
        arrowColor: page.blue
        titleBold: true
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: body
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 14

            // The photo panel: an invitation until a photo is picked.
            Rectangle {
                objectName: "photoPanel"
                Layout.fillWidth: true
                implicitHeight: 190
                radius: 18
                color: "white"
                border.color: form.tieneFoto ? page.blue : "#C9D6EA"
                border.width: form.tieneFoto ? 2 : 1
                clip: true

                Image {
                    anchors.fill: parent
                    anchors.margins: 2
                    visible: form.tieneFoto
                    source: form.fotoUrl
                    fillMode: Image.PreserveAspectCrop
                }
                Column {
                    anchors.centerIn: parent
                    visible: !form.tieneFoto
                    spacing: 8

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64
                        height: 64
                        radius: 32
                        color: Qt.rgba(0x0B / 255, 0x63 / 255, 0xF6 / 255, 0.1)

                        AppIcon {
                            anchors.centerIn: parent
                            name: "image"
                            size: 34
                            color: page.blue
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Toca para subir la foto"
                        color: FootballTheme.darkText
                        font.pixelSize: 16
                        font.bold: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "JPG / PNG · recomendado 1:1"
                        color: FootballTheme.greyText
                        font.pixelSize: 13
                    }
                }
                Rectangle {
                    anchors {
                        right: parent.right
                        bottom: parent.bottom
                        margins: 12
                    }
                    visible: form.tieneFoto
                    width: changeRow.implicitWidth + 20
                    height: 32
                    radius: 16
                    color: Qt.rgba(0, 0, 0, 0.65)

                    Row {
                        id: changeRow
                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "photo_camera"
                            size: 18
                            color: "white"
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Cambiar"
                            color: "white"
                            font.pixelSize: 13
                            font.bold: true
                        }
                    }
                }
                TapHandler {
                    onTapped: form.elegirFoto()
                }
            }

            LightFormField {
                objectName: "nombreField"
                Layout.fillWidth: true
                label: "Nombre del equipo"
                icon: "shield"
                text: form.nombre
                error: form.nombreError
                onEdited: text => form.nombre = text
            }
            LightFormField {
                objectName: "nitField"
                Layout.fillWidth: true
                label: "NIT"
                icon: "badge"
                numeric: true
                text: form.nit
                error: form.nitError
                onEdited: text => form.nit = text
            }
            LightFormField {
                objectName: "representanteField"
                Layout.fillWidth: true
                label: "Representante"
                icon: "person"
                text: form.representante
                error: form.representanteError
                onEdited: text => form.representante = text
            }
            LightFormField {
                objectName: "lugarField"
                Layout.fillWidth: true
                label: "Lugar"
                icon: "place"
                text: form.lugar
                error: form.lugarError
                onEdited: text => form.lugar = text
            }
            LightFormField {
                objectName: "fechaField"
                Layout.fillWidth: true
                label: "Año de creación"
                placeholder: "Selecciona fecha"
                icon: "calendar_today"
                readOnly: true
                text: form.fecha
                error: form.fechaError
                onTapped: datePicker.open()
            }

            Button {
                id: saveButton
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.topMargin: 10
                enabled: !form.guardando
                onClicked: form.guardar()

                contentItem: Item {
                    implicitHeight: 28

                    Row {
                        anchors.centerIn: parent
                        visible: !form.guardando
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "save"
                            size: 20
                            color: "white"
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Guardar equipo"
                            color: "white"
                            font.pixelSize: 16
                            font.bold: true
                        }
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        running: form.guardando
                        visible: running
                        Material.accent: "white"
                    }
                }
                background: Rectangle {
                    implicitHeight: 54
                    radius: 14
                    opacity: saveButton.enabled ? 1 : 0.6
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: page.blue
                        }
                        GradientStop {
                            position: 1
                            color: page.teal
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
        initialDate: form.ultimaFecha()
        primaryColor: page.blue
        onAccepted: chosen => form.elegirFecha(chosen)
    }

    ResultOverlay {
        objectName: "resultOverlay"
        parent: Overlay.overlay
        anchors.fill: parent
        z: 100
        visible: form.resultadoVisible
        success: form.resultadoExito
        markShown: form.resultadoMarca
        message: form.resultadoMensaje
    }
}
