import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The app's drop-down. Over the closed box a wheel notch steps to the next or
// previous entry (long lists such as a club's players are picked without
// opening them), and the chosen text ends with an ellipsis before the arrow
// instead of running under it. Entries and the chosen text are plain text:
// names and categories come from the server.
ComboBox {
    id: box

    // One notch of a common mouse wheel, in eighths of a degree: finer
    // wheels and touch pads step once their turns add up to a notch.
    readonly property int notch: 120

    delegate: PlainComboItem {
        combo: box
        row: index
    }

    contentItem: Text {
        objectName: "comboText"
        leftPadding: box.mirrored ? 0 : 12
        rightPadding: box.mirrored ? 12 : 0
        text: box.displayText
        textFormat: Text.PlainText
        font: box.font
        color: box.enabled ? box.Material.foreground : box.Material.hintTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Over the closed box the wheel is the box's: the page under it does not
    // scroll meanwhile. Presses pass through to the box.
    MouseArea {
        id: wheel
        property real pending: 0
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        enabled: box.enabled && box.count > 0 && !box.popup.visible
        onWheel: event => {
            wheel.pending += event.angleDelta.y;
            while (wheel.pending >= box.notch) {
                wheel.pending -= box.notch;
                box.decrementCurrentIndex();
            }
            while (wheel.pending <= -box.notch) {
                wheel.pending += box.notch;
                box.incrementCurrentIndex();
            }
        }
    }
}
