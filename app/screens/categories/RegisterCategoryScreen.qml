import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Nueva Categoría": name, base birth year, label colour and, optionally,
// the club's coaches of a new category. Closes with the result true once the
// category is created.
AppPage {
    id: page

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true

    title: "Nueva Categoría"

    RegisterCategoryScreenState {
        id: form
        objectName: "registerState"
        user: page.user
        loadOnOpen: page.loadOnOpen

        onSnackBar: (text, color) => SnackBars.show(page, text, color, true)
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

        Rectangle {
            width: parent.width
            height: 1
            color: FootballTheme.slate200
        }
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
            enabled: !form.guardando
            onClicked: form.guardar()
            Material.elevation: 0
            background: Rectangle {
                radius: 14
                color: FootballTheme.darkGreen
                opacity: saveButton.enabled ? 1 : 0.85
            }
            contentItem: Item {
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    visible: form.guardando
                    running: visible
                    Material.accent: "white"
                }
                Row {
                    anchors.centerIn: parent
                    visible: !form.guardando
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Guardar Categoría"
                        color: "white"
                        font.pixelSize: 16
                        font.bold: true
                    }
                }
            }
        }
    }

    component SectionTitle: Text {
        textFormat: Text.PlainText
        color: FootballTheme.slate900
        font.pixelSize: 16
        font.bold: true
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 24
        clip: true

        ColumnLayout {
            id: body
            width: flick.width
            spacing: 0

            // The title's green continues in a header with rounded lower corners.
            Item {
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + 32
                clip: true

                Rectangle {
                    width: parent.width
                    y: -radius
                    height: parent.height + radius
                    radius: 28
                    color: FootballTheme.darkGreen
                }
                ColumnLayout {
                    id: headerColumn
                    anchors {
                        left: parent.left
                        right: parent.right
                        top: parent.top
                        leftMargin: 24
                        rightMargin: 24
                        topMargin: 4
                    }
                    spacing: 12

                    Text {
                        textFormat: Text.PlainText
                        text: "Datos de Creación"
                        color: Qt.rgba(1, 1, 1, 0.75)
                        font.pixelSize: 14
                        font.bold: true
                    }
                    RowLayout {
                        spacing: 12

                        Rectangle {
                            implicitWidth: 44
                            implicitHeight: 44
                            radius: 22
                            color: Qt.rgba(1, 1, 1, 0.12)

                            AppIcon {
                                anchors.centerIn: parent
                                name: "shield"
                                color: "white"
                            }
                        }
                        ColumnLayout {
                            spacing: 2

                            Text {
                                textFormat: Text.PlainText
                                text: page.user.nomUsu
                                color: "white"
                                font.pixelSize: 16
                                font.bold: true
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "teamLabel"
                                visible: form.codEqu > 0
                                text: "Equipo ID: " + form.codEqu
                                color: Qt.rgba(1, 1, 1, 0.7)
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }

            Column {
                Layout.fillWidth: true
                Layout.margins: 20
                spacing: 14

                SectionTitle {
                    text: "Información General"
                }
                FormField {
                    objectName: "nombreField"
                    width: parent.width
                    label: "Nombre de la categoría (Ej: Sub-17)"
                    accent: form.color
                    text: form.nombre
                    error: form.nombreError
                    onEdited: text => form.nombre = text
                }
                FormField {
                    objectName: "anioField"
                    width: parent.width
                    label: "Año de nacimiento base"
                    accent: form.color
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: form.anio
                    error: form.anioError
                    onEdited: text => form.anio = text
                }

                SectionTitle {
                    topPadding: 10
                    text: "Color Identificador de la Categoría"
                }
                Flickable {
                    width: parent.width
                    implicitHeight: 50
                    contentWidth: colours.implicitWidth
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: colours
                        spacing: 12
                        y: 2

                        Repeater {
                            model: form.colores

                            Rectangle {
                                id: circle

                                required property string modelData
                                readonly property bool chosen: form.colorCat === modelData

                                objectName: "colour" + modelData
                                width: 46
                                height: 46
                                radius: 23
                                color: "#" + modelData
                                border.color: FootballTheme.darkGreen
                                border.width: chosen ? 3 : 0

                                AppIcon {
                                    anchors.centerIn: parent
                                    visible: circle.chosen
                                    name: "check"
                                    color: "white"
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: form.colorCat = circle.modelData
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    spacing: 6

                    SectionTitle {
                        text: "Cuerpo Técnico Asignado"
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "(Opcional)"
                        color: FootballTheme.slate400
                        font.pixelSize: 13
                    }
                }

                RowLayout {
                    visible: form.cargandoFormadores
                    spacing: 12

                    BusyIndicator {
                        implicitWidth: 28
                        implicitHeight: 28
                        running: parent.visible
                        Material.accent: form.color
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "Cargando plantilla técnica..."
                        color: FootballTheme.slate500
                        font.pixelSize: 14
                    }
                }

                Rectangle {
                    objectName: "noCoaches"
                    width: parent.width
                    visible: !form.cargandoFormadores && form.formadores.length === 0
                    implicitHeight: noCoachesText.implicitHeight + 28
                    radius: 12
                    color: "#FFF7ED"
                    border.color: "#FDBA74"

                    RowLayout {
                        anchors {
                            fill: parent
                            leftMargin: 14
                            rightMargin: 14
                        }
                        spacing: 10

                        AppIcon {
                            name: "info_outline"
                            color: "#EA580C"
                        }
                        Text {
                            id: noCoachesText
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: "No hay formadores disponibles en tu equipo actualmente."
                            color: "#C2410C"
                            font.pixelSize: 14
                            wrapMode: Text.Wrap
                        }
                    }
                }

                Flow {
                    objectName: "coachChips"
                    width: parent.width
                    visible: !form.cargandoFormadores && form.chips.length > 0
                    spacing: 8

                    Repeater {
                        model: form.chips

                        Rectangle {
                            id: chip

                            required property var modelData

                            width: chipRow.implicitWidth + 24
                            height: 34
                            radius: 17
                            color: form.color

                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6

                                Text {
                                    textFormat: Text.PlainText
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.modelData.label
                                    color: "white"
                                    font.pixelSize: 13
                                    font.bold: true
                                }
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "cancel"
                                    size: 18
                                    color: Qt.rgba(1, 1, 1, 0.85)

                                    MouseArea {
                                        anchors.fill: parent
                                        anchors.margins: -6
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: form._toggleFormador(chip.modelData.codUsu)
                                    }
                                }
                            }
                        }
                    }
                }

                Repeater {
                    model: form.cargandoFormadores ? [] : form.formadores

                    CoachCard {
                        required property var modelData

                        width: parent ? parent.width : 0
                        nombre: modelData.nombre
                        email: modelData.email
                        photoUrl: modelData.photoUrl
                        selected: modelData.selected
                        accent: form.color
                        onTapped: form._toggleFormador(modelData.codUsu)
                    }
                }
            }
        }
    }
}
