import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Fulvane

// The shared modal dialogs of the dashboards. Place one on a page and set
// `backdrop` to what the dialogs blur behind them.
Item {
    id: modals

    // What the dialogs show blurred beneath them.
    property Item backdrop
    property var confirmAction: null

    // Asks before leaving the app's session; `onConfirm` runs after the
    // dialog closed on "Salir".
    function showLogoutModal(onConfirm) {
        confirmAction = onConfirm;
        logoutDialog.open();
    }

    Popup {
        id: logoutDialog
        objectName: "logoutDialog"

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 56 : 320, 360)
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: 0
        background: Item {}

        enter: Transition {
            NumberAnimation {
                property: "scale"
                from: 0
                to: 1
                duration: 350
                easing.type: Easing.OutBack
            }
        }

        Overlay.modal: Item {
            Accessible.role: Accessible.Button
            Accessible.name: "Cerrar"

            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                sourceItem: SceneGraph.drawsEffects ? modals.backdrop : null
                visible: false
            }
            GaussianBlur {
                anchors.fill: parent
                source: behind
                radius: 16
                samples: 33
                deviation: 8
                visible: modals.backdrop !== null && SceneGraph.drawsEffects
            }
            // Where no blur can be drawn, a veil sets the dialog apart.
            Rectangle {
                anchors.fill: parent
                visible: !SceneGraph.drawsEffects
                color: Qt.rgba(0, 0, 0, 0.45)
            }
        }

        contentItem: Rectangle {
            implicitHeight: content.implicitHeight + 48
            radius: 24
            color: "white"

            ColumnLayout {
                id: content
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 72
                    implicitHeight: 72
                    radius: 36
                    color: FootballTheme.paleRed
                    AppIcon {
                        anchors.centerIn: parent
                        name: "logout"
                        size: 36
                        color: FootballTheme.errorRed
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Cerrar Sesión"
                    color: FootballTheme.darkText
                    font.pixelSize: 22
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "¿Estás seguro de que deseas salir de la aplicación?"
                    color: FootballTheme.greyText
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    spacing: 12

                    Button {
                        objectName: "cancelLogout"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Cancelar"
                        flat: true
                        background: Rectangle {
                            implicitHeight: 48
                            radius: 12
                            color: "transparent"
                            border.color: FootballTheme.slate300
                            border.width: 1
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: "Cancelar"
                            color: FootballTheme.darkText
                            font.pixelSize: 16
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: logoutDialog.close()
                    }
                    Button {
                        objectName: "confirmLogout"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Salir"
                        background: Rectangle {
                            implicitHeight: 48
                            radius: 12
                            color: FootballTheme.errorRed
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: "Salir"
                            color: "white"
                            font.pixelSize: 16
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: {
                            const action = modals.confirmAction;
                            modals.confirmAction = null;
                            logoutDialog.close();
                            if (action)
                                action();
                        }
                    }
                }
            }
        }
    }
}
