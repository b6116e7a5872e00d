import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Alta de Certamen": a new competition of the user's club for one of its
// categories, with its logo. Closes itself after a registration.
AppPage {
    id: page

    required property userModel user
    // Off where the categories are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true

    readonly property color accent: FootballTheme.darkAmber

    title: "Alta de Certamen"

    RegisterCompetitionScreenState {
        id: form
        objectName: "formState"
        user: page.user
        loadOnOpen: page.loadOnOpen
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onCloseRequested: page.StackView.view.pop()
    }

    header: TitleBar {
        title: page.title
        color: page.accent
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 16

            Rectangle {
                objectName: "registrationHeader"
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + 32
                radius: 18
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: FootballTheme.burntAmber
                    }
                    GradientStop {
                        position: 1
                        color: FootballTheme.amber
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14

                    AppIcon {
                        name: "emoji_events"
                        size: 40
                        color: "white"
                    }
                    ColumnLayout {
                        id: headerColumn
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            textFormat: Text.PlainText
                            text: "Datos de Registro"
                            color: "white"
                            font.pixelSize: 18
                            font.bold: true
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: form.user.nomUsu
                            color: Qt.rgba(1, 1, 1, 0.9)
                            font.pixelSize: 14
                            elide: Text.ElideRight
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "teamCode"
                            visible: form.equipoTexto.length > 0
                            text: form.equipoTexto
                            color: Qt.rgba(1, 1, 1, 0.8)
                            font.pixelSize: 12
                        }
                    }
                }
            }

            AddPlayerSection {
                Layout.fillWidth: true
                title: "Gestión Competitiva"

                AddPlayerField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    label: "Nombre de la competición"
                    icon: "emoji_events"
                    text: form.nomCom
                    error: form.nomError
                    onEdited: text => form.nomCom = text
                }
                AddPlayerField {
                    objectName: "organiserField"
                    Layout.fillWidth: true
                    label: "Organizador (Ej. Liga Antioqueña)"
                    icon: "account_balance"
                    text: form.orgCom
                    error: form.orgError
                    onEdited: text => form.orgCom = text
                }
                TextArea {
                    textFormat: TextEdit.PlainText
                    objectName: "infoField"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 96
                    placeholderText: "Información Adicional / Reglas"
                    wrapMode: TextEdit.Wrap
                    text: form.infCom
                    onTextChanged: form.infCom = text
                }
                Label {
                    textFormat: Text.PlainText
                    visible: form.infError.length > 0
                    text: form.infError
                    color: FootballTheme.red700
                    font.pixelSize: 12
                }
            }

            AddPlayerSection {
                Layout.fillWidth: true
                title: "Configuración Técnica"

                BusyIndicator {
                    objectName: "categoriesSpinner"
                    Layout.alignment: Qt.AlignHCenter
                    running: form.cargandoCategorias
                    visible: running
                    Material.accent: page.accent
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "noCategories"
                    Layout.fillWidth: true
                    visible: !form.cargandoCategorias && form.categorias.length === 0
                    text: "No se encontraron categorías. Crea una primero."
                    color: FootballTheme.red600
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                }
                PlainComboBox {
                    id: categoryBox
                    objectName: "categoryBox"
                    Layout.fillWidth: true
                    visible: !form.cargandoCategorias && form.categorias.length > 0
                    model: form.categorias
                    textRole: "nomCat"
                    valueRole: "codCat"
                    // What the box shows is the form's choice, never the
                    // first entry the box falls back to when its list loads.
                    readonly property int chosen: count > 0 ? indexOfValue(form.codCat) : -1
                    currentIndex: chosen
                    displayText: chosen < 0 ? "Selecciona la Categoría" : textAt(chosen)
                    onActivated: index => form.codCat = valueAt(index)
                }
                Label {
                    textFormat: Text.PlainText
                    visible: categoryBox.visible && form.catError.length > 0
                    text: form.catError
                    color: FootballTheme.red700
                    font.pixelSize: 12
                }

                Rectangle {
                    objectName: "logoBox"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    implicitHeight: 160
                    radius: 16
                    color: "#FFFBEB"
                    border.color: form.tieneImagen ? page.accent : "#FCD34D"
                    border.width: form.tieneImagen ? 2 : 1

                    Image {
                        objectName: "pickedLogo"
                        anchors.fill: parent
                        anchors.margins: 8
                        visible: form.tieneImagen
                        source: form.imagenUrl
                        fillMode: Image.PreserveAspectFit
                    }
                    Column {
                        anchors.centerIn: parent
                        visible: !form.tieneImagen
                        spacing: 8

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "add_photo_alternate"
                            size: 40
                            color: page.accent
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: "Toca para subir el logo/foto"
                            color: FootballTheme.brown
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                    }
                    TapHandler {
                        onTapped: form.seleccionarImagen()
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 84
        color: "white"

        Button {
            id: saveButton
            objectName: "saveButton"
            anchors.fill: parent
            anchors.margins: 14
            enabled: !form.guardando
            onClicked: form.guardar()

            contentItem: Item {
                RowLayout {
                    anchors.centerIn: parent
                    visible: !form.guardando
                    spacing: 8

                    AppIcon {
                        name: "check_circle"
                        size: 22
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "Guardar Certamen"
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
                radius: 14
                color: saveButton.enabled ? page.accent : Qt.rgba(0.85, 0.47, 0.02, 0.5)
            }
        }
    }
}
