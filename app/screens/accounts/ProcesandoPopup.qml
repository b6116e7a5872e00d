import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fulvane

// The modal progress indicator of a decision on a request: a green spinner
// that cannot be dismissed.
Popup {
    objectName: "procesando"
    anchors.centerIn: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    background: Rectangle {
        radius: 12
        color: "white"
    }
    contentItem: BusyIndicator {
        running: true
        Material.accent: FootballTheme.brightGreen
    }
}
