import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Fulvane

// The details of one team over the dimmed, blurred list.
Popup {
    id: dialog

    property var team
    property var rows: []
    property url logoSource
    // What the dialog blurs behind it.
    property Item backdrop

    signal editRequested()
    signal deleteRequested()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 360, 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0

    Overlay.modal: Item {
        // Blurred where shader effects are drawn; else the veil alone.
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: SceneGraph.drawsEffects ? dialog.backdrop : null
            visible: false
        }
        FastBlur {
            anchors.fill: parent
            source: behind
            radius: 24
            visible: SceneGraph.drawsEffects
        }
        Rectangle {
            anchors.fill: parent
            color: FootballTheme.scrim
        }
    }

    background: Rectangle {
        radius: 20
        color: "white"
    }

    contentItem: ColumnLayout {
        id: body

        spacing: 0
        // The logo follows the dialog's rounded corners (where shader effects
        // are drawn).
        layer.enabled: SceneGraph.drawsEffects
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: body.width
                height: body.height
                radius: 20
            }
        }

        TeamLogo {
            Layout.fillWidth: true
            implicitHeight: 190
            source: dialog.logoSource
            placeholderIcon: "image_not_supported"
            iconSize: 56

            // Keeps the name readable over any logo.
            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                }
                height: 70
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.7)
                    }
                }
            }
            RowLayout {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                    margins: 14
                }
                spacing: 8

                AppIcon {
                    name: "shield"
                    size: 22
                    color: "white"
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: dialog.team ? dialog.team.nomEqu : ""
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.margins: 16
            implicitHeight: detailRows.implicitHeight + 24
            radius: 14
            color: FootballTheme.pageBackground
            border.color: FootballTheme.cloudGrey

            ColumnLayout {
                id: detailRows
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    margins: 12
                }
                spacing: 10

                // The labels share the width of the longest ("Representante:").
                property real labelWidth: 0

                Repeater {
                    model: dialog.rows

                    RowLayout {
                        required property var modelData

                        Layout.fillWidth: true
                        spacing: 8

                        Text {
                            textFormat: Text.PlainText
                            objectName: "detailLabel"
                            Layout.preferredWidth: detailRows.labelWidth
                            text: modelData.label + ":"
                            onImplicitWidthChanged: detailRows.labelWidth = Math.max(detailRows.labelWidth, implicitWidth)
                            Component.onCompleted: detailRows.labelWidth = Math.max(detailRows.labelWidth, implicitWidth)
                            color: FootballTheme.greyText
                            font.pixelSize: 14
                            font.bold: true
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: modelData.value
                            color: FootballTheme.darkText
                            font.pixelSize: 14
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 12

            Button {
                objectName: "editButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Editar"
                flat: false
                highlighted: true
                Material.background: FootballTheme.vividBlue
                onClicked: dialog.editRequested()
            }
            Button {
                objectName: "deleteButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Eliminar"
                highlighted: true
                Material.background: FootballTheme.red600
                onClicked: dialog.deleteRequested()
            }
        }
        Button {
            objectName: "closeButton"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            text: "Cerrar"
            flat: true
            onClicked: dialog.close()
        }
    }
}
