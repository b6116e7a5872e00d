import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Agregar equipo": the light form with a required photo. The outcome shows
// in a result overlay; after a success the screen closes with the result
// true.
Page {
    id: page

    readonly property color blue: "#0B63F6"
    readonly property color teal: "#14B8A6"

    title: "Agregar equipo"

    AddTeamScreenState {
        id: form
        objectName: "formState"

        onCloseRequested: result => page.StackView.view.closeWithResult(result)
    }

    background: Rectangle {
        color: FootballTheme.pageBackground
    }

    header: ToolBar {
        Material.elevation: 0
        background: Rectangle {
            color: "white"
        }

        RowLayout {
            anchors.fill: parent
            spacing: 4

            ToolButton {
                onClicked: page.StackView.view.pop()
                contentItem: AppIcon {
                    name: "arrow_back"
                    color: page.blue
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: page.title
                color: FootballTheme.darkText
                font.pixelSize: 20
                font.bold: true
                elide: Text.ElideRight
            }
        }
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

            TeamPhotoPanel {
                objectName: "photoPanel"
                Layout.fillWidth: true
                hasPhoto: form.tieneFoto
                source: form.fotoUrl
                accent: page.blue
                onTapped: form.elegirFoto()
            }

            LightTeamFields {
                Layout.fillWidth: true
                campos: form
                onDateTapped: datePicker.open()
            }

            GradientSaveButton {
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.topMargin: 10
                busy: form.guardando
                label: "Guardar equipo"
                from: page.blue
                to: page.teal
                onClicked: form.guardar()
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
