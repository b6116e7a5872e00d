import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Eliminar Cuenta": confirms the account's data and sends the request.
AppPage {
    id: page

    required property string codUsu
    required property string cuenta
    required property string documento
    required property string equipo
    readonly property alias state: eliminacion

    title: "Eliminar Cuenta"

    SolicitarEliminacionViewState {
        id: eliminacion
        objectName: "eliminacionState"
        codUsu: page.codUsu
        cuenta: page.cuenta
        documento: page.documento
        equipo: page.equipo
        onSnackBar: (text, color, durationMs) => {
            const bar = SnackBars.show(page, text, color);
            if (bar && durationMs > 0)
                bar.duration = durationMs;
        }
    }

    background: Rectangle {
        color: "#0B141A"
    }

    header: TitleBar {
        title: page.title
        color: FootballTheme.charcoal
    }

    component DatoFijo: Rectangle {
        id: dato
        property string icon
        property string label
        property string value
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + 24
        radius: 10
        color: "#15202A"
        border.color: Qt.rgba(1, 1, 1, 0.08)
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            AppIcon {
                name: dato.icon
                color: FootballTheme.steelGrey
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    text: dato.label
                    color: FootballTheme.steelGrey
                    font.pixelSize: 11
                }
                Label {
                    Layout.fillWidth: true
                    text: dato.value
                    textFormat: Text.PlainText
                    color: "white"
                    elide: Text.ElideRight
                }
            }
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        Rectangle {
            x: 16
            y: 16
            width: parent.width - 32
            implicitHeight: card.implicitHeight + 40
            radius: 16
            color: FootballTheme.charcoal

            ColumnLayout {
                id: card
                anchors.fill: parent
                anchors.margins: 20
                spacing: 14

                // Confirmation
                ColumnLayout {
                    objectName: "confirmacion"
                    visible: !eliminacion.enviado
                    Layout.fillWidth: true
                    spacing: 14
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "warning"
                        size: 56
                        color: FootballTheme.redAccent
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "Confirmar Solicitud"
                        color: "white"
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Estás a punto de solicitar la eliminación de tu cuenta con los siguientes datos. Esta acción es irreversible."
                        color: FootballTheme.steelGrey
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    DatoFijo {
                        icon: "fingerprint"
                        label: "ID Sistema (Auditoría)"
                        value: page.codUsu
                    }
                    DatoFijo {
                        icon: "email"
                        label: "Cuenta asociada"
                        value: page.cuenta
                    }
                    DatoFijo {
                        icon: "badge"
                        label: "Documento"
                        value: page.documento
                    }
                    DatoFijo {
                        icon: "sports_soccer"
                        label: "Equipo"
                        value: page.equipo
                    }
                    Button {
                        objectName: "confirmar"
                        Layout.fillWidth: true
                        enabled: !eliminacion.enviando
                        onClicked: eliminacion.enviar()
                        background: Rectangle {
                            radius: 12
                            color: FootballTheme.red700
                            opacity: parent.enabled ? 1 : 0.6
                        }
                        contentItem: Item {
                            implicitHeight: 28
                            Label {
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                visible: !eliminacion.enviando
                                text: "Confirmar y Enviar Solicitud"
                                color: "white"
                                font.bold: true
                            }
                            BusyIndicator {
                                anchors.centerIn: parent
                                visible: eliminacion.enviando
                                running: visible
                                height: 24
                                width: 24
                                Material.accent: "white"
                            }
                        }
                    }
                }

                // Success
                ColumnLayout {
                    objectName: "exito"
                    visible: eliminacion.enviado
                    Layout.fillWidth: true
                    spacing: 14
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "check_circle"
                        size: 64
                        color: FootballTheme.successGreen
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "Solicitud Enviada"
                        color: "white"
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Tu solicitud de eliminación ha sido recibida correctamente. El equipo de soporte la revisará pronto."
                        color: FootballTheme.steelGrey
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Button {
                        objectName: "volverPerfil"
                        Layout.fillWidth: true
                        flat: true
                        text: "Volver al Perfil"
                        Material.foreground: "white"
                        onClicked: page.StackView.view.pop()
                        background: Rectangle {
                            radius: 12
                            color: "transparent"
                            border.color: "white"
                        }
                    }
                }
            }
        }
    }
}
