import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Programar evento": a training or match of the user's team ("Deportivo")
// or any other club activity ("Otros"). Closes with the result true once
// the server stored the event.
AppPage {
    id: page

    required property int codUsuCronista
    required property int codeQuLocal
    required property string nomEquipo
    // Off where the categories are given instead of loaded (screenshots).
    property bool loadOnOpen: true
    property alias currentTab: tabs.currentIndex
    // "Editar" of the events' sheets passes the listed event.
    property var evento: ({})

    readonly property color accent: FootballTheme.slate900

    title: form.editando ? "Editar evento" : "Programar evento"

    RegistrarEventoFuturoPageState {
        id: form
        objectName: "registrarEventoState"
        codUsuCronista: page.codUsuCronista
        codeQuLocal: page.codeQuLocal
        nomEquipo: page.nomEquipo
        loadOnOpen: page.loadOnOpen
        evento: page.evento
        onArgumentsChanged: if (editando) tabs.currentIndex = tabEdicion

        onSnackBar: text => SnackBars.show(page, text, FootballTheme.slate900, false)
        onCloseRequested: result => {
            const stack = page.StackView.view;
            if (stack && typeof stack.closeWithResult === "function")
                stack.closeWithResult(result);
            else if (stack)
                stack.pop();
        }
    }


    header: TitleBar {
        color: page.accent
        rowHeight: 56
        titleBold: true

        below: TabBar {
            id: tabs
            objectName: "tabs"
            Layout.fillWidth: true
            background: null
            Material.accent: "white"
            Repeater {
                model: ["Deportivo", "Otros"]
                TabButton {
                    required property string modelData
                    required property int index
                    text: modelData
                    enabled: !form.editando || index === tabs.currentIndex
                    Material.foreground: "white"
                }
            }
        }
    }

    component Card: Rectangle {
        default property alias content: column.data
        Layout.fillWidth: true
        Layout.margins: 16
        implicitHeight: column.implicitHeight + 32
        radius: 18
        color: "white"
        border.color: FootballTheme.slate200
        ColumnLayout {
            id: column
            anchors {
                fill: parent
                margins: 16
            }
            spacing: 12
        }
    }

    component BoxedField: ColumnLayout {
        id: boxed
        required property string label
        property string error
        property bool readOnly: false
        property int lines: 1
        // The server's limit in characters; 0 for none. The field shows
        // what is typed against it.
        property int maxLength: 0
        property alias text: input.text
        readonly property int length: maxLength > 0 ? form.deportivo.caracteres(input.text.trim()) : 0
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 4
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: boxed.label
            color: FootballTheme.slate600
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        TextArea {
            id: input
            textFormat: TextEdit.PlainText
            Layout.fillWidth: true
            Layout.preferredHeight: boxed.lines > 1 ? 96 : 48
            readOnly: boxed.readOnly
            wrapMode: boxed.lines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
            font.pixelSize: 15
            color: boxed.readOnly ? FootballTheme.slate500 : FootballTheme.slate900
            background: Rectangle {
                radius: 12
                color: boxed.readOnly ? FootballTheme.slate100 : "white"
                border.color: boxed.error.length > 0 ? FootballTheme.red600 : input.activeFocus ? page.accent : FootballTheme.slate300
            }
            onTextChanged: if (!boxed.readOnly) boxed.edited(text)
        }
        RowLayout {
            Layout.fillWidth: true
            visible: boxed.error.length > 0 || boxed.maxLength > 0
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: boxed.error
                color: FootballTheme.red600
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            // The count keeps the room of its longest form ("2000/2000"): the
            // row is not laid out again on every key, and a long message
            // beside it never takes that room.
            TextMetrics {
                id: counterRoom
                font: counter.font
                text: boxed.maxLength + "/" + boxed.maxLength
            }
            Label {
                id: counter
                objectName: boxed.objectName + "Counter"
                textFormat: Text.PlainText
                visible: boxed.maxLength > 0 && !boxed.readOnly
                Layout.preferredWidth: Math.ceil(counterRoom.advanceWidth)
                horizontalAlignment: Text.AlignRight
                text: boxed.length + "/" + boxed.maxLength
                color: boxed.length > boxed.maxLength ? FootballTheme.red600 : FootballTheme.slate400
                font.pixelSize: 12
            }
        }
    }

    component PickerCard: Rectangle {
        id: picker
        required property string label
        required property string value
        required property string icon
        signal tapped
        Layout.fillWidth: true
        implicitHeight: 64
        radius: 14
        color: FootballTheme.slate50
        border.color: FootballTheme.slate300
        RowLayout {
            anchors {
                fill: parent
                margins: 12
            }
            AppIcon {
                name: picker.icon
                color: page.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: picker.label
                    color: FootballTheme.slate500
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: picker.value
                    color: FootballTheme.slate900
                    font.pixelSize: 15
                    font.bold: true
                    // On a narrow phone the whole date shows a little smaller
                    // rather than losing its day.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    elide: Text.ElideRight
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: picker.tapped()
        }
    }

    component CategoryChooser: ColumnLayout {
        id: chooser
        required property EventoFormState tab
        required property string label
        property bool showError: true
        Layout.fillWidth: true
        BusyIndicator {
            visible: form.cargandoCategorias
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        ColumnLayout {
            visible: chooser.showError && !form.cargandoCategorias && form.errorCategorias.length > 0
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: form.errorCategorias
                color: FootballTheme.red600
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "reintentarButton"
                text: "Reintentar"
                flat: true
                onClicked: form.cargarCategorias()
            }
        }
        ColumnLayout {
            visible: !form.cargandoCategorias && !(chooser.showError && form.errorCategorias.length > 0)
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                text: chooser.label
                color: FootballTheme.slate600
                font.pixelSize: 13
            }
            PlainComboBox {
                id: categoryCombo
                enabled: !form.editando
                Layout.fillWidth: true
                model: form.categorias
                textRole: "nomCat"
                valueRole: "codCat"
                currentIndex: {
                    for (let i = 0; i < form.categorias.length; ++i) {
                        if (form.categorias[i].codCat === chooser.tab.codCategoria)
                            return i;
                    }
                    return -1;
                }
                onActivated: index => chooser.tab.codCategoria = form.categorias[index].codCat
            }
            Label {
                textFormat: Text.PlainText
                visible: chooser.tab.categoriaError.length > 0
                text: chooser.tab.categoriaError
                color: FootballTheme.red600
                font.pixelSize: 12
            }
        }
    }

    component SaveButton: Button {
        id: save
        required property EventoFormState tab
        Layout.fillWidth: true
        Layout.preferredHeight: 52
        enabled: !tab.guardando
        Material.elevation: 0
        background: Rectangle {
            radius: 14
            color: page.accent
        }
        contentItem: Item {
            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: save.tab.guardando
                running: visible
                Material.accent: "white"
            }
            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: !save.tab.guardando
                text: "Guardar evento"
                color: "white"
                font.bold: true
            }
        }
    }

    DatePickerPopup {
        id: datePicker
        property EventoFormState tab: form.deportivo
        firstDate: new Date()
        lastDate: new Date(2030, 0, 1)
        primaryColor: page.accent
        onAccepted: chosen => tab.elegirFecha(chosen.getFullYear(), chosen.getMonth() + 1, chosen.getDate())
    }

    TimePickerPopup {
        id: timePicker
        property EventoFormState tab: form.deportivo
        primaryColor: page.accent
        onAccepted: (hour, minute) => tab.elegirHora(hour, minute)
    }

    function pickDate(tab) {
        datePicker.tab = tab;
        datePicker.initialDate = new Date();
        datePicker.open();
    }
    function pickTime(tab) {
        timePicker.tab = tab;
        timePicker.initialHour = new Date().getHours();
        timePicker.initialMinute = new Date().getMinutes();
        timePicker.open();
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        Flickable {
            contentHeight: deportivoColumn.implicitHeight
            clip: true
            ColumnLayout {
                id: deportivoColumn
                width: parent.width
                Card {
                    Label {
                        textFormat: Text.PlainText
                        text: "Tipo de evento"
                        font.bold: true
                        color: FootballTheme.slate900
                    }
                    RowLayout {
                        Repeater {
                            model: [{
                                    "label": "Entrenamiento",
                                    "tipo": "ENTRENAMIENTO"
                                }, {
                                    "label": "Partido",
                                    "tipo": "PARTIDO"
                                }]
                            Button {
                                required property var modelData
                                objectName: "tipo_" + modelData.tipo
                                text: modelData.label
                                checkable: true
                                checked: form.tipoEvento === modelData.tipo
                                highlighted: checked
                                // An edited event keeps its kind.
                                enabled: !form.editando || checked
                                onClicked: form.tipoEvento = modelData.tipo
                            }
                        }
                    }
                    BoxedField {
                        label: form.equipoEtiqueta
                        text: form.equipoTexto
                        readOnly: true
                    }
                    BoxedField {
                        objectName: "rivalField"
                        visible: form.tipoEvento === "PARTIDO"
                        label: "Nombre del Equipo Rival"
                        maxLength: form.deportivo.maxNombre
                        text: form.deportivo.nombre
                        error: form.deportivo.nombreError
                        onEdited: text => form.deportivo.nombre = text
                    }
                    BoxedField {
                        objectName: "lugarField"
                        label: "Lugar de encuentro"
                        maxLength: form.deportivo.maxLugar
                        text: form.deportivo.lugar
                        error: form.deportivo.lugarError
                        onEdited: text => form.deportivo.lugar = text
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        PickerCard {
                            label: "Fecha"
                            value: form.deportivo.fechaTexto
                            icon: "calendar_today"
                            onTapped: page.pickDate(form.deportivo)
                        }
                        PickerCard {
                            label: "Hora"
                            value: form.deportivo.horaTexto
                            icon: "schedule"
                            onTapped: page.pickTime(form.deportivo)
                        }
                    }
                    CategoryChooser {
                        tab: form.deportivo
                        label: "Categoría asignada"
                    }
                    BoxedField {
                        label: "Notas adicionales (Opcional)"
                        objectName: "notasDeportivo"
                        lines: 3
                        maxLength: form.deportivo.maxNotas
                        error: form.deportivo.notasError
                        text: form.deportivo.notas
                        onEdited: text => form.deportivo.notas = text
                    }
                    SaveButton {
                        objectName: "guardarDeportivo"
                        tab: form.deportivo
                        onClicked: form.guardarDeportivo()
                    }
                }
            }
        }

        Flickable {
            contentHeight: otrosColumn.implicitHeight
            clip: true
            ColumnLayout {
                id: otrosColumn
                width: parent.width
                Card {
                    BoxedField {
                        label: "¿Qué evento es?"
                        objectName: "nombreOtros"
                        maxLength: form.otros.maxNombre
                        text: form.otros.nombre
                        error: form.otros.nombreError
                        onEdited: text => form.otros.nombre = text
                    }
                    BoxedField {
                        label: "Lugar"
                        objectName: "lugarOtros"
                        maxLength: form.otros.maxLugar
                        text: form.otros.lugar
                        error: form.otros.lugarError
                        onEdited: text => form.otros.lugar = text
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        PickerCard {
                            label: "Fecha"
                            value: form.otros.fechaTexto
                            icon: "calendar_today"
                            onTapped: page.pickDate(form.otros)
                        }
                        PickerCard {
                            label: "Hora"
                            value: form.otros.horaTexto
                            icon: "schedule"
                            onTapped: page.pickTime(form.otros)
                        }
                    }
                    CategoryChooser {
                        tab: form.otros
                        label: "Categoría"
                        showError: false
                    }
                    BoxedField {
                        label: "Nota (opcional)"
                        lines: 3
                        maxLength: form.otros.maxNotas
                        error: form.otros.notasError
                        text: form.otros.notas
                        onEdited: text => form.otros.notas = text
                    }
                    SaveButton {
                        objectName: "guardarOtros"
                        tab: form.otros
                        onClicked: form.guardarOtros()
                    }
                }
            }
        }
    }
}
