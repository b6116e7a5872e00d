import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Fulvane

// "Registrar Nuevo Club": the dark form with an optional logo. Closes itself
// with the result true after a successful registration.
AppPage {
    id: page

    readonly property color backgroundColor: "#0F1D26"
    readonly property color fieldColor: FootballTheme.charcoal
    readonly property color green: FootballTheme.successGreen

    title: "Registrar Nuevo Club"

    RegisterTeamScreenState {
        id: form
        objectName: "formState"

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onCloseRequested: result => page.StackView.view.closeWithResult(result)
    }

    background: Rectangle {
        color: page.backgroundColor
    }

    header: TitleBar {
        color: page.backgroundColor
        titleBold: true
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 48
        clip: true

        ColumnLayout {
            id: body
            x: 24
            y: 24
            width: flick.width - 48
            spacing: 16

            // The logo circle: "Añadir Logo" until a picture is picked.
            Item {
                objectName: "logoCircle"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 8
                implicitWidth: 130
                implicitHeight: 130

                Rectangle {
                    id: circle
                    anchors.fill: parent
                    radius: width / 2
                    color: page.fieldColor
                    border.color: page.green
                    border.width: 2
                }
                Image {
                    id: logoImage
                    anchors.fill: parent
                    anchors.margins: 2
                    source: form.logoUrl
                    fillMode: Image.PreserveAspectCrop
                    // Drawn itself, square, where the round mask cannot be.
                    visible: form.tieneLogo && !SceneGraph.drawsEffects
                }
                OpacityMask {
                    anchors.fill: logoImage
                    visible: form.tieneLogo && SceneGraph.drawsEffects
                    source: logoImage
                    maskSource: Rectangle {
                        width: logoImage.width
                        height: logoImage.height
                        radius: width / 2
                    }
                }
                Column {
                    anchors.centerIn: parent
                    visible: !form.tieneLogo
                    spacing: 6

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "camera_alt"
                        size: 34
                        color: page.green
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Añadir Logo"
                        color: "white"
                        font.pixelSize: 13
                    }
                }
                TapHandler {
                    onTapped: form.elegirLogo()
                }
            }

            DarkFormField {
                objectName: "nomField"
                Layout.fillWidth: true
                label: "Nombre del Equipo"
                icon: "shield"
                maxLength: 100
                text: form.nomEqu
                error: form.nomError
                onEdited: text => form.nomEqu = text
            }
            DarkFormField {
                objectName: "nitField"
                Layout.fillWidth: true
                label: "NIT / Documento"
                icon: "badge"
                numeric: true
                text: form.nitEqu
                error: form.nitError
                onEdited: text => form.nitEqu = text
            }
            DarkFormField {
                objectName: "repField"
                Layout.fillWidth: true
                label: "Representante Legal"
                icon: "person"
                maxLength: 100
                text: form.repEqu
                error: form.repError
                onEdited: text => form.repEqu = text
            }
            DarkFormField {
                objectName: "lugField"
                Layout.fillWidth: true
                label: "Sede / Lugar"
                icon: "place"
                maxLength: 150
                text: form.lugEqu
                error: form.lugError
                onEdited: text => form.lugEqu = text
            }

            // The club's own clock: event times are read and checked in it.
            DarkFormField {
                id: zoneField
                objectName: "zonaField"
                Layout.fillWidth: true
                label: "Zona horaria (p. ej. America/Bogota)"
                icon: "public"
                maxLength: 64
                text: form.zonaHoraria
                error: form.zonaError
                onEdited: text => form.zonaHoraria = text
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "Las horas de los eventos del club se leen en esta zona."
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
                Button {
                    objectName: "zonaChooser"
                    flat: true
                    text: "Elegir"
                    Material.foreground: page.green
                    onClicked: zoneMenu.open()
                    Menu {
                        id: zoneMenu
                        objectName: "zonaMenu"
                        // The button sits at the right edge: open leftwards.
                        x: parent.width - width
                        margins: 8
                        Repeater {
                            model: form.zonasSugeridas
                            MenuItem {
                                required property string modelData
                                text: modelData
                                onTriggered: form.zonaHoraria = modelData
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "dateRow"
                Layout.fillWidth: true
                implicitHeight: 56
                radius: 12
                color: page.fieldColor

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 10

                    AppIcon {
                        name: "calendar_today"
                        size: 22
                        color: page.green
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: form.fechaTexto
                        color: form.fecha.getTime() ? "white" : Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                }
                TapHandler {
                    onTapped: datePicker.open()
                }
            }

            Button {
                id: saveButton
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.topMargin: 12
                enabled: !form.guardando
                onClicked: form.guardar()

                contentItem: Item {
                    implicitHeight: 28

                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        visible: !form.guardando
                        text: "Registrar Club"
                        color: "white"
                        font.pixelSize: 16
                        font.bold: true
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
                    color: saveButton.enabled ? page.green : Qt.rgba(0, 0.78, 0.33, 0.5)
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
        primaryColor: page.green
        dark: true
        onAccepted: chosen => form.fecha = chosen
    }
}
