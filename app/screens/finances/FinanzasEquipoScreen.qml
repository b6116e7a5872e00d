import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Gestión Financiera": balance, movements, charges, players' accounts and
// the gateway credentials of the manager's club.
AppPage {
    id: page
    loading: finanzas.cargando
    loadingColor: FootballTheme.emerald

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias finanzas: finanzas
    readonly property alias chargeSheet: chargeSheet
    readonly property alias credentialsSheet: credentialsSheet
    readonly property alias accountsSheet: accountsSheet

    title: "Gestión Financiera"

    FinanzasEquipoScreenState {
        id: finanzas
        objectName: "finanzasState"
        user: page.user

        onSnackBar: (text, color) => SnackBars.show(page, text, color, true)
        onCobroRechazado: escrito => chargeSheet.reabrir(escrito)
        onCredencialesRechazadas: (llave, eventos, integridad) => credentialsSheet.reabrir(
                                      llave, eventos, integridad)
    }

    Component.onCompleted: {
        if (loadOnOpen)
            finanzas.abrir();
    }

    function alerta(text) {
        SnackBars.show(page, text, FootballTheme.redAccent, true);
    }

    header: TitleBar {
        color: "white"
        foreground: FootballTheme.darkText
        rowSpacing: 0
        titleBold: true

        ToolButton {
            objectName: "configurarPagos"
            ToolTip.text: "Configurar Pagos"
            ToolTip.visible: hovered
            onClicked: credentialsSheet.open()
            contentItem: AppIcon {
                name: "settings"
                color: FootballTheme.darkText
            }
        }
    }

    Flickable {
        id: body
        anchors.fill: parent
        visible: !finanzas.cargando
        contentHeight: column.implicitHeight + 40
        clip: true
        // Pull-to-refresh: a pull past the top reloads.
        onDragEnded: {
            if (contentY < -80)
                finanzas.reload();
        }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: body.width - 40
            spacing: 20

            FinanzasBalanceCard {
                Layout.fillWidth: true
                balance: finanzas.balanceTexto
                ingresos: finanzas.ingresosTexto
                gastos: finanzas.gastosTexto
            }

            RowLayout {
                Layout.fillWidth: true
                FinanzasActionButton {
                    Layout.fillWidth: true
                    label: "Cobrar"
                    icon: "add"
                    color: FootballTheme.emerald
                    onTapped: chargeSheet.abrir()
                }
                FinanzasActionButton {
                    Layout.fillWidth: true
                    label: "Gasto"
                    icon: "remove"
                    color: FootballTheme.redAccent
                    onTapped: page.alerta("Módulo en construcción")
                }
                FinanzasActionButton {
                    Layout.fillWidth: true
                    label: "Transferir"
                    icon: "swap_horiz"
                    color: FootballTheme.vividBlue
                    onTapped: page.alerta("Módulo en construcción")
                }
                FinanzasActionButton {
                    Layout.fillWidth: true
                    label: "Reportes"
                    icon: "assessment"
                    color: FootballTheme.amber700
                    onTapped: {
                        accountsSheet.open();
                        finanzas.abrirCuentas();
                    }
                }
            }

            // Money the gateway approved twice for one charge: the club owes
            // it back, so it is never part of the balance.
            Rectangle {
                objectName: "pagosDuplicados"
                Layout.fillWidth: true
                visible: finanzas.duplicados.length > 0
                implicitHeight: duplicadosColumn.implicitHeight + 24
                radius: 16
                color: "#FFF4E5"
                border.color: FootballTheme.amber700

                ColumnLayout {
                    id: duplicadosColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 6

                    Label {
                        Layout.fillWidth: true
                        text: "Pagos duplicados por reembolsar: " + finanzas.duplicadosTotalTexto
                        font.bold: true
                        color: FootballTheme.ochre
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "La pasarela aprobó otro pago de una obligación ya pagada. Devuélvelo a la familia: no cuenta en el balance."
                        color: FootballTheme.ochre
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: finanzas.duplicados

                        RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Label {
                                Layout.fillWidth: true
                                text: modelData.nombre + " • " + modelData.concepto + "\n" + modelData.fecha
                                wrapMode: Text.Wrap
                                color: FootballTheme.darkText
                                textFormat: Text.PlainText
                            }
                            Label {
                                text: modelData.montoTexto
                                font.bold: true
                                color: FootballTheme.ochre
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "Últimos Movimientos"
                    font.pixelSize: 18
                    font.bold: true
                    color: FootballTheme.darkText
                }
                // Every movement, paged, with filters and the monthly chart.
                Button {
                    objectName: "verTodo"
                    text: "Ver todo"
                    flat: true
                    onClicked: page.StackView.view.openScreen("MovimientosEquipoScreen", {
                            "user": page.user
                        })
                }
            }

            Rectangle {
                Layout.fillWidth: true
                visible: finanzas.movimientos.length === 0
                implicitHeight: 80
                radius: 16
                color: "white"
                Label {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "No hay movimientos aún"
                    color: FootballTheme.greyText
                }
            }

            Repeater {
                model: finanzas.movimientos

                FinanzasMovementRow {
                    required property var modelData
                    Layout.fillWidth: true
                    movement: modelData
                }
            }
        }
    }

    FinanzasChargeSheet {
        id: chargeSheet
        finanzas: finanzas
        onAlerta: text => page.alerta(text)
    }

    FinanzasCredentialsSheet {
        id: credentialsSheet
        finanzas: finanzas
        onAlerta: text => page.alerta(text)
    }

    FinanzasAccountsSheet {
        id: accountsSheet
        finanzas: finanzas
    }

    // The progress indicator of a charge or a credentials save: it cannot
    // be dismissed and closes once, when the answer or the failure arrives.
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
