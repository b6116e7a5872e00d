import QtQuick
import Fulvane

// A round photo with a thin light border; a white person icon when there is
// no address or the image cannot be loaded.
Item {
    id: photo

    property string source
    readonly property bool showsImage: image.status === Image.Ready

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.15)
        border.color: Qt.rgba(1, 1, 1, 0.6)
        border.width: 1.5
    }

    Image {
        id: image
        visible: false
        source: photo.source
        sourceSize.width: 2 * photo.width
        sourceSize.height: 2 * photo.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        onStatusChanged: canvas.requestPaint()
    }

    // Drawn through a round clip: Qt Quick has no round clipping of its own
    // without a shader.
    Canvas {
        id: canvas
        anchors.fill: parent
        anchors.margins: 2
        visible: photo.showsImage
        onPaint: {
            const context = getContext("2d");
            context.reset();
            if (!photo.showsImage)
                return;
            context.beginPath();
            context.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI);
            context.clip();
            // Cover the circle, cropping the longer side.
            const scale = Math.max(width / image.implicitWidth, height / image.implicitHeight);
            const w = image.implicitWidth * scale;
            const h = image.implicitHeight * scale;
            context.drawImage(image, (width - w) / 2, (height - h) / 2, w, h);
        }
    }

    AppIcon {
        anchors.centerIn: parent
        visible: !photo.showsImage
        name: "person"
        size: photo.width * 0.5
        color: "white"
    }
}
