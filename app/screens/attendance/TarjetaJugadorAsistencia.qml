import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// One player's card while attendance is taken: avatar, name, document, the
// state badge, the excuse note and the three chips. It keeps its own state
// and reports every change through cambiado(estado, excusa).
Rectangle {
    id: card

    required property var jugador
    property int estadoInicial: 1
    property string excusaInicial: ""
    property bool bloqueada: false
    readonly property alias tarjeta: tarjeta
    readonly property color estadoColor: tarjeta.estadoActivo === 1 ? FootballTheme.grassGreen : tarjeta.estadoActivo === 2 ? FootballTheme.errorRed : FootballTheme.amber
    readonly property string nombre: jugador.nomUsu !== undefined && jugador.nomUsu !== null ? String(jugador.nomUsu) : ""

    signal cambiado(int estado, string excusa)

    objectName: "tarjeta_" + jugador.codUsu
    implicitHeight: content.implicitHeight + 24
    radius: 16
    color: "white"
    border.width: 1.5
    border.color: Qt.rgba(estadoColor.r, estadoColor.g, estadoColor.b, 0.5)
    Behavior on border.color {
        ColorAnimation {
            duration: 220
        }
    }

    TarjetaJugadorAsistenciaState {
        id: tarjeta
        estadoActivo: card.estadoInicial
        excusa: card.excusaInicial
        bloqueada: card.bloqueada
        onCambiado: (estado, excusa) => card.cambiado(estado, excusa)
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 22
                color: Qt.rgba(card.estadoColor.r, card.estadoColor.g, card.estadoColor.b, 0.15)
                Label {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: AsistenciaTexts.iniciales(card.nombre)
                    color: card.estadoColor
                    font.bold: true
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.nombre !== "" ? card.nombre : "Sin Nombre"
                    elide: Text.ElideRight
                    font.bold: true
                    font.pixelSize: 15
                }
                RowLayout {
                    spacing: 4
                    AppIcon {
                        name: "badge"
                        size: 16
                        color: FootballTheme.greyText
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: card.jugador.docUsu !== undefined && card.jugador.docUsu !== null ? String(card.jugador.docUsu) : "N/A"
                        color: FootballTheme.greyText
                    }
                }
            }
            Rectangle {
                radius: 10
                color: Qt.rgba(card.estadoColor.r, card.estadoColor.g, card.estadoColor.b, 0.12)
                implicitWidth: badge.implicitWidth + 16
                implicitHeight: 24
                Label {
                    id: badge
                    textFormat: Text.PlainText
                    objectName: "badge"
                    anchors.centerIn: parent
                    text: AsistenciaTexts.etiquetaBadge(tarjeta.estadoActivo)
                    color: card.estadoColor
                    font.bold: true
                }
            }
        }

        RowLayout {
            objectName: "excuseNote"
            visible: tarjeta.muestraExcusa
            Layout.fillWidth: true
            AppIcon {
                name: "format_quote"
                size: 18
                color: FootballTheme.darkAmber
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: tarjeta.excusa
                font.italic: true
                color: FootballTheme.darkAmber
                wrapMode: Text.Wrap
            }
            ToolButton {
                onClicked: if (tarjeta.puedeEditar())
                    dialog.abrir()
                contentItem: AppIcon {
                    name: "edit"
                    size: 18
                    color: FootballTheme.darkAmber
                }
            }
        }

        RowLayout {
            spacing: 8
            Repeater {
                model: [1, 2, 3]
                delegate: Rectangle {
                    id: chip
                    required property int modelData
                    readonly property bool seleccionado: tarjeta.estadoActivo === modelData
                    readonly property color propio: modelData === 1 ? FootballTheme.grassGreen : modelData === 2 ? FootballTheme.errorRed : FootballTheme.amber
                    objectName: "chip_" + modelData
                    Layout.fillWidth: true
                    implicitHeight: 34
                    radius: 17
                    color: seleccionado ? propio : "transparent"
                    border.width: 1
                    border.color: seleccionado ? propio : FootballTheme.dustyBlue
                    Behavior on color {
                        ColorAnimation {
                            duration: 200
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: AsistenciaTexts.etiquetaChip(chip.modelData)
                        color: chip.seleccionado ? "white" : FootballTheme.dustyBlue
                        font.bold: chip.seleccionado
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (chip.modelData === 1)
                                tarjeta.marcarAsistio();
                            else if (chip.modelData === 2)
                                tarjeta.marcarFalto();
                            else if (tarjeta.puedeEditar())
                                dialog.abrir();
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: dialog
        objectName: "excuseDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(360, parent ? parent.width - 32 : 360)
        modal: true
        title: "Excusa de " + card.nombre
        // The style's title label guesses the format; the name is the player's.
        Component.onCompleted: header.textFormat = Text.PlainText

        function abrir() {
            excuseField.text = tarjeta.estadoActivo === 3 ? tarjeta.excusa : "";
            open();
            excuseField.forceActiveFocus();
        }

        TextArea {
            id: excuseField
            textFormat: TextEdit.PlainText
            objectName: "excuseField"
            width: parent.width
            placeholderText: "Ej: Cita médica, viaje familiar..."
            wrapMode: TextArea.Wrap
            implicitHeight: Math.max(contentHeight, font.pixelSize * 3 * 1.4) + topPadding + bottomPadding
        }

        footer: DialogButtonBox {
            Button {
                text: "Cancelar"
                flat: true
                onClicked: dialog.close()
            }
            Button {
                objectName: "saveExcuse"
                text: "Guardar"
                flat: true
                onClicked: if (tarjeta.guardarExcusa(excuseField.text))
                    dialog.close()
            }
        }
    }
}
