import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The login form over the pitch, with its welcome and error dialogs.
Page {
    id: page

    readonly property color green: FootballTheme.successGreen
    // Readable on the darkened pitch (WCAG AA, at least 4.5:1).
    readonly property color placeholderColor: Qt.rgba(1, 1, 1, 0.85)

    // A field's ground: a dark, translucent fill, so its text and its
    // placeholder read on any part of the pitch, and an edge in the accent
    // colour while the field has the focus.
    component FieldGround: Rectangle {
        required property Item field
        required property color accent

        implicitHeight: 48
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.3)
        border.width: field.activeFocus ? 2 : 0
        border.color: accent
    }
    // Horizontal offset of the panel while it shakes.
    property real shakeProgress: 0
    readonly property real shakeOffset: shakeAt(shakeProgress)

    // The dialogs are made the first time they open, by their names: the
    // screen's first frame never shows them.
    property var _dialogs: ({})
    function showDialog(name, visible) {
        let dialog = _dialogs[name];
        if (!dialog && visible) {
            const component = name === "successDialog" ? successDialogComponent : errorDialogComponent;
            dialog = component.createObject(page);
            _dialogs[name] = dialog;
        }
        if (dialog)
            visible ? dialog.open() : dialog.close();
    }

    // The shake's keyframes in logical pixels, weighted 1, 2, 2, 2, 1 over
    // the run: 0 → -10 → 10 → -8 → 8 → 0.
    function shakeAt(t) {
        const stops = [0, 1 / 8, 3 / 8, 5 / 8, 7 / 8, 1];
        const values = [0, -10, 10, -8, 8, 0];
        for (let i = 1; i < stops.length; ++i) {
            if (t <= stops[i]) {
                const local = (t - stops[i - 1]) / (stops[i] - stops[i - 1]);
                return values[i - 1] + (values[i] - values[i - 1]) * local;
            }
        }
        return 0;
    }

    background: Item {}

    LoginScreenState {
        id: state
        objectName: "loginState"

        onShakeRequested: shake.restart()
        onHomeRequested: user => {
            if (page.StackView.view)
                page.StackView.view.replaceNamed("/home", user);
        }
        onSuccessDialogChanged: page.showDialog("successDialog", successDialogVisible)
        onErrorDialogChanged: page.showDialog("errorDialog", errorDialogVisible)
    }

    Component.onCompleted: {
        entrance.start();
        state.start();
    }

    PitchBackground {
        id: backdrop
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0.70)
            }
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: panel
            property: "scale"
            from: 0.8
            to: 1
            duration: 650
            easing.type: Easing.OutBack
        }
        NumberAnimation {
            target: panel
            property: "opacity"
            from: 0
            to: 1
            duration: 650
            easing.type: Easing.OutCubic
        }
    }

    NumberAnimation {
        id: shake
        target: page
        property: "shakeProgress"
        from: 0
        to: 1
        duration: 450
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    Item {
        id: panel

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -24
        width: Math.min(parent.width - 48, 380)
        height: form.implicitHeight + 56
        opacity: 0
        transform: Translate {
            x: page.shakeOffset
        }

        // Frosted glass: the pitch behind the panel, blurred, in the
        // panel's rounded shape. The panel is still transparent on the first
        // frame, so the glass waits for that frame and loads in the
        // background meanwhile. A renderer without shader effects keeps the
        // plain veil below.
        Loader {
            id: glass
            objectName: "frostedGlass"
            anchors.fill: parent
            active: false
            asynchronous: true
            source: "FrostedGlass.qml"
            onLoaded: {
                item.backdrop = backdrop;
                item.area = Qt.binding(() => Qt.rect(panel.x, panel.y, panel.width, panel.height));
            }
        }
        Connections {
            target: page.Window.window
            enabled: !glass.active && SceneGraph.drawsEffects
            function onFrameSwapped() {
                glass.active = true;
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 28
            color: Qt.rgba(1, 1, 1, 0.14)
            border.color: Qt.rgba(1, 1, 1, 0.30)
            border.width: 1
        }

        ColumnLayout {
            id: form

            anchors.fill: parent
            anchors.margins: 28
            spacing: 14
            Material.theme: Material.Dark
            Material.accent: page.green

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 96
                implicitHeight: 96
                radius: 48
                color: "white"
                border.color: page.green
                border.width: 3

                // The club logo is not part of this build: the football
                // stands in for it, as for a logo that cannot be loaded.
                AppIcon {
                    anchors.centerIn: parent
                    name: "sports_soccer"
                    size: 60
                    color: FootballTheme.clubGreen
                }
            }

            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: "BRIOZA"
                color: "white"
                font.pixelSize: 30
                font.bold: true
                font.letterSpacing: 6
            }

            TextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                placeholderText: "Correo"
                // The style's hint colour is too faint on the pitch.
                placeholderTextColor: page.placeholderColor
                background: FieldGround {
                    field: emailField
                    accent: page.green
                }
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: state.email
                color: "white"
                onTextEdited: state.email = text
                leftPadding: 36

                AppIcon {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: "person"
                    size: 22
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
            FieldMessage {
                text: state.emailError
            }

            TextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                placeholderText: "Contraseña"
                // The style's hint colour is too faint on the pitch.
                placeholderTextColor: page.placeholderColor
                background: FieldGround {
                    field: passwordField
                    accent: page.green
                }
                echoMode: state.passwordHidden ? TextInput.Password : TextInput.Normal
                text: state.password
                color: "white"
                onTextEdited: state.password = text
                onAccepted: state.submit()
                leftPadding: 36
                rightPadding: 40

                AppIcon {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lock_person"
                    size: 22
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
                ToolButton {
                    objectName: "passwordEye"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    contentItem: AppIcon {
                        name: state.passwordHidden ? "visibility" : "visibility_off"
                        size: 22
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                    onClicked: state.togglePasswordHidden()
                }
            }
            FieldMessage {
                text: state.passwordError
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 12

                Button {
                    id: loginButton
                    objectName: "loginButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 54
                    enabled: !state.loading
                    Material.background: page.green
                    Material.foreground: "white"
                    contentItem: Item {
                        Label {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            visible: !state.loading
                            text: "Iniciar sesión"
                            color: "white"
                            font.pixelSize: 17
                            font.bold: true
                        }
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            running: state.loading
                            visible: state.loading
                            Material.accent: "white"
                        }
                    }
                    onClicked: state.submit()
                }

                Button {
                    objectName: "fingerprintButton"
                    visible: state.fingerprintOffered
                    Layout.preferredWidth: 54
                    Layout.preferredHeight: 54
                    enabled: !state.loading
                    Material.background: Qt.rgba(1, 1, 1, 0.18)
                    contentItem: AppIcon {
                        name: "fingerprint"
                        size: 30
                        color: "white"
                    }
                    onClicked: state.useFingerprint()
                }
            }
        }
    }

    Row {
        anchors.top: panel.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: panel.opacity

        Label {
            textFormat: Text.PlainText
            text: "¿No tienes cuenta? "
            color: "white"
            font.pixelSize: 15
        }
        Label {
            textFormat: Text.PlainText
            objectName: "registerLink"
            text: "Regístrate aquí"
            color: page.green
            font.pixelSize: 15
            font.bold: true

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                cursorShape: Qt.PointingHandCursor
                onClicked: state.openRegistration()
            }
        }
    }

    Component {
        id: successDialogComponent
        LoginDialog {
            objectName: "successDialog"
            closePolicy: Popup.NoAutoClose

            enter: Transition {
                NumberAnimation {
                    property: "scale"
                    from: 0.6
                    to: 1
                    duration: 420
                    easing.type: Easing.OutBack
                }
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 420
                }
            }

            iconName: "check_circle"
            iconColor: page.green
            title: "¡Bienvenido!"
            message: "Inicio exitoso"
        }
    }

    Component {
        id: errorDialogComponent
        LoginDialog {
            objectName: "errorDialog"
            closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
            onClosed: state.dismissError()

            // Slides up from 12 % of its height while it fades in.
            enter: Transition {
                NumberAnimation {
                    property: "slide"
                    from: 0.12
                    to: 0
                    duration: 380
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 380
                }
            }

            iconName: "error"
            iconColor: FootballTheme.errorRed
            title: "Ups..."
            message: state.errorMessage
            footnote: "Intenta de nuevo"
        }
    }
}
