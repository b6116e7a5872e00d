import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Añadir Jugador": puts a roster player into the category, or creates a new
// player in it. Closes with the result true after either.
AppPage {
    id: page

    required property int codCat
    required property string nomCat
    required property int codEqu
    readonly property alias addState: form
    property alias currentTab: tabs.currentIndex

    AgregarJugadorScreenState {
        id: form
        objectName: "addPlayerState"
        codCat: page.codCat
        nomCat: page.nomCat
        codEqu: page.codEqu

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onAssignmentConfirmationRequested: text => {
            assignDialog.text = text;
            assignDialog.open();
        }
        onCloseRequested: result => page.StackView.view.closeWithResult(result)
    }
    // The screenshot tool shows fixture rows instead.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            form.load();
    }


    header: TitleBar {
        title: "Añadir Jugador"
        color: FootballTheme.darkGreen
        titleBold: true

        below: TabBar {
            id: tabs
            objectName: "addPlayerTabs"
            Layout.fillWidth: true
            Material.accent: FootballTheme.emerald
            background: Rectangle {
                color: FootballTheme.darkGreen
            }

            Repeater {
                model: ["DESDE PLANTILLA", "CREAR NUEVO"]
                delegate: TabButton {
                    id: tab
                    required property string modelData
                    required property int index
                    text: modelData
                    contentItem: Label {
                        textFormat: Text.PlainText
                        text: tab.text
                        color: tabs.currentIndex === tab.index ? FootballTheme.emerald : Qt.rgba(1, 1, 1, 0.7)
                        font.bold: true
                        font.pixelSize: 14
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: strip.implicitHeight + 24
            color: FootballTheme.mint

            RowLayout {
                id: strip
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                spacing: 12

                AppIcon {
                    name: "shield"
                    color: FootballTheme.emerald
                    size: 28
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        text: "Asignando a la categoría:"
                        color: FootballTheme.greyText
                        font.pixelSize: 12
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: page.nomCat.toUpperCase()
                        color: FootballTheme.darkGreen
                        font.pixelSize: 16
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            // DESDE PLANTILLA
            ColumnLayout {
                spacing: 0

                TextField {
                    id: search
                    Layout.fillWidth: true
                    Layout.margins: 16
                    placeholderText: "Buscar por nombre o documento..."
                    leftPadding: 44
                    text: form.busqueda
                    onTextEdited: form.busqueda = text

                    AppIcon {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        color: FootballTheme.greyText
                        size: 20
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    BusyIndicator {
                        anchors.centerIn: parent
                        running: form.rosterLoading
                        visible: running
                        Material.accent: FootballTheme.emerald
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        visible: !form.rosterLoading && form.candidatos.count === 0
                        text: "No hay jugadores disponibles para añadir."
                        color: FootballTheme.greyText
                        font.pixelSize: 15
                    }
                    ListView {
                        objectName: "candidatesList"
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        visible: !form.rosterLoading
                        clip: true
                        model: form.candidatos
                        delegate: AddPlayerCandidateCard {
                            required property int index
                            width: ListView.view.width
                            busy: form.saving
                            onAssign: form._asignarJugadorExistente(index)
                        }
                    }
                }
            }

            // CREAR NUEVO
            Flickable {
                id: formScroll
                contentWidth: width
                contentHeight: formBody.implicitHeight + 40
                clip: true

                ColumnLayout {
                    id: formBody
                    x: 16
                    y: 16
                    width: formScroll.width - 32
                    spacing: 16

                    AddPlayerSection {
                        Layout.fillWidth: true
                        title: "Datos Personales"

                        AddPlayerField {
                            Layout.fillWidth: true
                            label: "Nombre Completo"
                            icon: "person"
                            text: form.nombre
                            error: form.nombreError
                            inputMethodHints: Qt.ImhNoPredictiveText
                            onEdited: text => form.nombre = text
                        }
                        AddPlayerField {
                            Layout.fillWidth: true
                            label: "Documento de Identidad"
                            icon: "badge"
                            text: form.documento
                            error: form.documentoError
                            inputMethodHints: Qt.ImhDigitsOnly
                            onEdited: text => form.documento = text
                        }
                        ItemDelegate {
                            Layout.fillWidth: true
                            objectName: "birthDateRow"
                            onClicked: datePicker.open()
                            contentItem: RowLayout {
                                spacing: 12
                                AppIcon {
                                    name: "calendar_today"
                                    color: FootballTheme.emerald
                                    size: 20
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: form.fechaTexto
                                    color: form.fechaNacimiento.getTime() ? FootballTheme.darkText : FootballTheme.greyText
                                    font.pixelSize: 15
                                }
                            }
                            background: Rectangle {
                                radius: 10
                                color: FootballTheme.slate50
                                border.color: FootballTheme.slate200
                            }
                        }
                    }

                    AddPlayerSection {
                        Layout.fillWidth: true
                        title: "Datos Deportivos"

                        PlainComboBox {
                            id: position
                            Layout.fillWidth: true
                            model: form.posiciones
                            currentIndex: form.posiciones.indexOf(form.posicion)
                            displayText: currentIndex < 0 ? "Posición en el campo" : currentText
                            onActivated: index => form.posicion = form.posiciones[index]
                        }
                        AddPlayerField {
                            Layout.fillWidth: true
                            label: "Número de Dorsal (Opcional)"
                            icon: "tag"
                            text: form.dorsal
                            inputMethodHints: Qt.ImhDigitsOnly
                            onEdited: text => form.dorsal = text
                        }
                    }

                    AddPlayerSection {
                        Layout.fillWidth: true
                        title: "Datos de Contacto"

                        AddPlayerField {
                            Layout.fillWidth: true
                            label: "Teléfono / WhatsApp"
                            icon: "phone"
                            text: form.telefono
                            error: form.telefonoError
                            inputMethodHints: Qt.ImhDialableCharactersOnly
                            onEdited: text => form.telefono = text
                        }
                        AddPlayerField {
                            Layout.fillWidth: true
                            label: "Correo Electrónico (Opcional)"
                            icon: "email"
                            text: form.email
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            onEdited: text => form.email = text
                        }
                    }

                    Button {
                        id: saveButton
                        objectName: "saveNewPlayer"
                        Layout.fillWidth: true
                        enabled: !form.saving
                        text: form.saving ? "GUARDANDO..." : "GUARDAR JUGADOR"
                        onClicked: form.guardar()
                        contentItem: RowLayout {
                            spacing: 10
                            Item {
                                Layout.fillWidth: true
                            }
                            BusyIndicator {
                                visible: form.saving
                                running: visible
                                implicitWidth: 22
                                implicitHeight: 22
                                Material.accent: "white"
                            }
                            AppIcon {
                                visible: !form.saving
                                name: "save"
                                color: "white"
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: saveButton.text
                                color: "white"
                                font.bold: true
                                font.pixelSize: 16
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                        }
                        background: Rectangle {
                            implicitHeight: 54
                            radius: 14
                            color: saveButton.enabled ? FootballTheme.emerald : FootballTheme.slate400
                        }
                    }
                }
            }
        }
    }

    DatePickerPopup {
        id: datePicker
        objectName: "birthDatePicker"
        firstDate: form.fechaMinima()
        lastDate: form.fechaMaxima()
        initialDate: form.fechaInicial()
        primaryColor: FootballTheme.emerald
        onAccepted: chosen => form.fechaNacimiento = chosen
    }

    ConfirmDialog {
        id: assignDialog
        objectName: "assignDialog"
        title: "Confirmar Asignación"
        confirmText: "Asignar"
        confirmColor: FootballTheme.emerald
        onConfirmed: form.confirmarAsignacion()
        onCancelled: form.cancelarAsignacion()
    }
}
