import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Registro de Personal": staff create an account; what the lists offer
// depends on the registrar. Closes with the result true once registered.
AppPage {
    id: page

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias state: form

    title: "Registro de Personal"

    // The field or list of that name (its `campo`), below `item`.
    function campoLlamado(item, campo) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.campo === campo && child.visible)
                return child;
            const found = campoLlamado(child, campo);
            if (found)
                return found;
        }
        return null;
    }

    // A save found problems: the first one scrolls into sight when it is
    // not, with its message under it.
    function mostrarCampo(campo) {
        const item = campoLlamado(body, campo);
        if (!item)
            return;
        const top = item.mapToItem(body, 0, 0).y;
        const bottom = top + item.height;
        if (top >= flick.contentY && bottom <= flick.contentY + flick.height)
            return;
        const wanted = top - 24;
        flick.contentY = Math.max(0, Math.min(wanted, flick.contentHeight - flick.height));
    }

    RegisterScreenState {
        id: form
        objectName: "registerState"
        user: page.user
        loadOnOpen: page.loadOnOpen

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onPrimerError: campo => page.mostrarCampo(campo)
        onCloseRequested: result => {
            const stack = page.StackView.view;
            if (stack && typeof stack.closeWithResult === "function")
                stack.closeWithResult(result);
            else if (stack)
                stack.pop();
        }
    }


    header: TitleBar {
        color: FootballTheme.darkGreen
        rowSpacing: 0
        titleBold: true
        centred: true
    }

    footer: Rectangle {
        implicitHeight: 88
        color: "white"

        Button {
            id: saveButton
            objectName: "saveButton"
            anchors {
                fill: parent
                leftMargin: 20
                rightMargin: 20
                topMargin: 16
                bottomMargin: 16
            }
            enabled: !form.saving
            onClicked: form.guardar()
            Material.elevation: 0
            background: Rectangle {
                radius: 14
                color: FootballTheme.darkGreen
            }
            contentItem: Item {
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    visible: form.saving
                    running: visible
                    Material.accent: "white"
                }
                Row {
                    anchors.centerIn: parent
                    visible: !form.saving
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "person_add"
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Guardar Usuario"
                        color: "white"
                        font.pixelSize: 16
                        font.bold: true
                    }
                }
            }
        }
    }

    component Card: Rectangle {
        default property alias content: column.data
        property string heading

        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: column.implicitHeight + 32
        radius: 16
        color: "white"
        border.color: FootballTheme.slate200

        ColumnLayout {
            id: column
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 16
            }
            spacing: 10

            Text {
                textFormat: Text.PlainText
                text: parent.parent.heading
                color: FootballTheme.darkGreen
                font.pixelSize: 16
                font.bold: true
            }
        }
    }

    component Field: ColumnLayout {
        // The field's name in the state's messages.
        property string campo
        property alias label: input.placeholderText
        property alias text: input.text
        property alias echoMode: input.echoMode
        property alias inputMethodHints: input.inputMethodHints
        property alias input: input
        property string error
        default property alias trailing: trailingSlot.data

        Layout.fillWidth: true
        spacing: 2

        RowLayout {
            Layout.fillWidth: true
            NamedTextField {
                id: input
                Layout.fillWidth: true
            }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
        Text {
            textFormat: Text.PlainText
            visible: parent.error.length > 0
            text: parent.error
            color: FootballTheme.red600
            font.pixelSize: 12
        }
    }

    component Choice: ColumnLayout {
        id: choice
        property string campo
        property string label
        property var rows: []
        property string current
        property bool loading
        property string loadingHint
        property string readyHint
        property string emptyHint
        property string error
        signal chosen(var code)

        function labelOf(code) {
            const found = rows.find(row => String(row.code) === String(code));
            return found ? found.label : "";
        }

        Layout.fillWidth: true
        spacing: 2

        Text {
            textFormat: Text.PlainText
            text: choice.label
            color: FootballTheme.greyText
            font.pixelSize: 13
        }
        PlainComboBox {
            id: choiceBox
            Layout.fillWidth: true
            model: choice.rows
            textRole: "label"
            valueRole: "code"
            enabled: choice.rows.length > 0
            // The box's index and shown text follow the state's choice: the
            // box's own index would jump to the first entry whenever the list
            // changes, and the wheel steps from where the choice is.
            currentIndex: choice.rows.findIndex(row => String(row.code) === String(choice.current))
            displayText: choice.labelOf(choice.current) || (choice.loading ? choice.loadingHint : choice.rows.length > 0 ? choice.readyHint : choice.emptyHint)
            onActivated: index => choice.chosen(choice.rows[index].code)
        }
        Text {
            textFormat: Text.PlainText
            visible: choice.error.length > 0
            text: choice.error
            color: FootballTheme.red600
            font.pixelSize: 12
        }
    }

    Flickable {
        id: flick
        objectName: "formulario"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 24
        clip: true

        ColumnLayout {
            id: body
            width: flick.width
            spacing: 16

            // The title's green continues behind the photo picker.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 150
                color: FootballTheme.darkGreen

                Item {
                    id: photoPicker
                    objectName: "photoPicker"
                    anchors.centerIn: parent
                    width: 110
                    height: 110

                    CircleAvatar {
                        anchors.fill: parent
                        source: form.fotoUrl.toString()
                        fallbackColor: FootballTheme.grey300
                        borderColor: "white"
                        borderWidth: 3
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        visible: form.fotoUrl.toString() === ""
                        name: "person"
                        color: FootballTheme.grey500
                        size: 56
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 34
                        height: 34
                        radius: 17
                        color: FootballTheme.emerald
                        AppIcon {
                            anchors.centerIn: parent
                            name: "camera_alt"
                            color: "white"
                            size: 18
                        }
                    }
                    TapHandler {
                        onTapped: form.elegirFoto()
                    }
                }
            }

            Card {
                heading: "Datos Personales"

                Field {
                    campo: "nombre"
                    label: "Nombre completo"
                    text: form.nombre
                    error: form.errores.nombre || ""
                    input.onTextEdited: form.nombre = input.text.replace(/(^|\s)\S/g, s => s.toUpperCase())
                }
                Field {
                    campo: "documento"
                    label: "Documento"
                    text: form.documento
                    inputMethodHints: Qt.ImhDigitsOnly
                    error: form.errores.documento || ""
                    input.onTextEdited: form.documento = input.text
                }
                Field {
                    objectName: "birthDateField"
                    campo: "fecha"
                    label: "Fecha de nacimiento"
                    text: form.fechaNacimiento
                    input.readOnly: true
                    error: form.errores.fecha || ""
                    input.onPressed: {
                        Qt.inputMethod.hide();
                        datePicker.open();
                    }
                }
                Field {
                    campo: "telefono"
                    label: "Teléfono"
                    text: form.telefono
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    error: form.errores.telefono || ""
                    input.onTextEdited: form.telefono = input.text
                }
            }

            Card {
                heading: "Credenciales de Acceso"

                Field {
                    campo: "correo"
                    label: "Correo electrónico"
                    text: form.correo
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    error: form.errores.correo || ""
                    input.onTextEdited: form.correo = input.text
                }
                Field {
                    campo: "password"
                    label: "Contraseña"
                    text: form.password
                    echoMode: form.passwordHidden ? TextInput.Password : TextInput.Normal
                    error: form.errores.password || ""
                    input.onTextEdited: form.password = input.text
                    ToolButton {
                        contentItem: AppIcon {
                            name: form.passwordHidden ? "visibility" : "visibility_off"
                            color: FootballTheme.greyText
                        }
                        onClicked: form.passwordHidden = !form.passwordHidden
                    }
                }
                Text {
                    objectName: "passwordHint"
                    Layout.fillWidth: true
                    text: form.passwordHint
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: FootballTheme.greyText
                    font.pixelSize: 12
                }
            }

            Card {
                heading: "Asignación y Roles"

                Choice {
                    objectName: "roleChoice"
                    campo: "rol"
                    label: "Rol en el sistema"
                    rows: form.roles
                    current: String(form.selectedRol)
                    loading: form.rolesLoading
                    loadingHint: "Cargando roles..."
                    readyHint: "Seleccione un rol"
                    emptyHint: "No hay roles disponibles"
                    error: form.errores.rol || ""
                    onChosen: code => form.seleccionarRol(code)
                }
                Choice {
                    visible: form.isDirectorRol7
                    campo: "equipo"
                    label: "Equipo Asignado"
                    rows: form.equipos
                    current: form.selectedEquipo
                    loading: form.equiposLoading
                    loadingHint: "Cargando equipos..."
                    readyHint: "Seleccione un equipo"
                    emptyHint: "No hay equipos"
                    error: form.errores.equipo || ""
                    onChosen: code => form.seleccionarEquipo(code)
                }
                Choice {
                    objectName: "positionChoice"
                    visible: form.isJugadorSeleccionado
                    campo: "posicion"
                    label: "Posición en campo"
                    rows: form.posiciones
                    current: form.selectedPosicion
                    loading: form.posicionesLoading
                    loadingHint: "Cargando posiciones..."
                    readyHint: "Seleccione una posición"
                    emptyHint: "No hay posiciones"
                    error: form.errores.posicion || ""
                    onChosen: code => form.seleccionarPosicion(code)
                }
                Choice {
                    visible: form.isJugadorSeleccionado && form.equipoElegido
                    campo: "categoria"
                    label: "Categoría"
                    rows: form.categorias
                    current: form.selectedCategoria
                    loading: form.categoriasLoading
                    loadingHint: "Cargando categorías..."
                    readyHint: "Seleccione una categoría"
                    emptyHint: "No hay categorías disponibles"
                    error: form.errores.categoria || ""
                    onChosen: code => form.seleccionarCategoria(code)
                }
                Text {
                    textFormat: Text.PlainText
                    visible: form.isJugadorSeleccionado && !form.equipoElegido
                    text: form.isJugadorSeleccionado && !form.equipoElegido ? "Selecciona un equipo para cargar categorías" : ""
                    color: FootballTheme.greyText
                }
                Text {
                    textFormat: Text.PlainText
                    visible: form.isJugadorSeleccionado && !form.equipoElegido
                    text: "Selecciona un equipo primero para buscar acudientes."
                    color: FootballTheme.amber
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Field {
                    objectName: "guardianSearch"
                    visible: form.isJugadorSeleccionado && form.equipoElegido
                    campo: "acudiente"
                    label: "Buscar Acudiente (Nombre o Documento)"
                    text: form.busquedaAcudiente
                    error: form.errores.acudiente || ""
                    input.onTextChanged: form.busquedaAcudiente = input.text
                    Item {
                        implicitWidth: 28
                        implicitHeight: 28
                        BusyIndicator {
                            anchors.fill: parent
                            visible: form.buscando
                            running: visible
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: !form.buscando
                            name: form.acudienteSeleccionado ? "check_circle" : "search"
                            color: form.acudienteSeleccionado ? FootballTheme.emerald : FootballTheme.greyText
                        }
                    }
                }
                Repeater {
                    model: form.isJugadorSeleccionado ? form.acudientes : []
                    delegate: ItemDelegate {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        onClicked: {
                            Qt.inputMethod.hide();
                            form.seleccionarAcudiente(index);
                        }
                        contentItem: RowLayout {
                            spacing: 10
                            AppIcon {
                                name: "person"
                                color: FootballTheme.emerald
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.nombre
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.bold: true
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: text.length > 0
                                    text: modelData.detalle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: FootballTheme.greyText
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    visible: form.isJugadorSeleccionado && form.equipoElegido && form.sinResultados
                    text: "No se encontraron resultados"
                    color: FootballTheme.red600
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
        primaryColor: FootballTheme.darkGreen
        onAccepted: chosen => form.setFecha(chosen)
    }

    // The result card over the whole screen.
    Rectangle {
        objectName: "resultOverlay"
        anchors.fill: parent
        visible: form.resultShown
        color: Qt.rgba(0, 0, 0, 0.4)

        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            id: resultCard
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 320)
            height: resultColumn.implicitHeight + 48
            radius: 24
            color: "white"
            scale: form.resultShown ? 1 : 0.6
            Behavior on scale {
                NumberAnimation {
                    duration: 450
                    easing.type: Easing.OutBack
                }
            }

            ColumnLayout {
                id: resultColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 72
                    height: 72
                    radius: 36
                    color: form.resultSuccess ? FootballTheme.emerald : FootballTheme.errorRed
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: !form.resultFinished
                        running: visible
                        Material.accent: "white"
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        visible: form.resultFinished
                        name: form.resultSuccess ? "check" : "close"
                        color: "white"
                        size: 40
                    }
                }
                Text {
                    objectName: "resultMessage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: form.resultMessage
                    font.pixelSize: 17
                    font.bold: true
                    color: FootballTheme.darkText
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: form.resultSuccess ? "Proceso completado" : "Verifica los campos"
                    color: FootballTheme.greyText
                }
            }
        }
    }
}
