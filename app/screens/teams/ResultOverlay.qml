import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fulvane

// The outcome of a save over the whole screen: a green or red circle that
// scales in with a white spinner, which turns into a check mark or a cross,
// and the message below it.
Rectangle {
    id: overlay

    property bool success: false
    property bool markShown: false
    property string message

    color: Qt.rgba(0, 0, 0, 0.25)

    // Swallows taps: the form behind waits for the outcome.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 20

        Rectangle {
            id: circle
            objectName: "resultCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 170
            height: 170
            radius: 85
            color: overlay.success ? "#4CAF50" : "#F44336"
            scale: 0

            BusyIndicator {
                anchors.centerIn: parent
                width: 64
                height: 64
                running: overlay.visible && !overlay.markShown
                visible: running
                Material.accent: "white"
            }
            AppIcon {
                anchors.centerIn: parent
                visible: overlay.markShown
                name: overlay.success ? "check" : "close"
                size: 96
                color: "white"
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "resultMessage"
            width: parent.width
            visible: overlay.markShown
            text: overlay.message
            color: "white"
            font.pixelSize: 18
            font.bold: true
            // White on the light veil needs an edge to be read.
            style: Text.Outline
            styleColor: Qt.rgba(0, 0, 0, 0.35)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    NumberAnimation {
        id: scaleIn
        target: circle
        property: "scale"
        from: 0
        to: 1
        duration: 450
        easing.type: Easing.OutBack
        easing.overshoot: 1.2
    }

    onVisibleChanged: {
        if (visible)
            scaleIn.restart();
    }
    Component.onCompleted: {
        if (visible)
            scaleIn.restart();
    }
}
