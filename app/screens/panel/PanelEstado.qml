import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// Loading and error states of a panel page; `listo` is true when neither
// shows, so the page's content may.
Item {
    id: estado

    required property var panel
    readonly property bool listo: !panel.cargando && panel.mensaje === ""

    BusyIndicator {
        objectName: "panelCargando"
        anchors.centerIn: parent
        running: estado.panel.cargando
        visible: running
        Material.accent: FootballTheme.emerald
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        visible: !estado.panel.cargando && estado.panel.mensaje !== ""
        spacing: 12
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "cloud_off"
            size: 56
            color: FootballTheme.greyText
        }
        Label {
            textFormat: Text.PlainText
            objectName: "mensajeError"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: estado.panel.mensaje
        }
        Button {
            objectName: "reintentar"
            Layout.alignment: Qt.AlignHCenter
            text: "Reintentar"
            onClicked: estado.panel.reload()
        }
    }
}
