import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Publicar Anuncio": the administrator's form for a system announcement.
// Emits closed(result) however the page leaves the stack, so its opener can
// reload.
AppPage {
    id: page

    required property userModel user
    readonly property alias form: form
    property bool result: false

    signal closed(bool result)

    StackView.onRemoved: closed(result)

    title: "Publicar Anuncio"

    CrearAnuncioGlobalScreenState {
        id: form
        objectName: "formState"
        user: page.user

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onCloseRequested: result => {
            page.result = result;
            page.StackView.view.pop();
        }
    }


    header: TitleBar {
        color: FootballTheme.darkGreen
        titleBold: true
    }

    component FormTitle: Text {
        textFormat: Text.PlainText
        color: FootballTheme.darkText
        font.pixelSize: 16
        font.bold: true
    }

    component FieldBox: Rectangle {
        radius: 14
        color: "white"
        border.color: FootballTheme.mistGrey
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: body
            width: flick.width
            spacing: 0

            // The top bar continues in a band with rounded lower corners.
            Item {
                Layout.fillWidth: true
                implicitHeight: intro.implicitHeight + 36
                clip: true

                Rectangle {
                    width: parent.width
                    y: -radius
                    height: parent.height + radius
                    radius: 28
                    color: FootballTheme.darkGreen
                }
                Text {
                    id: intro
                    textFormat: Text.PlainText
                    anchors {
                        left: parent.left
                        right: parent.right
                        top: parent.top
                        leftMargin: 24
                        rightMargin: 24
                        topMargin: 4
                    }
                    text: "Este mensaje aparecerá fijado en la pantalla principal de los usuarios que selecciones."
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 20
                spacing: 14

                FormTitle {
                    text: "Tipo de Alerta"
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    Repeater {
                        model: form.tiposAlerta

                        AlertKindButton {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            kind: modelData
                            selected: form.tipoAlerta === modelData.value
                            onTapped: form.tipoAlerta = modelData.value
                        }
                    }
                }

                FormTitle {
                    Layout.topMargin: 10
                    text: "Contenido"
                }
                TextField {
                    id: tituloField
                    objectName: "tituloField"
                    Layout.fillWidth: true
                    placeholderText: "Título (Ej: Mantenimiento Programado)"
                    maximumLength: form.maxTitulo
                    text: form.titulo
                    onTextEdited: form.titulo = text
                    Material.accent: FootballTheme.darkGreen
                }
                Text {
                    textFormat: Text.PlainText
                    visible: form.tituloError.length > 0
                    text: form.tituloError
                    color: FootballTheme.red700
                    font.pixelSize: 12
                }
                TextArea {
                    id: mensajeField
                    textFormat: TextEdit.PlainText
                    objectName: "mensajeField"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(implicitHeight, 4 * font.pixelSize * 1.5 + topPadding + bottomPadding)
                    placeholderText: "Mensaje descriptivo..."
                    wrapMode: TextArea.Wrap
                    text: form.mensaje
                    // TextArea has no length limit of its own.
                    onTextChanged: {
                        if (text !== form.mensaje) {
                            form.mensaje = text;
                            if (text !== form.mensaje) {
                                const caret = Math.min(cursorPosition, form.mensaje.length);
                                text = form.mensaje;
                                cursorPosition = caret;
                            }
                        }
                    }
                    Material.accent: FootballTheme.darkGreen
                }
                Text {
                    textFormat: Text.PlainText
                    visible: form.mensajeError.length > 0
                    text: form.mensajeError
                    color: FootballTheme.red700
                    font.pixelSize: 12
                }

                FormTitle {
                    Layout.topMargin: 10
                    text: "Público Objetivo"
                }
                FieldBox {
                    Layout.fillWidth: true
                    implicitHeight: audience.implicitHeight + 16

                    ColumnLayout {
                        id: audience
                        anchors {
                            left: parent.left
                            right: parent.right
                            top: parent.top
                            margins: 8
                        }

                        SwitchDelegate {
                            objectName: "todosSwitch"
                            Layout.fillWidth: true
                            text: "Enviar a TODOS los roles"
                            checked: form.enviarATodos
                            onToggled: form.enviarATodos = checked
                            Material.accent: FootballTheme.darkGreen
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.margins: 8
                            visible: !form.enviarATodos
                            spacing: 8

                            Repeater {
                                model: form.rolesDestino

                                Rectangle {
                                    id: chip
                                    required property var modelData
                                    readonly property bool chosen: form.rolesSeleccionados.includes(modelData.code)

                                    objectName: "rol" + modelData.code
                                    width: chipRow.implicitWidth + 24
                                    height: 36
                                    radius: 10
                                    color: chosen ? FootballTheme.darkGreen : "white"
                                    border.color: chosen ? FootballTheme.darkGreen : "#C4CAD4"

                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 6

                                        AppIcon {
                                            visible: chip.chosen
                                            name: "check"
                                            size: 18
                                            color: "white"
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            text: chip.modelData.label
                                            color: chip.chosen ? "white" : FootballTheme.darkText
                                            font.pixelSize: 14
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                    }

                                    TapHandler {
                                        onTapped: form.toggleRol(chip.modelData.code)
                                    }
                                }
                            }
                        }
                    }
                }

                FormTitle {
                    Layout.topMargin: 10
                    text: "Fecha y Hora de Retiro"
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "¿Cuándo quieres que la alerta desaparezca automáticamente?"
                    color: FootballTheme.greyText
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Repeater {
                        model: [{
                                "icon": "calendar_today",
                                "text": form.fechaTexto,
                                "picker": datePicker
                            }, {
                                "icon": "access_time",
                                "text": form.horaTexto,
                                "picker": timePicker
                            }]

                        FieldBox {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 56

                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 14
                                spacing: 10

                                AppIcon {
                                    name: modelData.icon
                                    size: 22
                                    color: FootballTheme.darkGreen
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: modelData.text
                                    color: FootballTheme.darkText
                                    font.pixelSize: 14
                                    font.bold: true
                                    elide: Text.ElideRight
                                }
                            }
                            TapHandler {
                                onTapped: modelData.picker.open()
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
        initialDate: form.fechaInicial()
        onAccepted: chosen => form.fechaExpiracion = chosen
    }

    TimePickerPopup {
        id: timePicker
        objectName: "timePicker"
        onAccepted: (hour, minute) => form.elegirHora(hour, minute)
    }

    footer: Rectangle {
        implicitHeight: publishButton.implicitHeight + 32
        color: "white"

        Button {
            id: publishButton
            objectName: "publishButton"
            anchors.fill: parent
            anchors.margins: 16
            enabled: !form.publicando
            onClicked: form.publicar()
            Material.background: FootballTheme.darkGreen

            contentItem: Item {
                implicitHeight: 28
                implicitWidth: publishRow.implicitWidth

                Row {
                    id: publishRow
                    anchors.centerIn: parent
                    spacing: 10
                    visible: !form.publicando

                    AppIcon {
                        name: "send"
                        size: 20
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "Publicar Anuncio Global"
                        color: "white"
                        font.pixelSize: 16
                        font.bold: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    running: form.publicando
                    visible: running
                    Material.accent: "white"
                }
            }
            background: Rectangle {
                implicitHeight: 54
                radius: 14
                color: publishButton.enabled ? FootballTheme.darkGreen : Qt.rgba(0x0D / 255, 0x2B / 255, 0x0E / 255, 0.85)
            }
        }
    }
}
