import QtQuick
import QtQuick.Controls

ApplicationWindow {
    title: "Floor"
    width: 412
    height: 892
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Floor"
    }
}
