import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// Hours and minutes on two wheels in a dialog; the time is handed over only
// on "Aceptar".
Popup {
    id: picker

    property int initialHour: new Date().getHours()
    property int initialMinute: new Date().getMinutes()
    property color primaryColor: FootballTheme.darkGreen

    signal accepted(int hour, int minute)

    onAboutToShow: {
        hours.currentIndex = initialHour;
        minutes.currentIndex = initialMinute;
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 280
    modal: true
    padding: 0

    background: Rectangle {
        radius: 20
        color: "white"
    }

    // A column that turns by dragging, by the mouse wheel (one step per
    // notch) and by a click on a value, which becomes the chosen one.
    component Wheel: Tumbler {
        id: wheel
        visibleItemCount: 5
        implicitWidth: 70
        implicitHeight: 200

        // One step up or down, round the ends.
        function step(by) {
            currentIndex = (currentIndex + by + count) % count;
        }

        delegate: Component {
            Text {
                textFormat: Text.PlainText
                required property int index
                text: String(index).padStart(2, "0")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 24
                color: picker.primaryColor
                opacity: 1.0 - Math.abs(Tumbler.displacement) / 3
            }
        }
        // The column's own drag does not take clicks or the wheel, so one
        // area over it takes all three: a drag turns it row by row, a click
        // on a shown value chooses it, a wheel notch is one step.
        MouseArea {
            objectName: "wheelArea"
            anchors.fill: parent
            z: 1
            readonly property real rowHeight: wheel.height / wheel.visibleItemCount
            property real pressY: 0
            property int pressIndex: 0
            property bool dragged: false
            // Touchpads send small deltas: a step per 120.
            property real rest: 0
            onPressed: mouse => {
                pressY = mouse.y;
                pressIndex = wheel.currentIndex;
                dragged = false;
            }
            // Dragging up brings the later values, as the column's own drag does.
            onPositionChanged: mouse => {
                const rows = Math.round((pressY - mouse.y) / rowHeight);
                if (rows !== 0)
                    dragged = true;
                if (dragged)
                    wheel.currentIndex = ((pressIndex + rows) % wheel.count + wheel.count) % wheel.count;
            }
            onReleased: mouse => {
                if (dragged)
                    return;
                // The value under the pointer, inside the column's own view.
                let item = wheel.contentItem;
                let at = mapToItem(item, mouse.x, mouse.y);
                while (item) {
                    const child = item.childAt(at.x, at.y);
                    if (!child)
                        return;
                    if (child.index !== undefined && child.text !== undefined) {
                        wheel.currentIndex = child.index;
                        return;
                    }
                    at = item.mapToItem(child, at.x, at.y);
                    item = child;
                }
            }
            onWheel: event => {
                rest += event.angleDelta.y;
                while (Math.abs(rest) >= 120) {
                    wheel.step(rest > 0 ? -1 : 1);
                    rest -= rest > 0 ? 120 : -120;
                }
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 56
            radius: 20
            color: picker.primaryColor

            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                }
                height: 20
                color: picker.primaryColor
            }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "Seleccionar hora"
                color: "white"
                font.pixelSize: 16
                font.bold: true
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            spacing: 8

            Wheel {
                id: hours
                objectName: "hours"
                model: 24
            }
            Text {
                textFormat: Text.PlainText
                text: ":"
                font.pixelSize: 28
                font.bold: true
                color: picker.primaryColor
            }
            Wheel {
                id: minutes
                objectName: "minutes"
                model: 60
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8

            Button {
                text: "Cancelar"
                flat: true
                onClicked: picker.close()
            }
            Button {
                objectName: "acceptTime"
                text: "Aceptar"
                flat: true
                Material.foreground: picker.primaryColor
                onClicked: {
                    picker.close();
                    picker.accepted(hours.currentIndex, minutes.currentIndex);
                }
            }
        }
    }
}
