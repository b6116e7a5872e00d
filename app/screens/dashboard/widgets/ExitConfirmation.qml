import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Fulvane

// "¿Pitas el final?": asked instead of leaving a dashboard with the back
// key. "Finalizar" closes the app; "Seguir jugando" or a tap outside keeps
// the dashboard as it is.
Popup {
    id: dialog

    required property string message
    // What is seen, blurred, behind the veil.
    property Item blurSource

    // Only the app's end; a test or a tool may leave it out.
    signal finalizar

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 312, 360)
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 24

    onFinalizar: Qt.quit()

    // The whistle scales in again at every opening.
    onOpened: whistleIn.restart()

    // The dashboard blurred (5) under a dark veil (60 %).
    Overlay.modal: Item {
        // The blur leaves the picture partly transparent; an opaque floor
        // keeps the veil as dark as it is meant to be. Where no blur can be
        // drawn the dashboard shows, sharp, under the veil.
        Rectangle {
            anchors.fill: parent
            visible: SceneGraph.drawsEffects
            color: FootballTheme.pageBackground
        }
        // Drawn where its source is on screen, whatever part of the window
        // the source covers.
        FastBlur {
            readonly property rect area: dialog.blurSource
                                         ? dialog.blurSource.mapToItem(null, 0, 0, dialog.blurSource.width,
                                                                       dialog.blurSource.height)
                                         : Qt.rect(0, 0, 0, 0)
            objectName: "exitBackdrop"
            x: area.x
            y: area.y
            width: area.width
            height: area.height
            visible: dialog.blurSource !== null && SceneGraph.drawsEffects
            radius: 5
            source: ShaderEffectSource {
                sourceItem: SceneGraph.drawsEffects ? dialog.blurSource : null
                live: true
            }
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.6)
        }
    }

    background: Rectangle {
        radius: 28
        color: "white"
    }

    contentItem: ColumnLayout {
        spacing: 14

        Rectangle {
            id: whistle
            objectName: "whistle"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 80
            implicitHeight: 80
            radius: width / 2
            color: FootballTheme.paleRed
            scale: 0

            AppIcon {
                anchors.centerIn: parent
                name: "sports"
                size: 42
                color: FootballTheme.errorRed
            }

            NumberAnimation {
                id: whistleIn
                target: whistle
                property: "scale"
                from: 0
                to: 1
                duration: 400
                easing.type: Easing.OutElastic
            }
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "¿Pitas el final?"
            color: FootballTheme.darkText
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: dialog.message
            color: FootballTheme.greyText
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 12

            Button {
                id: finalizarButton
                objectName: "finalizar"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Finalizar"
                flat: true
                onClicked: {
                    dialog.close();
                    dialog.finalizar();
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: finalizarButton.text
                    color: FootballTheme.errorRed
                    font.pixelSize: 15
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 48
                    radius: 14
                    color: "transparent"
                    border.color: FootballTheme.errorRed
                    border.width: 1.5
                }
            }
            Button {
                id: seguirButton
                objectName: "seguirJugando"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Seguir jugando"
                onClicked: dialog.close()
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: seguirButton.text
                    color: "white"
                    font.pixelSize: 15
                    font.bold: true
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 48
                    radius: 14
                    color: FootballTheme.clubGreen
                }
            }
        }
    }
}
