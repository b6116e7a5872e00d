import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Armar Convocatoria": the category's players with this week's attendances;
// the minimum pre-selects, the coach adjusts and sends. Closes with the
// chosen codes once the call-up was saved.
AppPage {
    id: page
    loading: callUp.loading

    required property userModel user
    property int codCategoria: 1
    required property int codPar
    property bool loadOnOpen: true
    readonly property alias callUp: callUp

    title: "Armar Convocatoria"

    ConvocatoriaScreenState {
        id: callUp
        objectName: "callUpState"
        user: page.user
        codCategoria: page.codCategoria
        codPar: page.codPar
        loadOnOpen: page.loadOnOpen

        onSnack: (text, kind) => SnackBars.show(page, text, SnackBars.colorOf(kind))
        onCloseWith: seleccion => {
            const stack = page.StackView.view;
            if (stack)
                stack.closeWithResult ? stack.closeWithResult(seleccion) : stack.pop();
        }
    }

    header: TitleBar {
        title: page.title
        color: FootballTheme.darkGreen
    }

    ListView {
        id: list
        objectName: "callUpList"
        anchors.fill: parent
        anchors.bottomMargin: 84
        visible: !callUp.loading
        opacity: callUp.loading ? 0 : 1
        Behavior on opacity {
            NumberAnimation {
                duration: 600
                easing.type: Easing.OutExpo
            }
        }
        clip: true
        spacing: 6
        model: callUp.filasModel
        // The rows enter once, when the list first fills; a tap updates a
        // row in place (no entrance, no jump to the top).
        property bool entered: false
        Timer {
            running: !callUp.loading && !list.entered
            interval: 900
            onTriggered: list.entered = true
        }
        header: Column {
            width: list.width
            spacing: 8
            topPadding: 12
            bottomPadding: 8
            RowLayout {
                width: parent.width - 24
                x: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        text: "Plantilla Disponible"
                        font.bold: true
                        font.pixelSize: 16
                    }
                    Rectangle {
                        radius: 10
                        color: FootballTheme.paleMint
                        implicitWidth: badgeText.implicitWidth + 16
                        implicitHeight: badgeText.implicitHeight + 6
                        Label {
                            textFormat: Text.PlainText
                            id: badgeText
                            objectName: "selectionBadge"
                            anchors.centerIn: parent
                            text: callUp.badge
                            color: "#047857"
                            font.bold: true
                            font.pixelSize: 12
                        }
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        text: "Mín. Asistencias"
                        color: FootballTheme.slate500
                        font.pixelSize: 12
                    }
                    PlainComboBox {
                        objectName: "minimumBox"
                        // As wide as its widest choice: "Sin límite" whole.
                        implicitContentWidthPolicy: ComboBox.WidestText
                        model: ["Sin límite", "1 req.", "2 req.", "3 req.", "4 req.", "5 req."]
                        currentIndex: callUp.minimo
                        onActivated: index => callUp.minimo = index
                    }
                }
            }
            Label {
                objectName: "orderNote"
                x: 12
                width: parent.width - 24
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: callUp.orden
                color: FootballTheme.slate500
                font.pixelSize: 12
            }
            Rectangle {
                objectName: "emptyRoster"
                visible: callUp.filas.length === 0
                width: parent.width - 24
                x: 12
                height: 120
                radius: 16
                color: "white"
                border.color: FootballTheme.slate200
                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "groups"
                        size: 40
                        color: FootballTheme.slate300
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: "Plantilla Vacía"
                        font.bold: true
                    }
                }
            }
        }
        delegate: ItemDelegate {
            id: row
            required property var fila
            required property int index
            width: list.width - 24
            x: 12
            height: 72
            enabled: fila.elegible
            onClicked: callUp.toggle(index)
            scale: pressed ? 0.95 : 1
            Behavior on scale {
                NumberAnimation {
                    duration: 150
                }
            }
            property real shown: 0
            opacity: shown * (row.fila.elegible ? 1 : 0.6)
            transform: Translate {
                x: 40 * (1 - row.shown)
            }
            Component.onCompleted: {
                if (list.entered)
                    shown = 1;
                else
                    entrance.start();
            }
            NumberAnimation {
                id: entrance
                target: row
                property: "shown"
                to: 1
                duration: Math.min(400 + row.index * 60, 800)
                easing.type: Easing.OutCubic
            }
            background: Rectangle {
                radius: 14
                color: row.fila.elegible ? "white" : FootballTheme.slate100
                border.color: row.fila.seleccionado ? FootballTheme.emerald : FootballTheme.slate200
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    radius: 22
                    color: row.fila.elegible ? FootballTheme.mint : FootballTheme.slate200
                    AppIcon {
                        anchors.centerIn: parent
                        name: row.fila.elegible ? "person" : "lock"
                        color: row.fila.elegible ? FootballTheme.emerald : FootballTheme.slate400
                    }
                    Rectangle {
                        visible: row.fila.seleccionado
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 16
                        height: 16
                        radius: 8
                        color: FootballTheme.emerald
                        AppIcon {
                            anchors.centerIn: parent
                            name: "check"
                            size: 12
                            color: "white"
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.fila.nomUsu
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: row.fila.detalle
                        color: FootballTheme.slate500
                        font.pixelSize: 12
                    }
                }
                Rectangle {
                    radius: 8
                    color: row.fila.elegible ? FootballTheme.paleMint : FootballTheme.paleRose
                    implicitWidth: attended.implicitWidth + 12
                    implicitHeight: attended.implicitHeight + 6
                    Label {
                        textFormat: Text.PlainText
                        id: attended
                        anchors.centerIn: parent
                        text: row.fila.asistencias + " Ast."
                        color: row.fila.elegible ? FootballTheme.emerald : FootballTheme.rose
                        font.bold: true
                        font.pixelSize: 12
                    }
                }
                AppIcon {
                    visible: row.fila.seleccionado
                    name: "check_circle"
                    color: FootballTheme.emerald
                }
            }
        }
    }

    Button {
        objectName: "confirmButton"
        visible: !callUp.loading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 60
        Material.background: callUp.seleccion.length > 0 ? FootballTheme.emerald : FootballTheme.grey300
        Material.foreground: "white"
        onClicked: callUp.guardar()
        contentItem: RowLayout {
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            BusyIndicator {
                visible: callUp.saving
                running: callUp.saving
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                Material.accent: "white"
            }
            AppIcon {
                visible: !callUp.saving
                name: "check"
                color: "white"
            }
            Label {
                textFormat: Text.PlainText
                visible: !callUp.saving
                text: "Confirmar Convocatoria"
                color: "white"
                font.bold: true
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
