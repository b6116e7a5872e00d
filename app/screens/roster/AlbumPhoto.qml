import QtQuick
import Fulvane

// A photo covering a rounded rectangle, drawn through a clip path: Qt Quick
// has no rounded clipping of its own without a shader. `blurred` loads the
// picture tiny and lets the scaling soften it. Shows nothing until loaded;
// `showsImage` tells the owner when to hide its fallback.
Item {
    id: photo

    property string source
    property real topRadius: 0
    property real bottomRadius: 0
    property bool blurred: false
    readonly property bool showsImage: image.status === Image.Ready

    Image {
        id: image
        visible: false
        source: photo.source
        sourceSize.width: photo.blurred ? 12 : 2 * photo.width
        sourceSize.height: photo.blurred ? 12 : 2 * photo.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        onStatusChanged: canvas.requestPaint()
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        visible: photo.showsImage
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            context.reset();
            if (!photo.showsImage || width <= 0 || height <= 0)
                return;
            const t = Math.min(photo.topRadius, width / 2, height / 2);
            const b = Math.min(photo.bottomRadius, width / 2, height / 2);
            context.beginPath();
            context.moveTo(t, 0);
            context.lineTo(width - t, 0);
            context.arcTo(width, 0, width, t, t);
            context.lineTo(width, height - b);
            context.arcTo(width, height, width - b, height, b);
            context.lineTo(b, height);
            context.arcTo(0, height, 0, height - b, b);
            context.lineTo(0, t);
            context.arcTo(0, 0, t, 0, t);
            context.closePath();
            context.clip();
            const scale = Math.max(width / image.implicitWidth, height / image.implicitHeight);
            const w = image.implicitWidth * scale;
            const h = image.implicitHeight * scale;
            context.drawImage(image, (width - w) / 2, (height - h) / 2, w, h);
        }
    }
}
