import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Pizarra Táctica": presence of the called-up players, the hand-over of the
// recording to a guardian, and the start, which replaces this page by the
// live one with the present players.
AppPage {
    id: page
    loading: board.loading

    required property userModel user
    required property int codCategoria
    required property int codPar
    property bool loadOnOpen: true
    readonly property alias board: board

    title: "Pizarra Táctica"

    PreviaPartidoScreenState {
        id: board
        objectName: "boardState"
        user: page.user
        codCategoria: page.codCategoria
        codPar: page.codPar
        loadOnOpen: page.loadOnOpen

        onSnack: (text, kind) => SnackBars.show(page, text, SnackBars.colorOf(kind))
        onOpenLive: (cronista, jugadores) => {
            const stack = page.StackView.view;
            if (!stack)
                return;
            const target = ScreenOpener.page("JuegoEnVivoScreen", {
                    "user": page.user,
                    "codCategoria": page.codCategoria,
                    "codUsuCronista": cronista,
                    "jugadores": jugadores
                });
            stack.replace(page, target.source, target.properties);
        }
    }

    // Who has something in the medical file that the staff must know.
    FichasCuidadoState {
        id: fichas
        objectName: "fichasCuidado"
        user: page.user
        codCategoria: page.codCategoria
        loadOnOpen: page.loadOnOpen
        onSnack: (text, kind) => SnackBars.show(page, text, SnackBars.colorOf(kind))
    }

    header: TitleBar {
        title: page.title
        color: FootballTheme.slate900
    }

    ListView {
        id: list
        objectName: "presenceList"
        anchors.fill: parent
        anchors.bottomMargin: 84
        visible: !board.loading
        opacity: board.loading ? 0 : 1
        Behavior on opacity {
            NumberAnimation {
                duration: 600
                easing.type: Easing.OutExpo
            }
        }
        clip: true
        spacing: 8
        model: board.convocadosModel
        // The rows enter once, when the list first fills; a tap updates a
        // row in place (no entrance, no jump to the top).
        property bool entered: false
        Timer {
            running: !board.loading && !list.entered
            interval: 900
            onTriggered: list.entered = true
        }
        header: Column {
            width: list.width
            spacing: 12
            topPadding: 12
            bottomPadding: 8
            ItemDelegate {
                objectName: "directoryBanner"
                width: parent.width - 24
                x: 12
                height: 68
                onClicked: directory.open()
                background: Rectangle {
                    radius: 16
                    color: FootballTheme.slate800
                }
                contentItem: RowLayout {
                    spacing: 12
                    AppIcon {
                        name: "contacts"
                        color: "white"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            textFormat: Text.PlainText
                            text: "Comunicación del Grupo"
                            color: "white"
                            font.bold: true
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: "Revisa los contactos de acudientes."
                            color: FootballTheme.slate300
                            font.pixelSize: 12
                        }
                    }
                    AppIcon {
                        name: "chevron_right"
                        color: "white"
                    }
                }
            }
            Label {
                textFormat: Text.PlainText
                x: 12
                text: "Delegar Bitácora del Partido"
                font.bold: true
                font.pixelSize: 16
            }
            Rectangle {
                objectName: "delegationCard"
                width: parent.width - 24
                x: 12
                height: delegation.implicitHeight + 24
                radius: 16
                color: "white"
                border.width: board.delegated ? 2 : 1
                border.color: board.delegated ? FootballTheme.royalBlue : FootballTheme.slate200
                ColumnLayout {
                    id: delegation
                    anchors.fill: parent
                    anchors.margins: 12
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                textFormat: Text.PlainText
                                text: "Asignar Cronista"
                                font.bold: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: "Delega el registro de eventos"
                                color: FootballTheme.slate500
                                font.pixelSize: 12
                            }
                        }
                        Switch {
                            id: delegateSwitch
                            objectName: "delegateSwitch"
                            // The style draws its thumb through a shadow layer,
                            // which the software scene graph (screenshots,
                            // desktops without a GPU driver) leaves out: the
                            // switch showed a track and no thumb. The same
                            // shapes and colours, with a hairline for the shadow.
                            indicator: Item {
                                implicitWidth: 38
                                implicitHeight: 32
                                x: delegateSwitch.leftPadding + (delegateSwitch.availableWidth - width) / 2
                                y: delegateSwitch.topPadding + (delegateSwitch.availableHeight - height) / 2
                                Rectangle {
                                    width: parent.width
                                    height: 14
                                    radius: height / 2
                                    y: (parent.height - height) / 2
                                    color: delegateSwitch.checked ? delegateSwitch.Material.switchCheckedTrackColor : delegateSwitch.Material.switchUncheckedTrackColor
                                }
                                Rectangle {
                                    objectName: "switchThumb"
                                    x: Math.max(0, Math.min(parent.width - width, delegateSwitch.visualPosition * parent.width - width / 2))
                                    y: (parent.height - height) / 2
                                    width: 20
                                    height: 20
                                    radius: width / 2
                                    color: delegateSwitch.checked ? delegateSwitch.Material.switchCheckedHandleColor : delegateSwitch.Material.switchUncheckedHandleColor
                                    border.width: 1
                                    border.color: "#1F000000"
                                    Behavior on x {
                                        enabled: !delegateSwitch.pressed
                                        SmoothedAnimation {
                                            duration: 300
                                        }
                                    }
                                }
                            }
                            checked: board.delegated
                            onToggled: {
                                board.setDelegacion(checked);
                                checked = Qt.binding(() => board.delegated);
                            }
                        }
                    }
                    PlainComboBox {
                        id: guardianBox
                        objectName: "guardianBox"
                        visible: board.acudientes.length > 0
                        enabled: !board.delegated && board.acudientes.length > 0
                        Layout.fillWidth: true
                        model: board.acudientes
                        textRole: "nomUsu"
                        displayText: board.acudienteNombre !== "" ? board.acudienteNombre : "Seleccionar acudiente"
                        onActivated: index => board.elegirAcudienteEn(index)
                    }
                }
            }
            RowLayout {
                width: parent.width - 24
                x: 12
                Label {
                    textFormat: Text.PlainText
                    text: "Plantilla Convocada"
                    font.bold: true
                    font.pixelSize: 16
                    Layout.fillWidth: true
                }
                Rectangle {
                    radius: 10
                    color: FootballTheme.paleBlue
                    implicitWidth: presentText.implicitWidth + 16
                    implicitHeight: presentText.implicitHeight + 6
                    Label {
                        textFormat: Text.PlainText
                        id: presentText
                        objectName: "presentBadge"
                        anchors.centerIn: parent
                        text: board.badge
                        color: FootballTheme.royalBlue
                        font.bold: true
                        font.pixelSize: 12
                    }
                }
            }
            Rectangle {
                objectName: "noCallUp"
                visible: board.convocados.length === 0
                width: parent.width - 24
                x: 12
                height: 100
                radius: 16
                color: "white"
                border.color: FootballTheme.slate200
                Label {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "Aún no hay convocados"
                    color: FootballTheme.slate500
                    font.bold: true
                }
            }
        }
        delegate: ItemDelegate {
            id: row
            required property var fila
            required property int index
            width: list.width - 24
            x: 12
            height: 68
            onClicked: board.togglePresente(index)
            scale: pressed ? 0.96 : 1
            Behavior on scale {
                NumberAnimation {
                    duration: 120
                }
            }
            property real shown: 0
            opacity: shown * 1
            transform: Translate {
                y: 30 * (1 - row.shown)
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
                duration: Math.min(400 + row.index * 40, 800)
                easing.type: Easing.OutCubic
            }
            background: Rectangle {
                radius: 14
                color: "white"
                border.color: row.fila.presente ? FootballTheme.emerald : FootballTheme.slate200
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: "#EFF6FF"
                    AppIcon {
                        anchors.centerIn: parent
                        name: "person"
                        color: FootballTheme.royalBlue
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
                        text: row.fila.nomPos
                        color: FootballTheme.slate500
                        font.pixelSize: 12
                    }
                }
                RoundButton {
                    objectName: "medicalMark"
                    visible: fichas.marcados.indexOf(Number(row.fila.codUsu)) >= 0
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    // Room for the 24 px icon inside the 40 px button.
                    padding: 8
                    flat: true
                    ToolTip.text: "Ver ficha médica"
                    ToolTip.visible: hovered
                    onClicked: fichaSheet.mostrar(row.fila.codUsu, row.fila.nomUsu)
                    contentItem: AppIcon {
                        name: "medical_services"
                        color: FootballTheme.errorRed
                    }
                }
                AppIcon {
                    objectName: "presenceMark"
                    name: row.fila.presente ? "check_circle" : "radio_button_unchecked"
                    color: row.fila.presente ? FootballTheme.emerald : FootballTheme.slate300
                }
            }
        }
    }

    Button {
        id: launch
        objectName: "launchButton"
        visible: !board.loading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 60
        readonly property bool active: board.presentes > 0
        // Inert, not disabled: a disabled button would wash out the grey.
        Material.background: !active ? FootballTheme.grey300 : board.delegated ? FootballTheme.emerald : FootballTheme.royalBlue
        Material.foreground: "white"
        onClicked: board.lanzar()
        contentItem: RowLayout {
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            BusyIndicator {
                visible: board.launching
                running: board.launching
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                Material.accent: "white"
            }
            AppIcon {
                visible: !board.launching
                name: board.delegated ? "podcasts" : "sports"
                color: "white"
            }
            Label {
                textFormat: Text.PlainText
                objectName: "launchText"
                visible: !board.launching
                text: board.delegated ? "Iniciar Transmisión Delegada" : "Entrar a la Cancha"
                color: "white"
                font.bold: true
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }

    BottomSheet {
        id: directory
        objectName: "guardianDirectory"
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 10
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: 20
                text: "Directorio de Acudientes"
                font.bold: true
                font.pixelSize: 20
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: 20
                text: "Contactos rápidos de la categoría"
                color: FootballTheme.slate500
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: 20
                Layout.bottomMargin: 20
                visible: board.acudientes.length === 0
                text: "No hay acudientes para esta categoría."
            }
            Repeater {
                model: board.acudientes
                delegate: RowLayout {
                    id: guardian
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 12
                    AppIcon {
                        name: "person"
                        color: FootballTheme.slate500
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            textFormat: Text.PlainText
                            text: guardian.modelData.nomUsu || "Acudiente"
                            font.bold: true
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: "ID: " + (guardian.modelData.codUsu !== undefined && guardian.modelData.codUsu !== null ? guardian.modelData.codUsu : "N/A")
                            color: FootballTheme.slate500
                            font.pixelSize: 12
                        }
                    }
                    RoundButton {
                        objectName: "callButton"
                        Material.background: FootballTheme.paleMint
                        onClicked: board.llamarA(guardian.index)
                        contentItem: AppIcon {
                            name: "phone"
                            color: FootballTheme.emerald
                        }
                    }
                }
            }
        }
    }

    FichaCuidadoSheet {
        id: fichaSheet
        objectName: "fichaCuidadoSheet"
        fichas: fichas
    }
}
