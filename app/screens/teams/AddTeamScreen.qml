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
