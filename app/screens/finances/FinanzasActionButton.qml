import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// One of the four round actions under the balance.
ColumnLayout {
    id: button

    property string label
    property string icon
    property color color

    signal tapped

    spacing: 6

    RoundButton {
        objectName: "accion" + button.label
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 58
        implicitHeight: 58
        onClicked: button.tapped()
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(button.color.r, button.color.g, button.color.b, 0.12)
        }
        contentItem: AppIcon {
            name: button.icon
            color: button.color
        }
    }
    Label {
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignHCenter
        text: button.label
        color: FootballTheme.darkText
        font.pixelSize: 12
    }
}
