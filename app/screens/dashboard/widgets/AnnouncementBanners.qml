import QtQuick
import QtQuick.Layouts
import Fulvane

// The active system announcements, one coloured banner each, in the
// server's order. Takes no space when there are none.
ColumnLayout {
    id: banners

    // {"titulo", "mensaje", "icon", "color"} per announcement (DashboardState.banners).
    required property var model

    visible: model.length > 0
    spacing: 12

    Repeater {
        model: banners.model

        delegate: Item {
            id: banner

            required property var modelData

            Layout.fillWidth: true
            implicitHeight: content.implicitHeight + 32

            SoftShadow {
                target: face
                cornerRadius: face.radius
                color: Qt.rgba(banner.modelData.color.r, banner.modelData.color.g,
                               banner.modelData.color.b, 0.3)
            }

            Rectangle {
                id: face
                anchors.fill: parent
                radius: 16
                color: banner.modelData.color

                RowLayout {
                    id: content
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: banner.modelData.icon
                        size: 28
                        color: "white"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: banner.modelData.titulo
                            color: "white"
                            font.pixelSize: 15
                            font.bold: true
                            wrapMode: Text.Wrap
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: banner.modelData.mensaje
                            color: Qt.rgba(1, 1, 1, 0.9)
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
