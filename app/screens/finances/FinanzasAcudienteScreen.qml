import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Mis Finanzas": the guardian's statement per child, "Pagar" through the
// gateway's checkout page, and the receipt of each payment.
AppPage {
    id: page
    loading: finanzas.cargando
    loadingColor: FootballTheme.emerald

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias finanzas: finanzas
    readonly property alias receipt: receipt

    title: "Mis Finanzas"
    // "Pagar" and the other main buttons in the app's green.
    Material.accent: FootballTheme.emerald

    FinanzasAcudienteScreenState {
        id: finanzas
        objectName: "finanzasAcudienteState"
        user: page.user

        onAlerta: text => SnackBars.show(page, text, FootballTheme.redAccent, true)
        onHijoChanged: statementFade.restart()
    }

    Component.onCompleted: {
        if (loadOnOpen)
            finanzas.reload();
    }

    // Back from the gateway's checkout in the browser: the statement reloads.
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                finanzas.alVolverALaApp();
        }
    }

    header: TitleBar {
        color: FootballTheme.darkGreen
        radius: 24
        padding: 12
        belowSpacing: 8
        titleBold: true

        below: HijoSelector {
            Layout.fillWidth: true
            visible: finanzas.hijos.length > 0
            hijos: finanzas.hijos
            indice: finanzas.indiceHijo
            onElegido: index => finanzas.seleccionarHijo(index)
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        visible: !finanzas.cargando && finanzas.mensaje !== ""
        spacing: 12
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "cloud_off"
            size: 56
            color: FootballTheme.greyText
        }
        Label {
            textFormat: Text.PlainText
            objectName: "mensajeError"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: finanzas.mensaje
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            text: "Reintentar"
            onClicked: finanzas.reload()
        }
    }

    Flickable {
        id: statement
        anchors.fill: parent
        visible: !finanzas.cargando && finanzas.mensaje === ""
        contentHeight: statementColumn.implicitHeight + 40
        clip: true

        NumberAnimation {
            id: statementFade
            target: statementColumn
            property: "opacity"
            from: 0
            to: 1
            duration: 400
        }

        ColumnLayout {
            id: statementColumn
            x: 20
            y: 20
            width: statement.width - 40
            spacing: 16

            FinanzasStatementCard {
                Layout.fillWidth: true
                tarjeta: finanzas.tarjeta
            }
            Label {
                textFormat: Text.PlainText
                text: "Por Pagar"
                font.pixelSize: 18
                font.bold: true
            }
            Repeater {
                model: finanzas.pendientes
                FinanzasPendingCard {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    cobro: modelData
                    equipo: finanzas.equipoLinea
                    onPagar: finanzas.pagar(index)
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: finanzas.pendientes.length === 0
                implicitHeight: 110
                radius: 16
                color: "white"
                ColumnLayout {
                    anchors.centerIn: parent
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "emoji_events"
                        color: FootballTheme.amber
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "¡Todo en orden!"
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "No tienes saldos vencidos."
                        color: FootballTheme.greyText
                    }
                }
            }
            Label {
                textFormat: Text.PlainText
                text: "Historial Reciente"
                font.pixelSize: 18
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                visible: finanzas.pagados.length === 0
                text: "Aún no hay registros de pagos completados."
                font.italic: true
                color: FootballTheme.greyText
            }
            Repeater {
                model: finanzas.pagados
                ItemDelegate {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    onClicked: receipt.show(finanzas.recibo(index))
                    contentItem: RowLayout {
                        AppIcon {
                            name: "receipt"
                            color: FootballTheme.emerald
                        }
                        ColumnLayout {
                            // What is left beside the icon and the amount,
                            // however long the texts: the amount stays in view.
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: 0
                            // A long concept wraps: it can be read whole.
                            Label {
                                objectName: "conceptoPagado"
                                Layout.fillWidth: true
                                text: modelData.concepto
                                font.bold: true
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                            }
                            Label {
                                Layout.fillWidth: true
                                text: modelData.linea
                                font.pixelSize: 12
                                color: FootballTheme.greyText
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                            }
                        }
                        Label {
                            objectName: "montoPagado"
                            Layout.minimumWidth: implicitWidth
                            text: modelData.montoTexto
                            color: FootballTheme.emerald
                            font.bold: true
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    FinanzasReceiptDialog {
        id: receipt
    }

    Popup {
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: finanzas.procesando
        background: Item {}
        BusyIndicator {
            running: true
            Material.accent: FootballTheme.emerald
        }
    }
}
