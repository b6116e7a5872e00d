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

    component Wheel: Tumbler {
        visibleItemCount: 5
        implicitWidth: 70
        implicitHeight: 200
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
