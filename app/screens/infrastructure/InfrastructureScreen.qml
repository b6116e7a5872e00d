import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Gestión e Inventario": the club's pitches and material with their stock.
AppPage {
    id: page
    loading: infra.cargando
    loadingColor: FootballTheme.emerald

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias infraestructura: infra
    readonly property alias registro: registro
    readonly property alias ingreso: ingreso

    title: "Gestión e Inventario"

    InfrastructureScreenState {
        id: infra
        objectName: "infrastructureState"
        user: page.user

        onSnackBar: (text, color, durationMs) => SnackBars.show(page, text, color === "" ? FootballTheme.snackGrey : color, false)
        onLoadFinished: sectionsFade.restart()
        onRegistroGuardado: registro.close()
        onIngresoConfirmado: ingreso.close()
        onEgresoConfirmado: ingreso.close()
    }

    Component.onCompleted: {
        if (loadOnOpen)
            infra.reload();
    }

    header: TitleBar {
        color: FootballTheme.darkGreen
        titleBold: true
        centred: true
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !infra.cargando
        spacing: 0

        // The summary strip.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 96
            color: FootballTheme.darkGreen
            RowLayout {
                anchors.centerIn: parent
                spacing: 48
                Repeater {
                    model: [["stadium", infra.resumen.canchas ?? 0, "Canchas"], ["fitness_center", infra.resumen.materiales ?? 0, "Items Total"]]
                    RowLayout {
                        required property var modelData
                        AppIcon {
                            name: modelData[0]
                            color: FootballTheme.emerald
                            size: 30
                        }
                        ColumnLayout {
                            spacing: 0
                            Label {
                                textFormat: Text.PlainText
                                text: String(modelData[1])
                                color: "white"
                                font.pixelSize: 24
                                font.bold: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: modelData[2]
                                color: FootballTheme.lightMint
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }

        Flickable {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: infra.seccionesVisibles
            contentHeight: sections.implicitHeight + 32
            clip: true

            NumberAnimation {
                id: sectionsFade
                target: sections
                property: "opacity"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.OutCubic
            }

            ColumnLayout {
                id: sections
                x: 16
                y: 16
                width: list.width - 32
                spacing: 12

                InfraSectionHeader {
                    Layout.fillWidth: true
                    title: "Canchas y Espacios"
                    icon: "stadium"
                    onAdd: registro.abrir("Cancha")
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: infra.canchas.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    text: "No hay canchas registradas"
                    color: "grey"
                }
                Repeater {
                    model: infra.canchas
                    InfraPitchCard {
                        required property var modelData
                        Layout.fillWidth: true
                        cancha: modelData
                    }
                }
                InfraSectionHeader {
                    Layout.fillWidth: true
                    title: "Control de Materiales"
                    icon: "inventory_2"
                    onAdd: registro.abrir("Material")
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: infra.materiales.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    text: "No hay materiales registrados"
                    color: "grey"
                }
                GridLayout {
                    id: grid
                    Layout.fillWidth: true
                    columns: page.width > 800 ? 4 : (page.width > 500 ? 3 : 2)
                    columnSpacing: 16
                    rowSpacing: 16
                    Repeater {
                        model: infra.materiales
                        InfraMaterialCard {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.preferredHeight: (grid.width - 16 * (grid.columns - 1)) / grid.columns / 0.85
                            material: modelData
                            onTapped: ingreso.abrir(index, modelData)
                        }
                    }
                }
            }
        }
    }

    InfraRegistrationSheet {
        id: registro
        infra: infra
    }

    InfraStockDialog {
        id: ingreso
        infra: infra
    }
}
