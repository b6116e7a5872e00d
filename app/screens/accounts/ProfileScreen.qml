import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Mi Perfil": the user's card, the settings sheet and the way to the
// account deletion request.
Page {
    id: page

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    readonly property alias state: profile
    readonly property color teal: FootballTheme.seaTeal

    ProfileScreenState {
        id: profile
        objectName: "profileState"
        user: page.user
        loadOnOpen: page.loadOnOpen

        onSnackBar: (text, color) => SnackBars.show(page, text, color)
        onAjustesGuardados: settings.close()
    }

    // A settings field; its name stays above it once it holds text.
    component SheetField: NamedTextField {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 6
        nameColor: FootballTheme.seaTeal
    }

    function openSettings() {
        profile.abrirAjustes();
        settings.open();
    }

    function openDeletionRequest() {
        settings.close();
        page.StackView.view.openScreen("SolicitarEliminacionView", profile.datosEliminacion());
    }

    background: Rectangle {
        color: FootballTheme.snowBlue
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            // The header: the team video (when there is one) under
            // translucent black and a vertical shade.
            Item {
                objectName: "profileHeader"
                Layout.fillWidth: true
                implicitHeight: 260
                clip: true

                TeamVideo {
                    id: teamVideo
                    objectName: "teamVideo"
                    anchors.fill: parent
                    source: profile.videoSource
                    visible: profile.videoReady
                    onReady: profile.videoPreparado()
                    onFailed: error => profile.videoFallo(error)
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: Qt.rgba(0, 0, 0, 0.6)
                        }
                        GradientStop {
                            position: 0.5
                            color: Qt.rgba(0, 0, 0, 0.12)
                        }
                        GradientStop {
                            position: 1
                            color: Qt.rgba(0, 0, 0, 0.2)
                        }
                    }
                }

                // The page's title bar, over the header's shade: it scrolls
                // away with the header.
                TitleBar {
                    anchors {
                        left: parent.left
                        right: parent.right
                        top: parent.top
                        margins: 12
                    }
                    page: page
                    title: "Mi Perfil"
                    color: "transparent"
                    titleBold: true

                    Button {
                        objectName: "settingsButton"
                        flat: true
                        onClicked: page.openSettings()
                        background: Rectangle {
                            radius: 18
                            color: Qt.rgba(1, 1, 1, 0.2)
                        }
                        contentItem: Row {
                            spacing: 6
                            AppIcon {
                                name: "settings"
                                color: "white"
                                size: 18
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: "Ajustes"
                                color: "white"
                                font.bold: true
                            }
                        }
                    }
                }
                // The team's presentation video, for the manager group.
                Button {
                    objectName: "videoButton"
                    // Above the photo's reach: on a narrow phone the photo
                    // would cover its text.
                    anchors {
                        left: parent.left
                        bottom: parent.bottom
                        leftMargin: 16
                        bottomMargin: 92
                    }
                    visible: profile.esGerencia
                    enabled: !profile.videoUploading
                    onClicked: profile.cambiarVideo()
                    background: Rectangle {
                        radius: 18
                        color: page.teal
                        opacity: parent.enabled ? 1 : 0.7
                    }
                    contentItem: Row {
                        spacing: 6
                        BusyIndicator {
                            objectName: "videoSpinner"
                            visible: profile.videoUploading
                            running: visible
                            width: 18
                            height: 18
                            padding: 0
                            Material.accent: "white"
                        }
                        AppIcon {
                            visible: !profile.videoUploading
                            name: "videocam"
                            color: "white"
                            size: 18
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: profile.videoUploading ? "Subiendo..." : "Cambiar Video"
                            color: "white"
                            font.bold: true
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: -24
                implicitHeight: sheetColumn.implicitHeight + 80
                radius: 24
                color: FootballTheme.snowBlue

                CircleAvatar {
                    id: avatar
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -56
                    width: 112
                    height: 112
                    source: profile.fotoUrl
                    fallbackColor: FootballTheme.slate400
                    borderColor: "white"
                    borderWidth: 4
                }
                AppIcon {
                    anchors.centerIn: avatar
                    visible: !avatar.showsImage
                    name: "person"
                    color: "white"
                    size: 56
                }

                ColumnLayout {
                    id: sheetColumn
                    anchors {
                        left: parent.left
                        right: parent.right
                        top: parent.top
                        topMargin: 68
                        leftMargin: 16
                        rightMargin: 16
                    }
                    spacing: 8

                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: profile.nombre
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 24
                        font.weight: Font.Black
                        color: FootballTheme.darkText
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: profile.correo
                        textFormat: Text.PlainText
                        color: FootballTheme.greyText
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        spacing: 12
                        leftPadding: Math.max(0, (width - 2 * cardWidth - spacing) / 2)
                        readonly property real cardWidth: page.width / 2 - 32

                        Repeater {
                            model: profile.tarjetas
                            delegate: Rectangle {
                                required property var modelData
                                required property int index
                                // The last card alone on its line (the club)
                                // takes the whole line for its long name.
                                readonly property bool alone: index === profile.tarjetas.length - 1 && index % 2 === 0
                                width: alone ? 2 * parent.cardWidth + parent.spacing : parent.cardWidth
                                // A long club name takes a second line.
                                height: Math.max(72, cardRow.implicitHeight + 20)
                                radius: 16
                                color: "white"
                                border.color: FootballTheme.slate200

                                RowLayout {
                                    id: cardRow
                                    anchors.fill: parent
                                    anchors.margins: 10
                                    spacing: 8
                                    Rectangle {
                                        width: 36
                                        height: 36
                                        radius: 18
                                        color: Qt.rgba(0.05, 0.65, 0.64, 0.12)
                                        AppIcon {
                                            anchors.centerIn: parent
                                            name: modelData.icon
                                            color: page.teal
                                            size: 20
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 0
                                        Text {
                                            textFormat: Text.PlainText
                                            Layout.fillWidth: true
                                            text: modelData.label
                                            color: FootballTheme.greyText
                                            font.pixelSize: 11
                                            elide: Text.ElideRight
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: modelData.value
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font.bold: true
                                            color: FootballTheme.darkText
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Button {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 16
                        flat: true
                        onClicked: page.StackView.view.pop()
                        background: Rectangle {
                            radius: 12
                            color: "transparent"
                            border.color: FootballTheme.greyText
                        }
                        contentItem: Row {
                            spacing: 6
                            AppIcon {
                                name: "arrow_back"
                                color: FootballTheme.darkText
                                size: 18
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: "Volver al Inicio"
                                color: FootballTheme.darkText
                            }
                        }
                    }
                }
            }
        }
    }

    BottomSheet {
        id: settings
        objectName: "settingsSheet"

        ColumnLayout {
            width: settings.width
            spacing: 10

            Row {
                Layout.leftMargin: 20
                spacing: 8
                AppIcon {
                    name: "account_circle"
                    color: page.teal
                }
                Text {
                    textFormat: Text.PlainText
                    text: "Configuración"
                    font.pixelSize: 18
                    font.bold: true
                }
            }
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 84
                implicitHeight: 84
                CircleAvatar {
                    id: sheetAvatar
                    anchors.fill: parent
                    source: profile.fotoUrl
                    fallbackColor: "#CCFBF1"
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !sheetAvatar.showsImage
                    name: "person"
                    color: page.teal
                    size: 44
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: 28
                    height: 28
                    radius: 14
                    color: page.teal
                    AppIcon {
                        anchors.centerIn: parent
                        name: "camera_alt"
                        color: "white"
                        size: 16
                    }
                }
                TapHandler {
                    onTapped: photoSource.open()
                }
            }
            SheetField {
                objectName: "correoField"
                placeholderText: "Correo"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: profile.correoEdit
                onTextEdited: profile.correoEdit = text
            }
            SheetField {
                objectName: "nuevaPasswordField"
                placeholderText: "Nueva contraseña"
                echoMode: TextInput.Password
                text: profile.nuevaPassword
                onTextEdited: profile.nuevaPassword = text
            }
            Text {
                objectName: "passwordHint"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                text: profile.passwordHint
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: FootballTheme.slate500
                font.pixelSize: 11
            }
            SheetField {
                objectName: "confirmarPasswordField"
                placeholderText: "Confirmar contraseña"
                echoMode: TextInput.Password
                text: profile.confirmarPassword
                onTextEdited: profile.confirmarPassword = text
            }
            SheetField {
                objectName: "passwordActualField"
                placeholderText: "Contraseña actual"
                echoMode: TextInput.Password
                text: profile.passwordActual
                onTextEdited: profile.passwordActual = text
            }
            SheetField {
                objectName: "nombreField"
                visible: profile.editaDatosPersonales
                placeholderText: "Nombre completo"
                text: profile.nombreEdit
                onTextEdited: profile.nombreEdit = text
            }
            SheetField {
                visible: profile.editaDatosPersonales
                placeholderText: "Fecha nacimiento"
                readOnly: true
                text: profile.fechaEdit
                onPressed: birthPicker.open()
            }
            Button {
                objectName: "saveSettings"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                enabled: !profile.saving
                onClicked: profile.guardarCambios()
                background: Rectangle {
                    radius: 12
                    color: page.teal
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    text: "Guardar Cambios"
                    color: "white"
                    font.bold: true
                }
            }
            Button {
                objectName: "deletionButton"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 20
                flat: true
                onClicked: page.openDeletionRequest()
                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    border.color: FootballTheme.errorRed
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    text: "Solicitar Eliminación de Cuenta"
                    color: FootballTheme.errorRed
                    font.bold: true
                }
            }
        }
    }

    BottomSheet {
        id: photoSource

        ColumnLayout {
            width: photoSource.width
            ItemDelegate {
                Layout.fillWidth: true
                text: "Elegir de la Galería"
                onClicked: {
                    photoSource.close();
                    profile.cambiarFoto(false);
                }
            }
            ItemDelegate {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                text: "Tomar Foto con la Cámara"
                onClicked: {
                    photoSource.close();
                    profile.cambiarFoto(true);
                }
            }
        }
    }

    DatePickerPopup {
        id: birthPicker
        firstDate: new Date(1900, 0, 1)
        lastDate: new Date()
        initialDate: isNaN(Date.parse(profile.fechaEdit)) ? new Date(2000, 0, 1) : new Date(profile.fechaEdit + "T00:00:00")
        primaryColor: page.teal
        onAccepted: chosen => profile.fechaEdit = Qt.formatDate(chosen, "yyyy-MM-dd")
    }
}
