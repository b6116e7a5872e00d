import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A request list with nothing waiting: a green check-mark and "¡Todo al día!".
ColumnLayout {
    id: vacias

    property string mensaje: "No hay solicitudes pendientes en este momento."

    spacing: 12
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 96
        implicitHeight: 96
        radius: 48
        color: FootballTheme.paleGreen
        AppIcon {
            anchors.centerIn: parent
            name: "check_circle"
            size: 52
            color: FootballTheme.brightGreen
        }
    }
    Label {
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignHCenter
        text: "¡Todo al día!"
        font.pixelSize: 20
        font.bold: true
    }
    Label {
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: vacias.parent ? vacias.parent.width - 32 : 320
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: vacias.mensaje
        color: "grey"
    }
}
