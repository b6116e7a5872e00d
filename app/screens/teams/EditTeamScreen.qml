import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Editar Equipo": the team's fields filled in, the light form's checks,
// the logo kept unless a new one is picked. A save closes the screen with
// the result true (the list reloads); a refusal keeps what was typed.
Page {
    id: page

    required property teamModel team
    readonly property alias form: form
    readonly property color blue: "#0B63F6"
    readonly property color teal: "#14B8A6"

    title: "Editar Equipo"

    EditTeamScreenState {
        id: form
        objectName: "editState"
        team: page.team

        onSnackBar: (text, color) => SnackBars.show(page, text, color, true)
        onGuardado: page.StackView.view.closeWithResult(true)
    }

    background: Rectangle {
        color: FootballTheme.pageBackground
    }

    header: TitleBar {
        title: page.title
        color: page.blue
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
                objectName: "logoPanel"
                Layout.fillWidth: true
                hasPhoto: form.logoUrl.toString().length > 0
                source: form.logoUrl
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
                label: "Guardar cambios"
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
        initialDate: form.fechaInicial()
        primaryColor: page.blue
        onAccepted: chosen => form.elegirFecha(chosen)
    }
}
