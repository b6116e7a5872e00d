import QtQuick
import QtQuick.Controls
import Fulvane

// A round photo; the fallback text (initials) on the fallback colour when
// there is no address or the picture cannot be loaded, and a small spinner
// while it loads.
Item {
    id: avatar

    property string source
    property string fallbackText
    property color fallbackColor: "#E2E8F0"
    property color fallbackTextColor: "#10B981"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real fallbackTextScale: 0.38
    readonly property bool showsImage: image.status === Image.Ready
    readonly property bool loading: image.status === Image.Loading

    implicitWidth: 64
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: avatar.borderWidth > 0 ? avatar.borderColor : "transparent"
    }

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.margins: avatar.borderWidth
        radius: width / 2
        color: avatar.fallbackColor

        Label {
            anchors.centerIn: parent
            visible: !avatar.showsImage && !avatar.loading
            text: avatar.fallbackText
            color: avatar.fallbackTextColor
            font.pixelSize: Math.max(8, face.width * avatar.fallbackTextScale)
            font.bold: true
        }

        BusyIndicator {
            anchors.centerIn: parent
            width: Math.min(28, face.width * 0.45)
            height: width
            running: avatar.loading
            visible: running
        }
    }

    Image {
        id: image
        visible: false
        source: avatar.source
        sourceSize.width: 2 * avatar.width
        sourceSize.height: 2 * avatar.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        onStatusChanged: canvas.requestPaint()
    }

    // Drawn through a round clip: Qt Quick has no round clipping of its own
    // without a shader.
    Canvas {
        id: canvas
        anchors.fill: face
        visible: avatar.showsImage
        onWidthChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            context.reset();
            if (!avatar.showsImage)
                return;
            context.beginPath();
            context.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI);
            context.clip();
            const scale = Math.max(width / image.implicitWidth, height / image.implicitHeight);
            const w = image.implicitWidth * scale;
            const h = image.implicitHeight * scale;
            context.drawImage(image, (width - w) / 2, (height - h) / 2, w, h);
        }
    }
}
